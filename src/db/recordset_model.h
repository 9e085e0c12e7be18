#pragma once
#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>
#include <functional>
#include <vector>

#include "db/recordset.h"

namespace orv {

// A table model over a client-side recordset, for grids: one row per row of the recordset's
// view (its filter and sort), one column per field. Edits go through the recordset and are
// written back at once. The model hears of every change made through the recordset or a clone
// of it (rows added, changed, deleted; a new filter, sort or open), so the grid follows without
// being told. A field the recordset does not write back is read-only. The recordset is not
// owned; when it is destroyed first, the model is left empty.
//
// Header data: Qt::DisplayRole is the column's heading (the field name until set), Qt::UserRole
// the bound field name (the column's data field).
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(QObject* parent = nullptr);
    ~RecordsetModel() override;

    void setRecordset(Recordset* recordset);
    Recordset* recordset() const { return m_rs; }
    // Reads the recordset's rows again.
    void reload();

    // Columns that the grid shows but does not let the user change (a key, for example).
    void setColumnReadOnly(int column, bool readOnly);
    // Whoever owns the grid hears of a write-back that failed; the row keeps its old values.
    void setErrorHandler(std::function<void(const std::exception&)> handler) { m_onError = std::move(handler); }

    // The model row of the recordset's current row, -1 when it is at BOF or EOF.
    int currentRow() const;
    // Makes the model row the recordset's current row.
    void moveTo(int row);
    // The bookmark of a model row, and the model row of a bookmark (-1 when not shown).
    Recordset::Bookmark bookmarkAt(int row) const { return m_rows.at(size_t(row)); }
    int rowOf(Recordset::Bookmark bookmark) const { return positionOf(bookmark); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;

private:
    void rebuildRows();
    void readHeadings();
    void hear(RowChange change, int row);
    int positionOf(int row) const;
    bool fieldUpdatable(int column) const;

    Recordset* m_rs = nullptr;
    int m_listener = 0;
    std::vector<int> m_rows;     // the recordset's row numbers (its bookmarks), in view order
    std::vector<int> m_at;       // per row number: its model row, -1 when not shown
    QStringList m_fieldNames;    // the fields the headings were made for
    QStringList m_headings;
    QSet<int> m_readOnly;
    std::function<void(const std::exception&)> m_onError;
};

} // namespace orv
