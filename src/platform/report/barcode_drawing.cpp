/*
 * Turns a code into bar rectangles and digit texts placed in a box, with zint doing the encoding.
 * drawBarcode first settles the zint symbology, from the style alone or, for the digit codes, from
 * the code's length too, then encodes into zint's vector form and scales that to the box. Whatever
 * cannot be drawn leaves as one kind of error, thrown with the reason.
 */
#include "platform/report/barcode_drawing.h"

#include <algorithm>
#include <memory>
#include <zint.h>

#include "lang/message_ids.h"
#include "platform/report/report_error.h"
#include "platform/report/flow_controls.h"

namespace orv::report {

namespace {

// Indexed by the barcode style number, so the order must follow the style constants; a style past
// the end has no name.
constexpr const char* kStyleNames[] = {
    "None", "Ansi39", "Ansi39x", "Code_2_of_5", "Code25intlv", "Code25mat", "Code39", "Code39x", "Code128A", "Code128B",
    "Code128C", "Code128_Auto", "Code_93", "Code93x", "MSI", "PostNet", "CodaBar", "EAN_8", "EAN_13", "UPC_A", "UPC_E0",
    "UPC_E1", "RM4SCC", "UCCEAN128"};

// Owns the zint symbol, so that it is freed on the throwing paths of drawBarcode as well. Copying
// is barred because two owners would delete it twice.
struct ZintSymbol {
    ZintSymbol() : symbol(ZBarcode_Create()) {}
    ~ZintSymbol() { ZBarcode_Delete(symbol); }
    ZintSymbol(const ZintSymbol&) = delete;
    ZintSymbol& operator=(const ZintSymbol&) = delete;
    zint_symbol* symbol;
};

// Takes ASCII digits only, where QChar::isDigit would also pass digits of other scripts.
bool allDigits(const QString& code)
{
    for (const QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The digit codes: the lengths they take without and with their check digit, and the zint
// symbologies for each.
struct DigitCode {
    int style;
    int plainLength;
    int plain;
    int checked;
};
// Both EAN styles share one zint symbology, which tells them apart by length; the exact length
// check in drawBarcode therefore keeps an EAN_8 style from drawing an EAN-13.
constexpr DigitCode kDigitCodes[] = {
    {EAN_8, 7, BARCODE_EANX, BARCODE_EANX_CHK},
    {EAN_13, 12, BARCODE_EANX, BARCODE_EANX_CHK},
    {UPC_A, 11, BARCODE_UPCA, BARCODE_UPCA_CHK},
    {UPC_E0, 7, BARCODE_UPCE, BARCODE_UPCE_CHK},
    {UPC_E1, 7, BARCODE_UPCE, BARCODE_UPCE_CHK},
};

// Gives 0 both for an unknown style and for the digit codes, whose symbology drawBarcode takes
// from kDigitCodes. Several styles share a symbology.
int zintSymbology(int style)
{
    switch (style) {
    case Ansi39: case Code39: return BARCODE_CODE39;
    case Ansi39x: case Code39x: return BARCODE_EXCODE39;
    case Code_2_of_5: return BARCODE_C25IND;
    case Code25intlv: return BARCODE_C25INTER;
    case Code25mat: return BARCODE_C25STANDARD;
    case Code128B: return BARCODE_CODE128B;
    case Code128A: case Code128C: case Code128_Auto: return BARCODE_CODE128;
    case Code_93: case Code93x: return BARCODE_CODE93;
    case MSI: return BARCODE_MSI_PLESSEY;
    case PostNet: return BARCODE_POSTNET;
    case CodaBar: return BARCODE_CODABAR;
    case RM4SCC: return BARCODE_RM4SCC;
    case UCCEAN128: return BARCODE_GS1_128;
    default: return 0;
    }
}

} // namespace

QString barcodeStyleName(int style)
{
    if (style < 0 || style >= int(std::size(kStyleNames)))
        return QString();
    return QLatin1String(kStyleNames[style]);
}

BarcodeDrawing drawBarcode(int style, const QString& code, const QRectF& box, bool withText, const QString& controlName)
{
    BarcodeDrawing out;
    if (code.isEmpty() || style == BarcodeNone)
        return out;
    const QString styleName = barcodeStyleName(style).isEmpty() ? QString::number(style) : barcodeStyleName(style);
    // Only builds the error; the caller has to throw it.
    auto refuse = [&](const QString& why) {
        return engineError(Msg::ReportBarcodeInvalid, {controlName, code, styleName, why});
    };

    int symbology = zintSymbology(style);
    for (const DigitCode& d : kDigitCodes) {
        if (d.style != style)
            continue;
        if (!allDigits(code))
            throw refuse(QStringLiteral("only digits can be coded"));
        // For EAN_13, 12 digits let zint add the check digit, while 13 select the symbology that
        // verifies the last one.
        if (code.size() == d.plainLength)
            symbology = d.plain;
        else if (code.size() == d.plainLength + 1)
            symbology = d.checked;
        else
            throw refuse(QStringLiteral("the code takes %1 digits, or %2 with its check digit").arg(d.plainLength).arg(d.plainLength + 1));
    }
    // Tested after the table loop, since the digit codes too start out as 0.
    if (symbology == 0)
        throw refuse(QStringLiteral("no such barcode style"));

    ZintSymbol z;
    z.symbol->symbology = symbology;
    z.symbol->show_hrt = withText ? 1 : 0;
    const QByteArray data = code.toUtf8();
    const int result = ZBarcode_Encode_and_Buffer_Vector(z.symbol, reinterpret_cast<const unsigned char*>(data.constData()),
                                                         int(data.size()), 0);
    // Codes below ZINT_ERROR are warnings, and the symbol is still drawn.
    if (result >= ZINT_ERROR)
        throw refuse(QString::fromUtf8(z.symbol->errtxt));
    const zint_vector* v = z.symbol->vector;
    if (!v || v->width <= 0 || v->height <= 0)
        throw refuse(QStringLiteral("nothing to draw"));

    // Bars stretch over the box's width. The digits printed with them keep the proportions
    // zint gives them across (at most 30 % of the box's height), and the bars fill the height
    // that is left, guard bars reaching down among the digits as they should.
    const double sx = box.width() / v->width;
    // The bottom of the shortest bars, in zint units. Guard bars reach lower, so the smallest
    // bottom marks where the ordinary bars end.
    double normalBottom = v->height;
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
        normalBottom = std::min<double>(normalBottom, r->y + r->height);
    double textScale = 0;   // twips per zint unit of the digits
    double barScale = box.height() / v->height;
    // With a box 1000 high, sx 20, v->height 60, normalBottom 50 and fsize 10, pixel is min(200,
    // 300) = 200 and textScale 20. The 10 units below the bars take 200, so barScale is 800 / 50 =
    // 16.
    if (v->strings && normalBottom > 0) {
        const double fsize = v->strings->fsize > 0 ? v->strings->fsize : 1;
        const double pixel = std::min(fsize * sx, 0.3 * box.height());
        textScale = pixel / fsize;
        barScale = (box.height() - (v->height - normalBottom) * textScale) / normalBottom;
    }
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next) {
        // Guard bars grow with barScale, which can exceed textScale, so their bottom is held
        // inside the box.
        const double bottom = std::min(box.bottom(), box.top() + (r->y + r->height) * barScale);
        out.bars << QRectF(box.left() + r->x * sx, box.top() + r->y * barScale, r->width * sx, bottom - box.top() - r->y * barScale);
    }
    for (const zint_vector_string* s = v->strings; s; s = s->next) {
        BarcodeText t;
        // Measured up from the box's bottom, since the text zone has its own scale: y 58 of 60 at
        // textScale 20 lies 40 above it.
        t.baseline = QPointF(box.left() + s->x * sx, box.bottom() - (v->height - s->y) * textScale);
        t.text = QString::fromUtf8(reinterpret_cast<const char*>(s->text), s->length);
        t.size = s->fsize * textScale;
        // zint counts 0 centre, 1 left, 2 right; BarcodeText counts 0 left, 1 right, 2 centre.
        t.alignment = s->halign == 1 ? 0 : (s->halign == 2 ? 1 : 2);
        out.texts << t;
    }
    return out;
}

} // namespace orv::report
