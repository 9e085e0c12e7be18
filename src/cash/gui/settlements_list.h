#pragma once
#include <functional>

#include "windowkit/gui/window_shell.h"
#include "clients/gui/client_list.h"
#include "db/recordset.h"
#include "ui/gui/workspace_list_window.h"

class QCheckBox;
class QPushButton;

namespace orv {

class Context;
class DataGrid;
class GridNavigator;

// The settlements list "vzr_list": every client with its group, address, balances in both
// currencies, debt day limit, whether a debt is overdue ("Expired"), closed flag and comment;
// read-only. "No Null Saldo" keeps the clients whose two balances both differ from zero. Edit
// or a double-click opens the current client's settlement card (ClientSettlements). Rows are drawn as
// the client list draws them. The list is read again on activation unless the workstation
// refreshes lists by hand.
class SettlementsList : public WorkspaceListWindow {
    Q_OBJECT
public:
    static const QString kName;
    static constexpr int kDebtColumn = 7;

    SettlementsList(Context& ctx, WindowShell& shell, QWidget* parent = nullptr);
    ~SettlementsList() override;

    void DoMySelect();
    void btnEdit_Click();
    void Form_Activate();
    void Form_Deactivate();

    DataGrid* grid() const { return m_grid; }
    QCheckBox* noNull() const { return m_noNull; }
    // What the Debt column shows for a row: "Expired" (1) or nothing (0, or none when the column
    // is hidden or the client has no day limit). A mark that cannot be read shows nothing and is
    // reported once a fill of the list, after the paint that asked for it.
    QVariant debtOf(int row);
    // The client of the current row, 0 for none.
    int currentClient() const;

protected:
    void showEvent(QShowEvent* event) override;
    void unloading() override;

private:
    void buildControls();
    void rowChanged();

    WindowShell& m_shell;
    DataGrid* m_grid = nullptr;
    QWidget* m_frame = nullptr;
    QCheckBox* m_noNull = nullptr;
    GridNavigator* m_navigator = nullptr;
    RecordsetPtr m_rows, m_clone;
    ClientRowColours m_colours;
    bool m_debtFailureTold = false;
    bool m_requeryPending = false;
};

} // namespace orv
