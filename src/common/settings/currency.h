#pragma once
#include <QString>

namespace orv {

class Context;
class Session;

// The name of the main currency ("money_name", default "руб."). A failed read raises.
QString MoneyName(Session& session);

// -1 when documents are priced in the second currency (global "val_p"), else 0. A stored text
// that is no number is a type mismatch; a failed read raises.
int Val_P(Context& ctx);

// The exchange rate for a client: the current rate unless "use_cli_kurs" is on; then the
// client's own rate, giving a client without one (0 or less) the current rate first (that
// write is the one change it makes). A client that does not exist gets the current rate. A
// failed read or write raises.
double current_cli_kurs(Context& ctx, int pointNumber);

} // namespace orv
