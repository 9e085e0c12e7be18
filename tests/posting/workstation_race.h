#pragma once
#include <QFile>
#include <QList>
#include <QString>
#include <chrono>
#include <exception>
#include <functional>
#include <latch>
#include <thread>

#include "db/connection.h"
#include "session/posting_transaction.h"
#include "support/db_fixture.h"
#include "workstation/context.h"

namespace orv::test {

// What one workstation's posting in a race came to.
struct RaceOutcome {
    bool posted = false;
    QList<int> messages;
    QString failure;   // what went wrong outside the posting, or the error report
};

// Two workstations posting at the same moment, each on its own thread with its own connection
// (a connection belongs to the thread that opened it), as two users on one server: each thread
// makes its workstation below `root` on the main database `connection`, waits for the other,
// then runs `posting(its context, its index 0 or 1)` in a posting transaction. A question the
// posting asks (once its transaction has ended) is answered Cancel.
inline void raceTwoWorkstations(const QString& root, const QString& connection, const std::function<bool(Context&, int)>& posting, RaceOutcome (&out)[2])
{
    std::latch ready(2);
    auto run = [&](int w) {
        try {
            TestWorkstation ws(root + QStringLiteral("/ws%1").arg(w), connection);
            for (int i = 0; i < 8; ++i)
                ws.ui.answers.enqueue(vbCancel);
            ready.arrive_and_wait();
            out[w].posted = RunPostingTransaction(*ws.ctx, QStringLiteral("Race"), [&] { return posting(*ws.ctx, w); });
            out[w].messages = ws.ui.numbers();
            QFile report(ws.ctx->paths().dataFile(QStringLiteral("report.txt")));
            if (report.open(QIODevice::ReadOnly))
                out[w].failure = QString::fromUtf8(report.readAll());
        } catch (const std::exception& e) {
            out[w].failure = QString::fromLocal8Bit(e.what());
        }
    };
    std::thread first(run, 0);
    std::thread second(run, 1);
    first.join();
    second.join();
}

// Whether `count` other connections to the server's database come to wait for a lock, asked
// through `db` until they do, a minute at most (so a posting that does not wait fails instead
// of hanging).
inline bool connectionsWait(Connection& db, int count)
{
    for (int i = 0; i < 600; ++i) {
        // The activity view holds still within a transaction unless it is let go.
        db.scalar(QStringLiteral("select pg_stat_clear_snapshot()"));
        if (db.scalar(QStringLiteral("select count(*) from pg_stat_activity where datname=current_database() and pid<>pg_backend_pid()"
                                     " and wait_event_type='Lock'"))
                .toInt()
            >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Whether another connection comes to wait for a lock.
inline bool anotherConnectionWaits(Connection& db)
{
    return connectionsWait(db, 1);
}

} // namespace orv::test
