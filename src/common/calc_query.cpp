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

namespace {
const QString kSavepoint = QStringLiteral("orv_calc_write");
}

WriteScope::WriteScope(Context& ctx) : m_ctx(ctx)
{
    if (!ctx.dbs || !ctx.dbs->isOpen())
        throw Error(ErrorNumber::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    Connection& c = *ctx.dbs;
    m_savepoint = c.inTransaction();
    if (m_savepoint)
        c.savepoint(kSavepoint);
    else
        c.beginTransaction();
    m_open = true;
}

WriteScope::~WriteScope()
{
    if (!m_open)
        return;
    try {
        Connection& c = *m_ctx.dbs;
        if (m_savepoint) {
            c.rollbackToSavepoint(kSavepoint);
            c.releaseSavepoint(kSavepoint);
        } else {
            c.rollback();
        }
    } catch (...) {
        // The statement that failed has been reported; a roll-back that fails as well leaves
        // the connection to the server's own end of the transaction.
    }
}

void WriteScope::commit()
{
    Connection& c = *m_ctx.dbs;
    if (m_savepoint)
        c.releaseSavepoint(kSavepoint);
    else
        c.commit();
    m_open = false;
}

} // namespace orv::calc
