#include "db/recordset_model.h"

#include "db/recordset.h"
#include "db/value.h"

namespace orv {

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {}

void RecordsetModel::setRecordset(Recordset* recordset)
{
    beginResetModel();
    m_rs = recordset;
    m_headings.clear();
    if (m_rs && m_rs->isOpen())
        for (int i = 0; i < m_rs->fieldCount(); ++i)
            m_headings << m_rs->fieldName(i);
    rebuildRows();
    endResetModel();
}

void RecordsetModel::reload()
{
    beginResetModel();
    rebuildRows();
    endResetModel();
}

void RecordsetModel::rebuildRows()
{
    m_rows.clear();
    if (!m_rs || !m_rs->isOpen())
        return;
    for (int i : m_rs->m_view)
        if (!m_rs->m_store->rows[i].deleted)
            m_rows.push_back(i);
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
    const auto it = std::find(m_rows.begin(), m_rows.end(), m_rs->bookmark());
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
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
    const auto& row = m_rs->m_store->rows[m_rows[index.row()]];
    if (index.column() < 0 || index.column() >= row.values.size())
        return QVariant();
    const QVariant& v = row.values[index.column()];
    return isNullOrEmpty(v) ? QVariant() : v;
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_rs || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    try {
        moveTo(index.row());
        m_rs->setValue(index.column(), value);
        m_rs->update();
    } catch (const std::exception& e) {
        try {
            m_rs->cancelUpdate();
        } catch (const std::exception&) {
        }
        if (m_onError)
            m_onError(e);
        return false;
    }
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (m_rs && m_rs->lockType() != LockType::ReadOnly && !m_readOnly.contains(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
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
    m_headings[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

} // namespace orv
