#include "platform/grid/grid_model.h"

#include "db/recordset.h"
#include "db/recordset_model.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/data_grid.h"

namespace orv {

GridModel::GridModel(DataGrid& grid) : QAbstractTableModel(&grid), m_grid(grid) {}

void GridModel::setSource(RecordsetModel* source)
{
    for (const auto& link : m_links)
        disconnect(link);
    m_links.clear();
    beginResetModel();
    m_unbound.clear();
    m_source = source;
    m_records = source ? source->rowCount() : 0;
    rebindFields();
    endResetModel();
    if (!source)
        return;
    m_links.push_back(connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &GridModel::sourceAboutToReset));
    m_links.push_back(connect(source, &QAbstractItemModel::modelReset, this, &GridModel::sourceReset));
    m_links.push_back(connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, &GridModel::sourceRowsAboutToBeInserted));
    m_links.push_back(connect(source, &QAbstractItemModel::rowsInserted, this, &GridModel::sourceRowsInserted));
    m_links.push_back(connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, &GridModel::sourceRowsAboutToBeRemoved));
    m_links.push_back(connect(source, &QAbstractItemModel::rowsRemoved, this, &GridModel::sourceRowsRemoved));
    m_links.push_back(connect(source, &QAbstractItemModel::dataChanged, this, &GridModel::sourceDataChanged));
}

void GridModel::setAddNewRow(bool on)
{
    if (on == m_addNewRow)
        return;
    if (on) {
        beginInsertRows(QModelIndex(), m_records, m_records);
        m_addNewRow = true;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), m_records, m_records);
        m_addNewRow = false;
        endRemoveRows();
    }
}

int GridModel::fieldOf(int column) const
{
    return column >= 0 && column < int(m_fields.size()) ? m_fields[column] : -1;
}

void GridModel::rebindFields()
{
    m_fields.assign(m_grid.columnCount(), -1);
    Recordset* rs = m_source ? m_source->recordset() : nullptr;
    if (!rs || !rs->isOpen())
        return;
    for (int c = 0; c < m_grid.columnCount(); ++c) {
        const QString field = m_grid.column(c)->dataField();
        if (!field.isEmpty())
            m_fields[c] = rs->fieldIndex(field);
    }
}

// A new recordset (or a new filter or sort) changes the rows only: they are removed and
// inserted again, so the view keeps its columns as the user placed them.
void GridModel::sourceAboutToReset()
{
    if (m_records > 0)
        beginRemoveRows(QModelIndex(), 0, m_records - 1);
}

void GridModel::sourceReset()
{
    m_unbound.clear();
    if (m_records > 0) {
        m_records = 0;
        endRemoveRows();
    }
    rebindFields();
    const int count = m_source ? m_source->rowCount() : 0;
    if (count > 0) {
        beginInsertRows(QModelIndex(), 0, count - 1);
        m_records = count;
        endInsertRows();
    }
    if (m_addNewRow)
        emit dataChanged(index(m_records, 0), index(m_records, std::max(0, columnCount() - 1)));
}

void GridModel::sourceRowsAboutToBeInserted(const QModelIndex&, int first, int last)
{
    m_insertedAsNew = m_addingNew && m_addNewRow && first == m_records;
    if (m_insertedAsNew)
        beginInsertRows(QModelIndex(), last + 1, last + 1 + (last - first));
    else
        beginInsertRows(QModelIndex(), first, last);
}

void GridModel::sourceRowsInserted()
{
    m_unbound.clear();
    const int before = m_records;
    m_records = m_source ? m_source->rowCount() : 0;
    endInsertRows();
    if (m_insertedAsNew) {
        m_insertedAsNew = false;
        emit dataChanged(index(before, 0), index(before, std::max(0, columnCount() - 1)));
        emit headerDataChanged(Qt::Vertical, before, before);
    }
}

void GridModel::sourceRowsAboutToBeRemoved(const QModelIndex&, int first, int last)
{
    beginRemoveRows(QModelIndex(), first, last);
}

void GridModel::sourceRowsRemoved()
{
    m_unbound.clear();
    m_records = m_source ? m_source->rowCount() : 0;
    endRemoveRows();
}

void GridModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // A changed row's computed cells follow its values: they are asked again.
    for (auto& cells : m_unbound)
        for (int r = topLeft.row(); r <= bottomRight.row(); ++r)
            cells.remove(r);
    if (columnCount() > 0)
        emit dataChanged(index(topLeft.row(), 0), index(bottomRight.row(), columnCount() - 1));
}

void GridModel::beginInsertColumn(int at)
{
    beginInsertColumns(QModelIndex(), at, at);
}

void GridModel::endInsertColumn()
{
    m_unbound.clear();
    rebindFields();
    endInsertColumns();
}

void GridModel::beginRemoveColumn(int at)
{
    beginRemoveColumns(QModelIndex(), at, at);
}

void GridModel::endRemoveColumn()
{
    m_unbound.clear();
    rebindFields();
    endRemoveColumns();
}

void GridModel::columnDataChanged(int column)
{
    rebindFields();
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void GridModel::headingChanged(int column)
{
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_records + (m_addNewRow ? 1 : 0);
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_grid.columnCount();
}

QVariant GridModel::value(int row, int column) const
{
    const int field = fieldOf(column);
    if (!m_source || row < 0 || row >= m_records)
        return {};
    if (field >= 0)
        return m_source->data(m_source->index(row, field), Qt::EditRole);
    const GridColumn* c = m_grid.column(column);
    if (!c || !c->dataField().isEmpty())
        return {};
    auto& cells = m_unbound[column];
    const auto at = cells.constFind(row);
    if (at != cells.constEnd())
        return *at;
    const QVariant v = m_grid.unboundValue(row, column);
    cells.insert(row, v);
    return v;
}

void GridModel::refetch(int column)
{
    if (column < 0)
        m_unbound.clear();
    else
        m_unbound.remove(column);
    if (rowCount() == 0 || columnCount() == 0)
        return;
    if (column < 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    else if (column < columnCount())
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= m_grid.columnCount())
        return {};
    const GridColumn* c = m_grid.column(index.column());
    switch (role) {
    case Qt::DisplayRole: {
        if (c->checkBox())
            return {};
        const QVariant v = value(index.row(), index.column());
        bool found = false;
        const QString shown = c->displayOf(v, &found);
        if (found)
            return shown;
        if (const GridColumn::TextFormat& format = c->textFormat()) {
            try {
                return format(index.row(), v);
            } catch (const std::exception&) {
                // Display-only: the value is shown in the column's plain format instead.
            }
        }
        return formatCellValue(v, c->numberFormat(), m_grid.locale());
    }
    case Qt::EditRole:
        return value(index.row(), index.column());
    case Qt::CheckStateRole:
        if (!c->checkBox() || index.row() >= m_records)
            return {};
        return value(index.row(), index.column()).toDouble() != 0 ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
        const QVariant v = value(index.row(), index.column());
        if (isNumberValue(v) && c->valueItems().isEmpty())
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    QVariant v = value;
    if (role == Qt::CheckStateRole)
        v = value.toInt() == Qt::Checked ? 1 : 0;
    else if (role != Qt::EditRole)
        return false;
    return m_grid.writeCell(index.row(), index.column(), v);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const GridColumn* c = m_grid.column(index.column());
    const int field = fieldOf(index.column());
    Recordset* rs = m_source ? m_source->recordset() : nullptr;
    if (!rs || !m_grid.allowUpdate() || !c->canFocus() || c->locked())
        return f;
    if (field < 0) {
        if (c->typedInput() && c->dataField().isEmpty() && rs->lockType() != LockType::ReadOnly &&
            (index.row() < m_records || m_grid.allowAddNew()))
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool editable = false;
    if (index.row() < m_records) {
        editable = m_source->flags(m_source->index(index.row(), field)) & Qt::ItemIsEditable;
    } else if (m_grid.allowAddNew()) {
        try {
            editable = rs->lockType() != LockType::ReadOnly && rs->fieldUpdatable(field);
        } catch (const std::exception&) {
            editable = true;   // the write says why it fails
        }
    }
    if (editable)
        f |= c->checkBox() ? Qt::ItemIsUserCheckable | Qt::ItemIsEditable : Qt::ItemIsEditable;
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role != Qt::DisplayRole)
            return {};
        return section >= m_records ? QVariant(QStringLiteral("*")) : QVariant(section + 1);
    }
    if (section < 0 || section >= m_grid.columnCount())
        return {};
    const GridColumn* c = m_grid.column(section);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return c->caption();
    case DataFieldRole:
        return c->dataField();
    case Qt::FontRole: {
        QFont f = m_grid.headingFont();
        if (c->headingBold())
            f.setBold(true);
        return f;
    }
    case Qt::DecorationRole:
        return c->headingPicture().isNull() ? QVariant() : QVariant(c->headingPicture());
    default:
        return {};
    }
}

bool GridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_grid.columnCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    m_grid.column(section)->setCaption(value.toString());
    return true;
}

} // namespace orv
