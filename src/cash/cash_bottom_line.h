#pragma once
#include <QDate>
#include <array>

#include "cash/cash_order_data.h"

namespace orv {

class Recordset;

// The cash bottom line: for every department the user has a rights row for (whatever rights the
// row holds), in the order of their names, the cash at the start of the period (everything
// before its first day), received and paid out in the period and at its end (up to its last
// day, whole), in the local currency (documents paid in it) and in USD (documents paid in the
// second currency). One read for all departments.

// The amount fields of a row, in the order of the columns.
inline constexpr std::array<const char*, 8> kCashBottomLineAmounts{"StartRest", "StartRestDol", "Income", "IncomeDol",
                                                                   "Issue",     "IssueDol",     "EndRest", "EndRestDol"};

// The rows: PointNumber, NamePoint and the eight amounts.
CashStatement cashBottomLine(int userNumber, const QDate& start, const QDate& end);

// The sum of each amount field over every row (a filter or the current row does not matter).
std::array<double, 8> cashBottomLineTotals(const Recordset& rows);

} // namespace orv
