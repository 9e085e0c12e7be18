/*
 * Builds one SQL statement for a cash summary by department, and adds up its amount columns from
 * the rows read. Eight conditional sums run over a single joined set of movements, and each brings
 * its own date marks. The values are gathered in step with the text, because the marks are matched
 * by position alone. The totals find the amounts by field name, so the names given here and the
 * list in the header must agree.
 */
#include "cash/cash_bottom_line.h"

#include "common/money/cash_rests.h"
#include "db/recordset.h"
#include "db/value.h"

#include <QDateTime>

namespace orv {

namespace {

// One amount: the local one over documents paid in the local currency, the second one over
// those paid in the second currency (a Null mark counts in neither); `when` is the rows' test.
QString amount(const char* name, bool second, const QString& when, const QString& value)
{
    const QString currency = second ? QStringLiteral("m.r_dol <> 0") : QStringLiteral("m.r_dol = 0");
    const QString column = second ? QStringLiteral("m.sum_dol") : QStringLiteral("m.sum_rozn");
    // A sum with no matching row is Null, which coalesce turns into 0.0.
    return QStringLiteral("coalesce(sum(case when %1 and %2 then %3 end), 0.0) as %4")
        .arg(currency, when, value.arg(column), QLatin1String(name));
}

} // namespace

CashStatement cashBottomLine(int userNumber, const QDate& start, const QDate& end)
{
    // The period is whole days: from the first moment of its first day to the first moment after
    // its last.
    const QDateTime from(start, QTime(0, 0));
    const QDateTime to(end.addDays(1), QTime(0, 0));
    const QString before = QStringLiteral("m.date_utv < ?");
    const QString within = QStringLiteral("m.date_utv >= ? and m.date_utv < ?");
    // Rests multiply by the direction, turnovers do not, so money paid out shows as a positive
    // Issue. With 100 at the start, 50 in and 30 out, the row reads 100, 50, 30 and an end rest of
    // 100 + 50 - 30 = 120.
    const QString signedValue = QStringLiteral("%1 * m.dir");
    const QString plain = QStringLiteral("%1");
    QStringList fields;
    QVariantList params;
    for (const bool second : {false, true}) {
        fields << amount(second ? "StartRestDol" : "StartRest", second, before, signedValue);
        params << from;
    }
    for (const bool second : {false, true}) {
        fields << amount(second ? "IncomeDol" : "Income", second, QStringLiteral("m.dir = 1 and ") + within, plain);
        params << from << to;
    }
    for (const bool second : {false, true}) {
        fields << amount(second ? "IssueDol" : "Issue", second, QStringLiteral("m.dir = -1 and ") + within, plain);
        params << from << to;
    }
    for (const bool second : {false, true}) {
        fields << amount(second ? "EndRestDol" : "EndRest", second, before, signedValue);
        params << to;
    }
    const CashMovements movements = cashMovementsByPoint();
    // The left join keeps a department without movements, with zeros. The rights are tested with
    // exists, because joining them could repeat a movement and inflate the sums.
    const QString sql = QStringLiteral("select point.point_number as PointNumber, point.name_point as NamePoint, %1"
                                       " from point left join (%2) m on m.cash_point = point.point_number"
                                       " where point.post = 0 and exists (select 1 from user_rights"
                                       " where user_rights.point_number = point.point_number and user_rights.user_number = ?)"
                                       " group by point.point_number, point.name_point order by point.name_point")
                            .arg(fields.join(QStringLiteral(", ")), movements.sql);
    // The order follows the text: the marks of the select list, then those inside the joined
    // query, then the user in the where clause.
    return {sql, params + movements.params + QVariantList{userNumber}};
}

std::array<double, 8> cashBottomLineTotals(const Recordset& rows)
{
    std::array<double, 8> totals{};
    std::unique_ptr<Recordset> all = rows.clone();
    // The filter is cleared on the clone, so the caller's rows keep their own filter and position.
    all->setFilter(QString());
    for (all->moveFirst(); !all->eof(); all->moveNext())
        for (size_t i = 0; i < totals.size(); ++i)
            totals[i] += NzValue(all->value(QLatin1String(kCashBottomLineAmounts[i])), 0).toDouble();
    return totals;
}

} // namespace orv
