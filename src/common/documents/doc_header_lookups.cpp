#include "common/documents/doc_header_lookups.h"

#include "common/lookup.h"
#include "db/decimal_round.h"
#include "db/error.h"
#include "db/value.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "workstation/context.h"

#include <QHash>
#include <cmath>

namespace orv {

namespace {

const QDateTime kZeroDate(QDate(1899, 12, 30), QTime(0, 0));

QVariant byKey(Session& session, const char* procedure, const char* sql, int key, const char* column, const QVariant& missing)
{
    return inProcedure(procedure, [&] {
        return lookup::firstValue(session, QString::fromLatin1(sql), {key}, QString::fromLatin1(column), missing);
    });
}

} // namespace

int GetPoint1Nakl(Session& s, int n)
{
    return byKey(s, "GetPoint1Nakl", "select point1_number from nakl where nakl.nakl_number=?", n, "point1_number", 0).toInt();
}
int GetPoint2Nakl(Session& s, int n)
{
    return byKey(s, "GetPoint2Nakl", "select point2_number from nakl where nakl_number=?", n, "point2_number", 0).toInt();
}
QDateTime GetDateofNakl(Session& s, int n)
{
    const QVariant v = byKey(s, "GetDateofNakl", "select date_utv from nakl where nakl_number=?", n, "date_utv", kZeroDate);
    const QDateTime d = variantToDate(v);
    return d.isValid() ? d : kZeroDate;
}
int GetAgentFromNakl(Session& s, int n)
{
    return byKey(s, "GetAgentFromNakl", "select agent_number from nakl where nakl_number=?", n, "agent_number", 0).toInt();
}
int GetUserNakl(Session& s, int n)
{
    return byKey(s, "GetUserNakl", "select user_number from nakl where nakl_number=?", n, "user_number", 0).toInt();
}
QString GetNameOfPoint(Session& s, int n)
{
    return byKey(s, "GetNameOfPoint", "select point.name_point from point where point.point_number=?", n, "name_point", QString()).toString();
}
PointNames GetNamesOfPoints(Session& session, int firstPoint, int secondPoint)
{
    return inProcedure("GetNameOfPoint", [&] {
        RecordsetPtr rs = lookup::open(session, QStringLiteral("select point_number, name_point from point where point_number in (?, ?)"),
                                       {firstPoint, secondPoint});
        PointNames names;
        for (; !rs->eof(); rs->moveNext()) {
            const int number = NzValue(rs->value(QStringLiteral("point_number")), 0).toInt();
            const QString name = NzValue(rs->value(QStringLiteral("name_point")), QString()).toString();
            if (number == firstPoint)
                names.first = name;
            if (number == secondPoint)
                names.second = name;
        }
        return names;
    });
}
int GetPointType(Session& s, int n)
{
    return byKey(s, "GetPointType", "select point.point_type from point where point.point_number=?", n, "point_type", 0).toInt();
}
double GetClientGroupNumber(Session& s, int n)
{
    return byKey(s, "GetClientGroupNumber", "select cli_group_number from point where point_number=?", n, "cli_group_number", 0.0).toDouble();
}
int GetClientDiscountType(Session& s, int n)
{
    return byKey(s, "GetClientDiscountType", "select discount_card_percent, discount_type from point where point.point_number=?", n,
                 "discount_type", 0)
        .toInt();
}

int GetNumberOfPoint(Session& session, const QString& name)
{
    return inProcedure("GetNumberOfPoint", [&] {
        return lookup::firstValue(session, QStringLiteral("select point.point_number from point where point.name_point like ? order by point_number"),
                                  {name}, QStringLiteral("point_number"), 0)
            .toInt();
    });
}

int soleFirmDepartment(Session& session)
{
    return inProcedure("soleFirmDepartment", [&] {
        RecordsetPtr rs = lookup::open(session, QStringLiteral("select min(point_number), count(*) from point where post=0"), {});
        return !rs->eof() && NzValue(rs->value(1), 0).toInt() == 1 ? NzValue(rs->value(0), 0).toInt() : 0;
    });
}

double GetClientDiscount(Context& ctx, int pointNumber, double documentSum)
{
    return inProcedure("GetClientDiscount", [&]() -> double {
        const QDate end = ActiveDate(ctx);
        RecordsetPtr client = lookup::open(ctx, QStringLiteral("select discount_card_percent, discount_type from point where point.point_number=?"),
                                           {pointNumber});
        if (client->eof())
            return 0;
        const int type = NzValue(client->value(QStringLiteral("discount_type")), 0).toInt();
        if (type == 0)
            return NzValue(client->value(QStringLiteral("discount_card_percent")), 0.0).toDouble();
        if (type != 1)
            return 0;

        const QDate earliest(1980, 1, 1);
        double best = 0;
        QHash<qint64, double> salesByStart;   // one sales sum per start date
        RecordsetPtr rules = lookup::open(ctx, QStringLiteral("select sales_period, sales_sum, discount_percent from discount_rules where point_number=?"),
                                          {pointNumber});
        for (; !rules->eof(); rules->moveNext()) {
            const int period = NzValue(rules->value(QStringLiteral("sales_period")), 0).toInt();
            double total = documentSum;
            if (period != 0) {
                QDate start = end.addDays(-period + 1);
                if (end.addDays(-period) < earliest)
                    start = earliest;
                const qint64 key = start.toJulianDay();
                if (!salesByStart.contains(key))
                    salesByStart.insert(key, GetSalesSumByPeriod(ctx, pointNumber, QDateTime(start, QTime(0, 0)), QDateTime(end, QTime(0, 0)),
                                                                 ctx.valP()));
                total += salesByStart.value(key);
            }
            const double threshold = NzValue(rules->value(QStringLiteral("sales_sum")), 0.0).toDouble();
            const double percent = NzValue(rules->value(QStringLiteral("discount_percent")), 0.0).toDouble();
            if (total > threshold && percent > best)
                best = percent;
        }
        return roundCents(best);
    });
}

double GetSalesSumByPeriod(Session& session, int pointNumber, const QDateTime& firstDate, const QDateTime& lastDate, int secondCurrencyMode)
{
    return inProcedure("GetSalesSumByPeriod", [&] {
        // Sales invoices add and return reports subtract the retail value of their stock
        // movements; a movement counts only when its line, goods item, category and departments
        // exist, as the inner joins say.
        const QString price = secondCurrencyMode == -1 ? QStringLiteral("jrn.cena_dol") : QStringLiteral("jrn.cena_rozn");
        const QString sql =
            QStringLiteral("select sum((case when jrn.nakl_type=? then jrn.kol*(-1) else jrn.kol end)*%1) as s_rozn "
                           "from nakl "
                           "inner join point point_1 on point_1.point_number=nakl.point2_number "
                           "inner join point on point.point_number=nakl.point1_number "
                           "inner join list on list.nakl_number=nakl.nakl_number "
                           "inner join jrn on jrn.list_number=list.list_number "
                           "inner join tovar on tovar.tovar_number=list.tovar_number "
                           "inner join kat on kat.kat_number=tovar.kat_number "
                           "where (nakl.nakl_type=? or nakl.nakl_type=?) and jrn.date_move>=? and jrn.date_move<=? "
                           "and (point_1.point_number=?)")
                .arg(price);
        const int returns = code(DocType::ReturnReport);
        return lookup::firstValue(session, sql, {returns, code(DocType::SalesInvoice), returns, firstDate, lastDate, pointNumber},
                                  QStringLiteral("s_rozn"), 0.0)
            .toDouble();
    });
}

} // namespace orv
