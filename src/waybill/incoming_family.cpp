/*
 * Fills in the family record that describes the incoming waybill: its window name, side, grid
 * builder and edit handlers, with one caption whatever number is passed in.
 */
#include "waybill/header_edits.h"
#include "waybill/incoming_header_items.h"
#include "waybill/waybill_approval.h"
#include "waybill/waybill_family.h"

namespace orv {

WaybillFamily incomingWaybillFamily()
{
    WaybillFamily f;
    f.windowName = kIncomingWindowName;
    f.side = WaybillSide::Incoming;
    f.items = incomingHeaderItems;
    f.valueChanged = incomingValueChanged;
    f.buttonPressed = incomingButtonPressed;
    f.captionWord = [](int) { return QStringLiteral("Purchase Invoice (PI) No."); };
    return f;
}

} // namespace orv
