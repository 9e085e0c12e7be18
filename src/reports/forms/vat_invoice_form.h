#pragma once
#include <memory>

#include "reports/built_in_reports.h"

namespace orv::forms {

// The invoice for payment: per document, on a page of its own, the own firm's fiscal name and
// requisites, number, date, receiver, payer, basis and the payment term, the numbered lines with
// or without VAT by the workstation's switch, the total, the VAT line (or "No VAT"), the invoice
// total, the total in words and the signature line; every amount in the run's currency.
std::unique_ptr<BuiltInForm> makeVatInvoiceForm();

} // namespace orv::forms
