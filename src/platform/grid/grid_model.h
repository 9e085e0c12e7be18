#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <vector>

namespace orv {

class DataGrid;
class RecordsetModel;

// The grid's columns over the recordset model's fields: one row per record (and the add-new
// row after them when the grid allows adding), one column per grid column, bound to its field
// by name. A new recordset changes the rows, never the columns, so the headings keep their
// widths and places.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Heading roles beyond Qt's: the column's data field.
    static constexpr int DataFieldRole = Qt::UserRole;

    explicit GridModel(DataGrid& grid);

    void setSource(RecordsetModel* source);
    RecordsetModel* source() const { return m_source; }

    int recordRows() const { return m_records; }
    bool hasAddNewRow() const { return m_addNewRow; }
    void setAddNewRow(bool on);
    // The field index of a grid column in the recordset, -1 when unbound or absent.
    int fieldOf(int column) const;
    void rebindFields();

    // Column structure changes, told by the grid.
    void beginInsertColumn(int at);
    void endInsertColumn();
    void beginRemoveColumn(int at);
    void endRemoveColumn();
    void columnDataChanged(int column);
    void headingChanged(int column);

    // A row was added through the add-new row: it takes the add-new row's place.
    void setAddingNew(bool on) { m_addingNew = on; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;

    // The value of a cell: the recordset's, or the unbound fetch's for a column without a field
    // (none on the add-new row).
    QVariant value(int row, int column) const;
    // Forgets the fetched values of an unbound column (every column for -1) and has the view
    // ask again.
    void refetch(int column);

private:
    void sourceAboutToReset();
    void sourceReset();
    void sourceRowsAboutToBeInserted(const QModelIndex& parent, int first, int last);
    void sourceRowsInserted();
    void sourceRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void sourceRowsRemoved();
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

    DataGrid& m_grid;
    RecordsetModel* m_source = nullptr;
    std::vector<QMetaObject::Connection> m_links;
    std::vector<int> m_fields;
    int m_records = 0;
    bool m_addNewRow = false;
    bool m_addingNew = false;
    bool m_insertedAsNew = false;
    // Fetched unbound cells: column -> row -> value.
    mutable QHash<int, QHash<int, QVariant>> m_unbound;
};

} // namespace orv
