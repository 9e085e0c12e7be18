#include "workstation/process_setup.h"
// Stock and balance calculations over a database of 1 million stock journal rows, 100 thousand
// documents and 100 thousand batches, on SQLite and (when ORV_TEST_PG names a server)
// PostgreSQL. The data is generated set-based inside the database; the schema is the program's
// own, with the indexes the upgrade makes.
#include "common/stock/batch_history.h"
#include "common/partners/partner_balances.h"
#include "common/prices/purchase_history.h"
#include "common/stock/stock_rests.h"
#include "common/stock/stock_value.h"
#include "db/connection.h"
#include "workstation/context.h"
#include "schema/default_main_database.h"
#include "support/db_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

using namespace orv;

namespace {

constexpr int kPartners = 1000;
constexpr int kDepartments = 10;
constexpr int kGoods = 10000;
constexpr int kBatches = 100000;
constexpr int kDocuments = 100000;
constexpr int kMoves = 1000000;
constexpr int kLines = 300000;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<test::TestWorkstation> ws;
    Context& ctx() { return *ws->ctx; }
};

// The rows 1..n of a generated series as a table g(x), in the engine's own form.
QString series(Engine e, int n)
{
    return e == Engine::PostgreSQL ? QStringLiteral("generate_series(1, %1) as g(x)").arg(n)
                                   : QStringLiteral("(with recursive s(x) as (select 1 union all select x + 1 from s where x < %1) select x from s) g")
                                         .arg(n);
}

// A time stamp `seconds` after 1 January 2015.
QString stamp(Engine e, const QString& seconds)
{
    return e == Engine::PostgreSQL ? QStringLiteral("timestamp '2015-01-01' + (%1) * interval '1 second'").arg(seconds)
                                   : QStringLiteral("datetime('2015-01-01', '+' || (%1) || ' seconds')").arg(seconds);
}

void generate(Connection& c, Engine e)
{
    QElapsedTimer t;
    t.start();
    // Departments 1..10 (post 0), partners 11..1010.
    c.execute(QStringLiteral("insert into point (point_number, name_point, post, saldo, saldo_dol) select x, 'Point ' || x,"
                             " case when x <= %1 then 0 else 1 end, x * 1.5, x * 0.15 from %2")
                  .arg(kDepartments)
                  .arg(series(e, kDepartments + kPartners)));
    c.execute(QStringLiteral("insert into tovar (tovar_number, tovar_name, cena_rozn_sprav) select x, 'Goods ' || x, x % 100 + 1 from %1")
                  .arg(series(e, kGoods)));
    c.execute(QStringLiteral("insert into reestr (reestr_number, point_number, tovar_number, kol, cena_rozn, cena_dol)"
                             " select x, x % %1 + 1, x % %2 + 1, x % 50, x % 100 + 10, (x % 100 + 10) / 10.0 from %3")
                  .arg(kDepartments)
                  .arg(kGoods)
                  .arg(series(e, kBatches)));
    // Documents over about five years; every twentieth not approved; a third incoming.
    c.execute(QStringLiteral("insert into nakl (nakl_number, nakl_type, point1_number, point2_number, rash_prih, utv, date_utv,"
                             " sum_vzr, sum_vzr_dol, sum_rozn, sum_dol, r_dol)"
                             " select x, case when x % 3 = 0 then 7 else 0 end, x % %1 + 1, x % %2 + %1 + 1,"
                             " case when x % 3 = 0 then 1 else 0 end, case when x % 20 = 0 then 0 else 1 end, %3,"
                             " x % 1000 + 0.5, (x % 1000 + 0.5) / 10, x % 1000 + 0.5, (x % 1000 + 0.5) / 10, 0 from %4")
                  .arg(kDepartments)
                  .arg(kPartners)
                  .arg(stamp(e, QStringLiteral("x * 1560")), series(e, kDocuments)));
    // Ten movements per batch, in date order, the first one incoming.
    c.execute(QStringLiteral("insert into jrn (jrn_number, reestr_number, nakl_number, nakl_type, rash_prih, kol, date_move,"
                             " cena_opt, cena_opt_dol, cena_rozn, cena_dol)"
                             " select x, (x - 1) % %1 + 1, (x - 1) % %2 + 1, case when x <= %1 then 1 else 0 end,"
                             " case when x <= %1 then 1 else 0 end, case when x <= %1 then 50 else 1 end, %3,"
                             " x % 100 + 5, (x % 100 + 5) / 10.0, x % 100 + 10, (x % 100 + 10) / 10.0 from %4")
                  .arg(kBatches)
                  .arg(kDocuments)
                  .arg(stamp(e, QStringLiteral("x * 156")), series(e, kMoves)));
    // Three lines per document, each goods item in thirty of them.
    c.execute(QStringLiteral("insert into list (list_number, nakl_number, tovar_number, reestr_number, kol, kol_current,"
                             " cena_zak, cena_zak_dol, cena_opt, cena_opt_dol, cena_rozn, cena_dol)"
                             " select x, (x - 1) / 3 + 1, x % %1 + 1, x % %2 + 1, x % 7 + 1, x % 3, x % 90 + 1, (x % 90 + 1) / 10.0,"
                             " x % 90 + 2, (x % 90 + 2) / 10.0, x % 90 + 5, (x % 90 + 5) / 10.0 from %3")
                  .arg(kGoods)
                  .arg(kBatches)
                  .arg(series(e, kLines)));
    c.execute(QStringLiteral("update nakl set nakl_type = 1 where nakl_number % 3 = 1"));
    c.execute(QStringLiteral("analyze"));
    std::fprintf(stderr, "%s: generated in %.1f s\n", qPrintable(test::engineName(e)), t.elapsed() / 1000.0);
}

Fixture* fixture(Engine engine)
{
    static std::map<Engine, std::unique_ptr<Fixture>> all;
    auto& f = all[engine];
    if (!f) {
        f = std::make_unique<Fixture>();
        f->db = std::make_unique<test::TestDatabase>(engine, f->dir.path());
        {
            auto c = f->db->connect();
            createMainSchema(*c);
            c->forgetSchemaCache();
            generate(*c, engine);
        }
        f->ws = std::make_unique<test::TestWorkstation>(f->dir.path() + QStringLiteral("/ws"), f->db->connectionString());
    }
    return f.get();
}

bool available(Engine e, benchmark::State& state)
{
    if (e == Engine::PostgreSQL && test::postgresConnectionOptions().isEmpty()) {
        state.SkipWithError("ORV_TEST_PG not set");
        return false;
    }
    return true;
}

const QDateTime kMidway(QDate(2017, 6, 30), QTime(0, 0));

void BM_RestReestr(benchmark::State& state, Engine e)
{
    if (!available(e, state))
        return;
    Context& ctx = fixture(e)->ctx();
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(RestReestr(ctx, (n++ * 7919) % kBatches + 1));
}

void BM_RestReestrOnDate(benchmark::State& state, Engine e)
{
    if (!available(e, state))
        return;
    Context& ctx = fixture(e)->ctx();
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(RestReestrOnDate(ctx, (n++ * 7919) % kBatches + 1, kMidway));
}

void BM_LastCenaReestrOnDate(benchmark::State& state, Engine e)
{
    if (!available(e, state))
        return;
    Context& ctx = fixture(e)->ctx();
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(LastCenaReestrOnDate(ctx, (n++ * 7919) % kBatches + 1, false, true, kMidway));
}

void BM_CliSaldo(benchmark::State& state, Engine e)
{
    if (!available(e, state))
        return;
    Context& ctx = fixture(e)->ctx();
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(CliSaldo(ctx, (n++ * 31) % kPartners + kDepartments + 1, false));
}

void BM_CliSaldoCalc(benchmark::State& state, Engine e)
{
    if (!available(e, state))
        return;
    Context& ctx = fixture(e)->ctx();
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(CliSaldoCalc(ctx, (n++ * 31) % kPartners + kDepartments + 1, false));
}

void BM_CliSaldoCalcOnDate(benchmark::State& state, Engine e)
{
    if (!available(e, state))
        return;
    Context& ctx = fixture(e)->ctx();
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(CliSaldoCalcOnDate(ctx, (n++ * 31) % kPartners + kDepartments + 1, kMidway, false));
}

void BM_ClientDebtSumma(benchmark::State& state, Engine e)
{
    if (!available(e, state))
        return;
    Context& ctx = fixture(e)->ctx();
    for (auto _ : state)
        benchmark::DoNotOptimize(ClientDebtSumma(ctx, kMidway, false));
}

void BM_RestOptOnDateAll(benchmark::State& state, Engine e)
{
    if (!available(e, state))
        return;
    Context& ctx = fixture(e)->ctx();
    for (auto _ : state)
        benchmark::DoNotOptimize(RestOptOnDate(ctx, 0, kMidway, false));
}

void BM_RestRoznOnDateNewPoint(benchmark::State& state, Engine e)
{
    if (!available(e, state))
        return;
    Context& ctx = fixture(e)->ctx();
    for (auto _ : state)
        benchmark::DoNotOptimize(RestRoznOnDateNew(ctx, 3, kMidway, false));
}

void BM_LastCenaZak(benchmark::State& state, Engine e)
{
    if (!available(e, state))
        return;
    Context& ctx = fixture(e)->ctx();
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(LastCenaZak(ctx, (n++ * 7919) % kGoods + 1, 0));
}

} // namespace

#define ORV_CALC_BENCH(fn, unit)                                                      \
    BENCHMARK_CAPTURE(fn, SQLite, Engine::SQLite)->Unit(benchmark::unit);             \
    BENCHMARK_CAPTURE(fn, PostgreSQL, Engine::PostgreSQL)->Unit(benchmark::unit)

ORV_CALC_BENCH(BM_RestReestr, kMicrosecond);
ORV_CALC_BENCH(BM_RestReestrOnDate, kMicrosecond);
ORV_CALC_BENCH(BM_LastCenaReestrOnDate, kMicrosecond);
ORV_CALC_BENCH(BM_CliSaldo, kMicrosecond);
ORV_CALC_BENCH(BM_CliSaldoCalc, kMicrosecond);
ORV_CALC_BENCH(BM_CliSaldoCalcOnDate, kMicrosecond);
ORV_CALC_BENCH(BM_LastCenaZak, kMicrosecond);
ORV_CALC_BENCH(BM_ClientDebtSumma, kMillisecond);
ORV_CALC_BENCH(BM_RestOptOnDateAll, kMillisecond);
ORV_CALC_BENCH(BM_RestRoznOnDateNewPoint, kMillisecond);

int main(int argc, char** argv)
{
    orv::setUpProcess();
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
