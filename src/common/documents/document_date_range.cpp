#include "common/documents/document_date_range.h"

#include "common/lookup.h"
#include "db/error.h"
#include "db/value.h"
#include "session/global_params.h"

namespace orv {

namespace {

const QDateTime kFirstDay(QDate(1980, 1, 1), QTime(0, 0));
const QDateTime kLastDay(QDate(2980, 1, 1), QTime(0, 0));

// The one date of a one-row aggregate, or the fallback when it is Null.
QDateTime aggregateDate(Session& session, const QString& sql, const QDateTime& fallback)
{
    RecordsetPtr rs = lookup::open(session, sql);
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

QDateTime StartDateMove(Session& session)
{
    return inProcedure("StartDateMove", [&] {
        const QDateTime first = aggregateDate(session, QStringLiteral("select min(date_utv) as start_date from nakl"), kFirstDay);
        return first < kFirstDay ? kFirstDay : first;
    });
}

QDateTime EndDateMove(Session& session)
{
    return inProcedure("EndDateMove", [&] {
        const QDateTime documents = aggregateDate(session, QStringLiteral("select max(date_utv) as end_date from nakl"), kLastDay);
        const QDateTime routes = aggregateDate(session, QStringLiteral("select max(date_utv) as end_date from route_list"), kLastDay);
        return routes > documents ? routes : documents;
    });
}

} // namespace orv
