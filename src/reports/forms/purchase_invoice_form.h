#pragma once
#include <memory>

#include "reports/built_in_reports.h"

namespace orv::forms {

// The two goods notes of one family: the purchase invoice that receives goods from a supplier
// into a department, and the transfer note that moves goods between two of the firm's own
// departments (with the document's extra properties). Per document a head with number, date,
// parties and basis, the numbered lines (their columns chosen by the report's variant), the
// totals with the VAT included, the total in words in the run's currency and the signatures.
enum class GoodsNote { Purchase, Transfer };
std::unique_ptr<BuiltInForm> makeGoodsNoteForm(GoodsNote kind);

} // namespace orv::forms
