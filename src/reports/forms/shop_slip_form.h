#pragma once
#include <memory>

#include "reports/built_in_reports.h"

namespace orv::forms {

// The non-fiscal sales slip on an 80 mm receipt roll: the own firm's name and address, the
// slip number (the document's internal number), date and time of printing, the goods with
// quantity, price and amount, the total, the cashier at this workstation and the words
// "Нефискальный чек". One slip a run: the lines of every document of the run go under one head.
std::unique_ptr<BuiltInForm> makeShopSlipForm();

} // namespace orv::forms
