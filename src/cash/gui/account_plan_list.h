#pragma once
#include <QList>

#include "cash/accounts_plan.h"
#include "ui/gui/workspace_list_window.h"

namespace orv {

class Context;
class FlexGrid;
struct AccountCardRequest;

// The chart of accounts "AccountPlan": every account in code order under outline rows of its
// class and main code, which show the shared descriptions. New and Edit (also a double click)
// open the account card; Delete removes the current account after a question unless a
// department account or a template line names it. The list is read again whenever it becomes
// active, so what the card stored shows as soon as the card closes.
class AccountPlanList : public WorkspaceListWindow {
    Q_OBJECT
public:
    static const QString kName;

    AccountPlanList(Context& ctx, AccountCardRequest& request, QWidget* parent = nullptr);

    void PopulateFlexGrid();
    void btnAdd_Click();
    void btnEdit_Click();
    void btnDelete_Click();

    FlexGrid* grid() const { return m_grid; }
    // The account of the current row; 0 on a node row or none.
    int currentAccount() const;
    // The grid row that shows the account; -1 for none.
    int rowOfAccount(int number) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    AccountCardRequest& m_request;
    FlexGrid* m_grid = nullptr;
    QList<ChartRow> m_rows;  // row r of the grid shows m_rows[r - 1]
};

} // namespace orv
