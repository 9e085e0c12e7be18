#pragma once
#include "waybill/waybill_family.h"

namespace orv {

// The order family: client orders, purchase orders and transfer queries, edited in the window
// "Order" with the waybill windows' frame, its own header grid, approval, payment and caption.
WaybillFamily orderWaybillFamily();

} // namespace orv
