#pragma once
#include <QString>

namespace orv {

class Context;
class Session;

// The names of the main currency and of its hundredth ("money_name", "cent_name"). While none
// is stored, the rouble's, the main currency the program starts with, in the interface
// language ("руб." and "коп." in Russian, "rub." and "kop." in English). A failed read raises.
QString MoneyName(Context& ctx);
// The same name as the readers show it that fall back on "USD" while none is stored.
QString MoneyNameOrUsd(Context& ctx);
QString CentName(Context& ctx);
// An amount with its currency as messages show it: two decimals, a space, the currency's name
// ("7.30 rub.").
QString moneyAmountText(double amount, const QString& currency);
// The words shown while none is stored.
QString DefaultMoneyName(Context& ctx);
QString DefaultCentName(Context& ctx);

// -1 when documents are priced in the second currency (global "val_p"), else 0. A stored text
// that is no number is a type mismatch; a failed read raises.
int Val_P(Context& ctx);

// The exchange rate for a client: the current rate unless "use_cli_kurs" is on; then the
// client's own rate, giving a client without one (0 or less) the current rate first (that
// write is the one change it makes). A client that does not exist gets the current rate. A
// failed read or write raises.
double current_cli_kurs(Context& ctx, int pointNumber);

} // namespace orv
