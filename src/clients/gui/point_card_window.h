#pragma once
#include <QMap>
#include <QPointer>
#include <QWidget>

#include "windowkit/gui/window_shell.h"
#include "ui/gui/child_activation.h"
#include "clients/department_card.h"
#include "clients/gui/hall_pages.h"
#include "platform/ribbon/ribbon_tab.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace orv {

class Context;
class WindowRegistry;

// The department card "PointCard": one of the firm's own departments (ActivePointNumber, 0 for
// a new one) with its general, fiscal and bank details, its group and the next number of each
// document series there. Its ribbon tab saves, saves and closes, saves and starts a new one, and
// deletes. The closed flag is refused while stock remains. A new department that no user may
// work in leads an administrator to give rights (the user card or the user list opens). A
// restaurant hall also keeps its tables and the department that receives its orders of each
// goods item, on two pages shown only for that type.
class PointCardWindow : public QWidget, private HallCard {
    Q_OBJECT
public:
    PointCardWindow(Context& ctx, WindowRegistry* windows, WindowShell& shell = detachedShell(), QWidget* parent = nullptr);
    ~PointCardWindow() override;

    void LoadData();
    bool SavePointData();
    void btnApply_Click();
    void Form_Activate();
    void Form_Deactivate();
    // The chosen type: the hall pages are shown exactly for a restaurant hall.
    void PointTypeCombo_Click();
    // Stores a new department before rows refer to it; false when it was not stored.
    bool TryPointInsert();

    DepartmentCard& card() { return m_card; }
    QLineEdit* lineNamed(const QString& name) const;
    QCheckBox* closedBox() const { return m_closed; }
    QComboBox* groupList() const { return m_group; }
    QTabWidget* tabs() const { return m_tabs; }
    QComboBox* typeList() const { return m_type; }
    HallTablesPage* tablesPage() const { return m_tables; }
    RedirectionPage* redirectionPage() const { return m_redirection; }
    ribbon::RibbonTab* ribbonTab() const { return m_ribbonTab; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // HallCard: what the hall pages ask of the card.
    int pointNumber() override { return m_card.pointNumber(); }
    bool storeIfNew() override { return TryPointInsert(); }

    void buildControls();
    QWidget* detailsPage(const QList<std::pair<const char*, const char*>>& fields, const QList<std::pair<const char*, const char*>>& flags);
    QWidget* countersPage();
    void closed_Click();
    void showHallPages();
    void showChangedElsewhere(const QList<TypingBeside>& typing);
    void openRightsFollowUp();
    void closeCard();

    Context& m_ctx;
    WindowRegistry* m_windows;
    WindowShell& m_shell;
    DepartmentCard m_card;
    ChildActivation m_activation;
    QPointer<ribbon::RibbonTab> m_ribbonTab;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_group = nullptr;
    QComboBox* m_type = nullptr;
    QCheckBox* m_closed = nullptr;
    QTabWidget* m_tabs = nullptr;
    QMap<int, QLineEdit*> m_counters;
    HallTablesPage* m_tables = nullptr;
    RedirectionPage* m_redirection = nullptr;
};

} // namespace orv
