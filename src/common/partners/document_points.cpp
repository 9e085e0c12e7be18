/*
 * Reads a document's department and partner with a single statement and sorts the returned rows
 * into one DocumentPoints by their numbers. The statement is built apart from its execution, so
 * the same text and values serve a caller that only wants to send it ahead.
 */
#include "common/partners/document_points.h"

#include "common/lookup.h"
#include "db/error.h"
#include "db/value.h"

namespace orv {

SqlStatement documentPointsRead(int department, int partner)
{
    return {QStringLiteral("select point_number, name_point, point_type, closed, saldo, saldo_dol, DayZadOn, DayZad from point"
                           " where point_number in (?, ?)"),
            {department, partner}};
}

DocumentPoints ReadDocumentPoints(Session& session, int department, int partner)
{
    return inProcedure("GetClientClosed", [&] {
        const SqlStatement read = documentPointsRead(department, partner);
        RecordsetPtr rs = lookup::open(session, read.sql, read.params);
        DocumentPoints points;
        // The query sets no order and may return two, one or no rows, so each row is recognised by
        // its number; fields whose row does not come keep their defaults.
        for (; !rs->eof(); rs->moveNext()) {
            const int number = NzValue(rs->value(QStringLiteral("point_number")), 0).toInt();
            const QString name = NzValue(rs->value(QStringLiteral("name_point")), QString()).toString();
            // Deliberately not an either-or: when department and partner are both 12, one row
            // comes back and must fill both halves.
            if (number == department) {
                points.departmentName = name;
                points.departmentType = NzValue(rs->value(QStringLiteral("point_type")), 0).toInt();
            }
            if (number != partner)
                continue;
            points.partnerName = name;
            points.partner = {NzValue(rs->value(QStringLiteral("closed")), false).toBool(),
                              {NzValue(rs->value(QStringLiteral("saldo")), 0.0).toDouble(), NzValue(rs->value(QStringLiteral("saldo_dol")), 0.0).toDouble()}};
            points.term = {NzValue(rs->value(QStringLiteral("DayZadOn")), false).toBool(), NzValue(rs->value(QStringLiteral("DayZad")), 0).toInt()};
        }
        return points;
    });
}

} // namespace orv
