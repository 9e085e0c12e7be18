#include "session/business_date.h"

#include "common/settings/startup_defaults.h"

#include "db/connection.h"
#include "workstation/context.h"
#include "db/error.h"
#include "session/error_report.h"
#include "session/global_params.h"
#include "db/query_runner.h"
#include "db/value.h"

#include <cmath>

namespace orv {

namespace {

const QDate kZeroDate(1899, 12, 30);

Connection& mainConnection(Context& ctx)
{
    if (!ctx.dbs || !ctx.dbs->isOpen())
        throw Error(ErrorNumber::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    return *ctx.dbs;
}

// The server's UTC time, read as UTC so that adding hours never meets a daylight-saving gap.
QDateTime serverUtc(Context& ctx, Connection& c)
{
    RecordsetPtr rs = OpenRecordset(ctx, QStringLiteral("select (now() at time zone 'utc') as my_date"), &c);
    if (!rs->isOpen())
        throw Error(ErrorNumber::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    const QVariant v = rs->value(QStringLiteral("my_date"));
    if (isNullOrEmpty(v))
        return {};
    const QDateTime t = v.toDateTime();
    return QDateTime(t.date(), t.time(), Qt::UTC);
}

} // namespace

QDate businessDay(const QDateTime& utc, double timeOfDateChange)
{
    const qint64 shift = std::llround(timeOfDateChange * 86400.0);
    const QDateTime u(utc.date(), utc.time(), Qt::UTC);
    return u.addSecs(-shift).addDays(1).date();
}

QDate ActiveDate(Context& ctx)
{
    try {
        Connection& c = mainConnection(ctx);
        QDate d;
        if (c.type() == 0) {
            d = ctx.now().date();
        } else {
            const QDateTime utc = serverUtc(ctx, c);
            if (utc.isValid()) {
                d = businessDay(utc, ctx.time_of_date_change);
            } else {
                d = ctx.now().date();
            }
        }
        // Never before the start of the document view (one reader of that parameter).
        const QDate earliest = StartDocumentView(ctx).date();
        if (!d.isValid() || d < earliest)
            d = earliest;
        if (ctx.showActiveDate)
            ctx.showActiveDate(d);
        return d;
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("Property Get ActiveDate"), -1, e);
        return kZeroDate;
    }
}

QDateTime GetNowFromDataBase(Context& ctx)
{
    Connection& c = mainConnection(ctx);
    if (c.type() == 0)
        return ctx.now();
    const QDateTime utc = serverUtc(ctx, c);
    if (!utc.isValid())
        throw Error(94, QStringLiteral("Invalid use of Null"));
    // The server's UTC time as a plain date and time, like every other date the program holds.
    return QDateTime(utc.date(), utc.time());
}

} // namespace orv
