// Stock and balance calculations on databases of 10 thousand, 100 thousand and 1 million stock
// journal rows (with a tenth as many documents and batches), on SQLite and (when ORV_TEST_PG
// names a server) PostgreSQL. The data is generated set-based inside the database; the schema
// is the program's own, with the indexes the upgrade makes. Each calculation's time per call is
// printed at every size, with the ratio of the largest to the smallest: a lookup that an index
// serves stays flat.
#include "workstation/process_setup.h"

#include "bench_seed.h"
#include "bench_table.h"
#include "common/partners/partner_balances.h"
#include "common/prices/purchase_history.h"
#include "common/stock/batch_history.h"
#include "common/stock/stock_rests.h"
#include "common/stock/stock_value.h"
#include "db/connection.h"
#include "schema/default_main_database.h"
#include "schema/last_purchase_line.h"
#include "support/db_fixture.h"
#include "workstation/context.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <functional>

using namespace orv;
using namespace orv::bench;

namespace {

constexpr int kPartners = 1000;
constexpr int kDepartments = 10;
constexpr int kSizes[] = {10000, 100000, 1000000};
constexpr int kCalls = 1000;

struct Size {
    int moves;
    int batches() const { return moves / 10; }
    int documents() const { return moves / 10; }
    int lines() const { return moves * 3 / 10; }
    int goods() const { return std::min(10000, batches()); }
};

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<test::TestWorkstation> ws;
    Context& ctx() { return *ws->ctx; }
};

// A time stamp `seconds` after 1 January 2015.
QString stamp(Engine e, const QString& seconds)
{
    return e == Engine::PostgreSQL ? QStringLiteral("timestamp '2015-01-01' + (%1) * interval '1 second'").arg(seconds)
                                   : QStringLiteral("datetime('2015-01-01', '+' || (%1) || ' seconds')").arg(seconds);
}

void generate(Connection& c, Engine e, const Size& z)
{
    QElapsedTimer t;
    t.start();
    // Departments 1..10 (post 0), partners 11..1010.
    c.execute(QStringLiteral("insert into point (point_number, name_point, post, saldo, saldo_dol) select x, 'Point ' || x,"
                             " case when x <= %1 then 0 else 1 end, x * 1.5, x * 0.15 from %2")
                  .arg(kDepartments)
                  .arg(series(e, kDepartments + kPartners)));
    c.execute(QStringLiteral("insert into tovar (tovar_number, tovar_name, cena_rozn_sprav) select x, 'Goods ' || x, x % 100 + 1 from %1")
                  .arg(series(e, z.goods())));
    c.execute(QStringLiteral("insert into reestr (reestr_number, point_number, tovar_number, kol, cena_rozn, cena_dol)"
                             " select x, x % %1 + 1, x % %2 + 1, x % 50, x % 100 + 10, (x % 100 + 10) / 10.0 from %3")
                  .arg(kDepartments)
                  .arg(z.goods())
                  .arg(series(e, z.batches())));
    // Documents over about five years; every twentieth not approved; a third incoming.
    c.execute(QStringLiteral("insert into nakl (nakl_number, nakl_type, point1_number, point2_number, rash_prih, utv, date_utv,"
                             " sum_vzr, sum_vzr_dol, sum_rozn, sum_dol, r_dol)"
                             " select x, case when x % 3 = 0 then 7 else 0 end, x % %1 + 1, x % %2 + %1 + 1,"
                             " case when x % 3 = 0 then 1 else 0 end, case when x % 20 = 0 then 0 else 1 end, %3,"
                             " x % 1000 + 0.5, (x % 1000 + 0.5) / 10, x % 1000 + 0.5, (x % 1000 + 0.5) / 10, 0 from %4")
                  .arg(kDepartments)
                  .arg(kPartners)
                  .arg(stamp(e, QStringLiteral("x * %1").arg(156000000LL / z.documents())), series(e, z.documents())));
    // Ten movements per batch, in date order, the first one incoming.
    c.execute(QStringLiteral("insert into jrn (jrn_number, reestr_number, nakl_number, nakl_type, rash_prih, kol, date_move,"
                             " cena_opt, cena_opt_dol, cena_rozn, cena_dol)"
                             " select x, (x - 1) % %1 + 1, (x - 1) % %2 + 1, case when x <= %1 then 1 else 0 end,"
                             " case when x <= %1 then 1 else 0 end, case when x <= %1 then 50 else 1 end, %3,"
                             " x % 100 + 5, (x % 100 + 5) / 10.0, x % 100 + 10, (x % 100 + 10) / 10.0 from %4")
                  .arg(z.batches())
                  .arg(z.documents())
                  .arg(stamp(e, QStringLiteral("x * %1").arg(156000000LL / z.moves)), series(e, z.moves)));
    // Three lines per document, each goods item in thirty of them.
    c.execute(QStringLiteral("insert into list (list_number, nakl_number, tovar_number, reestr_number, kol, kol_current,"
                             " cena_zak, cena_zak_dol, cena_opt, cena_opt_dol, cena_rozn, cena_dol)"
                             " select x, (x - 1) / 3 + 1, x % %1 + 1, x % %2 + 1, x % 7 + 1, x % 3, x % 90 + 1, (x % 90 + 1) / 10.0,"
                             " x % 90 + 2, (x % 90 + 2) / 10.0, x % 90 + 5, (x % 90 + 5) / 10.0 from %3")
                  .arg(z.goods())
                  .arg(z.batches())
                  .arg(series(e, z.lines())));
    c.execute(QStringLiteral("update nakl set nakl_type = 1 where nakl_number % 3 = 1"));
    // The goods' newest purchase lines marked, as the upgrade marks them.
    recountLastPurchaseLines(c);
    // A shop's database as it stands between bulk changes: statistics read, and on the server
    // the pages marked all-visible by the background vacuum, so that covering indexes are read
    // without visiting the table.
    c.execute(e == Engine::PostgreSQL ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
    std::fprintf(stderr, "%s, %d journal rows: generated in %.1f s\n", qPrintable(test::engineName(e)), z.moves, t.elapsed() / 1000.0);
}

const QDateTime kMidway(QDate(2017, 6, 30), QTime(0, 0));

struct Calculation {
    const char* name;
    std::function<void(Context&, const Size&, int)> call;
};

const std::vector<Calculation>& calculations()
{
    static const std::vector<Calculation> all{
        {"RestReestr", [](Context& c, const Size& z, int n) { RestReestr(c, (n * 7919) % z.batches() + 1); }},
        {"RestReestrOnDate", [](Context& c, const Size& z, int n) { RestReestrOnDate(c, (n * 7919) % z.batches() + 1, kMidway); }},
        {"LastCenaReestrOnDate",
         [](Context& c, const Size& z, int n) { LastCenaReestrOnDate(c, (n * 7919) % z.batches() + 1, false, true, kMidway); }},
        {"CliSaldo", [](Context& c, const Size&, int n) { CliSaldo(c, (n * 31) % kPartners + kDepartments + 1, false); }},
        {"LastCenaZak", [](Context& c, const Size& z, int n) { LastCenaZak(c, (n * 7919) % z.goods() + 1, 0); }},
    };
    return all;
}

// Microseconds per call of each calculation on a database of the size: the first pass over a
// thousand keys (their pages read for the first time) and the median of five passes over the
// same keys once read. At 10k rows every key has been read by the earlier calculations; at 1M
// most have not, so only the second figure compares the lookups themselves.
struct Timing {
    double firstTouch;
    double warm;
};

std::vector<Timing> measure(Engine e, const Size& z)
{
    Fixture f;
    f.db = std::make_unique<test::TestDatabase>(e, f.dir.path());
    {
        auto c = f.db->connect();
        createMainSchema(*c);
        c->forgetSchemaCache();
        generate(*c, e, z);
    }
    f.ws = std::make_unique<test::TestWorkstation>(f.dir.path() + QStringLiteral("/ws"), f.db->connectionString());
    std::vector<Timing> out;
    for (const Calculation& calc : calculations()) {
        const auto pass = [&] {
            for (int i = 0; i < kCalls; ++i)
                calc.call(f.ctx(), z, i);
        };
        Timing t{};
        const auto start = std::chrono::steady_clock::now();
        pass();
        t.firstTouch = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kCalls;
        t.warm = medianMicros(5, pass) / kCalls;
        out.push_back(t);
    }
    return out;
}

void printTable(Engine e, const std::vector<std::vector<Timing>>& bySize, const char* title, double Timing::* field)
{
    std::printf("\n%-24s %-11s %12s %12s %12s %9s\n", title, "engine", "10k rows", "100k rows", "1M rows", "1M / 10k");
    for (size_t k = 0; k < calculations().size(); ++k)
        std::printf("%-24s %-11s %12.1f %12.1f %12.1f %9.2f\n", calculations()[k].name, qPrintable(test::engineName(e)), bySize[0][k].*field,
                    bySize[1][k].*field, bySize[2][k].*field, bySize[2][k].*field / bySize[0][k].*field);
}

void run(Engine e)
{
    std::vector<std::vector<Timing>> bySize;
    for (int moves : kSizes)
        bySize.push_back(measure(e, Size{moves}));
    printTable(e, bySize, "keys read before (us/call)", &Timing::warm);
    printTable(e, bySize, "first touch (us/call)", &Timing::firstTouch);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    orv::setUpProcess();
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    run(Engine::SQLite);
    if (test::postgresConnectionOptions().isEmpty())
        std::printf("PostgreSQL: not measured (ORV_TEST_PG not set)\n");
    else
        run(Engine::PostgreSQL);
    return 0;
}
