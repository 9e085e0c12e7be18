#include "common/lookup.h"

#include "db/connection.h"
#include "workstation/context.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "db/value.h"

namespace orv::lookup {

namespace {
Error closedObject()
{
    return Error(ErrorNumber::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
}
} // namespace

Connection& mainConnection(Context& ctx)
{
    if (!ctx.dbs || !ctx.dbs->isOpen())
        throw closedObject();
    return *ctx.dbs;
}

RecordsetPtr open(Context& ctx, const QString& sql, const QVariantList& params, LockType lock, Connection* connection)
{
    Connection* c = connection ? connection : ctx.dbs.get();
    RecordsetPtr rs = OpenRecordset(ctx, sql, c, lock, params);
    if (!rs->isOpen())
        throw closedObject();
    return rs;
}

QVariant firstValue(Context& ctx, const QString& sql, const QVariantList& params, const QString& column,
                    const QVariant& missing)
{
    RecordsetPtr rs = open(ctx, sql, params);
    if (rs->eof())
        return missing;
    return NzValue(rs->value(column), missing);
}

bool anyRow(Context& ctx, const QString& sql, const QVariantList& params)
{
    return !open(ctx, sql, params)->eof();
}

} // namespace orv::lookup
