#pragma once
#include <memory>

#include "reports/built_in_reports.h"

namespace orv::forms {

// The price list: the firm's logo and requisites with the date on top, then the goods under
// their categories, one row an item with its unit, pack quantity and the five retail price
// levels; its variants 1 and 3 add a stock column ("Available" for what is in stock, or the
// quantity in stock).
std::unique_ptr<BuiltInForm> makePriceListForm();

} // namespace orv::forms
