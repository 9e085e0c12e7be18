// The data path against the engines' own C interfaces, on SQLite and (when ORV_TEST_PG names a
// server) PostgreSQL: opening and walking 100k rows (every value read), the memory a held row
// costs, and a key lookup with a parameter. Each figure is printed beside the same work written
// in C (baselines.c) as the least it needs: the statement prepared once, every row copied into
// one block taken once for the rows expected, a text read by its kept length. The walk's ratio
// is printed beside its target.
#include "workstation/process_setup.h"

#include "baselines.h"
#include "bench_table.h"
#include "db/connection.h"
#include "db/connection_string.h"
#include "db/query_runner.h"
#include "db/recordset.h"
#include "support/db_fixture.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <libpq-fe.h>
#include <sqlite3.h>

using namespace orv;
using namespace orv::bench;

namespace {

constexpr int kRows = 100000;
constexpr int kWalkRuns = 7;
constexpr double kWalkTarget = 2.0;   // the walk's time at most this many times the C side's
constexpr int kLookups = 20000;
constexpr int kLookupRuns = 5;
const char* const kWalk = "select * from walk";
const char* const kLookup = "select name, price from walk where n = ?";

void fill(Connection& c)
{
    const bool pg = c.isPostgres();
    c.execute(pg ? QStringLiteral("create table walk (n integer primary key, name citext, price double precision, d timestamp(0))")
                 : QStringLiteral("create table walk (n integer primary key, name text collate nocase, price real, d datetime)"));
    c.execute(pg ? QStringLiteral("insert into walk select g, 'name ' || g, g * 1.5, timestamp '2015-01-01' + g * interval '1 minute'"
                                  " from generate_series(1, %1) g").arg(kRows)
                 : QStringLiteral("with recursive g(x) as (select 1 union all select x + 1 from g where x < %1) "
                                  "insert into walk select x, 'name ' || x, x * 1.5, datetime('2015-01-01', '+' || x || ' minutes') from g")
                       .arg(kRows));
    c.execute(pg ? QStringLiteral("analyze walk") : QStringLiteral("analyze"));
}

// The data layer's walk: the recordset opened (its statement kept prepared by the connection,
// as the C side's is), then every value of every row read.
double walkRecordset(Connection& c, size_t* bytesPerRow)
{
    const size_t before = heapInUse();
    Recordset rs;
    rs.open(c, QString::fromLatin1(kWalk));
    if (bytesPerRow)
        *bytesPerRow = (heapInUse() - before) / size_t(rs.recordCount());
    double sum = 0;
    const int fields = rs.fieldCount();
    for (; !rs.eof(); rs.moveNext()) {
        for (int i = 0; i < fields; ++i) {
            const QVariant v = rs.value(i);
            switch (v.typeId()) {
            case QMetaType::Int: sum += v.toInt(); break;
            case QMetaType::Double: sum += v.toDouble(); break;
            case QMetaType::QString: sum += v.toString().size(); break;
            case QMetaType::QDateTime: sum += v.toDateTime().time().minute(); break;
            default: break;
            }
        }
    }
    return sum;
}

struct Engines {
    sqlite3* lite = nullptr;
    sqlite3_stmt* walk = nullptr;   // prepared once
    PGconn* pg = nullptr;           // with the walk prepared once as "walk"
};

// The text bytes a row of the walk holds at most ("name 100000" and a date as text).
constexpr size_t kTextBytesPerRow = 32;

double walkBaseline(Engine e, const Engines& raw, size_t* bytesPerRow)
{
    baseline_rows rows;
    const size_t before = heapInUse();
    const long n = e == Engine::SQLite ? baseline_sqlite_copy(raw.walk, &rows, kRows, kRows * kTextBytesPerRow)
                                       : baseline_pq_copy(raw.pg, "walk", &rows, kRows * kTextBytesPerRow);
    if (n <= 0)
        return 0;
    if (bytesPerRow)
        *bytesPerRow = (heapInUse() - before) / size_t(n);
    const double sum = baseline_walk(&rows);
    baseline_free(&rows);
    return sum;
}

void run(Engine e)
{
    QTemporaryDir dir;
    test::TestDatabase database(e, dir.path());
    std::unique_ptr<Connection> c = database.connect();
    fill(*c);
    Engines raw;
    if (e == Engine::SQLite) {
        // As the program's connections are opened and set.
        sqlite3_open_v2(GetParameterFromConnection(database.connectionString(), QStringLiteral("Data Source")).toUtf8().constData(), &raw.lite,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(raw.lite, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(raw.lite, kWalk, -1, SQLITE_PREPARE_PERSISTENT, &raw.walk, nullptr);
    } else {
        const QString info = test::postgresConnectionOptions() + QStringLiteral(" dbname=") +
                             GetParameterFromConnection(database.connectionString(), QStringLiteral("Initial Catalog"));
        raw.pg = PQconnectdb(info.toUtf8().constData());
        PQclear(PQprepare(raw.pg, "walk", kWalk, 0, nullptr));
    }
    const QString engine = test::engineName(e);

    // The memory a held row costs, each side measured after a first walk: neither then counts
    // its engine filling its page cache or preparing the statement.
    size_t ourBytes = 0;
    size_t cBytes = 0;
    walkRecordset(*c, nullptr);
    walkBaseline(e, raw, nullptr);
    walkRecordset(*c, &ourBytes);
    walkBaseline(e, raw, &cBytes);
    const Pair walk = pairedMedianMicros(kWalkRuns, [&] { walkRecordset(*c, nullptr); }, [&] { walkBaseline(e, raw, nullptr); });
    printRow(QStringLiteral("open and walk %1 rows").arg(kRows), engine, walk.ours / 1000, walk.baseline / 1000, "ms", kWalkTarget);
    printRow(QStringLiteral("bytes per held row"), engine, double(ourBytes), double(cBytes), "B");

    // A key lookup with a parameter: the query runner's recordset, the connection's cursor, and
    // the statement prepared once in C.
    const QString lookup = QString::fromLatin1(kLookup);
    int key = 0;
    const auto nextKey = [&] { return key = key * 7919 % kRows + 1; };
    const auto recordsetLookups = [&] {
        double sum = 0;
        for (int i = 0; i < kLookups; ++i)
            sum += OpenRecordset(*c, lookup, {nextKey()})->value(1).toDouble();
        (void)sum;
    };
    const auto cursorLookups = [&] {
        double sum = 0;
        for (int i = 0; i < kLookups; ++i) {
            Cursor q = c->query(lookup, {nextKey()});
            if (q.next())
                sum += q.value(1).toDouble();
        }
        (void)sum;
    };
    sqlite3_stmt* stmt = nullptr;
    if (e == Engine::SQLite)
        sqlite3_prepare_v2(raw.lite, kLookup, -1, &stmt, nullptr);
    else
        PQclear(PQprepare(raw.pg, "lookup", "select name, price from walk where n = $1", 1, nullptr));
    const auto cLookups = [&] {
        double sum = 0;
        for (int i = 0; i < kLookups; ++i)
            sum += e == Engine::SQLite ? baseline_sqlite_lookup(stmt, nextKey()) : baseline_pq_lookup(raw.pg, "lookup", nextKey());
        (void)sum;
    };
    const Pair byRecordset = pairedMedianMicros(kLookupRuns, recordsetLookups, cLookups);
    const Pair byCursor = pairedMedianMicros(kLookupRuns, cursorLookups, cLookups);
    sqlite3_finalize(stmt);
    sqlite3_finalize(raw.walk);
    const double ourLookup = byRecordset.ours / kLookups;
    const double cursorLookup = byCursor.ours / kLookups;
    const double cLookup = byRecordset.baseline / kLookups;
    const double cLookupBeside = byCursor.baseline / kLookups;
    printRow(QStringLiteral("key lookup, recordset (OpenRecordset)"), engine, ourLookup, cLookup, "us");
    printRow(QStringLiteral("key lookup, cursor (Connection::query)"), engine, cursorLookup, cLookupBeside, "us");

    sqlite3_close(raw.lite);
    PQfinish(raw.pg);
}

} // namespace

int main(int argc, char** argv)
{
    orv::setUpProcess();
    QCoreApplication app(argc, argv);
    printHeader("data path");
    run(Engine::SQLite);
    if (test::postgresConnectionOptions().isEmpty())
        std::printf("PostgreSQL: not measured (ORV_TEST_PG not set)\n");
    else
        run(Engine::PostgreSQL);
    return 0;
}
