#include "common/text/imported_number.h"

#include "common/text/leading_number.h"

#include <cmath>

namespace orv {

namespace {

// Whether the leading-number rule finds a number at the start of the text (blanks anywhere
// skipped, a sign, digits with one point): it reads a text without one as 0.
bool beginsWithNumber(const QString& text)
{
    bool sign = false;
    bool point = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            continue;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return true;
        if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && !sign && !point)
            sign = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return false;
    }
    return false;
}

} // namespace

QString importedNumberProblem(double value, Sign sign)
{
    if (!std::isfinite(value))
        return QStringLiteral("is not a finite number");
    if (std::fabs(value) > kImportedNumberLimit)
        return QStringLiteral("is beyond %1").arg(kImportedNumberLimit, 0, 'f', 0);
    if (sign == Sign::NotNegative && value < 0)
        return QStringLiteral("is below zero");
    return {};
}

std::optional<double> importedDecimal(const QString& text, Sign sign, QString& problem)
{
    problem.clear();
    if (text.trimmed().isEmpty())
        return 0.0;
    if (!beginsWithNumber(text)) {
        problem = QStringLiteral("is no number");
        return std::nullopt;
    }
    const double value = leadingNumber(text);
    problem = importedNumberProblem(value, sign);
    if (!problem.isEmpty())
        return std::nullopt;
    return value;
}

} // namespace orv
