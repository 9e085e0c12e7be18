/*
 * Keeps the text at the front of a larger QString and edits it there with raw memory moves.
 * Methods that add text call makeRoom first, which either provides the room or throws before
 * anything has changed. The storage's size must equal m_capacity, and characters past m_length are
 * leftovers that no method reads as content.
 */
#include "exchange/codec/string_builder.h"

#include <cstring>

#include "db/error.h"
#include "exchange/exchange_errors.h"

namespace orv {

namespace {

Error overflow()
{
    return Error(ErrorNumber::Overflow, QStringLiteral("Overflow"));
}

} // namespace

void cStringBuilder::setChunkSize(qint32 size)
{
    if (size > kMaxCharacters)
        throw overflow();
    if (size < 1)
        throw Error(ErrorNumber::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument: a chunk size of %1").arg(size));
    m_chunkSize = size;
}

void cStringBuilder::makeRoom(qint64 need)
{
    if (need <= m_capacity)
        return;
    if (need > kMaxCharacters)
        throw overflow();
    // With chunks of 8192, an empty builder that needs 8193 characters gets 16384. The rounded
    // capacity is checked again because it can pass the limit when the need does not: 1073733633
    // characters would round up to 1073741824. The loop ends because setChunkSize refuses steps
    // below 1.
    qint64 capacity = m_capacity;
    while (capacity < need)
        capacity += m_chunkSize;
    if (capacity > kMaxCharacters)
        throw overflow();
    // One step at the end; the content stays at the start and the new room is not filled.
    m_storage.resize(qsizetype(capacity));
    m_capacity = qint32(capacity);
}

void cStringBuilder::TheString(const QString& text)
{
    if (text.isEmpty()) {
        Clear();
        return;
    }
    makeRoom(text.size());
    std::memcpy(m_storage.data(), text.constData(), size_t(text.size()) * sizeof(QChar));
    m_length = qint32(text.size());
}

void cStringBuilder::Clear()
{
    m_storage = QString();
    m_length = 0;
    m_capacity = 0;
}

void cStringBuilder::Append(const QString& text)
{
    if (text.isEmpty())
        return;
    makeRoom(qint64(m_length) + text.size());
    std::memcpy(m_storage.data() + m_length, text.constData(), size_t(text.size()) * sizeof(QChar));
    m_length += qint32(text.size());
}

void cStringBuilder::Append(QChar c)
{
    makeRoom(qint64(m_length) + 1);
    m_storage.data()[m_length++] = c;
}

void cStringBuilder::AppendNL(const QString& text)
{
    // Both or neither: room for the line break is made before the text goes in.
    makeRoom(qint64(m_length) + text.size() + 2);
    Append(text);
    Append(QStringLiteral("\r\n"));
}

void cStringBuilder::Insert(qint32 index, const QString& text)
{
    if (index < 0 || index > m_length)
        throw subscriptOutOfRange();
    if (text.isEmpty())
        return;
    makeRoom(qint64(m_length) + text.size());
    // The pointer is taken after makeRoom, which may move the storage.
    QChar* data = m_storage.data();
    // The tail moves before the text is written over its old place: "cd" at index 2 of "abef"
    // first shifts "ef" to 4. The ranges can overlap, hence memmove.
    std::memmove(data + index + text.size(), data + index, size_t(m_length - index) * sizeof(QChar));
    std::memcpy(data + index, text.constData(), size_t(text.size()) * sizeof(QChar));
    m_length += qint32(text.size());
}

void cStringBuilder::Remove(qint32 index, qint32 count)
{
    // The sum is 64-bit so that a large index plus count cannot wrap past the check.
    if (index < 0 || count < 0 || index > m_length || qint64(index) + count > m_length)
        throw subscriptOutOfRange();
    if (count == 0)
        return;
    QChar* data = m_storage.data();
    std::memmove(data + index, data + index + count, size_t(m_length - index - count) * sizeof(QChar));
    m_length -= count;
}

qint32 cStringBuilder::Find(const QString& text, qint32 start, int method) const
{
    const qint32 from = start > 0 ? start : 1;
    if (from > m_length)
        return 0;
    const QStringView content(m_storage.constData(), m_length);
    // Positions shift by one each way: "bc" in "abcabc" from position 3 searches from index 2, is
    // found at index 4 and returns 5.
    const qsizetype at = content.indexOf(text, from - 1, method == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return at < 0 ? 0 : qint32(at + 1);
}

void cStringBuilder::HeapMinimize()
{
    if (m_capacity - m_length <= m_chunkSize)
        return;
    qint32 capacity = m_capacity;
    // Length 100 and capacity 24576 go down to 16384, then 8192, where the spare 8092 fits in one
    // chunk. A chunk is taken off only while more than that is spare, so the content is never cut.
    while (capacity - m_length > m_chunkSize)
        capacity -= m_chunkSize;
    m_storage.truncate(capacity);
    m_storage.squeeze();
    m_capacity = capacity;
}

} // namespace orv
