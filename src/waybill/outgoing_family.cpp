/*
 * Assembles the record that sets up the shared waybill window for outgoing documents: its name,
 * side, header items and edit handlers.
 */
#include "schema/document_type.h"
#include "waybill/outgoing_approval.h"
#include "waybill/outgoing_header_edits.h"
#include "waybill/outgoing_header_items.h"
#include "waybill/waybill_family.h"

namespace orv {

WaybillFamily outgoingWaybillFamily()
{
    WaybillFamily f;
    f.windowName = kOutgoingWindowName;
    f.side = WaybillSide::Outgoing;
    f.items = outgoingHeaderItems;
    f.valueChanged = outgoingValueChanged;
    f.buttonPressed = outgoingButtonPressed;
    f.discountCard = [](Context& ctx, WaybillEditWindow& window, const QString& typed) { applyDiscountCard(ctx, window, typed); };
    // Anything but a transfer gets the invoice wording, returns included.
    f.captionWord = [](int naklType) {
        return is(naklType, DocType::TransferIssue) ? QStringLiteral("Goods Transfer Note №") : QStringLiteral("Sales Invoice (SI) No.");
    };
    return f;
}

} // namespace orv
