#pragma once
#include <memory>

#include "reports/built_in_reports.h"

namespace orv::forms {

// The three slips of single cash documents, one slip a row: money received from a client at a
// cash point, money paid out to a client, money moved between two cash points. Each prints its
// amount in the document's own currency (r_dol), with the currency's name and the amount in
// words.
enum class CashSlip { PayIn, PayOut, Transfer };
std::unique_ptr<BuiltInForm> makeCashSlipForm(CashSlip kind);

} // namespace orv::forms
