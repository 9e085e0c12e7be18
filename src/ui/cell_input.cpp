/*
 * Turns typed text into numbers whichever decimal separator was used. The text is first brought to
 * the system's separator, then tested by beginsWithNumber, and only then rewritten with a point
 * for leadingNumber. That order matters, because the test knows the system's separator alone.
 * Nothing is kept between calls: the caller holds the last accepted text.
 */
#include "ui/cell_input.h"

#include "common/settings/number_format.h"
#include "common/text/leading_number.h"

namespace orv {

namespace {

const QString kComma = QStringLiteral(",");
const QString kPoint = QStringLiteral(".");

bool isNumberStart(const QString& t)
{
    return t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("+") || t == kPoint || t == kComma;
}

// The first other separator replaced by the system's.
QString withSystemSeparator(const QString& text, const QString& systemSeparator)
{
    const QString other = otherDecimalSeparator(systemSeparator);
    QString out = text;
    const int at = out.indexOf(other);
    if (at >= 0)
        out.replace(at, other.size(), systemSeparator);
    return out;
}

// The text with the system separator's first occurrence written as a point, for the reader of
// leading numbers.
QString asPointNumber(const QString& text, const QString& systemSeparator)
{
    if (systemSeparator == kPoint)
        return text;
    QString out = text;
    const int at = out.indexOf(systemSeparator);
    if (at >= 0)
        out.replace(at, systemSeparator.size(), kPoint);
    // A point the user typed after the separator ends the number, as any other character does.
    return out;
}

} // namespace

QString otherDecimalSeparator(const QString& systemSeparator)
{
    return systemSeparator == kPoint ? kComma : kPoint;
}

bool beginsWithNumber(const QString& text, const QString& systemSeparator)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        ++i;
    if (i < t.size() && t.at(i).isDigit())
        return true;
    // A separator counts only with a digit right after it: with a comma system "-,5" begins a
    // number, while "-," does not.
    return t.mid(i, systemSeparator.size()) == systemSeparator && i + systemSeparator.size() < t.size() &&
           t.at(i + systemSeparator.size()).isDigit();
}

QString correctNumberText(const QString& text, const QString& lastAccepted, const QString& systemSeparator)
{
    if (isNumberStart(text.trimmed()))
        return text;
    QString out = withSystemSeparator(text, systemSeparator);
    // With "12" accepted before, "a12" goes back to "12"; with nothing accepted before, "abc"
    // stays as typed.
    if (!beginsWithNumber(out, systemSeparator) && beginsWithNumber(lastAccepted, systemSeparator))
        out = lastAccepted;
    return out;
}

QString withoutLineBreaks(const QString& text)
{
    // The pair is removed without a blank in its place, so two lines "a" and "b" become "ab".
    QString out = text;
    out.remove(QStringLiteral("\r\n"));
    return out;
}

double numberTypedWithEitherSeparator(const QString& text, const QString& systemSeparator)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    // With a comma system "1.5 kg" becomes "1,5 kg" here, passes the test, and is read as 1.5 from
    // "1.5 kg".
    const QString system = withSystemSeparator(t, systemSeparator);
    if (!beginsWithNumber(system, systemSeparator))
        return 0;
    return leadingNumber(asPointNumber(system, systemSeparator));
}

double CelDropCorrect(const Workstation& workstation, const QString& text)
{
    return numberTypedWithEitherSeparator(text, CelDrob(workstation));
}

std::optional<double> typedNumber(QString text, const QString& systemSeparator)
{
    text = text.trimmed();
    // Percent signs go before the test for empty text, so "%" alone answers 0 and not none, while
    // "12,5 %" answers 12.5 on a point system.
    text.remove(QLatin1Char('%'));
    text.replace(otherDecimalSeparator(systemSeparator), systemSeparator);
    if (!text.isEmpty() && !beginsWithNumber(text, systemSeparator))
        return std::nullopt;
    return numberTypedWithEitherSeparator(text, systemSeparator);
}

} // namespace orv
