/*
 * Presents a recordset's view to Qt as a flat table by keeping two mirrored arrays: m_rows leads
 * from model row to recordset row number, m_at leads back. A listener on the recordset drives
 * hear, which either patches both arrays for one row or rebuilds them inside a model reset. Cell
 * values are not kept here; data reads them from the recordset's store on demand. Edits go the
 * other way, through the recordset, and come back to the grid as a notification.
 */
#include "db/recordset_model.h"

#include "db/recordset.h"
#include "db/value.h"

namespace orv {

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {}

RecordsetModel::~RecordsetModel()
{
    // The listener captures this model's raw pointer, so it has to be detached before the model
    // goes. After Gone, m_rs is null and there is nothing to detach from.
    if (m_rs)
        m_rs->removeListener(m_listener);
}

void RecordsetModel::setRecordset(Recordset* recordset)
{
    beginResetModel();
    // The old recordset is left while m_rs and m_listener still belong to it; both are overwritten
    // below. A null recordset is accepted and leaves the model without rows or columns.
    if (m_rs)
        m_rs->removeListener(m_listener);
    m_rs = recordset;
    if (m_rs)
        m_listener = m_rs->addListener([this](RowChange change, int row) { hear(change, row); });
    readHeadings();
    rebuildRows();
    endResetModel();
}

void RecordsetModel::reload()
{
    beginResetModel();
    rebuildRows();
    endResetModel();
}

// `row` is the recordset's own row number, not a model row. Changes to m_rows and m_at sit between
// the matching begin and end calls, as Qt requires, so a view never meets them half done.
void RecordsetModel::hear(RowChange change, int row)
{
    switch (change) {
    case RowChange::Added: {
        const int at = int(m_rows.size());
        beginInsertRows(QModelIndex(), at, at);
        // The new row goes last, not where a sort would put it. With m_at of size 3 and row 5,
        // m_at grows to 6: entries 3 and 4 become -1 and entry 5 the new position.
        m_rows.push_back(row);
        if (int(m_at.size()) <= row)
            m_at.resize(size_t(row) + 1, -1);
        m_at[row] = at;
        endInsertRows();
        break;
    }
    case RowChange::Changed: {
        const int at = positionOf(row);
        if (at >= 0)
            emit dataChanged(index(at, 0), index(at, columnCount() - 1));
        break;
    }
    case RowChange::Removed: {
        const int at = positionOf(row);
        if (at >= 0) {
            beginRemoveRows(QModelIndex(), at, at);
            m_rows.erase(m_rows.begin() + at);
            m_at[row] = -1;
            // Rows behind the removed one move up and need new positions. With m_rows {4, 7, 9},
            // removing 7 leaves {4, 9}: m_at[7] is -1 and m_at[9] goes from 2 to 1.
            for (int k = at; k < int(m_rows.size()); ++k)
                m_at[m_rows[k]] = k;
            endRemoveRows();
        }
        break;
    }
    case RowChange::Rebuilt:
        reload();
        break;
    case RowChange::Reopened:
        beginResetModel();
        readHeadings();
        rebuildRows();
        endResetModel();
        break;
    case RowChange::Gone:
        beginResetModel();
        // Cleared before the two calls below, so that they empty the model instead of reading a
        // recordset that is going away.
        m_rs = nullptr;
        readHeadings();
        rebuildRows();
        endResetModel();
        break;
    }
}

int RecordsetModel::positionOf(int row) const
{
    return row >= 0 && row < int(m_at.size()) ? m_at[row] : -1;
}

// Headings set for the fields stay while the recordset is opened again with the same fields.
void RecordsetModel::readHeadings()
{
    QStringList names;
    if (m_rs && m_rs->isOpen())
        for (int i = 0; i < m_rs->fieldCount(); ++i)
            names << m_rs->fieldName(i);
    // A closed or absent recordset gives an empty list here, so custom headings are dropped then
    // too.
    if (names != m_fieldNames) {
        m_fieldNames = names;
        m_headings = names;
    }
}

// Emits nothing itself: callers wrap it in a model reset.
void RecordsetModel::rebuildRows()
{
    m_rows.clear();
    m_at.clear();
    if (!m_rs || !m_rs->isOpen())
        return;
    // Sized by the store, not the view, because row numbers also count rows that are filtered out
    // or deleted. A store of 4 rows with the view {3, 1} gives m_rows {3, 1} and m_at {-1, 1, -1,
    // 0}.
    m_at.assign(size_t(m_rs->m_store->rowCount()), -1);
    for (int i : m_rs->m_view) {
        if (m_rs->m_store->deleted(i))
            continue;
        m_at[i] = int(m_rows.size());
        m_rows.push_back(i);
    }
}

void RecordsetModel::setColumnReadOnly(int column, bool readOnly)
{
    if (readOnly)
        m_readOnly.insert(column);
    else
        m_readOnly.remove(column);
}

int RecordsetModel::currentRow() const
{
    if (!m_rs || !m_rs->isOpen() || m_rs->eof() || m_rs->bof())
        return -1;
    return positionOf(m_rs->bookmark());
}

void RecordsetModel::moveTo(int row)
{
    if (m_rs && row >= 0 && row < int(m_rows.size()))
        m_rs->setBookmark(m_rows[row]);
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_rs ? 0 : m_rs->fieldCount();
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_rs || index.row() >= int(m_rows.size()) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    if (index.column() < 0 || index.column() >= m_rs->m_store->fields.size())
        return QVariant();
    const QVariant v = m_rs->m_store->value(m_rows[index.row()], index.column());
    // Null and empty values both become an invalid QVariant, for display and for editing alike.
    return isNullOrEmpty(v) ? QVariant() : v;
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_rs || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    try {
        // update writes the recordset's current row, so the edited row is made current first. No
        // dataChanged is emitted here; hear does that when the recordset reports the change.
        moveTo(index.row());
        m_rs->setValue(index.column(), value);
        m_rs->update();
    } catch (const std::exception& e) {
        try {
            m_rs->cancelUpdate();
        } catch (const std::exception&) {
            // The write's own failure, below, is what the user is told.
        }
        if (m_onError)
            m_onError(e);
        return false;
    }
    return true;
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // fieldUpdatable stays last: it uses m_rs without checking it for null.
    if (m_rs && m_rs->lockType() != LockType::ReadOnly && !m_readOnly.contains(index.column()) && fieldUpdatable(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

// Whether the grid lets the user change the column.
bool RecordsetModel::fieldUpdatable(int column) const
{
    try {
        return m_rs->fieldUpdatable(column);
    } catch (const Error&) {
        // Not to be learnt now (the connection is gone): the cell stays editable, and the
        // write-back says why it fails, through the error handler, where the user sees it.
        return true;
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= m_headings.size())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_headings.at(section);
    if (role == Qt::UserRole)
        return m_rs ? m_rs->fieldName(section) : QVariant();
    return QVariant();
}

bool RecordsetModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headings.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    // Lasts until readHeadings finds a different list of field names.
    m_headings[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

} // namespace orv
