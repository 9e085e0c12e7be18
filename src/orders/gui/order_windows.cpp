/*
 * Puts the order window and its purchase planning dialog into the window registry. The order
 * window is the general waybill window given the order's parts, whose makeLines() supplies the
 * lines pane. The dialog gets a function that finds the order window by name at each call, so it
 * holds no pointer to it.
 */
#include "orders/gui/order_windows.h"

#include "orders/gui/order_lines_view.h"
#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_registry.h"
#include "orders/gui/purchase_planning_dialog.h"
#include "orders/order_family.h"
#include "orders/order_header_items.h"

#include <QMdiArea>
#include <QPointer>
#include "waybill/gui/waybill_windows.h"

namespace orv {

WaybillLinesPane OrderWindowParts::makeLines(WaybillFrame& frame, QWidget* parent)
{
    return {new OrderLinesView(frame, parent), nullptr};
}

void defineOrderWindow(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, const WaybillWindowServices& services)
{
    defineWaybillWindow(windows, ctx, workspace, std::make_shared<OrderWindowParts>(), services, orderWaybillFamily());
    // The planning dialog works on the order window of the workspace.
    QPointer<QMdiArea> area = workspace;
    // ctx is captured by reference and must outlive the registry's entry. The QPointer turns null
    // when the workspace is deleted, and the lookup then gives no window.
    windows.define(QStringLiteral("OrderPurchasePlanning"), [&ctx, area] {
        return std::make_unique<WidgetWindow>(
            QStringLiteral("OrderPurchasePlanning"),
            [&ctx, area] {
                return new PurchasePlanningDialog(ctx, [area]() -> WaybillWindow* {
                    return area ? area->findChild<WaybillWindow*>(kOrderWindowName) : nullptr;
                });
            },
            nullptr);
    });
}

} // namespace orv
