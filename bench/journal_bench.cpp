// The document journal's reads at two lengths of history, 10,000 and 100,000 documents (fifty a
// day, the last day the same, numbers rising with the dates), on SQLite and (when ORV_TEST_PG
// names a server) PostgreSQL: a month's view (counted, then every row read, as the journal reads
// it: the same documents at either length), its first screen in the department order a first
// start of the window sorts by, and the first screen of the 2,000-day view (the rows the grid
// shows at once), in date order, latest first, and in the department order: to a manager who may
// view every kind, to a clerk who may view none at one department (the clerk reads the other
// figures), and to the manager with a kind filter that three departments' documents never pass.
// Each is printed against the same read over the shorter history: what a view costs follows what
// it shows, not how much lies outside it. The whole 2,000-day view (counted, every row read) is
// printed beside its first screens. Both histories are held open and every figure is timed in
// turn with its baseline.
// Each read goes as the journal window's go: on a connection of its own (opened beforehand), so
// the server plans every statement for its values, as it does a statement's first runs.
#include "workstation/process_setup.h"

#include "bench_seed.h"
#include "bench_table.h"
#include "db/connection.h"
#include "db/cursor.h"
#include "db/recordset.h"
#include "journal/journal_query.h"
#include "schema/default_main_database.h"
#include "schema/schema_def.h"
#include "support/db_fixture.h"
#include "workstation/context.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using namespace orv;
using namespace orv::bench;

namespace {

constexpr int kSizes[] = {10000, 100000};
constexpr int kDays = 2000;
constexpr int kDocumentsADay = 50;
constexpr int kDepartments = 4;
constexpr int kClients = 50;
constexpr int kUser = 1;           // may view every kind at every department but the second, none there
constexpr int kManager = 2;        // may view every kind everywhere
constexpr int kHiddenDepartment = 2;
constexpr int kScreenRows = 50;
constexpr int kRuns = 11;   // a connection's first statements vary more in time than a kept one's
constexpr double kTarget = 1.5;   // the larger history's time at most this many times the smaller's
const QDate kLastDay(2024, 12, 31);

// `documents` documents of every kind, fifty a day back from the last day, at the departments
// the user works at, to the clients. Numbers rise with the dates, as in a real book: the last
// day's documents have the highest numbers.
void generate(Connection& c, Engine e, int documents)
{
    c.execute(QStringLiteral("insert into point (point_number, name_point, post, saldo, saldo_dol) select x, 'Point ' || x, case when x > %1 then 1 else 0 end,"
                             " 0, 0 from %2")
                  .arg(kDepartments)
                  .arg(series(e, kDepartments + kClients)));
    QStringList views;
    for (const QString& column : c.tableColumns(QStringLiteral("user_rights")))
        if (QRegularExpression(QStringLiteral("^[0-9][0-9]view$"), QRegularExpression::CaseInsensitiveOption).match(column).hasMatch())
            views << sqlIdentifier(column);
    for (const int user : {kUser, kManager}) {
        c.execute(QStringLiteral("insert into \"user\" (user_number, user_name, days_backward, days_forward) values (?, ?, 3650, 3650)"),
                  {user, user == kUser ? QStringLiteral("clerk") : QStringLiteral("manager")});
        c.execute(QStringLiteral("insert into user_rights (user_number, point_number) select ?, x from %1").arg(series(e, kDepartments)), {user});
        c.execute(QStringLiteral("update user_rights set %1 where user_number = ? and point_number <> ?").arg(views.join(QStringLiteral(" = 1, ")) + QStringLiteral(" = 1")),
                  {user, user == kUser ? kHiddenDepartment : 0});
    }
    const double minutesApart = 24.0 * 60 / kDocumentsADay;
    const QString last = QDateTime(kLastDay, QTime(23, 59)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Document x lies (documents - x) steps back from the last evening: the first is the oldest.
    const QString age = QStringLiteral("(%1 - x)").arg(documents);
    const QString date = e == Engine::PostgreSQL
                             ? QStringLiteral("timestamp '%1' - floor(%2 * %3) * interval '1 minute'").arg(last, age).arg(minutesApart)
                             : QStringLiteral("datetime('%1', '-' || cast(%2 * %3 as integer) || ' minutes')").arg(last, age).arg(minutesApart);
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
// before it shows a row), or its first screen alone in the order given.
double readAll(Connection& c, const JournalQuery& q)
{
    double sum = c.scalar(q.countSql(), q.params).toDouble();
    Recordset rows;
    rows.open(c, q.sql, q.params);
    return sum + rows.recordCount();
}

double readFirstScreen(Connection& c, const JournalQuery& q, const QString& field, bool descending)
{
    const std::optional<JournalQuery> first = q.firstRows(c, field, descending, kScreenRows);
    // ORV_BENCH_PLAN prints how the server ran each first screen, once for each statement on
    // each history.
    static QSet<QString> planned;
    static const bool printPlans = qEnvironmentVariableIsSet("ORV_BENCH_PLAN");
    const QString key = printPlans && c.isPostgres() ? first->sql + QString::number(c.scalar(QStringLiteral("select count(*) from nakl")).toInt()) : QString();
    if (printPlans && c.isPostgres() && !planned.contains(key)) {
        planned.insert(key);
        Cursor plan = c.query(QStringLiteral("explain (analyze, costs off) ") + first->sql, first->params);
        std::fprintf(stderr, "-- the first screen by %s:\n", qPrintable(field));
        while (plan.next())
            std::fprintf(stderr, "%s\n", qPrintable(plan.value(0).toString()));
    }
    Recordset rows;
    rows.open(c, first->sql, first->params);
    return rows.recordCount();
}

// One length of history, held open while both lengths are measured in turn.
struct History {
    QTemporaryDir dir;
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<test::TestWorkstation> ws;
    std::optional<JournalQuery> month, all;
    std::optional<JournalQuery> allToManager, salesToManager;   // the manager's view of every kind, and of the sales alone
    std::vector<std::unique_ptr<Connection>> fresh;
    size_t nextFreshIndex = 0;

    // Connections for the reads of the next figure (its first, untimed run included), each
    // opened and used once before it is timed.
    void openFresh(int reads)
    {
        fresh.clear();
        nextFreshIndex = 0;
        for (int i = 0; i < reads; ++i) {
            fresh.push_back(db->connect());
            fresh.back()->scalar(QStringLiteral("select 1"));
        }
    }
    Connection& reader() { return *fresh.at(nextFreshIndex++); }
};

std::unique_ptr<History> makeHistory(Engine e, int documents)
{
    auto h = std::make_unique<History>();
    h->db = std::make_unique<test::TestDatabase>(e, h->dir.path());
    {
        auto c = h->db->connect();
        createMainSchema(*c);
        c->forgetSchemaCache();
        generate(*c, e, documents);
    }
    h->ws = std::make_unique<test::TestWorkstation>(h->dir.path() + QStringLiteral("/ws"), h->db->connectionString());
    h->ws->ctx->setActiveUser(kUser);
    JournalFilter month;
    month.startDate = kLastDay.addDays(-30);
    month.endDate = kLastDay;
    JournalFilter all;
    all.startDate = kLastDay.addDays(1 - kDays);
    all.endDate = kLastDay;
    h->month = buildJournalQuery(*h->ws->ctx, month, {0, 0, kUser});
    h->all = buildJournalQuery(*h->ws->ctx, all, {0, 0, kUser});
    h->allToManager = buildJournalQuery(*h->ws->ctx, all, {0, 0, kManager});
    JournalFilter sales = all;
    sales.setFlag(JournalFlag::Issue, true);
    h->salesToManager = buildJournalQuery(*h->ws->ctx, sales, {0, 0, kManager});
    return h;
}

// Each figure and its baseline are timed in turn, run for run, so that whatever else the machine
// does weighs on both alike.
void run(Engine e)
{
    const QString engine = test::engineName(e);
    const std::unique_ptr<History> small = makeHistory(e, kSizes[0]);
    const std::unique_ptr<History> large = makeHistory(e, kSizes[1]);
    const auto row = [&](const QString& name, const Pair& t, double target) { printRow(name, engine, t.ours / 1000, t.baseline / 1000, "ms", target); };
    // A figure's runs: as many reads of each history as pairedMedianMicros makes of either side.
    const auto readsOfEach = [&](int largeReads, int smallReads) {
        large->openFresh(largeReads * (kRuns + 1));
        small->openFresh(smallReads * (kRuns + 1));
    };
    const QString sizes = QStringLiteral("%1k vs %2k docs").arg(kSizes[1] / 1000).arg(kSizes[0] / 1000);
    readsOfEach(1, 1);
    row(QStringLiteral("31-day view, ") + sizes,
        pairedMedianMicros(kRuns, [&] { readAll(large->reader(), *large->month); }, [&] { readAll(small->reader(), *small->month); }), kTarget);
    // The month's first screen in the department order: the month's documents have the highest
    // numbers of each department, so it costs what the month holds only when it is not walked
    // from each department's first number.
    readsOfEach(1, 1);
    row(QStringLiteral("31-day by department, ") + sizes,
        pairedMedianMicros(
            kRuns, [&] { readFirstScreen(large->reader(), *large->month, QStringLiteral("my_point"), false); },
            [&] { readFirstScreen(small->reader(), *small->month, QStringLiteral("my_point"), false); }),
        kTarget);
    readsOfEach(1, 1);
    row(QStringLiteral("first screen by date, ") + sizes,
        pairedMedianMicros(
            kRuns, [&] { readFirstScreen(large->reader(), *large->all, QStringLiteral("date_utv"), true); },
            [&] { readFirstScreen(small->reader(), *small->all, QStringLiteral("date_utv"), true); }),
        kTarget);
    readsOfEach(2, 0);
    row(QStringLiteral("first screen by date vs whole view, %1").arg(kSizes[1]),
        pairedMedianMicros(
            kRuns, [&] { readFirstScreen(large->reader(), *large->all, QStringLiteral("date_utv"), true); }, [&] { readAll(large->reader(), *large->all); }),
        0);
    // The order a first start of the window sorts by (its department column, ascending, then
    // by number): each department is walked by number through its index, a screen at most,
    // where kinds are narrowed kind by kind: every kind shown, every kind of a department
    // hidden from the user (the clerk at the second), and a kind filter that none of three
    // departments' documents pass.
    const struct {
        const char* what;
        std::optional<JournalQuery> History::*query;
    } byDepartment[] = {
        {"first screen by department, ", &History::allToManager},
        {"by department, kinds hidden, ", &History::all},
        {"by department, a kind filter, ", &History::salesToManager},
    };
    for (const auto& d : byDepartment) {
        readsOfEach(1, 1);
        row(QLatin1String(d.what) + sizes,
            pairedMedianMicros(
                kRuns, [&] { readFirstScreen(large->reader(), *((*large).*d.query), QStringLiteral("my_point"), false); },
                [&] { readFirstScreen(small->reader(), *((*small).*d.query), QStringLiteral("my_point"), false); }),
            kTarget);
    }
    readsOfEach(2, 0);
    row(QStringLiteral("first screen by department vs whole, %1").arg(kSizes[1]),
        pairedMedianMicros(
            kRuns, [&] { readFirstScreen(large->reader(), *large->all, QStringLiteral("my_point"), false); }, [&] { readAll(large->reader(), *large->all); }),
        0);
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
