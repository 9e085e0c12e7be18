#include "db/cell.h"

#include "db/value.h"

#include <QDateTime>
#include <QMetaType>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>

namespace orv {

namespace {
constexpr qint64 kMsecsPerDay = 86400000;

bool digits(const char* s, int count, int* out)
{
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const char c = s[i];
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    *out = v;
    return true;
}
} // namespace

int metaTypeOf(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Int: return QMetaType::Int;
    case ColumnKind::Double: return QMetaType::Double;
    case ColumnKind::Date: return QMetaType::QDateTime;
    case ColumnKind::Bool: return QMetaType::Bool;
    case ColumnKind::Blob: return QMetaType::QByteArray;
    case ColumnKind::Text:
    case ColumnKind::Unknown: break;
    }
    return QMetaType::QString;
}

Cell CellArena::text(const char* data, qsizetype length, Cell::Kind kind)
{
    Cell c;
    c.kind = kind;
    c.slice.offset = quint32(m_bytes.size());
    c.slice.length = quint32(length);
    if (length > 0)
        m_bytes.insert(m_bytes.end(), data, data + length);
    return c;
}

qint64 packDate(int julianDay, int msecOfDay)
{
    return qint64(julianDay) * kMsecsPerDay + msecOfDay;
}

qint64 packDate(const QDateTime& value)
{
    return packDate(int(value.date().toJulianDay()), value.time().msecsSinceStartOfDay());
}

QDateTime unpackDate(qint64 packed)
{
    const qint64 day = packed / kMsecsPerDay;
    return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(packed - day * kMsecsPerDay)));
}

// Hot on every date of every row read, so it avoids the general format parser.
bool parseDateText(const char* s, qsizetype n, qint64* packed)
{
    int y, mo, d;
    if (n < 10 || s[4] != '-' || s[7] != '-' || !digits(s, 4, &y) || !digits(s + 5, 2, &mo) || !digits(s + 8, 2, &d))
        return false;
    const QDate date(y, mo, d);
    if (!date.isValid())
        return false;
    int h = 0, mi = 0, se = 0, ms = 0;
    if (n > 10) {
        if (n < 19 || (s[10] != ' ' && s[10] != 'T') || s[13] != ':' || s[16] != ':' || !digits(s + 11, 2, &h) ||
            !digits(s + 14, 2, &mi) || !digits(s + 17, 2, &se) || h > 23 || mi > 59 || se > 59)
            return false;
        qsizetype at = 19;
        if (at < n && s[at] == '.') {
            int scale = 100;
            for (++at; at < n && s[at] >= '0' && s[at] <= '9'; ++at) {
                ms += (s[at] - '0') * scale;
                scale /= 10;
            }
        }
        if (at != n)
            return false;
    }
    *packed = packDate(int(date.toJulianDay()), ((h * 60 + mi) * 60 + se) * 1000 + ms);
    return true;
}

QVariant cellValue(const Cell& c, const CellArena& arena, ColumnKind column)
{
    switch (c.kind) {
    case Cell::Null:
        return QVariant(QMetaType(metaTypeOf(column)));
    case Cell::Int:
        if (c.i >= std::numeric_limits<int>::min() && c.i <= std::numeric_limits<int>::max())
            return int(c.i);
        return qlonglong(c.i);
    case Cell::Double:
        return c.d;
    case Cell::Text:
        return arena.string(c);
    case Cell::Date:
        return unpackDate(c.i);
    case Cell::Bool:
        return c.i != 0;
    case Cell::Blob:
        return arena.bytes(c);
    }
    return {};
}

Cell cellFromVariant(const QVariant& v, CellArena& arena)
{
    if (storesAsNull(v))
        return Cell::null();
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::UInt: case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Long:
        return Cell::integer(v.toLongLong());
    case QMetaType::ULongLong: case QMetaType::ULong:
        if (v.toULongLong() <= quint64(std::numeric_limits<qint64>::max()))
            return Cell::integer(v.toLongLong());
        return Cell::real(v.toDouble());
    case QMetaType::Double: case QMetaType::Float:
        return Cell::real(v.toDouble());
    case QMetaType::Bool:
        return Cell::boolean(v.toBool());
    case QMetaType::QDateTime:
        return Cell::date(packDate(v.toDateTime()));
    case QMetaType::QDate:
        return Cell::date(packDate(int(v.toDate().toJulianDay()), 0));
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return arena.text(b.constData(), b.size(), Cell::Blob);
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        return arena.text(t.constData(), t.size());
    }
    }
}

void CellRows::Release::operator()(Cell* cells) const
{
    std::free(cells);
}

namespace {

Cell* resized(Cell* cells, int rows, size_t width)
{
    void* memory = std::realloc(cells, size_t(std::max(rows, 1)) * std::max<size_t>(width, 1) * sizeof(Cell));
    if (!memory)
        throw std::bad_alloc();
    return static_cast<Cell*>(memory);
}

} // namespace

Cell* CellRows::append()
{
    const int block = blockOf(m_rows);
    if (block == int(m_blocks.size())) {
        // A block's memory is taken as it is: each row's cells are made as the row comes, so the
        // pages of rows never held are never written.
        m_blocks.emplace_back(resized(nullptr, rowsOf(block), m_width));
        m_lastRows = rowsOf(block);
    } else if (m_rows - firstOf(block) == m_lastRows) {
        // A row added after trim(): the block takes back its full size.
        m_blocks.back().reset(resized(m_blocks.back().release(), rowsOf(block), m_width));
        m_lastRows = rowsOf(block);
    }
    Cell* cells = row(m_rows);
    std::uninitialized_default_construct_n(cells, m_width);
    ++m_rows;
    return cells;
}

void CellRows::trim()
{
    if (m_blocks.empty())
        return;
    const int held = m_rows - firstOf(int(m_blocks.size()) - 1);
    if (held == m_lastRows)
        return;
    // Shrinking a block in place moves nothing.
    m_blocks.back().reset(resized(m_blocks.back().release(), held, m_width));
    m_lastRows = held;
}

} // namespace orv
