#pragma once
#include <QList>

#include "cash/department_accounts.h"
#include "ui/gui/workspace_list_window.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace orv {

class Context;
class FlexGrid;
struct AccountCardRequest;

// The department accounts "account_list": on the left the firm, its department groups and the
// user's departments; on the right the rests of the chosen scope summed per account code, with
// totals per main code, per class and for the scope. New, Edit (also a double click) and
// Delete act on the chosen department's rows (the current department when the firm is chosen
// for New and Edit); a group chooses no department, and Delete asks for one unless a
// department is chosen. Read again whenever the list becomes active or a node is chosen.
class DepartmentAccountsList : public WorkspaceListWindow {
    Q_OBJECT
public:
    static const QString kName;

    DepartmentAccountsList(Context& ctx, AccountCardRequest& request, QWidget* parent = nullptr);

    void FillPointTree();
    void PopulateFlex();
    void btnAdd_Click();
    void btnEdit_Click();
    void btnDelete_Click();

    QTreeWidget* tree() const { return m_tree; }
    FlexGrid* grid() const { return m_grid; }
    // Chooses the node of that key ("f", "g<n>", "a<n>") as a click would; false when none.
    bool chooseNode(const QString& key);
    // The grid row of the account code; -1 when none.
    int rowOfCode(const QString& code) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    AccountScope scope() const;
    // The department New and Edit act for: the chosen one, the current one for the firm, 0 for
    // a group.
    int commandPoint(bool forDelete) const;
    QString currentCode() const;

    AccountCardRequest& m_request;
    QTreeWidget* m_tree = nullptr;
    FlexGrid* m_grid = nullptr;
    QList<AccountSumRow> m_rows;  // row r of the grid shows m_rows[r - 1]
};

} // namespace orv
