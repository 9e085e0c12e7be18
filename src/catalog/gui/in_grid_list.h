#pragma once
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "ui/gui/child_activation.h"
#include "db/recordset.h"

namespace orv {

class Context;
class DataGrid;
class GridNavigator;

// An in-grid list: one small reference table edited in place in a grid bound to an updatable
// recordset (units of measure, client groups, department groups). A row is written when the
// user leaves it; a new row is typed into the empty line at the bottom and gets its key from
// the database. The frame keeps the sort chosen by a heading click (workstation parameters
// "<window>!<grid>.SortingColumn" and ".SortingReverse"), the window's place and columns, opens
// maximised in the main window, makes its grid the active grid while it is active, and leaves
// deleting rows to the list (the grid itself deletes none).
class InGridList : public QWidget {
    Q_OBJECT
public:
    struct Design {
        QString windowName;      // "uom_list"
        QString caption;         // "Unit of Measure List"
        QString gridName;        // "list_uom"
        QString query;           // the list's rows, as the domain's core gives them (unitListQuery)
        QList<QPair<QString, int>> columns;  // data field and its data width
        int defaultSortColumn = 1;
        // Read the rows again at every activation (rows added elsewhere, keys of new rows).
        bool requeryOnActivate = false;
    };

    InGridList(Context& ctx, Design design, QWidget* parent = nullptr);
    ~InGridList() override;

    // Reads the rows again (command Refresh), keeping the grid's sort.
    void Requery();
    void Form_Activate();
    void Form_Deactivate();

    DataGrid* grid() const { return m_grid; }
    GridNavigator* navigator() const { return m_navigator; }
    Recordset* rows() const { return m_rows.get(); }

protected:
    // The keys (first field) of the selected rows in selection order; the current row is
    // selected first when none is. None for an empty list.
    QList<int> selectedKeys();
    // The list's DeleteRow: the row being typed is written first (so a new row has its key),
    // then the selected rows go by `remove` after the question, and the rows are read again;
    // the grid keeps the focus, the question answered either way.
    void deleteSelectedRows(const std::function<void(const QList<int>& keys)>& remove);
    Context& m_ctx;
    const Design m_design;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void loadSequence();
    void unload();

    DataGrid* m_grid = nullptr;
    QWidget* m_frame = nullptr;
    GridNavigator* m_navigator = nullptr;
    RecordsetPtr m_rows;
    RecordsetPtr m_clone;
    ChildActivation m_activation;
    bool m_unloaded = false;
};

} // namespace orv
