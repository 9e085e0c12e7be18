// What a clerk waits for in the program as src/main.cpp puts it together, on books of 100,000
// documents (five years of sales, five lines each, with their stock movements) and 20,000 goods
// items with a barcode and a batch each, on SQLite and (when ORV_TEST_PG names a server)
// PostgreSQL: a barcode typed into a sales invoice's code column, Enter to the filled row; a
// 100-line sales invoice opened from its number; its approval and its roll-back from its window;
// the stock register's 20,000 batches read again; the main window of a second start, painted and
// working; the peak memory after these windows. Each is printed beside the least the same rows
// need, read once by a statement prepared once on the engine's own C interface (the approval
// and roll-back beside the posting ceiling, posting_ceiling.c), and the start (from exec) and
// memory beside a plain Qt program showing an empty main window (plain_qt_window.cpp). The
// program and its least take turns, round by round, so that the machine's load weighs on both
// alike.
//
// The books are made once by this process; the program runs in processes of its own (as it
// would run), under the X server the bench is started under (xvfb-run):
//   xvfb-run -a -s "-screen 0 1600x1000x24" build-release/bin/clerk_bench [sqlite|postgresql]
#include "workstation/process_setup.h"

#include "bench_seed.h"
#include "bench_table.h"
#include "ceiling_link.h"
#include "program_run.h"

#include "windowkit/window_steps.h"
#include "db/connection.h"
#include "db/round_trips.h"
#include "db/transaction.h"
#include "platform/grid/data_grid.h"
#include "platform/ribbon/command_ids.h"
#include "schema/default_main_database.h"
#include "schema/document_type.h"
#include "session/named_sql.h"
#include "shell/gui/application.h"
#include "shell/gui/start_master.h"
#include "stock/gui/stock_register_window.h"
#include "stock/register_query.h"
#include "support/db_fixture.h"
#include "waybill/gui/waybill_lines_view.h"
#include "waybill/gui/waybill_window.h"
#include "waybill/outgoing_lines_columns.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace orv;
using namespace orv::bench;

namespace {

constexpr int kDocuments = 100000;
constexpr int kGoods = 20000;            // a batch each at the store, batch n of goods item n
constexpr int kReceiptsPerBatch = 2;
constexpr int kReceiptLines = 100;       // lines a receipt
constexpr int kReceiptDocuments = kGoods * kReceiptsPerBatch / kReceiptLines;
constexpr int kSaleLines = 5;            // lines a sale of the history
constexpr int kHistoryDays = 1825;
constexpr int kInvoiceLines = 100;
constexpr int kStore = 1;
constexpr int kClient = 2;
constexpr int kSupplier = 3;
constexpr int kArticle = 1;
constexpr int kUser = 1;
constexpr double kReceived = 1000;
constexpr double kPrice = 10;
constexpr int kRounds = 7;
constexpr int kStarts = 5;

// The open documents the clerk works on, by number (after the history's).
constexpr int kScanned = kDocuments + 1;   // an empty sales invoice the barcodes go into
constexpr int kOpened = kDocuments + 2;    // a 100-line sales invoice opened and closed again
constexpr int kApproved = kDocuments + 3;  // a 100-line sales invoice approved and rolled back
constexpr int kCeiling = kDocuments + 4;   // the same for the ceiling

QString barcodeOf(int goods)
{
    return QStringLiteral("46%1").arg(1000000 + goods);
}

// Day d of the history (0 the first) at ten past the hour of its document.
QString dayOf(Engine e, const QString& d)
{
    const QString first = QDate::currentDate().addDays(-kHistoryDays - 1).toString(QStringLiteral("yyyy-MM-dd"));
    return e == Engine::PostgreSQL ? QStringLiteral("timestamp '%1 10:00:00' + (%2) * interval '1 day'").arg(first, d)
                                   : QStringLiteral("datetime('%1 10:00:00', '+' || (%2) || ' days')").arg(first, d);
}

// The books: the store, a client and a supplier, 20,000 goods items with an article, a barcode
// and a batch at the store; two receipts of each batch (a hundred lines a receipt) and then sales
// to the end of the history, five lines each, every one with its movement; and the open
// invoices the clerk works on.
void generate(Connection& c, Engine e)
{
    QElapsedTimer t;
    t.start();
    seedStore(c, {kStore, kClient, kSupplier, kArticle, kUser}, QStringLiteral("clerk"));
    // The one user, an administrator without a password: the start logs in by itself.
    c.execute(QStringLiteral("update \"user\" set admin=1, sprav=1, closed=0 where user_number=?"), {kUser});
    c.execute(QStringLiteral("insert into izmer (izmer_number, izmer_name) values (1, 'pcs')"));
    c.execute(QStringLiteral("insert into tovar (tovar_number, tovar_name, articul, izmer_number, cena_rozn_sprav, kol_default)"
                             " select x, 'Goods ' || x, 'A' || x, 1, %1, 1 from %2")
                  .arg(kPrice)
                  .arg(series(e, kGoods)));
    c.execute(QStringLiteral("insert into tovar_code (tovar_code_number, tovar_number, tovar_bar_code) select x, x, '46' || (1000000 + x) from %1")
                  .arg(series(e, kGoods)));
    c.execute(QStringLiteral("insert into reestr (reestr_number, point_number, tovar_number, kol, kol_rezerv, cena_rozn, cena_dol, post_number)"
                             " select x, %1, x, %2, 0, %3, %3, %4 from %5")
                  .arg(kStore)
                  .arg(kReceived * kReceiptsPerBatch)
                  .arg(kPrice)
                  .arg(kSupplier)
                  .arg(series(e, kGoods)));
    // Documents 1 to 400 are the receipts, the rest the sales, a day apart every 55 documents.
    const QString day = QStringLiteral("(x - 1) * %1 / %2").arg(kHistoryDays).arg(kDocuments);
    c.execute(QStringLiteral("insert into nakl (nakl_number, nakl_type, doc_number, point1_number, point2_number, articl_number, rash_prih, utv, kurs,"
                             " date_nakl, date_utv, sum_rozn, sum_dol, sum_vzr, sum_vzr_dol, sum_opl, sum_opl_dol)"
                             " select x, case when x <= %1 then %2 else %3 end, 'D' || x, %4, case when x <= %1 then %5 else %6 end, %7,"
                             " case when x <= %1 then 1 else 0 end, 1, 1, %8, %8, 10, 10, 0, 0, 0, 0 from %9")
                  .arg(kReceiptDocuments)
                  .arg(code(DocType::PurchaseInvoice))
                  .arg(code(DocType::SalesInvoice))
                  .arg(kStore)
                  .arg(kSupplier)
                  .arg(kClient)
                  .arg(kArticle)
                  .arg(dayOf(e, day))
                  .arg(series(e, kDocuments)));
    // Receipt line x: of receipt (x - 1) / 100 + 1, batch (x - 1) % 20000 + 1.
    const int receiptLines = kGoods * kReceiptsPerBatch;
    c.execute(QStringLiteral("insert into list (list_number, nakl_number, tovar_number, reestr_number, kol, kol_current, cena_zak, cena_zak_dol,"
                             " cena_opt, cena_opt_dol, cena_rozn, cena_dol)"
                             " select x, (x - 1) / %1 + 1, (x - 1) % %2 + 1, (x - 1) % %2 + 1, %3, %3, 8, 8, 8, 8, %4, %4 from %5")
                  .arg(kReceiptLines)
                  .arg(kGoods)
                  .arg(kReceived)
                  .arg(kPrice)
                  .arg(series(e, receiptLines)));
    // Sale line x: of sale (x - 1) / 5 + 401, from a batch spread over the goods.
    const int saleLines = (kDocuments - kReceiptDocuments) * kSaleLines;
    const QString saleBatch = QStringLiteral("((x % %1) * 7919 % %1 + 1)").arg(kGoods);
    c.execute(QStringLiteral("insert into list (list_number, nakl_number, tovar_number, reestr_number, kol, kol_current, cena_zak, cena_zak_dol,"
                             " cena_opt, cena_opt_dol, cena_rozn, cena_dol)"
                             " select %1 + x, (x - 1) / %2 + %3, %4, %4, 1, 0, 8, 8, 8, 8, %5, %5 from %6")
                  .arg(receiptLines)
                  .arg(kSaleLines)
                  .arg(kReceiptDocuments + 1)
                  .arg(saleBatch)
                  .arg(kPrice)
                  .arg(series(e, saleLines)));
    // Every line's movement: a receipt row in, an issue row out.
    c.execute(QStringLiteral("insert into jrn (jrn_number, reestr_number, reestr2_number, nakl_number, list_number, nakl_prih_number, list_prih_number,"
                             " nakl_type, rash_prih, kol, date_move, cena_opt, cena_opt_dol, cena_rozn, cena_dol, kurs, fiscal_document)"
                             " select l.list_number, l.reestr_number, 0, l.nakl_number, l.list_number, l.nakl_number, l.list_number, n.nakl_type, n.rash_prih,"
                             " l.kol, n.date_utv, 8, 8, %1, %1, 0, 0 from list l inner join nakl n on n.nakl_number = l.nakl_number")
                  .arg(kPrice));

    // The server's counters go on after the rows written with their numbers.
    const auto followNumbers = [&] {
        if (e != Engine::PostgreSQL)
            return;
        for (const char* table : {"point", "articl", "user", "izmer", "tovar", "tovar_code", "reestr", "nakl", "list", "jrn"}) {
            const QString key = QLatin1String(table) + QStringLiteral("_number");
            c.execute(QStringLiteral("select setval(pg_get_serial_sequence('\"%1\"', '%2'), (select max(%2) from \"%1\"))").arg(QLatin1String(table), key));
        }
    };
    followNumbers();

    // The clerk's open invoices, today.
    const QDateTime today(QDate::currentDate(), QTime(9, 0));
    Transaction tx(c);
    for (int doc : {kScanned, kOpened, kApproved, kCeiling}) {
        c.execute(QStringLiteral("insert into nakl (nakl_number, nakl_type, doc_number, point1_number, point2_number, articl_number, rash_prih, utv, kurs,"
                                 " date_nakl, date_utv) values (?, ?, ?, ?, ?, ?, 0, 0, 1, ?, ?)"),
                  {doc, code(DocType::SalesInvoice), QStringLiteral("S%1").arg(doc), kStore, kClient, kArticle, today, today});
        if (doc == kScanned)
            continue;
        // Each invoice its own hundred batches.
        const int first = 1000 + (doc - kOpened) * kInvoiceLines;
        c.execute(QStringLiteral("insert into list (nakl_number, tovar_number, reestr_number, kol, cena_rozn, cena_dol) select %1, %2 + x, %2 + x, 1, %3, %3 from %4")
                      .arg(doc)
                      .arg(first)
                      .arg(kPrice)
                      .arg(series(e, kInvoiceLines)));
    }
    tx.commit();
    followNumbers();
    c.execute(e == Engine::PostgreSQL ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
    std::fprintf(stderr, "%s: books of %d documents (%d lines) generated in %.1f s\n", qPrintable(test::engineName(e)), kDocuments + 4,
                 receiptLines + saleLines + 3 * kInvoiceLines, t.elapsed() / 1000.0);
}

// A statement prepared once on the engine's own interface, run with its values and every value
// of every row read: the least a read of those rows costs.
class LeastRead {
public:
    LeastRead(sqlite3* db, PGconn* pg, const QString& sql) : m_db(db), m_pg(pg)
    {
        if (m_pg) {
            static int named = 0;
            m_name = "least" + QByteArray::number(++named);
            PGresult* r = PQprepare(m_pg, m_name.constData(), numbered(sql).constData(), 0, nullptr);
            const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
            if (!ok)
                throw std::runtime_error(std::string("a least read did not prepare: ") + PQerrorMessage(m_pg));
        } else if (sqlite3_prepare_v3(m_db, sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &m_st, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("a least read did not prepare: ") + sqlite3_errmsg(m_db));
        }
    }
    ~LeastRead() { sqlite3_finalize(m_st); }
    LeastRead(const LeastRead&) = delete;
    LeastRead& operator=(const LeastRead&) = delete;

    // The rows read.
    long run(const QVariantList& params)
    {
        std::vector<QByteArray> texts;
        for (const QVariant& v : params)
            texts.push_back(v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8()
                                                                      : v.toString().toUtf8());
        long rows = 0;
        double sum = 0;
        if (m_pg) {
            std::vector<const char*> values;
            for (const QByteArray& t : texts)
                values.push_back(t.constData());
            PGresult* r = PQexecPrepared(m_pg, m_name.constData(), int(values.size()), values.data(), nullptr, nullptr, 0);
            if (PQresultStatus(r) != PGRES_TUPLES_OK) {
                PQclear(r);
                throw std::runtime_error(std::string("a least read failed: ") + PQerrorMessage(m_pg));
            }
            rows = PQntuples(r);
            const int columns = PQnfields(r);
            for (int i = 0; i < rows; ++i)
                for (int k = 0; k < columns; ++k)
                    sum += PQgetlength(r, i, k);
            PQclear(r);
        } else {
            sqlite3_reset(m_st);
            for (int k = 0; k < int(params.size()); ++k) {
                const QVariant& v = params[k];
                if (v.metaType().id() == QMetaType::Int || v.metaType().id() == QMetaType::LongLong)
                    sqlite3_bind_int64(m_st, k + 1, v.toLongLong());
                else
                    sqlite3_bind_text(m_st, k + 1, texts[k].constData(), int(texts[k].size()), SQLITE_STATIC);
            }
            const int columns = sqlite3_column_count(m_st);
            while (sqlite3_step(m_st) == SQLITE_ROW) {
                ++rows;
                for (int k = 0; k < columns; ++k)
                    sum += sqlite3_column_type(m_st, k) == SQLITE_TEXT ? sqlite3_column_bytes(m_st, k) : sqlite3_column_double(m_st, k);
            }
        }
        m_checksum += sum;
        return rows;
    }

private:
    // The "?" marks as the server numbers them (none stands in a quoted text of these reads).
    static QByteArray numbered(const QString& sql)
    {
        QByteArray out;
        int n = 0;
        bool quoted = false;
        for (const char c : sql.toUtf8()) {
            if (c == '\'')
                quoted = !quoted;
            if (c == '?' && !quoted)
                out += '$' + QByteArray::number(++n);
            else
                out += c;
        }
        return out;
    }

    sqlite3* m_db;
    PGconn* m_pg;
    sqlite3_stmt* m_st = nullptr;
    QByteArray m_name;
    double m_checksum = 0;
};

// The engine's own link to the books, for the least reads.
struct OwnLink {
    sqlite3* db = nullptr;
    PGconn* pg = nullptr;
    OwnLink(Connection& c, const QString& mainFile)
    {
        if (c.isPostgres()) {
            const QString options = test::postgresConnectionOptions() + QStringLiteral(" dbname=") + c.scalar(QStringLiteral("select current_database()")).toString();
            pg = PQconnectdb(options.toUtf8().constData());
            if (PQstatus(pg) != CONNECTION_OK)
                throw std::runtime_error("the least reads' link to the server failed");
        } else if (sqlite3_open_v2(mainFile.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            throw std::runtime_error("the least reads' database did not open");
        } else {
            sqlite3_exec(db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
        }
    }
    ~OwnLink()
    {
        sqlite3_close_v2(db);
        if (pg)
            PQfinish(pg);
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The medians of `rounds` runs of the program's step and of its least, in turn (after one
// uncounted run of each), in milliseconds; `after` runs untimed after each step (putting things
// back for the next run).
struct Timed {
    double ours = 0, least = 0;
};
Timed inTurn(int rounds, const std::function<void(int)>& step, const std::function<void(int)>& least, const std::function<void(int)>& after = {})
{
    std::vector<double> a, b;
    for (int i = 0; i <= rounds; ++i) {
        auto start = Clock::now();
        step(i);
        const double ours = millisecondsSince(start);
        if (after)
            after(i);
        start = Clock::now();
        least(i);
        const double theirs = millisecondsSince(start);
        if (i > 0) {
            a.push_back(ours);
            b.push_back(theirs);
        }
    }
    return {median(a), median(b)};
}

// One line a figure, for the parent to print: name, the program's and the least's milliseconds,
// and the target: "<= 3x" of the least, or "<= 20 ms" of the program's own time.
void report(const char* name, const Timed& t, const QString& target)
{
    std::printf("ROW\t%s\t%.3f\t%.3f\t%s\n", name, t.ours, t.least, qPrintable(target));
    std::fflush(stdout);
}

// A row of the table, the ratio beside the target.
void printStep(const QString& name, const QString& engine, double ours, double least, const char* unit, const QString& target)
{
    std::printf("%-40s %-11s %10.1f %-2s %10.2f %-2s %8.1fx %10s\n", qPrintable(name), qPrintable(engine), ours, unit, least, unit,
                least > 0 ? ours / least : 0.0, qPrintable(target));
    std::fflush(stdout);
}

void require(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(what);
}

// What the process holds after a step, for the note on what holds the memory.
void memoryAfter(const char* step)
{
    std::fprintf(stderr, "-- after %s\n", step);
    std::printf("HELD\t%s\t%ld\t%ld\n", step, residentKb(), peakResidentKb());
    std::fflush(stdout);
}

QMdiSubWindow* subWindowOf(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p))
            return sub;
    return nullptr;
}

// With ORV_BENCH_SLOW set, every statement of the file database that takes a millisecond or
// more is told on stderr with its time: where a step's time goes.
int traceSlow(unsigned, void*, void* statement, void* nanoseconds)
{
    const double ms = double(*static_cast<sqlite3_int64*>(nanoseconds)) / 1e6;
    if (ms >= 1)
        std::fprintf(stderr, "slow %.1f ms: %.300s\n", ms, sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
    return 0;
}
int onOpen(sqlite3* db, const char**, const void*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, traceSlow, nullptr);
    return SQLITE_OK;
}

// The program on the books, started as main.cpp starts it, the clerk's day timed step by step.
int clerk(int argc, char** argv, const QString& folder, const QString& workstation)
{
    if (qEnvironmentVariableIsSet("ORV_BENCH_SLOW"))
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&onOpen));
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orv3"));
    QApplication::setOrganizationName(QStringLiteral("ORV"));
    QLocale::setDefault(QLocale::c());
    QApplication::setCursorFlashTime(0);
    const PathRoots roots = workstationRoots(workstation);
    AgreeingHost host;
    Context ctx(host, Paths(roots));
    const Application::Reporting net(ctx);
    MainWindow w(ctx, host);
    w.MDIForm_Load({});
    require(w.startUpCompleted(), "the program did not start");
    if (QWidget* wizard = w.startMaster())
        wizard->close();
    w.resize(1600, 960);
    w.show();
    require(QTest::qWaitForWindowExposed(&w), "the main window was not shown");
    settle();

    Connection& c = ctx.mainConnection();
    OwnLink own(c, folder + QStringLiteral("/main.db"));

    // The stock register: open from the start on the department's 20,000 batches, read again.
    auto* reg = w.findChild<StockRegisterWindow*>();
    require(reg != nullptr, "no stock register at the start");
    const auto registerRead = [&] {
        require(QTest::qWaitFor([&] { return !reg->isFetching(); }, 60000), "the register's read did not end");
        settle();
    };
    registerRead();
    require(reg->list()->recordRowCount() == kGoods, "the register shows the department's batches");
    memoryAfter("the start, the register's 20,000 batches shown");
    RegisterScope scope;
    scope.point = kStore;
    scope.user = kUser;
    const RegisterQuery rq = buildRegisterQuery(scope);
    LeastRead registerLeast(own.db, own.pg, rq.sql);
    report("stock register (20,000 rows)",
           inTurn(
               kRounds,
               [&](int) {
                   if (QMdiSubWindow* sub = subWindowOf(reg))
                       w.mdiArea()->setActiveSubWindow(sub);
                   w.dispatcher().doActiveMenu(Cmd::Refresh);
                   registerRead();
               },
               [&](int) { registerLeast.run(rq.params); }),
           QStringLiteral("<= 3x"));
    memoryAfter("the register read again");

    // A 100-line sales invoice opened from its number, shown with its lines, closed again.
    const QString perech = GetSql(ctx, QStringLiteral("NaklRashodPerechQuery")) + QStringLiteral(" where (list.nakl_number=?) order by list.list_number");
    LeastRead linesLeast(own.db, own.pg, perech);
    const auto invoiceWindow = [&](int doc) -> WaybillWindow* {
        require(MenuCompiler::showOnRecord(ctx, w.windows(), QStringLiteral("nakl_rashod"), doc), "the invoice did not open");
        settle();
        auto* window = w.mdiArea()->findChild<WaybillWindow*>(QStringLiteral("nakl_rashod"));
        require(window != nullptr, "no invoice window");
        return window;
    };
    // Closed, the register it leaves active reads its batches again (off the window's thread):
    // that read is over before the next step is timed.
    const auto closeWindow = [&](WaybillWindow* window) {
        if (QMdiSubWindow* sub = subWindowOf(window))
            sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        registerRead();
    };
    WaybillWindow* opened = nullptr;
    quint64 openStatements = 0;
    quint64 openTrips = 0;
    // ORV_BENCH_TRACE prints the statements of the last open, to see which ones it waits on.
    QStringList openTrace;
    report("open a 100-line sales invoice",
           inTurn(
               kRounds,
               [&](int) {
                   const quint64 sent = c.statementsSent();
                   const quint64 exchanged = roundTrips(c);
                   openTrace.clear();
                   if (qEnvironmentVariableIsSet("ORV_BENCH_TRACE"))
                       c.traceStatements(&openTrace);
                   opened = invoiceWindow(kOpened);
                   (void)opened->grab();
                   c.traceStatements(nullptr);
                   openStatements = c.statementsSent() - sent;
                   openTrips = roundTrips(c) - exchanged;
               },
               [&](int) { require(linesLeast.run({kOpened}) == kInvoiceLines, "the invoice's lines"); },
               [&](int) { closeWindow(opened); }),
           QStringLiteral("<= 100 ms"));
    std::printf("NOTE\tthe invoice's open: %llu statements in %llu exchanges on the main connection\n", openStatements, openTrips);
    for (const QString& statement : openTrace)
        std::printf("NOTE\t  sent: %s\n", qPrintable(statement.simplified().left(400)));
    memoryAfter("a 100-line invoice opened and closed");

    // Barcodes typed into the code column of a new line of an empty invoice, each Enter timed to
    // the line filled and saved.
    WaybillWindow* scanned = invoiceWindow(kScanned);
    auto* grid = qobject_cast<DataGrid*>(scanned->lines().lineGrid());
    require(grid != nullptr, "no line grid");
    LeastRead barcodeLeast(own.db, own.pg,
                           QStringLiteral("select tovar_code.tovar_code_number, reestr.reestr_number from tovar_code inner join reestr"
                                          " on tovar_code.tovar_number=reestr.tovar_number where reestr.point_number=? and tovar_code.tovar_bar_code=?"));
    int lines = c.scalar(QStringLiteral("select count(*) from list where nakl_number=?"), {kScanned}).toInt();
    const int firstGoods = 5000 + lines;   // goods not yet on the invoice
    QLineEdit* editor = nullptr;
    const auto typeBarcode = [&](int i) {
        grid->setRow(grid->recordRowCount());
        grid->setCol(OutgoingColumn::Code);
        grid->setFocus();
        const QString code = barcodeOf(firstGoods + i);
        QTest::keyClicks(grid, code.left(1));
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        require(editor != nullptr, "no editor in the code column");
        editor->selectAll();
        QTest::keyClicks(editor, code);
    };
    std::vector<double> scans, scanLeast;
    quint64 scanStatements = 0;
    quint64 scanTrips = 0;
    QStringList scanTrace;
    for (int i = 0; i <= kRounds; ++i) {
        typeBarcode(i);
        const quint64 sent = c.statementsSent();
        const quint64 exchanged = roundTrips(c);
        scanTrace.clear();
        if (qEnvironmentVariableIsSet("ORV_BENCH_TRACE"))
            c.traceStatements(&scanTrace);
        auto start = Clock::now();
        QTest::keyClick(editor, Qt::Key_Enter);
        settle();
        const double ours = millisecondsSince(start);
        c.traceStatements(nullptr);
        scanStatements = c.statementsSent() - sent;
        scanTrips = roundTrips(c) - exchanged;
        require(c.scalar(QStringLiteral("select count(*) from list where nakl_number=?"), {kScanned}).toInt() == ++lines, "the barcode made no line");
        start = Clock::now();
        require(barcodeLeast.run({kStore, barcodeOf(firstGoods + i)}) == 1, "the barcode's batch");
        if (i > 0) {
            scans.push_back(ours);
            scanLeast.push_back(millisecondsSince(start));
        }
    }
    report("barcode typed, Enter to the filled row", {median(scans), median(scanLeast)}, QStringLiteral("<= 20 ms"));
    std::printf("NOTE\tthe barcode's Enter: %llu statements in %llu exchanges on the main connection\n", scanStatements, scanTrips);
    for (const QString& statement : scanTrace)
        std::printf("NOTE\t  sent: %s\n", qPrintable(statement.simplified().left(400)));
    closeWindow(scanned);
    memoryAfter("barcodes typed into an invoice, closed");

    // The 100-line invoice approved and rolled back from its window, beside the ceiling doing the
    // same to an invoice of its own.
    WaybillWindow* approved = invoiceWindow(kApproved);
    Ceiling ceiling(c, folder + QStringLiteral("/main.db"), kUser, journalFile(ctx));
    const auto utv = [&](int doc) { return c.scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {doc}).toInt(); };
    std::vector<double> approvals, rollbacks, ceilingApprovals, ceilingRollbacks;
    quint64 statements[2] = {0, 0};
    quint64 trips[2] = {0, 0};
    for (int i = 0; i <= kRounds; ++i) {
        if (QMdiSubWindow* sub = subWindowOf(approved))
            w.mdiArea()->setActiveSubWindow(sub);
        quint64 sent = c.statementsSent();
        quint64 exchanged = roundTrips(c);
        auto start = Clock::now();
        w.dispatcher().doActiveMenu(Cmd::Approve);
        settle();
        const double approval = millisecondsSince(start);
        statements[0] = c.statementsSent() - sent;
        trips[0] = roundTrips(c) - exchanged;
        require(utv(kApproved) == 1, "the invoice was not approved");
        sent = c.statementsSent();
        exchanged = roundTrips(c);
        start = Clock::now();
        w.dispatcher().doActiveMenu(Cmd::RollBack);
        settle();
        const double rollback = millisecondsSince(start);
        statements[1] = c.statementsSent() - sent;
        trips[1] = roundTrips(c) - exchanged;
        require(utv(kApproved) == 0, "the invoice was not rolled back");
        start = Clock::now();
        ceiling.approve(kCeiling);
        const double ceilingApproval = millisecondsSince(start);
        start = Clock::now();
        ceiling.rollback(kCeiling);
        const double ceilingRollback = millisecondsSince(start);
        if (i > 0) {
            approvals.push_back(approval);
            rollbacks.push_back(rollback);
            ceilingApprovals.push_back(ceilingApproval);
            ceilingRollbacks.push_back(ceilingRollback);
        }
    }
    report("approve it from its window", {median(approvals), median(ceilingApprovals)},
           c.isPostgres() ? QStringLiteral("<= 150 ms") : QStringLiteral("<= 300 ms"));
    report("roll it back from its window", {median(rollbacks), median(ceilingRollbacks)}, QString());
    std::printf("NOTE\tthe approval from its window: %llu statements in %llu exchanges on the main connection; the roll-back: %llu in %llu\n",
                statements[0], trips[0], statements[1], trips[1]);

    memoryAfter("a 100-line invoice approved and rolled back, open");

    // What the process held at most, its windows open.
    std::printf("MEM\t%ld\n", peakResidentKb());
    std::fprintf(stderr, "boxes answered: %d\n", host.boxes);
    std::fflush(stdout);
    return 0;
}

void run(Engine e)
{
    const QString engine = test::engineName(e);
    QTemporaryDir dir;
    // Kept for a look afterwards (the server's database goes all the same).
    if (qEnvironmentVariableIsSet("ORV_BENCH_KEEP")) {
        dir.setAutoRemove(false);
        std::fprintf(stderr, "books kept in %s\n", qPrintable(dir.path()));
    }
    test::TestDatabase db(e, dir.path());
    {
        auto c = db.connect();
        createMainSchema(*c);
        c->forgetSchemaCache();
        generate(*c, e);
    }
    const QString workstation = dir.path() + QStringLiteral("/ws");
    nameBooks(workstationRoots(workstation), db.connectionString(), kStore);

    const QString out = runChild({QStringLiteral("clerk"), dir.path(), workstation});
    long memory = 0;
    QStringList held;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.value(0) == QLatin1String("ROW"))
            printStep(f.value(1), engine, f.value(2).toDouble(), f.value(3).toDouble(), "ms", f.value(4));
        else if (f.value(0) == QLatin1String("MEM"))
            memory = f.value(1).toLong();
        else if (f.value(0) == QLatin1String("NOTE"))
            held << QStringLiteral("  ") + f.value(1);
        else if (f.value(0) == QLatin1String("HELD"))
            held << QStringLiteral("  %1: %2 MB held, %3 MB at most").arg(f.value(1)).arg(f.value(2).toDouble() / 1024, 0, 'f', 1).arg(f.value(3).toDouble() / 1024, 0, 'f', 1);
    }
    // Second starts: the workstation's first start is behind it. Both from their exec.
    std::vector<double> starts, plains;
    for (int i = 0; i < kStarts; ++i) {
        starts.push_back(programStart(QStringLiteral("start"), workstation));
        plains.push_back(plainWindowStart());
    }
    printStep(QStringLiteral("main window painted, second start"), engine, median(starts), median(plains), "ms", QStringLiteral("<= 3x"));
    std::vector<double> plainMemory;
    for (int i = 0; i < 3; ++i)
        plainMemory.push_back(double(plainWindowPeakKb()));
    printStep(QStringLiteral("peak memory after these windows"), engine, memory / 1024.0, median(plainMemory) / 1024.0, "MB", QStringLiteral("<= 3x"));
    for (const QString& line : held)
        std::printf("%s\n", qPrintable(line));
}

} // namespace

int main(int argc, char** argv)
{
    orv::setUpProcess();
    try {
        if (argc > 1) {
            const QString what = QString::fromLocal8Bit(argv[1]);
            if (what == QLatin1String("clerk") && argc > 3)
                return clerk(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
            if (what == QLatin1String("start") && argc > 2)
                return startProgram(argc, argv, QString::fromLocal8Bit(argv[2]));
        }
        QCoreApplication app(argc, argv);
        QLocale::setDefault(QLocale::c());
        const QString only = app.arguments().value(1).toLower();
        std::printf("\n%-40s %-11s %13s %13s %9s %10s\n", "a clerk's waits, 100k documents, 20k goods", "engine", "program", "least", "ratio", "target");
        if (only.isEmpty() || only == QLatin1String("sqlite"))
            run(Engine::SQLite);
        if (only.isEmpty() || only == QLatin1String("postgresql")) {
            if (test::postgresConnectionOptions().isEmpty())
                std::printf("PostgreSQL: not measured (ORV_TEST_PG not set)\n");
            else
                run(Engine::PostgreSQL);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "clerk_bench: %s\n", failure.what());
        return 1;
    }
    return 0;
}
