#pragma once
#include <QString>
#include <QVariant>

namespace orv {

class Context;

// Who a user is and the user's global switches, read from table user of the main database on
// every call (nothing is cached). A user without a row answers the switch's "no" value.
// Failures are reported under the operation's own name and answer that "no" value.

// Global switches of a user (false for Null and for a missing user).
bool TovarListIsAccess(Context& ctx, int userNumber);        // edit the goods catalogue
bool ClientListIsAccess(Context& ctx, int userNumber);       // the client list and groups
bool ArticlListIsAccess(Context& ctx, int userNumber);       // income and expense articles
bool RouteListIsAccess(Context& ctx, int userNumber);        // routes and the route list
bool AdminIsAccess(Context& ctx, int userNumber);            // administrator
bool PointEditIsAccess(Context& ctx, int userNumber);        // departments and department groups
bool CliZadIsAccess(Context& ctx, int userNumber);           // client debt corrections (type 10)
bool NegativeRestsIsAccess(Context& ctx, int userNumber);    // posting below zero stock
bool CashReportIsAccess(Context& ctx, int userNumber);       // cash and inventory bottom lines
bool ReportIsAccess(Context& ctx, int userNumber);           // running reports
bool SettlementsIsAccess(Context& ctx, int userNumber);      // the settlements windows
bool SaleMorePurchase(Context& ctx, int userNumber);         // sale prices must not lie below purchase prices
bool AllowChangePurchaseKurs(Context& ctx, int userNumber);  // change the rate in purchase documents
bool AllowChangeSalesKurs(Context& ctx, int userNumber);     // change the rate in sales documents

// The working-date window around the business date, in days (0 for Null and a missing user).
int DaysBackward(Context& ctx, int userNumber);
int DaysForward(Context& ctx, int userNumber);

// The largest relative reduction of a sale price the user may give (1 = 100 %): 0 for Null,
// 1 for a missing user, 0 after a reported failure.
double MaxDiscount(Context& ctx, int userNumber);

// A route waybill right: `right` is one of "view", "edit", "approve", "rollback", "delete"
// (letter case ignored); any other word is reported and answers false.
bool GetRouteListRight(Context& ctx, int userNumber, const QString& right);

// The login name ("" for Null or a missing user).
QString GetUserName(Context& ctx, int userNumber);
// The display name, or the login name when the display name is empty.
QString GetUserFullName(Context& ctx, int userNumber);
// The active (not closed) user of that login name, the name's surrounding blanks ignored and
// letter case too; 0 when there is none.
int GetUserNumber(Context& ctx, const QString& userName);

// One column of a user's row, the read behind every lookup above. `column` is a column the
// program itself names, never outside input. True with the value (an invalid QVariant when the
// user has no row; Null stays Null), or false after the failure has been reported under
// `procedure`.
bool ReadUserColumn(Context& ctx, const QString& procedure, const QString& column, int userNumber, QVariant* value);

} // namespace orv
