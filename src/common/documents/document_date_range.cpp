#include "common/documents/document_date_range.h"

#include "common/lookup.h"
#include "session/error_report.h"
#include "session/global_params.h"
#include "db/value.h"

namespace orv {

namespace {

const QDateTime kFirstDay(QDate(1980, 1, 1), QTime(0, 0));
const QDateTime kLastDay(QDate(2980, 1, 1), QTime(0, 0));

// The one date of a one-row aggregate, or the fallback when it is Null.
QDateTime aggregateDate(Context& ctx, const QString& sql, const QDateTime& fallback)
{
    RecordsetPtr rs = lookup::open(ctx, sql);
    if (rs->eof())
        return fallback;
    const QVariant v = rs->value(0);
    if (isNullOrEmpty(v))
        return fallback;
    // An aggregate of a date column may come back as its stored text on the file database.
    const QDateTime d = variantToDate(v);
    return d.isValid() ? d : fallback;
}

} // namespace

QDateTime StartDateMove(Context& ctx)
{
    try {
        const QDateTime first = aggregateDate(ctx, QStringLiteral("select min(date_utv) as start_date from nakl"), kFirstDay);
        return first < kFirstDay ? kFirstDay : first;
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("StartDateMove"), -1, e);
        return kFirstDay;
    }
}

QDateTime EndDateMove(Context& ctx)
{
    QDateTime result = kLastDay;
    try {
        result = aggregateDate(ctx, QStringLiteral("select max(date_utv) as end_date from nakl"), kLastDay);
        const QDateTime routes = aggregateDate(ctx, QStringLiteral("select max(date_utv) as end_date from route_list"), kLastDay);
        if (routes > result)
            result = routes;
        return result;
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("EndDateMove"), -1, e);
        return result;
    }
}

} // namespace orv
