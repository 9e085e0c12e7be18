#include "reports/forms/amount_in_words.h"

#include <cmath>

#include "lang/translate.h"
#include "reports/report_functions.h"
#include "session/global_params.h"
#include "workstation/context.h"

namespace orv::forms {

MoneyNames nationalMoneyNames(Context& ctx)
{
    return {GetORVParam(ctx, QStringLiteral("money_name"), QStringLiteral("руб.")).toString(),
            GetORVParam(ctx, QStringLiteral("cent_name"), QStringLiteral("коп.")).toString()};
}

MoneyNames secondMoneyNames(Context& ctx, const QString& formName, const QString& controlName, const QString& centWord)
{
    return {TranslateWord(ctx, QStringLiteral("USD"), formName, controlName), TranslateWord(ctx, centWord, formName, controlName)};
}

int hundredths(double total, CentsRule rule)
{
    const double fraction = total - std::floor(total);
    if (rule == CentsRule::HalfUp)
        return int(std::floor(fraction * 100 + 0.5));
    // The fraction to nine places first, so that 0.125 is a half and goes to 12.
    const double cleaned = std::floor(fraction * 1e9 + 0.5) / 1e9;
    return int(std::nearbyint(cleaned * 100));
}

QString amountInWords(ReportFunctions& functions, double total, const MoneyNames& names, CentsRule rule)
{
    const QString cents = (QStringLiteral("00") + QString::number(hundredths(total, rule))).right(2);
    return functions.TranslateNumber(std::floor(total)).trimmed() + QLatin1Char(' ') + names.money + QLatin1Char(' ') + cents
           + QLatin1Char(' ') + names.cent;
}

} // namespace orv::forms
