#pragma once
#include <memory>

#include "reports/built_in_reports.h"

namespace orv::forms {

// Barcode stickers, one a row of the data: a sheet of A4 label stock three across, filled down
// each column before the next (firm, goods, "1 unit - price" and the barcode), or a single
// small label a page for a label printer (goods, price and barcode).
enum class BarcodeLabel { Sheet, Single };
std::unique_ptr<BuiltInForm> makeBarcodeLabelForm(BarcodeLabel kind);

} // namespace orv::forms
