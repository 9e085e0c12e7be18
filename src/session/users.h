#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariant>

namespace orv {

class Session;

// Who a user is and the user's global switches, read from table user of the main database on
// every call (nothing is cached). A user without a row answers the switch's "no" value. A
// failed read raises, naming the lookup.

// Global switches of a user (false for Null and for a missing user).
bool TovarListIsAccess(Session& session, int userNumber);        // edit the goods catalogue
bool ClientListIsAccess(Session& session, int userNumber);       // the client list and groups
bool ArticlListIsAccess(Session& session, int userNumber);       // income and expense articles
bool RouteListIsAccess(Session& session, int userNumber);        // routes and the route list
bool AdminIsAccess(Session& session, int userNumber);            // administrator
bool PointEditIsAccess(Session& session, int userNumber);        // departments and department groups
bool CliZadIsAccess(Session& session, int userNumber);           // client debt corrections (type 10)
bool NegativeRestsIsAccess(Session& session, int userNumber);    // posting below zero stock
bool CashReportIsAccess(Session& session, int userNumber);       // cash and inventory bottom lines
bool ReportIsAccess(Session& session, int userNumber);           // running reports
bool SettlementsIsAccess(Session& session, int userNumber);      // the settlements windows
bool SaleMorePurchase(Session& session, int userNumber);         // sale prices must not lie below purchase prices
bool AllowChangePurchaseKurs(Session& session, int userNumber);  // change the rate in purchase documents
bool AllowChangeSalesKurs(Session& session, int userNumber);     // change the rate in sales documents

// The working-date window around the business date, in days (0 for Null and a missing user).
int DaysBackward(Session& session, int userNumber);
int DaysForward(Session& session, int userNumber);

// The largest relative reduction of a sale price the user may give (1 = 100 %): 0 for Null,
// 1 for a missing user.
double MaxDiscount(Session& session, int userNumber);

// A route waybill right: `right` is one of "view", "edit", "approve", "rollback", "delete"
// (letter case ignored); any other word raises.
bool GetRouteListRight(Session& session, int userNumber, const QString& right);

// The login name ("" for Null or a missing user).
QString GetUserName(Session& session, int userNumber);
// The display name, or the login name when the display name is empty.
QString GetUserFullName(Session& session, int userNumber);
// The active (not closed) user of that login name, the name's surrounding blanks ignored and
// letter case too; 0 when there is none.
int GetUserNumber(Session& session, const QString& userName);

// One column of a user's row, the read behind every lookup above: the value, an invalid
// QVariant when the user has no row (Null stays Null). A name that is not a column of the
// user table raises before any statement is made of it.
QVariant ReadUserColumn(Session& session, const QString& column, int userNumber);
// Several columns of a user's row in one read, in the order asked, each as ReadUserColumn
// gives it.
QVariantList ReadUserColumns(Session& session, const QStringList& columns, int userNumber);
// Inside a posting: reads those of the columns the user table has in one statement and keeps
// them for the posting's later reads of that user (ReadUserColumn(s) answer from them until a
// transaction level begins or ends, as the global settings do). Outside a posting nothing is
// read. A failed read raises.
void ReadUserColumnsForPosting(Session& session, const QStringList& columns, int userNumber);

} // namespace orv
