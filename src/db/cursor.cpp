/*
 * Walks the rows of a RowSource, holding one row at a time: next() reads it into cells and an
 * arena for text, and value() converts a cell to a QVariant when asked. Column names and counts
 * come from the source, so they can be asked before the first row.
 */
#include "db/cursor.h"

#include "db/error.h"

namespace orv {

Cursor::Cursor() = default;
Cursor::Cursor(std::unique_ptr<RowSource> source) : m_source(std::move(source)) {}
Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;
Cursor::~Cursor() = default;

bool Cursor::next()
{
    // Cleared first, so that after the last row, or when the source raises, value() reports no
    // current record instead of giving stale cells.
    m_onRow = false;
    if (!m_source || !m_source->next())
        return false;
    m_cells.resize(m_source->columns().size());
    // The previous row's text goes here; the arena holds the current row only.
    m_arena.clear();
    m_source->read(m_cells.data(), m_arena);
    m_onRow = true;
    return true;
}

QVariant Cursor::value(int column) const
{
    if (!m_onRow)
        throw errors::noCurrentRecord();
    if (column < 0 || column >= int(m_cells.size()))
        throw errors::itemNotFound(QString::number(column));
    return cellValue(m_cells[column], m_arena, m_source->columns()[column].kind);
}

QVariant Cursor::value(const QString& name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw errors::itemNotFound(name);
    return value(i);
}

int Cursor::columnCount() const
{
    return m_source ? int(m_source->columns().size()) : 0;
}

QString Cursor::columnName(int column) const
{
    if (column < 0 || column >= columnCount())
        throw errors::itemNotFound(QString::number(column));
    return m_source->columns()[column].name;
}

int Cursor::columnIndex(const QString& name) const
{
    for (int i = 0; i < columnCount(); ++i)
        if (m_source->columns()[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Cursor::rowsAffected() const
{
    return m_source ? m_source->rowsAffected() : 0;
}

} // namespace orv
