#pragma once
#include <QList>
#include <QRectF>
#include <QString>

#include "platform/report/display_list.h"

namespace orv::report {

// The bars and texts of a code in a symbology (a barcode style number), scaled to fill the
// box. An empty code draws nothing. A code the symbology cannot hold (a letter in an EAN code,
// a wrong length or check digit, an unknown style) raises a numbered error naming the control,
// the code and the symbology. EAN-13 takes 12 digits (its check digit is added) or 13 (the
// last must be the check digit); EAN-8 likewise 7 or 8, UPC-A 11 or 12, UPC-E 7 or 8.
struct BarcodeDrawing {
    QList<QRectF> bars;
    QList<BarcodeText> texts;
};
BarcodeDrawing drawBarcode(int style, const QString& code, const QRectF& box, bool withText, const QString& controlName);

// The symbology's name as layouts show it ("EAN_13"); empty for an unknown number.
QString barcodeStyleName(int style);

} // namespace orv::report
