#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace orv {

class Context;
class Session;

// The parameters that hold for the whole business (table orv_par of the main database, one row
// per name with a declared type and one value column per type). A change saved on one
// workstation is read by every other at its next read; only within a posting a parameter is
// read once and kept until a transaction level begins or ends (a write of a parameter is one).
enum OrvParamType { ParamText = 0, ParamBool = 1, ParamLong = 2, ParamDouble = 3 };

// The parameter's value typed by its row's declared type: text trimmed (Null as ""), Boolean
// (Null as false), whole number or double (Null as 0). The default when there is no row, when
// the row's type is unknown. The name is trimmed. A failed read raises.
QVariant GetORVParam(Session& session, const QString& name, const QVariant& defaultValue);

// Inside a posting: reads the named parameters in one statement and keeps them as GetORVParam
// would have (a missing row too), for the posting's later reads. Outside a posting, and for the
// names already read in this posting, nothing is read. A failed read raises.
void ReadORVParamsForPosting(Session& session, const QStringList& names);

// Writes the parameter with the given type into the value column of that type, adding the row
// when it is missing; the other value columns keep what they held. A date is stored with type 3
// as its day serial. Raises when it is not stored: a value that does not convert to the
// column's kind, a save the database refuses. Inside the caller's transaction the write runs
// under a savepoint, so a refusal leaves that transaction usable.
void SetORVParam(Context& ctx, const QString& name, int type, const QVariant& value);

// The display names of the fifteen retail price levels (index 0 is level 1); a level without
// a stored name reads as its price column's name ("cena_rozn_sprav", "cena_rozn2" ...).
QStringList GetPriceListNames(Context& ctx);

// The current exchange rate of the second currency (default 1).
double current_kurs(Context& ctx);

// Day serials, the form in which dates are kept as numbers: days since 30 December 1899, the
// time of day as the fraction.
double dateToSerial(const QDateTime& value);
QDateTime serialToDate(double serial);
// A parameter value read as a date: a date, a day serial or an ISO date text. Invalid when the
// value is none of these.
QDateTime variantToDate(const QVariant& value);

} // namespace orv
