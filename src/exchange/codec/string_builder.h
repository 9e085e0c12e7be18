#pragma once
#include <QString>

namespace orv {

// A growable text buffer for texts assembled from many small pieces: its storage grows at its
// end by whole chunks (8,192 characters unless set), so appending one character at a time
// costs a reallocation per chunk and never a copy of the whole text. Content and capacity are
// whole characters and never pass 1,073,741,823 (error 6, overflow); a position outside the
// content is error 9 (subscript out of range). A failing call leaves the builder as it was.
class cStringBuilder {
public:
    static constexpr qint32 kDefaultChunkSize = 8192;
    static constexpr qint32 kMaxCharacters = 1073741823;

    qint32 Length() const { return m_length; }
    qint32 Capacity() const { return m_capacity; }
    qint32 ChunkSize() const { return m_chunkSize; }
    // A new step for later growth and trimming; the storage is not touched. A step below 1
    // would never make room: it is refused (error 5), as one above the limit is (error 6).
    void setChunkSize(qint32 size);

    // A copy of the content.
    QString toString() const { return QString(m_storage.constData(), m_length); }
    // The content replaced by the text; the empty text releases the storage. A capacity larger
    // than the text needs is kept.
    void TheString(const QString& text);
    // Releases the storage; the chunk size stays.
    void Clear();

    void Append(const QString& text);
    void Append(QChar c);
    void AppendByVal(QString text) { Append(text); }
    // The text followed by CR LF.
    void AppendNL(const QString& text);
    // The text before the content character at the index (from 0); the index Length appends.
    void Insert(qint32 index, const QString& text);
    void InsertByVal(qint32 index, QString text) { Insert(index, text); }
    // Removes count characters from the index (from 0); the capacity stays.
    void Remove(qint32 index, qint32 count);
    // The position (from 1) of the first occurrence of the text in the content from the start
    // position (from 1; 0 or less searches from the first character), 0 when none. Method 0
    // compares character codes, 1 ignores letter case.
    qint32 Find(const QString& text, qint32 start = 1, int method = 0) const;
    // Trims the spare room to at most one chunk, in whole chunks.
    void HeapMinimize();

private:
    // Raises the capacity by whole chunks until it holds `need` characters.
    void makeRoom(qint64 need);

    QString m_storage;   // its size is the capacity; the first m_length characters are the content
    qint32 m_length = 0;
    qint32 m_capacity = 0;
    qint32 m_chunkSize = kDefaultChunkSize;
};

} // namespace orv
