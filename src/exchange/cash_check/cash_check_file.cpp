/*
 * Reads the text of a sale file into a CashCheck. cashCheckValues flattens the text into one list
 * of values, and readCashCheck gives them meaning by position alone: first the header, then goods
 * lines of equal length. The last header value is itself a tagged text, which readTags takes
 * apart. Its two lookups differ in strictness: positionTag raises on a start tag without an end
 * tag, while ExtractTagValue answers an empty text. A value that fails its check raises, so the
 * caller does not receive a half-read sale.
 */
#include "exchange/cash_check/cash_check_file.h"

#include "common/text/imported_number.h"
#include "common/text/leading_number.h"
#include "exchange/exchange_errors.h"
#include "exchange/exchange_values.h"

#include <cmath>

namespace orv {

namespace {

// These two counts fix the layout. The indexes used in readCashCheck, 0 to 9 for the header and
// offsets 0 to 6 within a goods line, have to change along with them.
constexpr int kHeaderValues = 10;
constexpr int kLineValues = 7;

bool lineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

int wholeValue(const QString& text, const QString& what)
{
    // Unlike leadingWhole, a text that is not entirely a whole number is refused, not read as 0.
    const std::optional<int> v = strictWhole(text);
    if (!v)
        throw malformedValue(QStringLiteral("%1 \"%2\" is no whole number").arg(what, text));
    return *v;
}

QDateTime dateValue(const QString& text, const QLocale& locale, const char* what)
{
    const std::optional<QDateTime> v = exchangeDate(text, locale);
    if (!v)
        throw malformedValue(QStringLiteral("%1 \"%2\" is no date").arg(QLatin1String(what), text));
    return *v;
}

// A decimal by the leading-number rule, refused when it is no amount the sale can hold.
double decimalValue(const QString& text, Sign sign, const QString& what)
{
    QString problem;
    // importedDecimal leaves its reason in problem, which becomes the end of the message.
    const std::optional<double> v = importedDecimal(text.trimmed(), sign, problem);
    if (!v)
        throw refusedFile(QStringLiteral("%1 \"%2\" %3").arg(what, text.trimmed(), problem));
    return *v;
}

// A whole number by the leading-number rule, rounded as the whole-number columns round.
int leadingWhole(const QString& text)
{
    // Values that are not finite or do not fit an int become 0, which the callers treat as no
    // value. The range test has to come before the conversion, which is undefined for a double
    // outside int. Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and
    // 3.5 gives 4.
    const double v = leadingNumber(text);
    return std::isfinite(v) && std::fabs(v) < 2147483647.0 ? int(std::nearbyint(v)) : 0;
}

// The text between a start tag found from `from` and its end tag after it; none when the
// start tag is not there. A start tag without its end tag is a malformed file.
std::optional<QString> positionTag(const QString& text, const QString& tag, qsizetype from)
{
    const QString start = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype at = text.indexOf(start, from, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    const qsizetype valueAt = at + start.size();
    // The search starts behind the start tag, so an end tag standing earlier in the text is not
    // matched.
    const qsizetype end = text.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), valueAt, Qt::CaseInsensitive);
    if (end < 0)
        throw malformedValue(QStringLiteral("the tag %1 of the tagged text has no end tag").arg(start));
    return text.mid(valueAt, end - valueAt);
}

void readTags(CashCheck& sale)
{
    const QString& text = sale.taggedText;
    if (text.trimmed().isEmpty())
        return;
    // Point and Slip are looked for from the Acq tag onwards, so tags of the same name before it
    // are ignored; without Acq neither is read.
    const qsizetype acq = text.indexOf(QLatin1String("<Acq>"), 0, Qt::CaseInsensitive);
    if (acq >= 0) {
        if (const auto point = positionTag(text, QStringLiteral("Point"), acq); point && leadingWhole(*point) > 0)
            sale.paymentPoint = leadingWhole(*point);
        if (const auto slip = positionTag(text, QStringLiteral("Slip"), acq))
            sale.slip = *slip;
    }
    // A number of 0 or less, or a text without a leading number, leaves the agent as the CashCheck
    // was created.
    if (const auto agent = positionTag(text, QStringLiteral("CommAgent"), 0); agent && leadingWhole(*agent) > 0)
        sale.agent = leadingWhole(*agent);
    sale.description = ExtractTagValue(text, QStringLiteral("Description"));
    // Only the word True, in either letter case, switches this on; a missing tag counts as false.
    sale.secondCurrency = ExtractTagValue(text, QStringLiteral("Currency")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    // A rate that is missing, zero or negative is passed over and leaves sale.rate alone. A
    // positive one is stored and then has to pass the number check, or the whole file is refused.
    if (const auto rate = positionTag(text, QStringLiteral("Rate"), 0); rate && leadingNumber(rate->trimmed()) > 0) {
        sale.rate = leadingNumber(rate->trimmed());
        if (const QString problem = importedNumberProblem(sale.rate); !problem.isEmpty())
            throw refusedFile(QStringLiteral("The rate \"%1\" %2").arg(rate->trimmed(), problem));
    }
    sale.giftCertNumber = ExtractTagValue(text, QStringLiteral("GiftCertNumber"));
    sale.giftCertSumma = ExtractTagValue(text, QStringLiteral("GiftCertSumma"));
}

} // namespace

QStringList cashCheckValues(const QString& text)
{
    // afterComma remembers that a comma has promised a further value. The text 5,"a,b", followed
    // by a line end gives three values: 5, then a,b as one value, then an empty one for the last
    // comma.
    QStringList values;
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool afterComma = false;
    for (;;) {
        while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
            ++i;
        // A comma at the very end still owes a value: "5," gives 5 and an empty text.
        if (i >= n) {
            if (afterComma)
                values << QString();
            break;
        }
        if (lineEnd(text.at(i))) {
            // A line end ends the value a comma began; otherwise it separates nothing.
            if (afterComma)
                values << QString();
            // With the flag cleared, the line feed of a carriage return and line feed pair adds no
            // second empty value, and blank lines add none at all.
            afterComma = false;
            ++i;
            continue;
        }
        QString value;
        if (text.at(i) == QLatin1Char('"')) {
            // Commas and line ends inside the quotes belong to the value, which is kept untrimmed,
            // unlike a bare one. Without a closing quote the value runs to the end of the text.
            // Whatever stands between the closing quote and the next comma or line end is dropped.
            const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
            value = close < 0 ? text.mid(i + 1) : text.mid(i + 1, close - i - 1);
            i = close < 0 ? n : close + 1;
            while (i < n && text.at(i) != QLatin1Char(',') && !lineEnd(text.at(i)))
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text.at(i) != QLatin1Char(',') && !lineEnd(text.at(i)))
                ++i;
            value = text.mid(start, i - start).trimmed();
        }
        values << value;
        // A comma is consumed here, but a line end is left for the next round, where it is skipped
        // without adding a value.
        afterComma = i < n && text.at(i) == QLatin1Char(',');
        if (afterComma)
            ++i;
    }
    return values;
}

CashCheck readCashCheck(const QString& text, const QLocale& locale)
{
    const QStringList v = cashCheckValues(text);
    if (v.size() < kHeaderValues)
        throw fileCutShort(QStringLiteral("the file ends in its header"));
    CashCheck sale;
    sale.point1 = wholeValue(v.at(0), QStringLiteral("the department"));
    sale.point2 = wholeValue(v.at(1), QStringLiteral("the client"));
    sale.date = dateValue(v.at(2), locale, "the date of the sale");
    // Checked but not kept: a text that is no date refuses the file here as well.
    dateValue(v.at(3), locale, "the second date");
    sale.article = wholeValue(v.at(4), QStringLiteral("the article"));
    sale.user = wholeValue(v.at(5), QStringLiteral("the user"));
    sale.amountPaid = decimalValue(v.at(7), Sign::Any, QStringLiteral("The amount paid"));
    const std::optional<bool> fiscal = exchangeBoolean(v.at(8), locale);
    if (!fiscal)
        throw malformedValue(QStringLiteral("the fiscal flag \"%1\" is no Boolean").arg(v.at(8)));
    sale.fiscal = *fiscal;
    sale.taggedText = v.at(9);
    // Has to follow the assignment of taggedText, which is what readTags reads.
    readTags(sale);

    const qsizetype rest = v.size() - kHeaderValues;
    if (rest == 0)
        throw fileCutShort(QStringLiteral("the file holds no goods line"));
    if (rest % kLineValues != 0)
        throw fileCutShort(QStringLiteral("the file ends in the middle of goods line %1").arg(rest / kLineValues + 1));
    for (qsizetype at = kHeaderValues; at < v.size(); at += kLineValues) {
        CashCheckLine line;
        const std::optional<double> barcode = strictNumber(v.at(at + 1), locale);
        if (!barcode)
            throw malformedValue(QStringLiteral("the barcode value \"%1\" of goods line %2 is no number").arg(v.at(at + 1)).arg((at - kHeaderValues) / kLineValues + 1));
        // The cap is applied before the conversion because a larger double does not fit an int:
        // 3000000000 becomes 2147483647. Zero and negative values leave barcodeRecord as it was.
        if (*barcode > 0)
            line.barcodeRecord = int(std::nearbyint(std::min(*barcode, 2147483647.0)));
        // Counted from 1 for the messages: the line starting at value 10 is number 1, the one at
        // 17 is number 2.
        const qsizetype position = (at - kHeaderValues) / kLineValues + 1;
        // A batch number below 1 names no batch: the goods name finds it.
        line.batch = std::max(0, wholeValue(v.at(at + 2), QStringLiteral("the batch of goods line %1").arg(position)));
        line.goodsName = v.at(at + 3);
        // Offsets 0 and 4 of a goods line are not read, yet they count towards its seven values.
        line.kol = decimalValue(v.at(at + 5), Sign::NotNegative, QStringLiteral("The quantity of goods line %1").arg(position));
        line.price = decimalValue(v.at(at + 6), Sign::NotNegative, QStringLiteral("The price of goods line %1").arg(position));
        sale.lines << line;
    }
    return sale;
}

QString ExtractTagValue(const QString& text, const QString& tagName)
{
    // The name may come with or without its angle brackets; both forms find the same tag.
    QString name = tagName.trimmed();
    name.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
    const QString start = QLatin1Char('<') + name + QLatin1Char('>');
    const qsizetype at = text.indexOf(start, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    const qsizetype valueAt = at + start.size();
    const qsizetype end = text.indexOf(QStringLiteral("</") + name + QLatin1Char('>'), valueAt, Qt::CaseInsensitive);
    // A missing tag, an unclosed one and an empty one all look the same to the caller: an empty
    // text.
    if (end < 0)
        return {};
    return text.mid(valueAt, end - valueAt).trimmed();
}

} // namespace orv
