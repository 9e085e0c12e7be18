#pragma once
#include <QList>
#include <QString>

namespace orv {

class Context;

// The barcodes of one goods item (table tovar_code) as the goods card edits them.

// Whether the barcode may be stored for a row (0 for a new row): not empty (428), and no other
// goods item holds exactly that text (324: the barcode and the name of the holder with the
// lowest item number). A "%" or "_" is a character like any other. Rows of that very text that
// belong to no item are deleted on the way; the row itself never counts, so a stored row can be
// closed or retyped unchanged. A failed read raises.
bool BarcodeAccepted(Context& ctx, const QString& barcode, int ownCodeNumber);

// Gives the item the next in-store code: "26", a ten-digit number one above the greatest such
// number of the stored codes (those not digits there are skipped), and the EAN-13 check digit;
// the first is
// 2600000000017. Answers the code; a failure raises and adds nothing.
QString GenerateOwnCode(Context& ctx, int tovarNumber);

// Gives the item a weighed-goods code "25" + five digits + "00000" + check digit, unless it has a
// code beginning "25" already (then "" and nothing changes). The number: on a file database one
// above the greatest in use, on a server the lowest gap in the numbering above 1, else one above
// the greatest; codes that are not digits there are skipped. The first is 2500001000002. A
// failure raises and adds nothing.
QString GenerateWeightCode(Context& ctx, int tovarNumber);

// One stored barcode row of an item.
struct GoodsBarcode {
    int number = 0;   // tovar_code_number
    QString code;
    bool closed = false;
};

// The item's barcodes in the order they were stored. A failed read raises.
QList<GoodsBarcode> ReadGoodsBarcodes(Context& ctx, int tovarNumber);

// Stores a typed barcode: a new row of the item (`codeNumber` 0) or the new text of a stored
// row, when BarcodeAccepted lets it. Answers whether it was stored; a failure raises.
bool StoreGoodsBarcode(Context& ctx, int tovarNumber, int codeNumber, const QString& barcode);

// Closes or opens a stored row, when its text is still accepted. Answers whether it was written.
bool SetGoodsBarcodeClosed(Context& ctx, int codeNumber, const QString& barcode, bool closed);

// Deletes the item's rows of these numbers, all or none; rows of other items are left alone.
void DeleteGoodsBarcodes(Context& ctx, int tovarNumber, const QList<int>& codeNumbers);

} // namespace orv
