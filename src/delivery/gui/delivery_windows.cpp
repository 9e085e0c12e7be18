#include "delivery/gui/delivery_windows.h"

#include "commands/command_window_members.h"
#include "commands/gui/widget_windows.h"
#include "commands/window_interfaces.h"
#include "commands/window_registry.h"
#include "clients/gui/card_list.h"
#include "delivery/gui/car_list.h"
#include "delivery/gui/route_card.h"
#include "delivery/gui/route_list.h"
#include "delivery/gui/route_waybill_card.h"
#include "delivery/gui/route_waybill_list.h"

namespace orv {

namespace {

const QString kCarList = QStringLiteral("car_list");

// The route waybill card as the commands see it: Delete takes the selected invoices off, Save
// stores the header, the print command prints the card's own waybill.
class RouteWaybillProgramWindow : public WidgetWindow, public DeletesSelected, public SavesCard, public CurrentRecord, public Requeries {
public:
    using WidgetWindow::WidgetWindow;

    void showWindow() override
    {
        const bool wasLoaded = isLoaded();
        WidgetWindow::showWindow();
        if (wasLoaded)
            card().LoadData();
    }
    void LoadData() override { card().LoadData(); }
    void deleteSelected() override { card().btnDeleteSI_Click(); }
    bool saveCard() override { return card().storeHeader(); }
    std::optional<int> currentRecordKey() const override
    {
        const int number = card().waybill().number;
        return number > 0 ? std::optional<int>(number) : std::nullopt;
    }
    void Requery() override { card().btnRefreshSITable_Click(); }

private:
    RouteWaybillCard& card() const { return widgetOf<RouteWaybillCard>(*this); }
};

class RouteWaybillListProgramWindow : public WidgetWindow, public DeletesSelected, public Requeries {
public:
    using WidgetWindow::WidgetWindow;

    void deleteSelected() override { widgetOf<RouteWaybillList>(*this).btnDelete_Click(); }
    void Requery() override { widgetOf<RouteWaybillList>(*this).DoMySelect(); }
};

class CarListProgramWindow : public WidgetWindow, public DeletesSelected, public Requeries {
public:
    using WidgetWindow::WidgetWindow;

    void deleteSelected() override { widgetOf<CarList>(*this).DeleteRow(); }
    void Requery() override { widgetOf<CarList>(*this).Requery(); }
};

// The route card as the commands see it: the print command prints its route.
class RouteCardProgramWindow : public WidgetWindow, public CurrentRecord {
public:
    using WidgetWindow::WidgetWindow;

    std::optional<int> currentRecordKey() const override
    {
        const int route = widgetOf<RouteCard>(*this).routeNumber();
        return route > 0 ? std::optional<int>(route) : std::nullopt;
    }
};

class RouteListProgramWindow : public WidgetWindow, public DeletesSelected, public Requeries {
public:
    using WidgetWindow::WidgetWindow;

    void deleteSelected() override { widgetOf<CardList>(*this).btnDelete_Click(); }
    void Requery() override { widgetOf<CardList>(*this).DoMySelect(); }
};

} // namespace

void defineDeliveryWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, const CatalogMenus& menus, const PrintServices& print)
{
    const auto report = print.report;
    windows.define(DocWindows::RouteWaybillCard, [&ctx, workspace, menus, report] {
        return std::make_unique<RouteWaybillProgramWindow>(DocWindows::RouteWaybillCard,
                                                           [&ctx, menus, report] { return new RouteWaybillCard(ctx, menus, report); }, workspace);
    });
    windows.define(DocWindows::RouteWaybillList, [&ctx, workspace, menus] {
        return std::make_unique<RouteWaybillListProgramWindow>(DocWindows::RouteWaybillList, [&ctx, menus] { return new RouteWaybillList(ctx, menus); },
                                                               workspace);
    });
    windows.define(DocWindows::RouteCard, [&ctx, workspace, menus] {
        return std::make_unique<RouteCardProgramWindow>(DocWindows::RouteCard, [&ctx, menus] { return new RouteCard(ctx, menus); }, workspace);
    });
    windows.define(DocWindows::RouteList, [&ctx, workspace, menus] {
        return std::make_unique<RouteListProgramWindow>(DocWindows::RouteList, [&ctx, menus] { return makeRouteList(ctx, menus); }, workspace);
    });
    windows.define(kCarList, [&ctx, workspace] {
        return std::make_unique<CarListProgramWindow>(kCarList, [&ctx] { return new CarList(ctx); }, workspace);
    });
}

} // namespace orv
