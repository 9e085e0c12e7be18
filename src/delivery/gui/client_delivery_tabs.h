#pragma once
#include <QObject>
#include <optional>

#include "windowkit/gui/window_shell.h"
#include "delivery/gui/child_grid_setup.h"

class QCheckBox;
class QTabWidget;

namespace orv {

class AgentCategoriesPage;
class AgentDepartmentsPage;
class AgentRoutesPage;
class AgentSettingsBox;
class Context;
class DeliveryPointsPage;

// The delivery and agent pages of the client card, put into the card's tab items by their
// place: the delivery points, the agent's settings (on "Special Info", shown for an agent),
// categories, departments and routes. The card reads them again whenever its client was loaded
// or written.
class ClientDeliveryTabs : public QObject {
    Q_OBJECT
public:
    // `tabs` holds the card's eight tab items in their order; the "Special Info" item holds the
    // card's "Commercial Agent" box.
    ClientDeliveryTabs(Context& ctx, EditedClient& client, QTabWidget* tabs, WindowShell& shell);

    void Requery();
    // The route of the agent's current route row while "Routes by Days" is the tab shown.
    std::optional<int> printedRoute() const;

    DeliveryPointsPage* deliveryPoints() const { return m_points; }
    AgentSettingsBox* agentSettings() const { return m_settings; }
    AgentCategoriesPage* categories() const { return m_categories; }
    AgentDepartmentsPage* departments() const { return m_departments; }
    AgentRoutesPage* routes() const { return m_routes; }

private:
    void showAgentControls();

    Context& m_ctx;
    QTabWidget* m_tabs;
    QCheckBox* m_agent = nullptr;
    DeliveryPointsPage* m_points = nullptr;
    AgentSettingsBox* m_settings = nullptr;
    AgentCategoriesPage* m_categories = nullptr;
    AgentDepartmentsPage* m_departments = nullptr;
    AgentRoutesPage* m_routes = nullptr;
};

} // namespace orv
