#include "common/calc_query.h"

#include "data/connection.h"
#include "data/context.h"
#include "data/error.h"
#include "data/query_runner.h"
#include "data/value.h"

namespace orv::calc {

RecordsetPtr openReadOnly(Context& ctx, const QString& sql, const QVariantList& params)
{
    RecordsetPtr rs = OpenRecordset(ctx, sql, ctx.dbs.get(), LockType::ReadOnly, params);
    if (!rs->isOpen())
        throw Error(ErrorNumber::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    return rs;
}

double firstDouble(Context& ctx, const QString& sql, const QVariantList& params, const QString& field, double fallback)
{
    RecordsetPtr rs = openReadOnly(ctx, sql, params);
    if (rs->eof())
        return fallback;
    return NzValue(rs->value(field), fallback).toDouble();
}

QDateTime zeroDate()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

} // namespace orv::calc
