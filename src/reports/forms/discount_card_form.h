#pragma once
#include <memory>

#include "reports/built_in_reports.h"

namespace orv::forms {

// The discount card of a client, one card a client, the size of a bank card: the own firm's
// name, the holder, the discount it gives and the card's number in figures and as a barcode.
std::unique_ptr<BuiltInForm> makeDiscountCardForm();

} // namespace orv::forms
