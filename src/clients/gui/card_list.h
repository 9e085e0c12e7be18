#pragma once
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "windowkit/gui/window_shell.h"
#include "ui/gui/child_activation.h"
#include "windowkit/program_window.h"
#include "db/recordset.h"
#include "db/statement.h"
#include "platform/grid/grid_types.h"
#include "workstation/setting_key.h"
#include "workstation/session.h"

class QPushButton;

namespace orv {

class Context;
class DataGrid;
class GridNavigator;

// A list window with a card (clients, departments, users): one reference table in a read-only
// grid with New, Edit, Delete and Close along its bottom. New and Edit (also a double click and
// Enter in the grid) send their commands,
// which check the user's right and open the card for the row the list publishes in its working
// state number; Delete asks once and deletes the selected rows one by one through the table's
// own deletion, each refusal said by it, then reads the list again. The list is read again on
// activation unless the workstation refreshes lists by hand (and, for the lists that reload on
// show, whenever their command shows them), keeps its sort in workstation parameters
// "<window>!<grid>.SortingColumn" and ".SortingReverse", and makes its grid the active grid
// while it is active.
class CardList : public QWidget, public LoadsData {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;
        QString numberFormat;   // "Standard" for amounts
        bool checkBox = false;
    };
    struct Button {
        QString name;
        QString caption;
        CommandId command{};
        // Run instead of a command when set (a list's own step).
        std::function<void()> action;
    };
    struct Design {
        QString windowName;   // "cli_list"
        QString caption;      // "Client List"
        QString gridName;     // "list_client"
        QString keyField;     // "point_number"
        std::function<SqlStatement(Context&)> query;
        QList<Column> columns;
        int defaultSortColumn = 1;
        // Told the key of the current row each time it changes (the current client or department).
        std::function<void(Context&, int key)> publish;
        CommandId newCommand{};
        CommandId editCommand = Cmd::Edit;
        QList<Button> extraButtons;   // between Edit and Delete (Settlement)
        // Deletes one row by its key, saying itself why it refuses; a failure raises.
        std::function<void(Context&, int key)> deleteOne;
        // Every activation reads the list again, whatever the workstation's refresh setting.
        bool requeryAlways = false;
        // The Delete key in the grid deletes as the Delete button does (not in the user list).
        bool deleteKey = true;
        // The sort direction is kept with the sort column; a list that keeps the column alone
        // opens sorted ascending by it (the department and user lists).
        bool keepsSortDirection = true;
        // The navigator bar under the grid; a list without one still sorts by a heading click
        // and filters by its filter bar (the department and user lists).
        bool navigatorBar = true;
        // A workstation parameter, read at load and never written, that shows the grid's filter
        // bar (the department list's); none when the navigator's own switch decides alone, or,
        // in a list without a bar, when the filter bar starts hidden.
        const setting::Key<setting::Store::Local, bool>* filterBarKey = nullptr;
    };

    CardList(Context& ctx, Design design, WindowShell& shell = detachedShell(), QWidget* parent = nullptr);
    ~CardList() override;

    // Reads the list again keeping the filter bar, the sort and the current row.
    void DoMySelect();
    // The list shown again by its command reads again, also while it is the active window (a
    // list open in its tab since before another workstation added rows shows them); a show that
    // made or activated it, which read it already, reads it once.
    void LoadData() override;
    void btnDelete_Click();
    void Form_Activate();
    void Form_Deactivate();
    // The keys of the selected rows in selection order.
    QList<int> selectedKeys() const;
    // The key of the current row; 0 for an empty list.
    int currentKey() const;

    DataGrid* grid() const { return m_grid; }
    Recordset* rows() const { return m_rows.get(); }
    QPushButton* buttonNamed(const QString& name) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The style of a grid row, and of one cell of it (the client list's colours).
    virtual void styleRow(int row, CellStyle& style) { (void)row; (void)style; }
    virtual void styleCell(int row, const QString& field, CellStyle& style) { (void)row; (void)field; (void)style; }
    Context& m_ctx;
    WindowShell& m_shell;

private:
    void buildControls();
    void loadSequence();
    void rowChanged();
    void unload();
    QString sortKey() const;

    const Design m_design;
    DataGrid* m_grid = nullptr;
    QWidget* m_frame = nullptr;
    GridNavigator* m_navigator = nullptr;
    RecordsetPtr m_rows;
    RecordsetPtr m_clone;
    ChildActivation m_activation;
    bool m_requeryPending = false;
    // Read in this turn of the event loop (as it was made or activated by the show under way).
    bool m_readThisTurn = false;
    bool m_unloaded = false;
};

} // namespace orv
