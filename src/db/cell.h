#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

namespace orv {

// What a result column holds, as the data layer hands its values out: the QMetaType of the
// column's values (a Null of the column is a null variant of that type).
enum class ColumnKind : quint8 {
    Unknown,   // an expression the engine does not type; learnt from the values
    Int,
    Double,
    Text,
    Date,      // QDateTime; stored as 'YYYY-MM-DD HH:MM:SS' text on the file database
    Bool,
    Blob,
};

int metaTypeOf(ColumnKind kind);

// One value of a result, held compactly: numbers and dates in place, text and blobs as a slice
// of the arena the rows were read into (UTF-8). 16 bytes.
struct Cell {
    enum Kind : quint8 { Null, Int, Double, Text, Date, Bool, Blob };
    union {
        qint64 i;
        double d;
        struct {
            quint32 offset;
            quint32 length;
        } slice;
    };
    Kind kind = Null;

    Cell() : i(0) {}
    static Cell null() { return Cell(); }
    static Cell integer(qint64 v) { Cell c; c.i = v; c.kind = Int; return c; }
    static Cell real(double v) { Cell c; c.d = v; c.kind = Double; return c; }
    static Cell boolean(bool v) { Cell c; c.i = v ? 1 : 0; c.kind = Bool; return c; }
    static Cell date(qint64 v) { Cell c; c.i = v; c.kind = Date; return c; }
};

// A text of UTF-8 bytes as a QString: the same as QString::fromUtf8, with a quicker way for the
// texts of only ASCII characters that most values are.
QString textFromUtf8(const char* bytes, qsizetype length);

// The bytes of the text and blob values of a set of rows, one after another. The bytes are one
// block of the allocator's own, so that growing a large block and giving back what the last
// growth left over move nothing (the allocator remaps the pages).
class CellArena {
public:
    CellArena() = default;
    ~CellArena();
    CellArena(CellArena&& other) noexcept;
    CellArena& operator=(CellArena&& other) noexcept;
    CellArena(const CellArena&) = delete;
    CellArena& operator=(const CellArena&) = delete;

    Cell text(const char* data, qsizetype length, Cell::Kind kind = Cell::Text)
    {
        Cell c;
        c.kind = kind;
        c.slice.offset = quint32(m_size);
        c.slice.length = quint32(length);
        if (length > 0) {
            if (m_size + size_t(length) > m_capacity)
                grow(size_t(length));
            memcpy(m_bytes + m_size, data, size_t(length));
            m_size += size_t(length);
        }
        return c;
    }
    // An empty text is "", never a null QString (which the database layer binds as Null).
    QString string(const Cell& c) const
    {
        return c.slice.length ? textFromUtf8(m_bytes + c.slice.offset, c.slice.length) : QStringLiteral("");
    }
    QByteArray bytes(const Cell& c) const
    {
        return c.slice.length ? QByteArray(m_bytes + c.slice.offset, c.slice.length) : QByteArray("");
    }
    void clear() { m_size = 0; }
    void shrink();
    size_t capacity() const { return m_capacity; }

private:
    void grow(size_t more);

    char* m_bytes = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

// The cells of a set of rows, row after row, in blocks: the first holds 16 rows, each later one
// as many as all before it, so the rows grow without a copy of what is held (a full block never
// moves), a row's cells are one run, and what is reserved beyond the last row stays within the
// rows held (pages not written are never touched) until trim() gives it back.
class CellRows {
public:
    CellRows() = default;
    // What is moved from holds no rows and takes new ones into blocks of its own.
    CellRows(CellRows&& other) noexcept;
    CellRows& operator=(CellRows&& other) noexcept;

    // The cells a row has; set before the first row, with no rows held.
    void setWidth(size_t cells) { m_width = cells; }
    size_t width() const { return m_width; }
    // A new row at the end, its cells Null.
    Cell* append()
    {
        // Rows mostly go into room the last block already has.
        if (m_rows == m_roomUntil)
            makeRoom();
        Cell* cells = m_next;
        std::uninitialized_default_construct_n(cells, m_width);
        m_next += m_width;
        ++m_rows;
        return cells;
    }
    // Gives back what the last block holds beyond the rows in it (the rows stay where they are).
    void trim();
    int rowCount() const { return m_rows; }
    Cell* row(int r) { return m_blocks[blockOf(r)].get() + size_t(r - firstOf(blockOf(r))) * m_width; }
    const Cell* row(int r) const { return m_blocks[blockOf(r)].get() + size_t(r - firstOf(blockOf(r))) * m_width; }

private:
    static constexpr int kFirstRowsBits = 4;   // 16 rows in the first block
    static int blockOf(int r) { return int(std::bit_width(unsigned(r) >> kFirstRowsBits)); }
    static int firstOf(int block) { return block == 0 ? 0 : (1 << kFirstRowsBits) << (block - 1); }
    static int rowsOf(int block) { return block == 0 ? 1 << kFirstRowsBits : firstOf(block); }

    // Takes the next block, or the full size of a trimmed last block, for the row to come.
    void makeRoom();

    struct Release {
        void operator()(Cell* cells) const;
    };
    size_t m_width = 0;
    int m_rows = 0;
    int m_lastRows = 0;   // rows the last block has room for
    int m_roomUntil = 0;  // the row number that needs more room
    Cell* m_next = nullptr;   // where the next row's cells go while there is room
    std::vector<std::unique_ptr<Cell, Release>> m_blocks;
};

// A date as a cell holds it: the day (Julian) and the milliseconds into it.
qint64 packDate(int julianDay, int msecOfDay);
// Reads the stored date form 'YYYY-MM-DD[( |T)HH:MM:SS[.fff...]]' into packed form; false when
// the text is not such a date.
bool parseDateText(const char* text, qsizetype length, qint64* packed);
QDateTime unpackDate(qint64 packed);
qint64 packDate(const QDateTime& value);

// The variant a cell stands for in a column of the given kind: numbers that fit an int as int,
// dates as QDateTime, Null as a null variant of the column's type.
QVariant cellValue(const Cell& cell, const CellArena& arena, ColumnKind column);

// A value as a cell (for a value set through a recordset or read back from a table).
Cell cellFromVariant(const QVariant& value, CellArena& arena);

} // namespace orv
