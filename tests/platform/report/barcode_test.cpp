#include <algorithm>
#include <gtest/gtest.h>

#include "common/goods/barcodes.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "platform/report/barcode_drawing.h"
#include "platform/report/flow_controls.h"

namespace orv::report {
namespace {

// Reads the digits of an EAN-13 or EAN-8 symbol back from its bars: the bars give one bit per
// module across the symbol, the guards must stand where they belong, and each digit is looked
// up in the code tables (the parity of the six left digits of EAN-13 gives its first digit).
QString decodeEan(const QList<QRectF>& bars, int digits)
{
    if (bars.isEmpty())
        return QString();
    double left = bars.first().left();
    double right = bars.first().right();
    for (const QRectF& b : bars) {
        left = std::min(left, b.left());
        right = std::max(right, b.right());
    }
    const int half = digits / 2;
    const int modules = 3 + 7 * half + 5 + 7 * half + 3;
    const double module = (right - left) / modules;
    QString bits;
    for (int i = 0; i < modules; ++i) {
        const double x = left + (i + 0.5) * module;
        bool dark = false;
        for (const QRectF& b : bars)
            dark = dark || (x >= b.left() && x < b.right());
        bits += dark ? QLatin1Char('1') : QLatin1Char('0');
    }
    const int middle = 3 + 7 * half;
    if (bits.left(3) != QLatin1String("101") || bits.mid(middle, 5) != QLatin1String("01010") || bits.right(3) != QLatin1String("101"))
        return QStringLiteral("guards?");

    const QStringList l = {"0001101", "0011001", "0010011", "0111101", "0100011", "0110001", "0101111", "0111011", "0110111", "0001011"};
    auto complement = [](QString s) {
        for (QChar& c : s)
            c = c == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    auto reversed = [](QString s) {
        std::reverse(s.begin(), s.end());
        return s;
    };
    QString out;
    QString parity;
    for (int d = 0; d < half; ++d) {
        const QString code = bits.mid(3 + 7 * d, 7);
        bool found = false;
        for (int v = 0; v < 10 && !found; ++v) {
            if (code == l.at(v)) {
                out += QString::number(v);
                parity += QLatin1Char('L');
                found = true;
            } else if (code == reversed(complement(l.at(v)))) {
                out += QString::number(v);
                parity += QLatin1Char('G');
                found = true;
            }
        }
        if (!found)
            return QStringLiteral("left digit %1?").arg(d);
    }
    for (int d = 0; d < half; ++d) {
        const QString code = bits.mid(middle + 5 + 7 * d, 7);
        const int v = l.indexOf(complement(code));
        if (v < 0)
            return QStringLiteral("right digit %1?").arg(d);
        out += QString::number(v);
    }
    if (digits == 13) {
        const QStringList first = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG", "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
        const int v = first.indexOf(parity);
        if (v < 0)
            return QStringLiteral("parity?");
        out.prepend(QString::number(v));
    }
    return out;
}

TEST(Barcodes, EanBarsDecodeToTheCodeWithTheSharedCheckDigit)
{
    const QRectF box(1000, 500, 3543, 496);
    struct Case {
        int style;
        const char* given;
    };
    const QList<Case> cases = {
        {EAN_13, "460123456789"},          // the check digit is added
        {EAN_13, "4601234567893"},         // given with it
        {EAN_13, "260000100000"},          // an own code
        {EAN_13, "0000000000000"},
        {EAN_8, "9638507"},
        {EAN_8, "96385074"},
    };
    for (const Case& c : cases) {
        const QString given = QString::fromLatin1(c.given);
        const int digits = c.style == EAN_13 ? 13 : 8;
        const BarcodeDrawing drawing = drawBarcode(c.style, given, box, true, QStringLiteral("Barcode1"));
        const QString read = decodeEan(drawing.bars, digits);
        ASSERT_EQ(read.size(), digits) << c.given << ": " << read.toStdString();
        EXPECT_TRUE(read.startsWith(given.left(digits - 1))) << c.given << " read as " << read.toStdString();
        // The check digit printed is the one the program computes for its own codes.
        EXPECT_EQ(read, EAN13CheckValue(read)) << c.given;
        for (const QRectF& bar : drawing.bars)
            EXPECT_TRUE(box.adjusted(-0.01, -0.01, 0.01, 0.01).contains(bar)) << c.given;
        // The digits print under the bars.
        QString text;
        for (const BarcodeText& t : drawing.texts)
            text += t.text;
        EXPECT_EQ(text.remove(QLatin1Char(' ')).remove(QLatin1Char('<')).remove(QLatin1Char('>')), read) << c.given;
    }
}

TEST(Barcodes, ACodeTheStyleCannotHoldIsAnErrorNamingTheControl)
{
    const QRectF box(0, 0, 3000, 500);
    const QList<std::pair<int, const char*>> refused = {
        {EAN_13, "4601234567890"},   // a wrong check digit
        {EAN_13, "46012345678"},     // too short
        {EAN_13, "46012345678901"},  // too long
        {EAN_13, "46012345678A"},
        {EAN_8, "12345"},
        {EAN_8, "96385075"},
        {99, "123"},                 // no such style
    };
    for (const auto& [style, code] : refused) {
        try {
            drawBarcode(style, QString::fromLatin1(code), box, true, QStringLiteral("Barcode7"));
            ADD_FAILURE() << code << " was drawn";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), Msg::ReportBarcodeInvalid) << code;
            EXPECT_TRUE(e.description().contains(QLatin1String("Barcode7"))) << code;
            EXPECT_TRUE(e.description().contains(QLatin1String(code))) << code;
        }
    }
    // An empty code draws nothing and is no error: a label without a code.
    EXPECT_TRUE(drawBarcode(EAN_8, QString(), box, true, QStringLiteral("Barcode7")).bars.isEmpty());
    // The other styles draw their bars.
    for (int style : {Ansi39, Code128_Auto, Code128B, Code25intlv, CodaBar, UPC_A})
        EXPECT_FALSE(drawBarcode(style, style == CodaBar ? QStringLiteral("A1234B") : QStringLiteral("12345678901"), box, false,
                                 QStringLiteral("Barcode7")).bars.isEmpty())
            << barcodeStyleName(style).toStdString();
}

} // namespace
} // namespace orv::report
