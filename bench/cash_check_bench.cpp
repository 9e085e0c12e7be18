// The shop server's import of cash-check files: sales of three and of ten lines, each paid in
// full (so a pay-in slip is made and posted with the sale), on a department of 200 goods items
// with 5 batches each, on SQLite and (when ORV_TEST_PG names a server) PostgreSQL. For each
// shape it prints what one file takes: the statements the main connection ran, the round trips
// they took and the milliseconds a file (median). The round trips a file may take at most are a
// server's figure: on the file database a statement is no round trip, so none is printed there.
//
// usage: cash_check_bench [sqlite|postgresql] [files a shape]
#include "bench_seed.h"
#include "workstation/process_setup.h"

#include "db/connection.h"
#include "db/round_trips.h"
#include "exchange/cash_check/cash_check_import.h"
#include "schema/default_main_database.h"
#include "schema/document_type.h"
#include "support/db_fixture.h"
#include "workstation/context.h"
#include "workstation/text_codec.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <stdexcept>

using namespace orv;
using namespace orv::bench;

namespace {

constexpr int kGoods = 200;
constexpr int kBatchesPerGoods = 5;
constexpr int kBatches = kGoods * kBatchesPerGoods;
constexpr int kDepartment = 1;
constexpr int kClient = 2;
constexpr int kSupplier = 3;
constexpr int kUser = 1;
constexpr int kArticle = 1;
constexpr double kSalePrice = 10;
constexpr double kCost = 8;
constexpr double kReceived = 100000;
constexpr int kMostRoundTrips = 15;   // a file, whatever its lines
constexpr int kShapes[] = {3, 10};    // goods lines a file

// The department's stock as one receipt a batch left it, none of it sold yet.
void generate(Connection& c, Engine e)
{
    seedStore(c, {kDepartment, kClient, kSupplier, kArticle, kUser}, QStringLiteral("cashier"));
    c.execute(QStringLiteral("insert into tovar (tovar_number, tovar_name) select x, 'Goods ' || x from %1").arg(series(e, kGoods)));
    c.execute(QStringLiteral("insert into reestr (reestr_number, point_number, tovar_number, kol, kol_rezerv, cena_rozn, cena_dol, post_number)"
                             " select x, %1, (x - 1) / %2 + 1, %3, 0, %4, %4, %5 from %6")
                  .arg(kDepartment)
                  .arg(kBatchesPerGoods)
                  .arg(kReceived)
                  .arg(kSalePrice)
                  .arg(kSupplier)
                  .arg(series(e, kBatches)));
    // One receipt of every batch, a hundred lines a receipt document, a year ago.
    const QDateTime received = QDateTime(QDate::currentDate().addYears(-1), QTime(9, 0));
    c.execute(QStringLiteral("insert into nakl (nakl_number, nakl_type, doc_number, point1_number, point2_number, articl_number, rash_prih, utv, kurs,"
                             " date_nakl, date_utv, sum_vzr, sum_vzr_dol, sum_opl, sum_opl_dol)"
                             " select x, ?, 'R' || x, ?, ?, ?, 1, 1, 1, ?, ?, 0, 0, 0, 0 from %1")
                  .arg(series(e, kBatches / 100)),
              {code(DocType::PurchaseInvoice), kDepartment, kSupplier, kArticle, received, received});
    c.execute(QStringLiteral("insert into list (list_number, nakl_number, tovar_number, reestr_number, kol, kol_current, cena_zak, cena_zak_dol,"
                             " cena_opt, cena_opt_dol, cena_rozn, cena_dol)"
                             " select x, (x - 1) / 100 + 1, (x - 1) / %1 + 1, x, %2, %2, %3, %3, %3, %3, %4, %4 from %5")
                  .arg(kBatchesPerGoods)
                  .arg(kReceived)
                  .arg(kCost)
                  .arg(kSalePrice)
                  .arg(series(e, kBatches)));
    c.execute(QStringLiteral("insert into jrn (jrn_number, reestr_number, reestr2_number, nakl_number, list_number, nakl_prih_number, list_prih_number,"
                             " nakl_type, rash_prih, kol, date_move, cena_opt, cena_opt_dol, cena_rozn, cena_dol, kurs, fiscal_document)"
                             " select x, x, 0, (x - 1) / 100 + 1, x, (x - 1) / 100 + 1, x, ?, 1, %1, ?, %2, %2, %3, %3, 0, 0 from %4")
                  .arg(kReceived)
                  .arg(kCost)
                  .arg(kSalePrice)
                  .arg(series(e, kBatches)),
              {code(DocType::PurchaseInvoice), received});
    // The server's counters go on after the rows written with their numbers.
    if (e == Engine::PostgreSQL) {
        for (const char* table : {"point", "articl", "user", "tovar", "reestr", "nakl", "list", "jrn"}) {
            const QString key = QLatin1String(table) + QStringLiteral("_number");
            c.execute(QStringLiteral("select setval(pg_get_serial_sequence('\"%1\"', '%2'), (select max(%2) from \"%1\"))").arg(QLatin1String(table), key));
        }
    }
    c.execute(e == Engine::PostgreSQL ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
}

// A cash-check file of `lines` goods lines, one piece each from batches drawn at random (a batch
// at most once a file), at the batches' price, paid in full in cash.
QByteArray cashCheck(int lines, std::mt19937& random)
{
    const QString date = QDateTime(QDate::currentDate(), QTime(10, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QString text = QStringLiteral("%1,%2,%3,%3,%4,%5,desk 1,%6,False,\"\"\r\n").arg(kDepartment).arg(kClient).arg(date).arg(kArticle).arg(kUser).arg(lines * kSalePrice);
    QSet<int> taken;
    while (taken.size() < lines) {
        const int batch = std::uniform_int_distribution<int>(1, kBatches)(random);
        if (taken.contains(batch))
            continue;
        taken.insert(batch);
        text += QStringLiteral("1,0,%1,\"Goods %2\",x,1,%3\r\n").arg(batch).arg((batch - 1) / kBatchesPerGoods + 1).arg(kSalePrice);
    }
    return encodeText(text, QStringLiteral("WINDOWS-1251"));
}

struct Figures {
    double statements = 0;   // a file
    double roundTrips = 0;   // a file
    double ms = 0;           // a file, median
};

// Imports `files` files of the shape one by one, each put into the folder just before its import.
Figures measure(Context& ctx, const QString& folder, int lines, int files, std::mt19937& random)
{
    Connection& c = ctx.mainConnection();
    static int named = 0;
    std::vector<double> ms;
    quint64 statements = 0;
    quint64 trips = 0;
    for (int i = 0; i < files; ++i) {
        const QString name = QStringLiteral("sale%1.GRR").arg(++named, 6, 10, QLatin1Char('0'));
        QFile f(QDir(folder).filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(cashCheck(lines, random)) < 0)
            throw std::runtime_error("a file of the bench could not be written");
        f.close();
        const quint64 sentBefore = c.statementsSent();
        const quint64 tripsBefore = roundTrips(c);
        const auto start = std::chrono::steady_clock::now();
        const ImportOutcome outcome = ImportCashCheckFile(ctx, folder, name);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        statements += c.statementsSent() - sentBefore;
        trips += roundTrips(c) - tripsBefore;
        if (outcome != ImportOutcome::Imported || !QFile::exists(QDir(folder).filePath(QStringLiteral("arh/") + name)))
            throw std::runtime_error("a file of the bench was not imported");
    }
    if (c.scalar(QStringLiteral("select count(*) from nakl where nakl_type = ? and utv = 0"), {code(DocType::SalesInvoice)}).toInt() != 0)
        throw std::runtime_error("a sale of the bench was stored unapproved");
    std::sort(ms.begin(), ms.end());
    return {double(statements) / files, double(trips) / files, ms[ms.size() / 2]};
}

void run(Engine e, int files)
{
    QTemporaryDir dir;
    test::TestDatabase db(e, dir.path());
    {
        auto c = db.connect();
        createMainSchema(*c);
        c->forgetSchemaCache();
        generate(*c, e);
    }
    test::TestWorkstation ws(dir.path() + QStringLiteral("/ws"), db.connectionString());
    Context& ctx = *ws.ctx;
    ctx.setActiveUser(kUser);
    ctx.setShopServerMode(true);
    const QString folder = dir.path() + QStringLiteral("/exchange");
    for (const char* sub : {"", "/arh", "/err"})
        QDir().mkpath(folder + QLatin1String(sub));
    std::mt19937 random(20261217);
    // The first file reads what the session keeps afterwards (settings, words): not counted.
    measure(ctx, folder, 1, 1, random);
    for (const int lines : kShapes) {
        const Figures f = measure(ctx, folder, lines, files, random);
        const bool server = e == Engine::PostgreSQL;
        std::printf("%-11s %-6d %6d %12.1f %12s %8s %10.2f\n", qPrintable(test::engineName(e)), lines, files, f.statements,
                    server ? qPrintable(QString::number(f.roundTrips, 'f', 1)) : "-",
                    server ? qPrintable(QStringLiteral("<= %1").arg(kMostRoundTrips)) : "", f.ms);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    orv::setUpProcess();
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    const QStringList args = app.arguments().mid(1);
    const QString engine = args.value(0, QStringLiteral("all")).toLower();
    const int files = args.value(1, QStringLiteral("200")).toInt();
    if (!QStringList{QStringLiteral("all"), QStringLiteral("sqlite"), QStringLiteral("postgresql")}.contains(engine) || files <= 0 || args.size() > 2) {
        std::fputs("usage: cash_check_bench [sqlite|postgresql] [files a shape]\n", stderr);
        return 64;
    }
    std::printf("%-11s %-6s %6s %12s %12s %8s %10s\n", "engine", "lines", "files", "statements", "round trips", "target", "ms a file");
    if (engine != QLatin1String("postgresql"))
        run(Engine::SQLite, files);
    if (engine == QLatin1String("sqlite"))
        return 0;
    if (test::postgresConnectionOptions().isEmpty())
        std::printf("PostgreSQL: not measured (ORV_TEST_PG not set)\n");
    else
        run(Engine::PostgreSQL, files);
    return 0;
}
