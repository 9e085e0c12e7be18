/*
 * Fills in the values and callbacks through which the shared waybill window behaves as an order
 * window. Each callback gets what it needs as arguments and either answers directly or passes them
 * on to the order functions. No lambda captures anything, so the returned family holds no
 * reference to a context or window and can outlive both.
 */
#include "orders/order_family.h"

#include "common/documents/doc_types.h"
#include "orders/order_approval.h"
#include "orders/order_header_edits.h"
#include "orders/order_header_items.h"
#include "schema/document_type.h"

namespace orv {

WaybillFamily orderWaybillFamily()
{
    WaybillFamily f;
    f.windowName = kOrderWindowName;
    f.side = WaybillSide::Incoming;
    f.order = true;
    f.items = [](Context& ctx, const Recordset& header, const WaybillWindowState&) { return orderHeaderItems(ctx, header); };
    f.valueChanged = [](Context& ctx, WaybillEditWindow& window, int key, const QVariant& value) { orderValueChanged(ctx, window, key, value); };
    f.buttonPressed = [](Context& ctx, WaybillEditWindow& window, int key) { orderButtonPressed(ctx, window, key); };
    f.pay = [](Context& ctx, WaybillHeader& header, const std::function<bool()>& mayWrite) { return CreateOrderPayment(ctx, header, mayWrite); };
    f.discountCard = [](Context& ctx, WaybillEditWindow& window, const QString& typed) { applyOrderDiscountCard(ctx, window, typed); };
    f.captionWord = [](int naklType) {
        if (is(naklType, DocType::ClientOrder))
            return QStringLiteral("Client Order No.");
        if (is(naklType, DocType::PurchaseOrder))
            return QStringLiteral("Purchase Order No.");
        if (is(naklType, DocType::TransferQuery))
            return QStringLiteral("Transfer Query No.");
        // A type that is none of the three orders gets an empty word, not an error.
        return QString();
    };
    return f;
}

} // namespace orv
