// Approval and roll-back of sales invoices of ten and of a hundred lines, each line issued
// oldest receipt first, on a department of 2,000 goods items with 20 batches each, on SQLite
// and (when ORV_TEST_PG names a server) PostgreSQL, at two sizes of stock history: two
// receipts a batch, and ten. Each figure, in documents per second, is printed beside the least
// the same documents need written straight against the engine's C interface (posting_ceiling.c:
// the same rows read and written on the same schema, prepared once, one transaction a
// document, then the document's audit journal rows written to the workstation's journal as the
// program writes them, in a transaction of their own), as a share of it; beside it ("bare") the
// share of the same ceiling writing no journal. The three take turns in rounds. A figure that holds between the
// two history sizes shows the statements a line runs do not grow with the history.
//
// usage: posting_bench [sqlite|postgresql] [2|10]: one engine, one history size (all by default),
// for instance to run one case under a profiler.
#include "workstation/process_setup.h"

#include "bench_seed.h"
#include "bench_table.h"
#include "ceiling_link.h"
#include "db/connection.h"
#include "db/cursor.h"
#include "db/transaction.h"
#include "posting/stock/receipt_rows.h"
#include "posting/waybills/shipment.h"
#include "schema/default_main_database.h"
#include "schema/document_type.h"
#include "session/posting_transaction.h"
#include "support/db_fixture.h"
#include "workstation/context.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <stdexcept>

using namespace orv;
using namespace orv::bench;

namespace {

constexpr int kGoods = 2000;
constexpr int kBatchesPerGoods = 20;
constexpr int kBatches = kGoods * kBatchesPerGoods;
constexpr int kLinesPerReceipt = 100;
constexpr int kReceiptsPerBatch[] = {2, 10};
constexpr int kClientSalesPerReceipt = 10000;   // the client's approved sales in the history, for each receipt of a batch
constexpr int kDepartment = 1;
constexpr int kClient = 2;
constexpr int kSupplier = 3;
constexpr int kUser = 1;
constexpr int kArticle = 1;
constexpr double kSalePrice = 10;
constexpr double kCost = 8;
constexpr double kReceived = 1000;
constexpr double kMostApprovalPages = 50;   // WAL pages a ten-line approval may add at most

struct Shape {
    int lines;       // lines a document
    int documents;   // documents timed a round
    int rounds;      // rounds of the posting and the ceiling in turn
};
constexpr Shape kShapes[] = {{10, 60, 5}, {100, 8, 3}};

// Receipt r (0 = the oldest) of every batch came `r` days after 1 January 2020.
QString receiptDate(Engine e, const QString& r)
{
    return e == Engine::PostgreSQL ? QStringLiteral("timestamp '2020-01-01' + (%1) * interval '1 day'").arg(r)
                                   : QStringLiteral("datetime('2020-01-01', '+' || (%1) || ' days')").arg(r);
}

// The department's stock as receipts left it: every batch holds what its receipts brought in,
// none of it issued yet. Receipt documents carry a hundred lines each.
void generate(Connection& c, Engine e, int receipts)
{
    QElapsedTimer t;
    t.start();
    seedStore(c, {kDepartment, kClient, kSupplier, kArticle, kUser}, QStringLiteral("poster"));
    c.execute(QStringLiteral("insert into tovar (tovar_number, tovar_name) select x, 'Goods ' || x from %1").arg(series(e, kGoods)));
    c.execute(QStringLiteral("insert into reestr (reestr_number, point_number, tovar_number, kol, kol_rezerv, cena_rozn, cena_dol, post_number)"
                             " select x, %1, (x - 1) / %2 + 1, %3, 0, %4, %4, %5 from %6")
                  .arg(kDepartment)
                  .arg(kBatchesPerGoods)
                  .arg(kReceived * receipts)
                  .arg(kSalePrice)
                  .arg(kSupplier)
                  .arg(series(e, kBatches)));
    const int receiptLines = kBatches * receipts;
    const int receiptDocs = receiptLines / kLinesPerReceipt;
    // Line x is receipt (x - 1) / kBatches of batch (x - 1) % kBatches + 1, on document (x - 1) / 100 + 1.
    c.execute(QStringLiteral("insert into nakl (nakl_number, nakl_type, doc_number, point1_number, point2_number, articl_number, rash_prih, utv, kurs,"
                             " date_nakl, date_utv, sum_vzr, sum_vzr_dol, sum_opl, sum_opl_dol)"
                             " select x, ?, 'R' || x, ?, ?, ?, 1, 1, 1, %1, %1, 0, 0, 0, 0 from %2")
                  .arg(receiptDate(e, QStringLiteral("((x - 1) * %1) / %2").arg(kLinesPerReceipt).arg(kBatches)), series(e, receiptDocs)),
              {code(DocType::PurchaseInvoice), kDepartment, kSupplier, kArticle});
    c.execute(QStringLiteral("insert into list (list_number, nakl_number, tovar_number, reestr_number, kol, kol_current, cena_zak, cena_zak_dol,"
                             " cena_opt, cena_opt_dol, cena_rozn, cena_dol)"
                             " select x, (x - 1) / %1 + 1, ((x - 1) % %2) / %3 + 1, (x - 1) % %2 + 1, %4, %4, %5, %5, %5, %5, %6, %6 from %7")
                  .arg(kLinesPerReceipt)
                  .arg(kBatches)
                  .arg(kBatchesPerGoods)
                  .arg(kReceived)
                  .arg(kCost)
                  .arg(kSalePrice)
                  .arg(series(e, receiptLines)));
    c.execute(QStringLiteral("insert into jrn (jrn_number, reestr_number, reestr2_number, nakl_number, list_number, nakl_prih_number, list_prih_number,"
                             " nakl_type, rash_prih, kol, date_move, cena_opt, cena_opt_dol, cena_rozn, cena_dol, kurs, fiscal_document)"
                             " select x, (x - 1) % %1 + 1, 0, (x - 1) / %2 + 1, x, (x - 1) / %2 + 1, x, ?, 1, %3, %4, %5, %5, %6, %6, 0, 0 from %7")
                  .arg(kBatches)
                  .arg(kLinesPerReceipt)
                  .arg(kReceived)
                  .arg(receiptDate(e, QStringLiteral("(x - 1) / %1").arg(kBatches)))
                  .arg(kCost)
                  .arg(kSalePrice)
                  .arg(series(e, receiptLines)),
              {code(DocType::PurchaseInvoice)});
    // The client's own history, as long as the stock's: approved sales of the same days, settled,
    // so that a posting of the client's that read the client's whole history shows it between
    // the two sizes (a roll-back's balance among them).
    const int clientDocs = receipts * kClientSalesPerReceipt;
    c.execute(QStringLiteral("insert into nakl (nakl_number, nakl_type, doc_number, point1_number, point2_number, articl_number, rash_prih, utv, kurs,"
                             " date_nakl, date_utv, sum_vzr, sum_vzr_dol, sum_opl, sum_opl_dol)"
                             " select %1 + x, ?, 'H' || x, ?, ?, ?, 0, 1, 1, %2, %2, 10, 10, 0, 0 from %3")
                  .arg(receiptDocs)
                  .arg(receiptDate(e, QStringLiteral("(x - 1) % %1").arg(receipts)), series(e, clientDocs)),
              {code(DocType::SalesInvoice), kDepartment, kClient, kArticle});
    // The server's counters go on after the rows written with their numbers.
    if (e == Engine::PostgreSQL) {
        for (const char* table : {"point", "articl", "user", "tovar", "reestr", "nakl", "list", "jrn"}) {
            const QString key = QLatin1String(table) + QStringLiteral("_number");
            c.execute(QStringLiteral("select setval(pg_get_serial_sequence('\"%1\"', '%2'), (select max(%2) from \"%1\"))").arg(QLatin1String(table), key));
        }
    }
    c.execute(e == Engine::PostgreSQL ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
    std::fprintf(stderr, "%s, %d receipts a batch (%d journal rows, %d sales of the client): generated in %.1f s\n", qPrintable(test::engineName(e)),
                 receipts, receiptLines, clientDocs, t.elapsed() / 1000.0);
}

// Unapproved sales invoices to the client, each of `lines` lines of one piece from batches
// drawn at random (a batch at most once a document), at the batches' price.
QList<int> invoices(Connection& c, const Shape& shape, std::mt19937& random)
{
    const QDateTime today(QDate::currentDate(), QTime(10, 0));
    static int numbered = 0;   // every invoice its own number
    QList<int> out;
    Transaction t(c);
    for (int d = 0; d < shape.documents; ++d) {
        QVariantList id;
        c.executeReturning(QStringLiteral("insert into nakl (nakl_type, doc_number, point1_number, point2_number, articl_number, rash_prih, utv, kurs,"
                                          " date_nakl, date_utv) values (?, ?, ?, ?, ?, 0, 0, 1, ?, ?) returning nakl_number"),
                           {code(DocType::SalesInvoice), QStringLiteral("S%1").arg(++numbered), kDepartment, kClient, kArticle, today, today}, &id);
        const int doc = id.value(0).toInt();
        QSet<int> taken;
        while (taken.size() < shape.lines) {
            const int batch = std::uniform_int_distribution<int>(1, kBatches)(random);
            if (taken.contains(batch))
                continue;
            taken.insert(batch);
            c.execute(QStringLiteral("insert into list (nakl_number, tovar_number, reestr_number, kol, cena_rozn, cena_dol) values (?, ?, ?, 1, ?, ?)"),
                      {doc, (batch - 1) / kBatchesPerGoods + 1, batch, kSalePrice, kSalePrice});
        }
        out << doc;
    }
    t.commit();
    return out;
}

// Seconds `work` takes over every document.
double seconds(const QList<int>& docs, const std::function<void(int)>& work)
{
    const auto start = std::chrono::steady_clock::now();
    for (int doc : docs)
        work(doc);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Figures {
    double approval, ceilingApproval, bareApproval, rollback, ceilingRollback, bareRollback;
};

// The posting, the ceiling and the bare ceiling take turns, a round of documents each, so that a
// machine slowing down or speeding up for a while weighs on all alike.
Figures measure(Context& ctx, Ceiling& ceiling, Ceiling& bare, const Shape& shape, std::mt19937& random)
{
    Connection& c = ctx.mainConnection();
    // A document of this shape each, not timed: the ceilings prepare their statements when they
    // open, the program on their first use (and it reads its word table then, which a started
    // program has read at start-up); the times compare postings with everything prepared.
    const QList<int> warm = invoices(c, {shape.lines, 3, 1}, random);
    if (!RunPostingTransaction(ctx, QStringLiteral("NaklRashodUtv"), [&] { return NaklRashodUtv(ctx, {warm[0], kUser, false, false}); })
        || !RunPostingTransaction(ctx, QStringLiteral("NaklRashodOtk"), [&] { return NaklRashodOtk(ctx, warm[0], false); }))
        throw std::runtime_error("the bench's first posting was refused");
    ceiling.approve(warm[1]);
    ceiling.rollback(warm[1]);
    bare.approve(warm[2]);
    bare.rollback(warm[2]);
    Figures time{};
    for (int round = 0; round < shape.rounds; ++round) {
        const QList<int> posted = invoices(c, shape, random);
        time.approval += seconds(posted, [&](int doc) {
            if (!RunPostingTransaction(ctx, QStringLiteral("NaklRashodUtv"), [&] { return NaklRashodUtv(ctx, {doc, kUser, false, false}); }))
                throw std::runtime_error("an approval of the bench was refused");
        });
        time.rollback += seconds(QList<int>(posted.crbegin(), posted.crend()), [&](int doc) {
            if (!RunPostingTransaction(ctx, QStringLiteral("NaklRashodOtk"), [&] { return NaklRashodOtk(ctx, doc, false); }))
                throw std::runtime_error("a roll-back of the bench was refused");
        });
        const QList<int> theirs = invoices(c, shape, random);
        time.ceilingApproval += seconds(theirs, [&](int doc) { ceiling.approve(doc); });
        time.ceilingRollback += seconds(QList<int>(theirs.crbegin(), theirs.crend()), [&](int doc) { ceiling.rollback(doc); });
        const QList<int> bares = invoices(c, shape, random);
        time.bareApproval += seconds(bares, [&](int doc) { bare.approve(doc); });
        time.bareRollback += seconds(QList<int>(bares.crbegin(), bares.crend()), [&](int doc) { bare.rollback(doc); });
    }
    const double documents = shape.documents * shape.rounds;
    return {documents / time.approval,        documents / time.ceilingApproval, documents / time.bareApproval,
            documents / time.rollback,        documents / time.ceilingRollback, documents / time.bareRollback};
}

// Pages each commit of the program's connections to main.db adds to the WAL (SQLite), counted
// by the engine's WAL hook on every connection the process opens. The hook takes the place of
// the engine's own automatic checkpoint, so it checkpoints as that one would.
namespace wal {

struct Tally {
    long long pages = 0;
    long long commits = 0;
    QList<int> written;       // the page number of each frame the commits added
    sqlite3* db = nullptr;    // a connection to main.db, to name the pages by
};
bool counting = false;
Tally tally;
QHash<sqlite3*, int> framesAfterLastCommit;

quint32 bigEndian(const unsigned char* b)
{
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

// The page numbers of the WAL's frames [from, to), read from the frames' headers.
void readPageNumbers(sqlite3* db, int from, int to)
{
    QFile log(QString::fromUtf8(sqlite3_db_filename(db, "main")) + QStringLiteral("-wal"));
    if (!log.open(QIODevice::ReadOnly))
        return;
    constexpr int kLogHeader = 32;
    constexpr int kFrameHeader = 24;
    const QByteArray header = log.read(kLogHeader);
    if (header.size() < kLogHeader)
        return;
    const qint64 frameSize = kFrameHeader + bigEndian(reinterpret_cast<const unsigned char*>(header.constData()) + 8);
    for (int i = from; i < to; ++i) {
        unsigned char page[4];
        if (!log.seek(kLogHeader + i * frameSize) || log.read(reinterpret_cast<char*>(page), 4) != 4)
            return;
        tally.written << int(bigEndian(page));
    }
    tally.db = db;
}

// The tables and indexes the written pages belong to (as the database holds them now), with
// the pages a document wrote in each, most first; empty where the engine has no page catalogue.
QList<QPair<QString, double>> pagesByTree(int documents)
{
    QHash<int, QString> owner;
    sqlite3_stmt* st = nullptr;
    if (tally.db && sqlite3_prepare_v2(tally.db, "select pageno, name from dbstat", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            owner.insert(sqlite3_column_int(st, 0), QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
    sqlite3_finalize(st);
    if (owner.isEmpty())
        return {};
    QHash<QString, int> counts;
    for (int page : tally.written)
        ++counts[owner.value(page, QStringLiteral("(freed)"))];
    QList<QPair<QString, double>> out;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        out.append({it.key(), double(it.value()) / documents});
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
}

int afterCommit(void*, sqlite3* db, const char*, int frames)
{
    int& before = framesAfterLastCommit[db];
    const int added = frames >= before ? frames - before : frames;   // fewer: the WAL began again
    before = frames;
    if (counting && QByteArray(sqlite3_db_filename(db, "main")).endsWith("/main.db")) {
        tally.pages += added;
        ++tally.commits;
        readPageNumbers(db, frames - added, frames);
    }
    if (frames >= 1000) {
        int log = 0;
        int done = 0;
        if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &done) == SQLITE_OK && log == done)
            before = 0;
    }
    return SQLITE_OK;
}

// The open sets the engine's own hook after the process's extensions have run: ours takes its
// place at the connection's first statement.
int onFirstStatement(unsigned, void* db, void*, void*)
{
    sqlite3_wal_hook(static_cast<sqlite3*>(db), afterCommit, nullptr);
    sqlite3_trace_v2(static_cast<sqlite3*>(db), 0, nullptr, nullptr);
    return 0;
}

int onOpen(sqlite3* db, const char**, const void*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onFirstStatement, db);
    return SQLITE_OK;
}

void install()
{
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&onOpen));
}

// The WAL pages a document's commit wrote while `work` ran over every document.
double pagesPerDocument(const QList<int>& docs, const std::function<void(int)>& work)
{
    tally = {};
    counting = true;
    for (int doc : docs)
        work(doc);
    counting = false;
    return double(tally.pages) / docs.size();
}

} // namespace wal

// WAL pages a document of each shape writes when approved and when rolled back, on documents
// of their own (not timed); an approval's pages are also named by the table or index they
// belong to, so what each index costs a commit shows.
void walPages(Context& ctx, std::mt19937& random, int receipts)
{
    for (const Shape& shape : kShapes) {
        const QList<int> docs = invoices(ctx.mainConnection(), {shape.lines, 20, 1}, random);
        const double approved = wal::pagesPerDocument(docs, [&](int doc) {
            if (!RunPostingTransaction(ctx, QStringLiteral("NaklRashodUtv"), [&] { return NaklRashodUtv(ctx, {doc, kUser, false, false}); }))
                throw std::runtime_error("an approval of the bench was refused");
        });
        QStringList byTree;
        for (const auto& [tree, pages] : wal::pagesByTree(int(docs.size())))
            byTree << QStringLiteral("%1 %2").arg(tree).arg(pages, 0, 'f', 1);
        const double rolledBack = wal::pagesPerDocument(QList<int>(docs.crbegin(), docs.crend()), [&](int doc) {
            if (!RunPostingTransaction(ctx, QStringLiteral("NaklRashodOtk"), [&] { return NaklRashodOtk(ctx, doc, false); }))
                throw std::runtime_error("a roll-back of the bench was refused");
        });
        std::printf("%-11s %-9d %-6d WAL pages a document: approve %.1f%s, roll back %.1f\n", "SQLite", receipts, shape.lines, approved,
                    shape.lines == 10 ? qPrintable(QStringLiteral(" (target <= %1)").arg(kMostApprovalPages)) : "", rolledBack);
        if (!byTree.isEmpty())
            std::printf("%-28s approval's pages by table or index: %s\n", "", qPrintable(byTree.join(QStringLiteral(", "))));
        std::fflush(stdout);
    }
}

// The least share of the ceiling a ten-line document's posting must reach; none is set for the
// hundred-line ones.
struct Targets {
    QString approval, rollback;
};
Targets targetsOf(Engine e, const Shape& shape)
{
    if (shape.lines != 10)
        return {};
    return e == Engine::SQLite ? Targets{QStringLiteral(">= 60%"), QStringLiteral(">= 50%")} : Targets{QStringLiteral(">= 60%"), QStringLiteral(">= 40%")};
}

void run(Engine e, int onlyReceipts)
{
    std::printf("\n%-11s %-9s %-6s %14s %14s %7s %7s %6s %14s %14s %7s %7s %6s\n", "engine", "receipts", "lines", "approve doc/s", "ceiling doc/s",
                "share", "target", "bare", "roll back/s", "ceiling doc/s", "share", "target", "bare");
    for (int receipts : kReceiptsPerBatch) {
        if (onlyReceipts && receipts != onlyReceipts)
            continue;
        QTemporaryDir dir;
        test::TestDatabase db(e, dir.path());
        {
            auto c = db.connect();
            createMainSchema(*c);
            c->forgetSchemaCache();
            generate(*c, e, receipts);
        }
        test::TestWorkstation ws(dir.path() + QStringLiteral("/ws"), db.connectionString());
        ws.ctx->setActiveUser(kUser);
        Ceiling ceiling(ws.ctx->mainConnection(), dir.path() + QStringLiteral("/main.db"), kUser, journalFile(*ws.ctx));
        Ceiling bare(ws.ctx->mainConnection(), dir.path() + QStringLiteral("/main.db"), kUser);
        std::mt19937 random(20261213);
        for (const Shape& shape : kShapes) {
            const Figures f = measure(*ws.ctx, ceiling, bare, shape, random);
            const Targets t = targetsOf(e, shape);
            std::printf("%-11s %-9d %-6d %14.1f %14.1f %6.0f%% %7s %5.0f%% %14.1f %14.1f %6.0f%% %7s %5.0f%%\n", qPrintable(test::engineName(e)), receipts,
                        shape.lines, f.approval, f.ceilingApproval, 100 * f.approval / f.ceilingApproval, qPrintable(t.approval),
                        100 * f.approval / f.bareApproval, f.rollback, f.ceilingRollback, 100 * f.rollback / f.ceilingRollback, qPrintable(t.rollback),
                        100 * f.rollback / f.bareRollback);
            std::fflush(stdout);
        }
        if (e == Engine::SQLite)
            walPages(*ws.ctx, random, receipts);
    }
}

} // namespace

int main(int argc, char** argv)
{
    orv::setUpProcess();
    wal::install();
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    const QStringList args = app.arguments().mid(1);
    const QString engine = args.value(0, QStringLiteral("all")).toLower();
    const int onlyReceipts = args.value(1).toInt();
    if (!QStringList{QStringLiteral("all"), QStringLiteral("sqlite"), QStringLiteral("postgresql")}.contains(engine)
        || (args.size() > 1 && !std::count(std::begin(kReceiptsPerBatch), std::end(kReceiptsPerBatch), onlyReceipts)) || args.size() > 2) {
        std::fputs("usage: posting_bench [sqlite|postgresql] [2|10]\n", stderr);
        return 64;
    }
    if (engine != QLatin1String("postgresql"))
        run(Engine::SQLite, onlyReceipts);
    if (engine == QLatin1String("sqlite"))
        return 0;
    if (test::postgresConnectionOptions().isEmpty())
        std::printf("PostgreSQL: not measured (ORV_TEST_PG not set)\n");
    else
        run(Engine::PostgreSQL, onlyReceipts);
    return 0;
}
