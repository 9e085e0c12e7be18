#pragma once
#include <QString>

namespace orv {

class Context;
class ReportFunctions;

namespace forms {

// The names an amount in words ends its whole units and its hundredths with.
struct MoneyNames {
    QString money;
    QString cent;
};

// The national currency's names: the global parameters money_name and cent_name, "руб." and
// "коп." while they are missing. The second currency's: the words "USD" and "c." of the form,
// translated (a form may name its own cent word).
MoneyNames nationalMoneyNames(Context& ctx);
MoneyNames secondMoneyNames(Context& ctx, const QString& formName, const QString& controlName,
                            const QString& centWord = QStringLiteral("c."));

// How the hundredths of a total are taken: half a hundredth up, or (the paying-in slip) the
// fraction cleaned of floating-point noise and halves to the even neighbour.
enum class CentsRule { HalfUp, HalfEven };
int hundredths(double total, CentsRule rule = CentsRule::HalfUp);

// A total in words: the whole units in the interface language, the currency name, the
// hundredths as two digits and their name, one blank between them ("Twelve  руб. 05 коп.").
QString amountInWords(ReportFunctions& functions, double total, const MoneyNames& names, CentsRule rule = CentsRule::HalfUp);

} // namespace forms
} // namespace orv
