#pragma once
#include <QDateTime>
#include <QString>

namespace orv {

class Context;

// One value of a document header or of a point (department, client, supplier). A missing row
// and Null give 0, the zero date (30 December 1899) or the empty text; so does a failure, which
// is reported under the lookup's own name.
int GetPoint1Nakl(Context& ctx, int naklNumber);
int GetPoint2Nakl(Context& ctx, int naklNumber);
QDateTime GetDateofNakl(Context& ctx, int naklNumber);
int GetAgentFromNakl(Context& ctx, int naklNumber);
int GetUserNakl(Context& ctx, int naklNumber);
QString GetNameOfPoint(Context& ctx, int pointNumber);
int GetPointType(Context& ctx, int pointNumber);
double GetClientGroupNumber(Context& ctx, int pointNumber);
int GetClientDiscountType(Context& ctx, int pointNumber);
// The point whose name matches (LIKE, letter case ignored; pattern characters typed in the
// name act as such); of several, the lowest number.
int GetNumberOfPoint(Context& ctx, const QString& name);

// The client's discount percent for a document of this sum: discount type 0 gives the card
// percentage as stored; type 1 the highest percent among the client's cumulative rules whose
// amount the total strictly exceeds (the document sum, plus the client's sales over the rule's
// period up to the business date), to two decimals; any other type 0. 0 after a reported
// failure.
double GetClientDiscount(Context& ctx, int pointNumber, double documentSum);

// The retail value of the client's sales invoices less its return reports whose stock movements
// lie between the two dates, both included; over cena_dol when `secondCurrencyMode` is -1.
// 0 after a reported failure.
double GetSalesSumByPeriod(Context& ctx, int pointNumber, const QDateTime& firstDate, const QDateTime& lastDate, int secondCurrencyMode);

} // namespace orv
