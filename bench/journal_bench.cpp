// The document journal's reads at two lengths of history, 10,000 and 100,000 documents (fifty a
// day, the last day the same), on SQLite and (when ORV_TEST_PG names a server) PostgreSQL: a
// month's view (counted, then every row read, as the journal reads it: the same documents at
// either length) and the first screen of the default 2,000-day view (the rows the grid shows at
// once, in date order, latest first). Each is printed against the same read over the shorter
// history: what a view costs follows what it shows, not how much lies outside it. The whole
// default view (counted, every row read) is printed beside its first screen.
#include "workstation/process_setup.h"

#include "bench_table.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "journal/journal_query.h"
#include "schema/default_main_database.h"
#include "support/db_fixture.h"
#include "workstation/context.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace orv;
using namespace orv::bench;

namespace {

constexpr int kSizes[] = {10000, 100000};
constexpr int kDays = 2000;
constexpr int kDocumentsADay = 50;
constexpr int kDepartments = 4;
constexpr int kClients = 50;
constexpr int kUser = 1;
constexpr int kScreenRows = 50;
constexpr int kRuns = 7;
constexpr double kTarget = 1.5;   // the larger history's time at most this many times the smaller's
const QDate kLastDay(2024, 12, 31);

// The rows 1..n of a generated series as a table g(x), in the engine's own form.
QString series(Engine e, int n)
{
    return e == Engine::PostgreSQL ? QStringLiteral("generate_series(1, %1) as g(x)").arg(n)
                                   : QStringLiteral("(with recursive s(x) as (select 1 union all select x + 1 from s where x < %1) select x from s) g")
                                         .arg(n);
}

// `documents` documents of every kind, fifty a day back from the last day, at the departments
// the user works at, to the clients.
void generate(Connection& c, Engine e, int documents)
{
    c.execute(QStringLiteral("insert into point (point_number, name_point, post, saldo, saldo_dol) select x, 'Point ' || x, case when x > %1 then 1 else 0 end,"
                             " 0, 0 from %2")
                  .arg(kDepartments)
                  .arg(series(e, kDepartments + kClients)));
    c.execute(QStringLiteral("insert into \"user\" (user_number, user_name, days_backward, days_forward) values (?, 'clerk', 3650, 3650)"), {kUser});
    c.execute(QStringLiteral("insert into user_rights (user_number, point_number) select ?, x from %1").arg(series(e, kDepartments)), {kUser});
    const double minutesApart = 24.0 * 60 / kDocumentsADay;
    const QString last = QDateTime(kLastDay, QTime(23, 59)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString date = e == Engine::PostgreSQL ? QStringLiteral("timestamp '%1' - floor(x * %2) * interval '1 minute'").arg(last).arg(minutesApart)
                                                 : QStringLiteral("datetime('%1', '-' || cast(x * %2 as integer) || ' minutes')").arg(last).arg(minutesApart);
    c.execute(QStringLiteral("insert into nakl (nakl_type, doc_number, point1_number, point2_number, rash_prih, utv, kurs, date_nakl, date_utv,"
                             " sum_rozn, sum_dol, sum_opt, sum_opt_dol, sum_vzr, sum_vzr_dol, sum_opl, sum_opl_dol)"
                             " select x % 12, 'D' || x, x % %1 + 1, x % %2 + %3, x % 2, 1, 1, %4, %4, 10, 10, 8, 8, 10, 10, 0, 0 from %5")
                  .arg(kDepartments)
                  .arg(kClients)
                  .arg(kDepartments + 1)
                  .arg(date)
                  .arg(series(e, documents)));
    c.execute(QStringLiteral("analyze"));
}

// The journal's read of a view: counted, then every row held (what the journal waits for today
// before it shows a row), or its first screen alone.
double readAll(Connection& c, const JournalQuery& q)
{
    double sum = c.scalar(q.countSql(), q.params).toDouble();
    Recordset rows;
    rows.open(c, q.sql, q.params);
    return sum + rows.recordCount();
}

double readFirstScreen(Connection& c, const JournalQuery& q)
{
    const std::optional<JournalQuery> first = q.firstRows(QStringLiteral("date_utv"), true, kScreenRows);
    Recordset rows;
    rows.open(c, first->sql, first->params);
    return rows.recordCount();
}

struct Times {
    double month = 0, firstScreen = 0, whole = 0;   // microseconds
};

Times measure(Engine e, int documents)
{
    QTemporaryDir dir;
    test::TestDatabase db(e, dir.path());
    {
        auto c = db.connect();
        createMainSchema(*c);
        c->forgetSchemaCache();
        generate(*c, e, documents);
    }
    test::TestWorkstation ws(dir.path() + QStringLiteral("/ws"), db.connectionString());
    ws.ctx->setActiveUser(kUser);
    Connection& c = ws.ctx->mainConnection();
    JournalFilter month;
    month.startDate = kLastDay.addDays(-30);
    month.endDate = kLastDay;
    JournalFilter all;
    all.startDate = kLastDay.addDays(1 - kDays);
    all.endDate = kLastDay;
    const JournalQuery monthQuery = *buildJournalQuery(*ws.ctx, month, {0, 0, kUser});
    const JournalQuery allQuery = *buildJournalQuery(*ws.ctx, all, {0, 0, kUser});
    Times t;
    t.month = medianMicros(kRuns, [&] { readAll(c, monthQuery); });
    t.firstScreen = medianMicros(kRuns, [&] { readFirstScreen(c, allQuery); });
    t.whole = medianMicros(kRuns, [&] { readAll(c, allQuery); });
    return t;
}

void run(Engine e)
{
    const QString engine = test::engineName(e);
    const Times small = measure(e, kSizes[0]);
    const Times large = measure(e, kSizes[1]);
    printRow(QStringLiteral("31-day view, %1 vs %2 documents").arg(kSizes[1]).arg(kSizes[0]), engine, large.month / 1000, small.month / 1000, "ms",
             kTarget);
    printRow(QStringLiteral("first screen, %1 vs %2 documents").arg(kSizes[1]).arg(kSizes[0]), engine, large.firstScreen / 1000,
             small.firstScreen / 1000, "ms", kTarget);
    printRow(QStringLiteral("first screen vs whole view, %1 documents").arg(kSizes[1]), engine, large.firstScreen / 1000, large.whole / 1000, "ms");
}

} // namespace

int main(int argc, char** argv)
{
    orv::setUpProcess();
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    printHeader("document journal");
    run(Engine::SQLite);
    if (test::postgresConnectionOptions().isEmpty())
        std::printf("PostgreSQL: not measured (ORV_TEST_PG not set)\n");
    else
        run(Engine::PostgreSQL);
    return 0;
}
