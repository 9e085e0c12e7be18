// The goods spreadsheet import of a long sheet: 10,000 rows of new goods items (a category, a
// unit, a barcode and two prices each), then the same sheet again with other prices (every row
// a known item), on SQLite and (when ORV_TEST_PG names a server) PostgreSQL. Each figure, in
// milliseconds a row and the least of three runs, is printed beside the same sheet's figure on
// SQLite in the same run, the
// least a row takes there, where a statement is no round trip; the target is at most 3x. The
// server's round trips a row (both sheets, the run's own reads and writes included) go beside.
//
// usage: goods_import_bench [rows]
#include "workstation/process_setup.h"

#include "bench_table.h"
#include "db/connection.h"
#include "db/round_trips.h"
#include "import/goods_run.h"
#include "schema/default_main_database.h"
#include "support/db_fixture.h"
#include "workstation/context.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace orv;

namespace {

// The runs write no invoice: none is ever asked for.
class NoInvoices final : public PurchaseInvoiceMaker {
public:
    int createPurchaseInvoice() override { return 0; }
};

constexpr int kUser = 1;

GoodsTable sheet(int rows, double price)
{
    GoodsTable t;
    t.roles.setColumn(GoodsRole::Category, 1);
    t.roles.setColumn(GoodsRole::GoodsItem, 2);
    t.roles.setColumn(GoodsRole::Unit, 3);
    t.roles.setColumn(GoodsRole::BarCode, 4);
    t.roles.setColumn(GoodsRole::CenaZak, 5);
    t.roles.setColumn(GoodsRole::Price1, 6);
    for (int i = 0; i < rows; ++i) {
        GoodsRow r;
        r.category = QStringLiteral("Category %1").arg(i / 1000);
        r.name = QStringLiteral("Goods item %1").arg(i);
        r.unit = QStringLiteral("pc");
        r.barcodes = QStringLiteral("46%1").arg(i, 10, 10, QLatin1Char('0'));
        r.cenaZak = price;
        r.prices[0] = price * 1.25;
        t.rows << r;
    }
    return t;
}

struct Figures {
    double added = 0;     // ms a row, new items
    double updated = 0;   // ms a row, known items
    double trips = 0;     // exchanges with the engine a row, both sheets
};

Figures measure(Engine e, int rows)
{
    QTemporaryDir dir;
    test::TestDatabase db(e, dir.path());
    {
        auto c = db.connect();
        createMainSchema(*c);
        c->execute(QStringLiteral("insert into \"user\" (user_number, user_name, tovar_sprav) values (?, 'importer', 1)"), {kUser});
    }
    test::TestWorkstation ws(dir.path() + QStringLiteral("/ws"), db.connectionString());
    ws.ctx->setActiveUser(kUser);
    Connection& main = ws.ctx->mainConnection();
    const quint64 tripsBefore = roundTrips(main);
    const auto run = [&](double price) {
        const GoodsTable table = sheet(rows, price);
        QElapsedTimer timer;
        timer.start();
        NoInvoices invoices;
        const GoodsRunResult result = runGoodsImport(*ws.ctx, table, {}, invoices);
        const double ms = double(timer.nsecsElapsed()) / 1e6 / rows;
        for (const GoodsRowOutcome& o : result.rows)
            if (o.failed)
                throw std::runtime_error(("a row of the bench failed: " + o.message.text).toStdString());
        return ms;
    };
    Figures f;
    f.added = run(10);
    f.updated = run(12);
    f.trips = double(roundTrips(main) - tripsBefore) / (2.0 * rows);
    return f;
}

// The least of a few measures on fresh databases: a shared machine slows a run now and then, on
// either engine, and the ratio of two single runs says more of the machine than of the import.
Figures best(Engine e, int rows)
{
    constexpr int kRuns = 3;
    Figures out = measure(e, rows);
    for (int i = 1; i < kRuns; ++i) {
        const Figures f = measure(e, rows);
        out.added = std::min(out.added, f.added);
        out.updated = std::min(out.updated, f.updated);
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    orv::setUpProcess();
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    const int rows = app.arguments().value(1, QStringLiteral("10000")).toInt();
    if (rows <= 0) {
        std::fputs("usage: goods_import_bench [rows]\n", stderr);
        return 64;
    }
    const Figures sqlite = best(Engine::SQLite, rows);
    std::printf("%-11s %-8s %12s %12s %8s %8s %12s\n", "engine", "rows", "added ms/row", "known ms/row", "x SQLite", "target", "trips/row");
    std::printf("%-11s %-8d %12.3f %12.3f %8s %8s %12s\n", "SQLite", rows, sqlite.added, sqlite.updated, "1.0", "", "");
    if (test::postgresConnectionOptions().isEmpty()) {
        std::printf("PostgreSQL: not measured (ORV_TEST_PG not set)\n");
        return 0;
    }
    const Figures pg = best(Engine::PostgreSQL, rows);
    std::printf("%-11s %-8d %12.3f %12.3f %4.1f/%-3.1f %8s %12.4f\n", "PostgreSQL", rows, pg.added, pg.updated, pg.added / sqlite.added,
                pg.updated / sqlite.updated, "<= 3.0", pg.trips);
    return 0;
}
