#include "delivery/gui/delivery_windows.h"

#include "commands/command_window_members.h"
#include "commands/gui/widget_windows.h"
#include "commands/window_interfaces.h"
#include "commands/window_registry.h"
#include "delivery/gui/route_waybill_card.h"
#include "delivery/gui/route_waybill_list.h"

namespace orv {

namespace {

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
}

} // namespace orv
