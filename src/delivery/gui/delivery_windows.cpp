/*
 * Connects the program's window commands to the delivery cards and lists. Each window class takes
 * on the interfaces for the commands it supports and forwards them to the widget it hosts, so the
 * command side needs no knowledge of the widgets. defineDeliveryWindows registers a factory for
 * each window under its name. The factory makes the window object, which is given a second
 * function that makes the widget itself.
 */
#include "delivery/gui/delivery_windows.h"

#include "windowkit/command_window_members.h"
#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "clients/gui/card_list.h"
#include "delivery/gui/car_list.h"
#include "delivery/gui/route_card.h"
#include "delivery/gui/route_list.h"
#include "delivery/gui/route_waybill_card.h"
#include "delivery/gui/route_waybill_list.h"

namespace orv {

namespace {

const QString kCarList = WindowNames::Cars;

// The route waybill card as the commands see it: Delete takes the selected invoices off, Save
// stores the header, the print command prints the card's own waybill.
class RouteWaybillProgramWindow : public RecordWindow,
                                  public DeletesSelected,
                                  public SavesCard,
                                  public CurrentRecord,
                                  public Requeries,
                                  public ShowsDocument {
public:
    using RecordWindow::RecordWindow;

    // An open card loads the waybill given on its next show.
    void openOn(int waybill) override
    {
        // The base notes the waybill in any case. A card that is already loaded is told as well,
        // because it was created for an earlier number.
        RecordWindow::openOn(waybill);
        if (isLoaded())
            card().openOn(waybill);
    }
    void showWindow() override
    {
        // Must be read before the base shows the window, as the window may become loaded in that
        // call. Only a card that existed beforehand is read again here; a new one was just created
        // for its waybill.
        const bool wasLoaded = isLoaded();
        RecordWindow::showWindow();
        if (wasLoaded)
            card().LoadData();
    }
    // Like the other forwards without an isLoaded() test, this one needs the card to exist.
    void LoadData() override { card().LoadData(); }
    void deleteSelected() override { card().btnDeleteSI_Click(); }
    // The result goes back to the caller, which thus learns whether the header was stored.
    bool saveCard() override { return card().storeHeader(); }
    std::optional<int> currentRecordKey() const override { return recordKey(card().waybill().number); }
    // Refreshes the table of invoices only; the header is read by LoadData().
    void Requery() override { card().btnRefreshSITable_Click(); }
    // Edit opens the sales invoice of the current row.
    int headerNaklNumber() const override { return isLoaded() ? card().currentDocument() : 0; }
    int headerNaklType() const override { return 0; }

private:
    // Fetches the hosted widget anew at each call, so no pointer is kept that could outlast the
    // card.
    RouteWaybillCard& card() const { return widgetOf<RouteWaybillCard>(*this); }
};

// Edit opens the card on the list's current waybill.
class RouteWaybillListProgramWindow : public WidgetWindow, public DeletesSelected, public Requeries, public CurrentRecord {
public:
    using WidgetWindow::WidgetWindow;

    // Taken from the list at the moment of asking, so the key follows the user's current row.
    std::optional<int> currentRecordKey() const override { return recordKey(widgetOf<RouteWaybillList>(*this).currentKey()); }
    void deleteSelected() override { widgetOf<RouteWaybillList>(*this).btnDelete_Click(); }
    void Requery() override { widgetOf<RouteWaybillList>(*this).DoMySelect(); }
};

class CarListProgramWindow : public WidgetWindow, public DeletesSelected, public Requeries {
public:
    using WidgetWindow::WidgetWindow;

    // Ends in the same method as the Delete key in the grid, so command and key delete alike.
    void deleteSelected() override { widgetOf<CarList>(*this).DeleteRow(); }
    void Requery() override { widgetOf<CarList>(*this).Requery(); }
};

// The route card as the commands see it: the print command prints its route.
class RouteCardProgramWindow : public RecordWindow, public CurrentRecord {
public:
    using RecordWindow::RecordWindow;

    // Uses the card's own number and not the one it was opened on: a card opened for a new route
    // gets its number only while loading.
    std::optional<int> currentRecordKey() const override { return recordKey(widgetOf<RouteCard>(*this).routeNumber()); }
};

// Edit opens the route card on the list's current route.
class RouteListProgramWindow : public WidgetWindow, public DeletesSelected, public Requeries, public CurrentRecord {
public:
    using WidgetWindow::WidgetWindow;

    // The route list has no class of its own here: makeRouteList builds it, and it is reached as a
    // CardList.
    std::optional<int> currentRecordKey() const override { return recordKey(widgetOf<CardList>(*this).currentKey()); }
    void deleteSelected() override { widgetOf<CardList>(*this).btnDelete_Click(); }
    void Requery() override { widgetOf<CardList>(*this).DoMySelect(); }
};

} // namespace

// The factories run later than this call and hold the context, shell and reports by reference, so
// these must live as long as the registry can still create windows. The workspace is held as a
// plain pointer and must stay valid just as long.
void defineDeliveryWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, WindowShell& shell, ReportLauncher& reports)
{
    windows.define(DocWindows::RouteWaybillCard, [&ctx, workspace, &shell, &reports] {
        // The inner function receives the waybill number when the card is made, so one definition
        // serves every waybill.
        return std::make_unique<RouteWaybillProgramWindow>(DocWindows::RouteWaybillCard,
                                                           [&ctx, &shell, &reports](int waybill) { return new RouteWaybillCard(ctx, waybill, shell, reports); }, workspace);
    });
    windows.define(DocWindows::RouteWaybillList, [&ctx, workspace, &shell] {
        return std::make_unique<RouteWaybillListProgramWindow>(DocWindows::RouteWaybillList, [&ctx, &shell] { return new RouteWaybillList(ctx, shell); },
                                                               workspace);
    });
    windows.define(DocWindows::RouteCard, [&ctx, workspace, &shell] {
        return std::make_unique<RouteCardProgramWindow>(DocWindows::RouteCard, [&ctx, &shell](int route) { return new RouteCard(ctx, route, shell); }, workspace);
    });
    windows.define(DocWindows::RouteList, [&ctx, workspace, &shell] {
        return std::make_unique<RouteListProgramWindow>(DocWindows::RouteList, [&ctx, &shell] { return makeRouteList(ctx, shell); }, workspace);
    });
    // The car list needs neither shell nor reports, so its factory captures just the context and
    // the workspace.
    windows.define(kCarList, [&ctx, workspace] {
        return std::make_unique<CarListProgramWindow>(kCarList, [&ctx] { return new CarList(ctx); }, workspace);
    });
}

} // namespace orv
