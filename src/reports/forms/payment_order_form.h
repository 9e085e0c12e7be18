#pragma once
#include <memory>

#include "reports/built_in_reports.h"

namespace orv::forms {

// The bank payment order: one order a row, printed twice on its page ("Copy 1" above,
// "Copy 2" below a double line). The payer is the firm's own department of the order, with its
// code, bank, bank code and account; the receiver's name, code and bank requisites, the amount
// in figures and in words and the purpose come from the order.
std::unique_ptr<BuiltInForm> makePaymentOrderForm();

} // namespace orv::forms
