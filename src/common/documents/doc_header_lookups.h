#pragma once
#include <QDateTime>
#include <QPair>
#include <QString>

namespace orv {

class Context;
class Session;

// One value of a document header or of a point (department, client, supplier). A missing row
// and Null give 0, the zero date (30 December 1899) or the empty text; a failed read raises,
// naming the lookup.
int GetPoint1Nakl(Session& session, int naklNumber);
int GetPoint2Nakl(Session& session, int naklNumber);
QDateTime GetDateofNakl(Session& session, int naklNumber);
int GetAgentFromNakl(Session& session, int naklNumber);
int GetUserNakl(Session& session, int naklNumber);
QString GetNameOfPoint(Session& session, int pointNumber);
// The names of two points (a document's department and partner) in one read, as
// GetNameOfPoint gives each.
using PointNames = QPair<QString, QString>;
PointNames GetNamesOfPoints(Session& session, int firstPoint, int secondPoint);
int GetPointType(Session& session, int pointNumber);
double GetClientGroupNumber(Session& session, int pointNumber);
int GetClientDiscountType(Session& session, int pointNumber);
// The point whose name matches (LIKE, letter case ignored; pattern characters typed in the
// name act as such); of several, the lowest number.
int GetNumberOfPoint(Session& session, const QString& name);
// The firm's one department (a point whose post is 0) when the books hold exactly one; 0 when
// they hold none or several. A failed read raises.
int soleFirmDepartment(Session& session);

// The client's discount percent for a document of this sum: discount type 0 gives the card
// percentage as stored; type 1 the highest percent among the client's cumulative rules whose
// amount the total strictly exceeds (the document sum, plus the client's sales over the rule's
// period up to the business date), to two decimals; any other type, and a missing client, 0.
// A failed read raises.
double GetClientDiscount(Context& ctx, int pointNumber, double documentSum);

// The retail value of the client's sales invoices less its return reports whose stock movements
// lie between the two dates, both included; over cena_dol when `secondCurrencyMode` is -1.
// A failed read raises.
double GetSalesSumByPeriod(Session& session, int pointNumber, const QDateTime& firstDate, const QDateTime& lastDate, int secondCurrencyMode);

} // namespace orv
