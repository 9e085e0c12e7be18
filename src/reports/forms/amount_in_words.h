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

// The national currency's names (the settings' money_name and cent_name). The second
// currency's: the words "USD" and "c." of the form, translated (a form may name its own cent
// word).
MoneyNames nationalMoneyNames(Context& ctx);
MoneyNames secondMoneyNames(Context& ctx, const QString& formName, const QString& controlName,
                            const QString& centWord = QStringLiteral("c."));

// How a total is taken to the cent: half a cent away from zero, or (the paying-in slip) the
// fraction cleaned of floating-point noise and halves to the even neighbour. Either way by the
// decimal value of the total, and a fraction that rounds to a whole unit carries into it.
enum class CentsRule { HalfUp, HalfEven };
double centsTotal(double total, CentsRule rule = CentsRule::HalfUp);

// A total in words: the whole units in the interface language, the currency name, the
// hundredths as two digits and their name, one blank between them ("Twelve  руб. 05 коп."),
// all of the total taken to the cent first, so that 10.999999999999998 reads eleven, 00.
QString amountInWords(ReportFunctions& functions, double total, const MoneyNames& names, CentsRule rule = CentsRule::HalfUp);

} // namespace forms
} // namespace orv
