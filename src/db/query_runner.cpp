#include "db/query_runner.h"

#include "db/connection.h"
#include "workstation/context.h"
#include "session/error_report.h"
#include "workstation/uihost.h"
#include "lang/messages.h"

#include <QThread>

namespace orv {

namespace {
bool isDeadlock(const DbError& e)
{
    return e.sqlState() == QLatin1String("40P01") || e.sqlState() == QLatin1String("40001");
}
constexpr int kDeadlockRetries = 10;
}

RecordsetPtr OpenRecordset(Context& ctx, const QString& sql, Connection* connection, LockType lock, const QVariantList& params)
{
    auto rs = std::make_unique<Recordset>();
    const QString procedure = QStringLiteral("OpenRecordset ") + sql;
    if (!connection) {
        const ErrorInfo info{ErrorNumber::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."),
                             QStringLiteral("orv3")};
        ShowMessage(ctx, 0, {}, vbOKOnly, info.description);
        ReportError(ctx, procedure, -1, info);
        return rs;
    }
    int deadlockRetries = 0;
    for (;;) {
        try {
            rs->open(*connection, sql, params, lock);
            return rs;
        } catch (const DbError& e) {
            rs->close();
            const bool mainConnection = connection == ctx.dbs.get();
            // Shop-server imports run unattended: a statement chosen as a deadlock victim is
            // simply run again, as long as no transaction of ours was lost with it.
            if (ctx.shop_server_mode && mainConnection && connection->isPostgres() && isDeadlock(e) &&
                !connection->inTransaction() && deadlockRetries < kDeadlockRetries) {
                ++deadlockRetries;
                QThread::msleep(50 * deadlockRetries);
                continue;
            }
            ShowMessage(ctx, 0, {}, vbOKOnly, e.description());
            if (!e.lostLink() || connection->inTransaction() || (mainConnection && ctx.in_transaction)) {
                ReportError(ctx, procedure, -1, e);
                return rs;
            }
            // Lost link: drop what is left of the connection, ask, and try again.
            if (connection->isOpen())
                connection->close();
            const int answer = ShowMessage(ctx, 437, {}, vbOKCancel);
            if (answer == vbCancel)
                ctx.ui.terminate(1);
            if (!connection->reopen() && ctx.shop_server_mode) {
                // Unattended: wait a little before the next attempt instead of spinning.
                for (int i = 0; i < 20; ++i) {
                    QThread::msleep(100);
                    ctx.ui.processEvents();
                }
            }
        } catch (const std::exception& e) {
            rs->close();
            ShowMessage(ctx, 0, {}, vbOKOnly, QString::fromLocal8Bit(e.what()));
            ReportError(ctx, procedure, -1, e);
            return rs;
        }
    }
}

} // namespace orv
