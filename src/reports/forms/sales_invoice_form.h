#pragma once
#include <memory>

#include "reports/built_in_reports.h"

namespace orv::forms {

// The printed sales invoice (every variant of the sales invoice report but the transport
// waybill, the other accounting layout and TORG-12): per document the own firm's block, the
// title with number and date, receiver, article, agent, delivery point and basis, the extra
// properties, the numbered lines, the totals with VAT and the total in words, the weight, the
// returnable tare and the signatures.
std::unique_ptr<BuiltInForm> makeSalesInvoiceForm();

} // namespace orv::forms
