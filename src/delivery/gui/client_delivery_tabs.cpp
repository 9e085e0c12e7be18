/*
 * Creates the delivery and agent pages, sets them into the client card's existing tab items and
 * keeps them in step with the client. The constructor builds and connects the pages; Requery()
 * then reads them all again in a fixed order. The agent box on the card decides whether the
 * settings box is visible, and a change of its routes-by-dates setting is passed on to the routes
 * page.
 */
#include "delivery/gui/client_delivery_tabs.h"

#include "clients/client_card.h"
#include "delivery/gui/agent_categories_page.h"
#include "delivery/gui/agent_departments_page.h"
#include "delivery/gui/agent_routes_page.h"
#include "delivery/gui/agent_settings_box.h"
#include "delivery/gui/delivery_points_page.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QTabWidget>

namespace orv {

namespace {

// Puts the page into the (empty) tab item of that place.
template <class Page>
Page* placeInto(QTabWidget* tabs, ClientTab tab, Page* page)
{
    QWidget* item = tabs->widget(int(tab));
    // An item that already has a layout keeps it, since a widget can hold only one.
    auto* layout = item->layout() ? item->layout() : new QVBoxLayout(item);
    layout->setContentsMargins(0, 0, 0, 0);
    page->setParent(item);
    layout->addWidget(page);
    return page;
}

} // namespace

ClientDeliveryTabs::ClientDeliveryTabs(Context& ctx, EditedClient& client, QTabWidget* tabs, WindowShell& shell)
    : QObject(tabs), m_ctx(ctx), m_tabs(tabs)
{
    m_points = placeInto(tabs, ClientTab::DeliveryPoints, new DeliveryPointsPage(ctx, client));
    m_categories = placeInto(tabs, ClientTab::Categories, new AgentCategoriesPage(ctx, client));
    m_departments = placeInto(tabs, ClientTab::PointAccess, new AgentDepartmentsPage(ctx, client));
    m_routes = placeInto(tabs, ClientTab::Routes, new AgentRoutesPage(ctx, client, shell));

    // The agent's settings stand on "Special Info" to the right of the card's own flags, at
    // their full height, taking the width the flags leave.
    QWidget* special = tabs->widget(int(ClientTab::Special));
    m_settings = new AgentSettingsBox(ctx, client, special);
    if (auto* columns = qobject_cast<QBoxLayout*>(special->layout())) {
        // The settings go in before the last item. With two items `rest` is 1: the box lands at
        // index 1, and the old last item, now at index 2, gets stretch 0 so it takes no share of
        // the spare width.
        const int rest = columns->count() - 1;
        columns->insertWidget(rest, m_settings, 1, Qt::AlignTop);
        columns->setStretch(columns->count() - 1, 0);
    }
    m_agent = special->findChild<QCheckBox*>(QStringLiteral("comm_agent"));
    if (m_agent)
        connect(m_agent, &QCheckBox::toggled, this, [this] { showAgentControls(); });
    connect(m_settings, &AgentSettingsBox::routesByDatesChanged, m_routes, &AgentRoutesPage::chkRoutesByDates_Click);
}

void ClientDeliveryTabs::Requery()
{
    m_points->Requery();
    m_settings->Requery();
    m_categories->KatAgentRequery();
    m_departments->PointAgentRequery();
    m_routes->RouteAgentRequery();
    // Runs after the settings were read, because it takes the box's fresh state. It is called
    // directly since a box that kept its state emits no signal.
    m_routes->chkRoutesByDates_Click(m_settings->routesByDates()->isChecked());
    showAgentControls();
}

std::optional<int> ClientDeliveryTabs::printedRoute() const
{
    if (m_tabs->currentIndex() != int(ClientTab::Routes))
        return std::nullopt;
    return m_routes->currentRoute();
}

void ClientDeliveryTabs::showAgentControls()
{
    // Without an agent box on the card the settings stay hidden.
    m_settings->setVisible(m_agent && m_agent->isChecked());
}

} // namespace orv
