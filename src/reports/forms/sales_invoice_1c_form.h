#pragma once
#include <memory>

#include "reports/built_in_reports.h"

namespace orv::forms {

// The sales invoice in the accounting layout: per document the supplier's full requisites
// (name, address, phone, tax ID, certificate, account, bank and bank code), receiver and payer,
// number, date, payment method and basis, the numbered lines at prices without VAT, the totals
// without VAT, the VAT and the total with VAT, the returnable tare, the total in words and the
// signature captions.
std::unique_ptr<BuiltInForm> makeSalesInvoice1CForm();

} // namespace orv::forms
