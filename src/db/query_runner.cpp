/*
 * Opens a recordset in a loop that ends with the opened recordset or with the first error the
 * retry policy does not cover.
 */
#include "db/query_runner.h"

#include "db/connection.h"

#include <QThread>

namespace orv {

RecordsetPtr OpenRecordset(Connection& connection, const QString& sql, const QVariantList& params, LockType lock)
{
    auto rs = std::make_unique<Recordset>();
    int deadlockRetries = 0;
    for (;;) {
        try {
            rs->open(connection, sql, params, lock);
            return rs;
        } catch (const DbError& e) {
            rs->close();
            const RetryPolicy& policy = connection.retryPolicy();
            if (connection.inTransaction())
                throw;
            if (chosenAsDeadlockVictim(e) && deadlockRetries < policy.deadlockRetries) {
                ++deadlockRetries;
                // The wait grows by 50 ms with each try: 50, 100, 150.
                QThread::msleep(50 * deadlockRetries);
                continue;
            }
            // A link restored here leads to another turn of the loop.
            if (!e.lostLink() || !policy.reconnect || !policy.reconnect(connection))
                throw;
        }
    }
}

} // namespace orv
