#pragma once
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "db/cell.h"

namespace orv {

// Where a column of a result comes from: a table and the column's name there, both lower case;
// both empty for a column the statement computes.
struct ColumnOrigin {
    QString table;
    QString column;
    bool fromTable() const { return !table.isEmpty(); }
};

// A column of a result as the engine describes it.
struct ResultColumn {
    QString name;
    ColumnKind kind = ColumnKind::Unknown;
    // The file database: where the column comes from, said with the statement. The server
    // gives a table's number and a column's number instead, named only when asked.
    ColumnOrigin origin;
    quint32 tableOid = 0;
    int tableColumn = 0;
};

// The rows of one executed statement, as an engine gives them.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual const std::vector<ResultColumn>& columns() const = 0;
    // Moves to the next row; false past the last. Raises DbError when the engine fails.
    virtual bool next() = 0;
    // The current row's values into `cells` (one per column); text goes into `arena`.
    virtual void read(Cell* cells, CellArena& arena) = 0;
    virtual int rowsAffected() const = 0;
    // The number of rows when the engine knows it before they are read, else -1.
    virtual int rowCountHint() const { return -1; }
};

// A forward-only walk over the rows of an executed statement (Connection::query):
//
//   Cursor q = connection.query(sql, params);
//   while (q.next())
//       use(q.value(0), q.value(1));
//
// Values come as the recordset gives them: numbers that fit an int as int, dates as QDateTime
// on both engines, Null as a null variant. The statement is released when the cursor goes.
class Cursor {
public:
    Cursor();
    explicit Cursor(std::unique_ptr<RowSource> source);
    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;
    ~Cursor();

    bool next();
    // A value of the current row; raises errors::itemNotFound for a column it does not have.
    QVariant value(int column) const;
    QVariant value(const QString& name) const;
    int columnCount() const;
    QString columnName(int column) const;
    // -1 when the statement has no such column; letter case ignored.
    int columnIndex(const QString& name) const;
    // The rows a statement that returns none changed.
    int rowsAffected() const;

    RowSource* source() const { return m_source.get(); }

private:
    std::unique_ptr<RowSource> m_source;
    std::vector<Cell> m_cells;
    CellArena m_arena;
    bool m_onRow = false;
};

} // namespace orv
