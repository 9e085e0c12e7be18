/*
 * Feeds report rows from memory or from a recordset, translating the run's zero-based rows into
 * the recordset's one-based cursor positions.
 */
#include "platform/report/row_source.h"

#include <algorithm>

#include "db/recordset.h"

namespace orv::report {

TableRows::TableRows(QStringList columns, QList<QVariantList> rows) : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

void TableRows::stableSort(const std::function<bool(const QVariantList&, const QVariantList&)>& less)
{
    // `less` must be a strict ordering that answers false for equal rows, or the sort is
    // undefined.
    std::stable_sort(m_rows.begin(), m_rows.end(), less);
}

RecordsetRows::RecordsetRows(std::shared_ptr<Recordset> recordset) : m_recordset(std::move(recordset)) {}

QStringList RecordsetRows::columns() const
{
    return m_recordset->fieldNames();
}

int RecordsetRows::rowCount() const
{
    return m_recordset->recordCount();
}

QVariant RecordsetRows::value(int row, int column) const
{
    // Reading another row borrows the cursor: standing at position 5, value(6, c) moves to 7,
    // reads, and returns to 5.
    const int was = m_recordset->absolutePosition();
    if (was == row + 1)
        return m_recordset->value(column);
    m_recordset->setAbsolutePosition(row + 1);
    const QVariant v = m_recordset->value(column);
    if (was > 0)
        m_recordset->setAbsolutePosition(was);
    else if (was == -3) {   // it stood after the last row
        m_recordset->moveLast();
        m_recordset->moveNext();
    }
    return v;
}

void RecordsetRows::setCurrent(int row)
{
    if (row < rowCount()) {
        m_recordset->setAbsolutePosition(row + 1);
    } else if (!m_recordset->eof()) {
        // There is no position number for "after the last row", so it is reached by stepping off
        // the last one.
        m_recordset->moveLast();
        m_recordset->moveNext();
    }
}

} // namespace orv::report
