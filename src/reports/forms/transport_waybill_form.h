#pragma once
#include <memory>

#include "reports/built_in_reports.h"

namespace orv::forms {

// The sales invoice printed as a goods-and-transport waybill onto a pre-printed landscape
// blank: no captions and no lines, only the data in the blank's boxes. Page 1 carries the
// full head (date, car, road waybill, carrier, driver, kind of transport, shipper, loading
// point, consignee with its bank and licence, unloading point, trailer), up to 5 lines and
// the foot (the total in words, the VAT of the whole document, the power of attorney, the
// accompanying papers); every later page takes up to 21 lines under an empty head area and
// has no foot. The transport data are the document's extra properties.
std::unique_ptr<BuiltInForm> makeTransportWaybillForm();

} // namespace orv::forms
