#pragma once
#include <QList>
#include <QWidget>

#include "catalog/gui/child_activation.h"
#include "clients/user_card.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace orv {

class Context;
class DataGrid;

// The user card "UserCard": one user (the one it is given, 0 for a new one) with the global
// switches, the working date window and the discount limit, the route list rights, and the
// departments the user may work in with the rights per document type at each. A department's
// rights are written when another department is chosen and at Apply; Cancel and Close drop
// the rest. Administrators only (the commands that open it check).
class UserCardWindow : public QWidget {
    Q_OBJECT
public:
    UserCardWindow(Context& ctx, int user, QWidget* parent = nullptr);
    ~UserCardWindow() override;

    // Loads the user the card is open on; what the grid showed before is dropped, not written.
    void LoadData();
    bool btnApply_Click();
    // Saves the user and the rights shown without closing; false when refused (said why).
    bool saveCard();
    void btnAddAllPoint_Click();
    void addChosenDepartment();
    void deleteSelectedDepartments();
    // The rights grid's heading of an action (0 view .. 4 delete) turns each line's cell over.
    void rightsHeadingClicked(int action);

    UserCard& card() { return m_card; }
    QTabWidget* tabs() const { return m_tabs; }
    DataGrid* departmentGrid() const { return m_departments; }
    QTableWidget* rightsTable() const { return m_rights; }
    QComboBox* departmentDrop() const { return m_pointDrop; }
    QCheckBox* boxNamed(const QString& name) const;
    QLineEdit* nameBox() const { return m_name; }
    // The rights as the grid shows them for the chosen department.
    QList<RightsLine> shownRights() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QWidget* publicPage();
    QWidget* accessPage();
    QWidget* otherPage();
    void departmentChanged();
    void writeShownRights();
    void showRights(int rightsNumber);
    bool ensureSaved();
    void bindDepartments();
    void closeCard();

    Context& m_ctx;
    int m_user = 0;
    UserCard m_card;
    bool m_rightsChanged = false;
    bool m_filling = false;
    int m_shownRights = 0;
    QList<RightsLine> m_lines;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_name = nullptr;
    QCheckBox* m_closed = nullptr;
    QTabWidget* m_tabs = nullptr;
    DataGrid* m_departments = nullptr;
    QComboBox* m_pointDrop = nullptr;
    QTableWidget* m_rights = nullptr;
};

} // namespace orv
