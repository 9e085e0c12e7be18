#include "session/business_date.h"

#include "db/connection.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "db/value.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "session/reads_ahead.h"
#include "workstation/context.h"

#include <cmath>

namespace orv {

namespace {

// The server's clock stands still within a transaction: what it said there is kept for the
// rest of that transaction.
struct ClockRead {
    const Connection* connection = nullptr;
    quint64 transaction = 0;
    QDateTime utc;
};
thread_local ClockRead tClockRead;

QDateTime readServerUtc(Connection& c);

// The server's UTC time, read as UTC so that adding hours never meets a daylight-saving gap.
// Invalid when the server answers Null.
QDateTime serverUtc(Connection& c)
{
    const quint64 transaction = c.transactionSerial();
    if (transaction != 0 && tClockRead.connection == &c && tClockRead.transaction == transaction)
        return tClockRead.utc;
    const QDateTime utc = readServerUtc(c);
    if (transaction != 0 && utc.isValid())
        tClockRead = {&c, transaction, utc};
    return utc;
}

QDateTime readServerUtc(Connection& c)
{
    const SqlStatement read = serverClockRead();
    RecordsetPtr rs = OpenRecordset(c, read.sql, read.params);
    const QVariant v = rs->value(QStringLiteral("my_date"));
    if (isNullOrEmpty(v))
        return {};
    const QDateTime t = v.toDateTime();
    return QDateTime(t.date(), t.time(), Qt::UTC);
}

} // namespace

SqlStatement serverClockRead()
{
    return {QStringLiteral("select (now() at time zone 'utc') as my_date"), {}};
}

void addServerClockRead(Session& session, std::vector<SqlStatement>& reads)
{
    const Connection& c = session.mainConnection();
    const quint64 transaction = c.transactionSerial();
    if (transaction != 0 && tClockRead.connection == &c && tClockRead.transaction == transaction)
        return;
    reads.push_back(serverClockRead());
}

QDate businessDay(const QDateTime& utc, double timeOfDateChange)
{
    const qint64 shift = std::llround(timeOfDateChange * 86400.0);
    const QDateTime u(utc.date(), utc.time(), Qt::UTC);
    return u.addSecs(-shift).addDays(1).date();
}

QDateTime StartDocumentView(Session& session)
{
    return inProcedure("StartDocumentView", [&] {
        const QVariant v = setting::value(session, setting::StartDocumentView);
        const QDateTime d = variantToDate(v);
        if (!d.isValid())
            throw errors::typeMismatch();
        return d;
    });
}

QDate ActiveDate(Context& ctx)
{
    return inProcedure("Property Get ActiveDate", [&] {
        Connection& c = ctx.mainConnection();
        QDate d;
        if (c.type() == 0) {
            d = ctx.now().date();
        } else {
            const QDateTime utc = serverUtc(c);
            d = utc.isValid() ? businessDay(utc, ctx.timeOfDateChange()) : ctx.now().date();
        }
        const QDate earliest = StartDocumentView(ctx).date();
        if (!d.isValid() || d < earliest)
            d = earliest;
        ctx.activeDateRead(d);
        return d;
    });
}

QDateTime GetNowFromDataBase(Context& ctx)
{
    Connection& c = ctx.mainConnection();
    if (c.type() == 0)
        return ctx.now();
    const QDateTime utc = serverUtc(c);
    if (!utc.isValid())
        throw errors::invalidUseOfNull();
    // The server's UTC time as a plain date and time, like every other date the program holds.
    return QDateTime(utc.date(), utc.time());
}

} // namespace orv
