#pragma once
#include <QString>

namespace orv {

class Context;

// The "Search by Barcode" command once the barcode has been typed: the goods item whose card
// is to be opened, or 0 after showing why not (a message naming an unknown barcode, or one that
// the user has no right to edit the goods catalogue; nothing for an empty barcode). A failed
// read raises.
int OpenTovarByBarcode(Context& ctx, const QString& barcode);

// The translated prompt of the command's input box.
QString OpenTovarByBarcodePrompt(Context& ctx);

} // namespace orv
