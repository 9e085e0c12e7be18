#pragma once
#include <QString>
#include <QVariantList>
#include <optional>

#include "db/connection.h"

namespace orv {

class Context;
class Session;

// In-store barcodes: "25" for weighed goods, "26" for own goods codes. A barcode beginning with
// the prefix and ten zeros is a placeholder that asks for a real code. The two bulk updates
// replace every placeholder of their prefix, in the order of the barcode rows, by the next
// free code: the prefix, a counter of five digits from 00001, "00000" and a last digit (0 for
// weighed goods, the EAN-13 check digit for own codes), and copy it into the goods item's own
// code tovar_kod. A counter is free when no barcode begins with the first twelve characters of
// its code, so the lowest free numbers are taken first and none twice.
//
// All codes of one run are written in one transaction: a failure raises (naming the
// operation) and nothing has changed. When the 99,999 numbers of the prefix are used up the
// run shows a message naming the prefix, keeps the codes it has given and leaves the remaining
// placeholders as they are. Answers the number of codes given.
int UpdateWeightCodes(Context& ctx);   // command 148
int UpdateOwnCodes(Context& ctx);      // command 150

// The text with its last character replaced by the GS1 check digit of the characters before it
// (weights 3 and 1 from the right, so 8-, 12- and 13-character codes all come out right);
// blanks around the text are dropped; "" for an empty text. A character other than a digit
// before the last is a type mismatch, raised under "EAN13CheckValue".
QString EAN13CheckValue(const QString& text);

// A weighed-goods barcode as a scale prints it: "25", the goods part up to the seventh
// character, the weight in grams in the next five, then the check digit.
struct WeighedBarcode {
    QString goodsBarcode;               // the first seven characters and "00000": how the goods' own barcode begins
    std::optional<double> kilograms;    // the weight; none when its five characters are no number
};
// Whether the typed code is a weighed-goods code (it begins with "25").
bool isWeighedBarcode(const QString& code);
// The weighed-goods code read; none when it is not one or shorter than 13 characters.
std::optional<WeighedBarcode> readWeighedBarcode(const QString& code);

// The goods item a barcode belongs to; 0 when none. A barcode holding '%' or '_' is matched as
// a LIKE pattern (they act as wildcards), any other by equality; either way it is bound as a
// value. Of several matches the lowest barcode row wins. A failed read raises.
int GetTovarNumberFromBarCode(Session& session, const QString& barcode);

// The condition that the barcode column `column` (tovar_code.tovar_bar_code) begins with
// `prefix`, letter case ignored and '%', '_' and '!' in it matching themselves, in the form the
// engine answers from an index of barcodes instead of reading every one; the values it binds
// are appended to `params` in their order.
QString barcodeBeginsWith(Engine engine, const QString& column, const QString& prefix, QVariantList& params);

// The barcode of a barcode row; "" for a missing row or Null. A failed read raises.
QString GetTovarBarCode(Session& session, int tovarCodeNumber);

} // namespace orv
