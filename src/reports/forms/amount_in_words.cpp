/*
 * Takes a total to whole cents and writes it out in words with the currency's names. amountInWords
 * rounds through centsTotal before it splits the total, so the words and the two digits come from
 * one rounded value and agree.
 */
#include "reports/forms/amount_in_words.h"

#include <cmath>

#include "common/settings/currency.h"
#include "db/decimal_round.h"
#include "lang/translate.h"
#include "reports/report_functions.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "workstation/context.h"

namespace orv::forms {

MoneyNames nationalMoneyNames(Context& ctx)
{
    return {MoneyName(ctx), CentName(ctx)};
}

MoneyNames secondMoneyNames(Context& ctx, const QString& formName, const QString& controlName, const QString& centWord)
{
    return {TranslateWord(ctx, QStringLiteral("USD"), formName, controlName), TranslateWord(ctx, centWord, formName, controlName)};
}

double centsTotal(double total, CentsRule rule)
{
    if (rule == CentsRule::HalfUp)
        return roundCents(total);
    // The fraction to nine places first, so that 0.125 is a half and goes to 12.
    const double cleaned = roundNoise(total);
    const double whole = std::floor(cleaned);
    // A total of 0.999 gives 99.9 and then 100 cents, which the sum below turns into 1; 2.345
    // gives 34.5, which goes to the even 34, so 2.34.
    const double cents = std::nearbyint(roundNoise((cleaned - whole) * 100));
    return whole + cents / 100;
}

QString amountInWords(ReportFunctions& functions, double total, const MoneyNames& names, CentsRule rule)
{
    const double rounded = centsTotal(total, rule);
    const double whole = std::floor(rounded);
    // The difference can be a hair off a whole cent, so it is rounded, not cut; 5 becomes "005",
    // whose last two digits are "05".
    const QString cents = (QStringLiteral("00") + QString::number(std::lround((rounded - whole) * 100))).right(2);
    return functions.TranslateNumber(whole).trimmed() + QLatin1Char(' ') + names.money + QLatin1Char(' ') + cents + QLatin1Char(' ')
           + names.cent;
}

} // namespace orv::forms
