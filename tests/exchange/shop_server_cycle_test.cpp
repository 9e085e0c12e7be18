#include "db/connection_string.h"
#include "documents/injected_failure.h"
#include "exchange/ftp/file_transport.h"
#include "exchange/ftp_server.h"
#include "exchange/shop_fixture.h"
#include "exchange/import_key.h"
#include "exchange/shop_server_cycle.h"
#include "support/posting_invariants.h"

#include <QTemporaryDir>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

using namespace orv;
using namespace orv::test;

namespace {

// The main window's timer as the cycle sees it, with the catalogue replication beside it and no
// window for the transfer.
struct Clock : CycleTimer, CycleSurroundings {
    void stop() override { events << QStringLiteral("stop"); }
    void rearm() override
    {
        if (unreadable)
            throw Error(ErrorNumber::Unspecified, QStringLiteral("the workstation's settings cannot be read"));
        events << QStringLiteral("rearm");
    }
    void rearmWithDefault() override { events << QStringLiteral("default"); }
    void replicateCatalogue() override { events << QStringLiteral("replicate"); }
    std::unique_ptr<TransportView> transportView() override { return nullptr; }
    QStringList events;
    bool unreadable = false;
};

class ShopServerCycleTest : public ShopServerTest {
protected:
    void SetUp() override
    {
        ShopServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_cycle = std::make_unique<ShopServerCycle>(ctx(), m_clock, m_clock);
    }
    void tick() { m_cycle->ServerCycleTimer_Timer(); }
    // An archive of the exchange folder made by Python's zipfile from (entry name, content).
    void zipInto(const QString& archive, const QList<QPair<QString, QByteArray>>& entries, const QString& folder = QString())
    {
        QStringList args{(folder.isEmpty() ? m_exchange : folder) + QLatin1Char('/') + archive};
        for (const auto& [name, bytes] : entries)
            args << name << QString::fromLatin1(bytes.toBase64());
        const QString failure = runPython(QStringLiteral("import sys, zipfile, base64\n"
                                                         "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                                                         "    for i in range(2, len(sys.argv), 2):\n"
                                                         "        z.writestr(sys.argv[i], base64.b64decode(sys.argv[i + 1]))\n"),
                                          args);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
    int documents() { return scalar(QStringLiteral("select count(*) from nakl where nakl_type <> 1")).toInt(); }

    Clock m_clock;
    std::unique_ptr<ShopServerCycle> m_cycle;
};

TEST_P(ShopServerCycleTest, ReplicationOnTheFirstTickAndEveryHundredthAfter)
{
    for (int i = 0; i < 101; ++i)
        tick();
    EXPECT_EQ(m_clock.events.mid(0, 5),
              (QStringList{QStringLiteral("stop"), QStringLiteral("replicate"), QStringLiteral("rearm"), QStringLiteral("stop"), QStringLiteral("rearm")}));
    EXPECT_EQ(m_clock.events.count(QStringLiteral("replicate")), 2);
    EXPECT_EQ(m_clock.events.at(m_clock.events.size() - 2), QStringLiteral("replicate"));
    EXPECT_EQ(m_clock.events.count(QStringLiteral("rearm")), 101);
    EXPECT_EQ(m_cycle->tickCount(), 101);
}

TEST_P(ShopServerCycleTest, AMissingExchangeFolderIsLoggedOnEveryTickAndTheTimerGoesOn)
{
    SetLocalParam(ctx(), QStringLiteral("PathForImportCashChecks"), tempPath() + QStringLiteral("/no such folder"));
    tick();
    tick();
    const QStringList lines = log();
    EXPECT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.value(0).startsWith(QStringLiteral("75: "))) << lines.value(0).toStdString();
    EXPECT_EQ(m_clock.events.count(QStringLiteral("rearm")), 2);
    EXPECT_FALSE(QDir(tempPath() + QStringLiteral("/no such folder")).exists());

    // A folder without its subfolders gets them.
    SetLocalParam(ctx(), QStringLiteral("PathForImportCashChecks"), tempPath() + QStringLiteral("/bare"));
    QDir().mkpath(tempPath() + QStringLiteral("/bare"));
    tick();
    EXPECT_TRUE(QDir(tempPath() + QStringLiteral("/bare/arh")).exists());
    EXPECT_TRUE(QDir(tempPath() + QStringLiteral("/bare/err")).exists());
}

TEST_P(ShopServerCycleTest, OneTickFetchesImportsExtractsAndImportsInThatOrder)
{
    QTemporaryDir root;
    const auto serverFile = [&](const QString& name, const QByteArray& bytes) {
        QFile f(root.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    serverFile(QStringLiteral("a.grr"), grr().toLocal8Bit());
    zipInto(QStringLiteral("docs.OrvDoc.zip"), {{QStringLiteral("in/x.OrvDoc"), xml({doc(QStringLiteral("1"), 32, 0)}).toUtf8()}}, root.path());
    zipInto(QStringLiteral("other.zip"), {{QStringLiteral("y.OrvDoc"), QByteArray("<ArrayOfDocument/>")}}, root.path());
    LoopbackFtpServer srv(root.path());
    ASSERT_TRUE(srv.running()) << srv.error().toStdString();
    SetLocalParam(ctx(), QStringLiteral("UseFTPTransport"), true);
    SetLocalParam(ctx(), QStringLiteral("FTPAddress"), srv.address());
    SetLocalParam(ctx(), QStringLiteral("FTPLogin"), QStringLiteral("shop"));
    SetLocalParam(ctx(), QStringLiteral("FTPPassword"), QStringLiteral("secret"));

    tick();
    EXPECT_TRUE(QDir(root.path()).entryList(QDir::Files).isEmpty()) << QDir(root.path()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(where(QStringLiteral("a.grr")), QStringLiteral("arh"));
    EXPECT_EQ(where(QStringLiteral("docs.OrvDoc.zip")), QStringLiteral("gone"));
    EXPECT_EQ(where(QStringLiteral("x.OrvDoc")), QStringLiteral("arh"));
    // A zip archive of another name is no one's: it stays.
    EXPECT_EQ(where(QStringLiteral("other.zip")), QStringLiteral("here"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where nakl_type = 0 and utv = 1")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where doc_number = 'N-1'")).toInt(), 1);
    EXPECT_TRUE(log().isEmpty());
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

TEST_P(ShopServerCycleTest, ALockedFileWaitsAndAFailureEndsTheTickRolledBack)
{
    put(QStringLiteral("a.GRR"), grr(QString(), 40, {grrLine(1), grrLine(3)}));
    put(QStringLiteral("b.GRR"), grr());
    put(QStringLiteral("c.GRR"), grr(QString(), 0));
    put(QStringLiteral("d.OrvDoc"), xml({doc(QStringLiteral("1"), 32, 0)}));

    // b.GRR is still being written: the writer holds its lock.
    const int held = ::open(QFile::encodeName(m_exchange + QStringLiteral("/b.GRR")).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // The second line of a.GRR cannot be stored: its sale is rolled back and the tick ends there.
    refuseInserts(db(), QStringLiteral("list"), QStringLiteral("kol"), 3);

    tick();
    EXPECT_EQ(where(QStringLiteral("a.GRR")), QStringLiteral("err"));
    EXPECT_EQ(where(QStringLiteral("b.GRR")), QStringLiteral("here"));
    EXPECT_EQ(where(QStringLiteral("c.GRR")), QStringLiteral("here"));
    EXPECT_EQ(where(QStringLiteral("d.OrvDoc")), QStringLiteral("here"));
    EXPECT_EQ(documents(), 0);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_TRUE(logHas(log(), QStringLiteral("refused for the test")));
    EXPECT_EQ(m_clock.events.count(QStringLiteral("rearm")), 1);

    // The next tick passes the locked file over and goes on with the rest.
    tick();
    EXPECT_TRUE(logHas(log(), QStringLiteral("70: ")));
    EXPECT_EQ(where(QStringLiteral("b.GRR")), QStringLiteral("here"));
    EXPECT_EQ(where(QStringLiteral("c.GRR")), QStringLiteral("arh"));
    EXPECT_EQ(where(QStringLiteral("d.OrvDoc")), QStringLiteral("arh"));

    ::flock(held, LOCK_UN);
    ::close(held);
    tick();
    EXPECT_EQ(where(QStringLiteral("b.GRR")), QStringLiteral("arh"));
    EXPECT_EQ(documents(), 4);   // two sales, the payment of the second, the order
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

TEST_P(ShopServerCycleTest, ArchivesTheCycleCannotUse)
{
    zipInto(QStringLiteral("empty.OrvDoc.zip"), {});
    putBytes(QStringLiteral("broken.OrvDoc.zip"), QByteArray("PK\x03\x04 no archive", 17));
    zipInto(QStringLiteral("twice.OrvDoc.zip"), {{QStringLiteral("a/t.OrvDoc"), QByteArray("<x/>")}, {QStringLiteral("b/t.OrvDoc"), QByteArray("<y/>")}});
    // w.OrvDoc waits in the folder, locked: the archive that brings another one waits for it.
    zipInto(QStringLiteral("wait.OrvDoc.zip"), {{QStringLiteral("w.OrvDoc"), xml({doc(QStringLiteral("2"), 32, 0)}).toUtf8()}});
    put(QStringLiteral("w.OrvDoc"), xml({doc(QStringLiteral("1"), 32, 0)}));
    const int held = ::open(QFile::encodeName(m_exchange + QStringLiteral("/w.OrvDoc")).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    tick();
    EXPECT_EQ(where(QStringLiteral("empty.OrvDoc.zip")), QStringLiteral("err"));
    EXPECT_EQ(where(QStringLiteral("broken.OrvDoc.zip")), QStringLiteral("err"));
    EXPECT_EQ(where(QStringLiteral("twice.OrvDoc.zip")), QStringLiteral("err"));
    EXPECT_EQ(where(QStringLiteral("wait.OrvDoc.zip")), QStringLiteral("here"));
    EXPECT_EQ(where(QStringLiteral("t.OrvDoc")), QStringLiteral("gone"));
    const QStringList lines = log();
    for (const char* number : {"4202: ", "4208: ", "4204: "})
        EXPECT_TRUE(logHas(lines, QLatin1String(number))) << number << " not in: " << lines.join(QLatin1Char('\n')).toStdString();

    ::flock(held, LOCK_UN);
    ::close(held);
    tick();   // the waiting file is imported; the archive's comes out
    tick();   // and is imported in its turn
    EXPECT_EQ(where(QStringLiteral("wait.OrvDoc.zip")), QStringLiteral("gone"));
    EXPECT_EQ(where(QStringLiteral("w.OrvDoc")), QStringLiteral("arh"));
    EXPECT_TRUE(QFile::exists(m_exchange + QStringLiteral("/arh/Copy1_w.OrvDoc")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where doc_number in ('N-1', 'N-2')")).toInt(), 2);
}

// A database that cannot take what an import writes (a full disk: here the file database held
// to the pages it has, by its page limit) is no fault of the files: none goes to "err", none is
// half written, the tick ends at the first one (the files after it would meet the same), the
// log says so once however many ticks it lasts, and once there is room again the next tick
// imports them all. So for a cash-check file and for an exchange document.
TEST_P(ShopServerCycleTest, AFullDiskKeepsTheFilesForTheNextTickAndSaysSoOnce)
{
    if (isPostgres())
        GTEST_SKIP() << "the server's disk is out of the test's reach; a link cut during an import stands for its passing failures";
    // A note of a few pages: the document cannot be written into the room the database's pages have.
    const QString note = QString(12000, QLatin1Char('n'));
    struct Case {
        const char* what;
        QList<QPair<QString, QString>> files;   // the first one meets the full disk
        int documents;
    };
    const QList<Case> cases{
        {"a cash-check file",
         {{QStringLiteral("a.GRR"), grr(QStringLiteral("<Description>%1</Description>").arg(note))},
          {QStringLiteral("b.GRR"), grr()},
          {QStringLiteral("c.OrvDoc"), xml({doc(QStringLiteral("c"), 32, 0)})}},
         5},   // two sales with their payments, the order
        {"an exchange document",
         {{QStringLiteral("d.OrvDoc"), xml({doc(QStringLiteral("d"), 1, 1, {{QStringLiteral("SupportingDocument"), note}}, {docLine(1)})})},
          {QStringLiteral("e.OrvDoc"), xml({doc(QStringLiteral("e"), 32, 0)})}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = documents();
        for (const auto& [name, text] : c.files)
            put(name, text);
        db().execute(QStringLiteral("VACUUM"));
        db().scalar(QStringLiteral("PRAGMA max_page_count = %1").arg(db().scalar(QStringLiteral("PRAGMA page_count")).toInt()));
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            tick();
            for (const auto& file : c.files)
                EXPECT_EQ(where(file.first), QStringLiteral("here")) << file.first.toStdString();
            const QStringList lines = log();
            if (i == 0) {
                ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
                EXPECT_TRUE(lines.first().startsWith(
                    QStringLiteral("4209: The file \"%1\" was not imported: the database failed (database or disk is full)").arg(c.files.first().first)))
                    << lines.first().toStdString();
            } else {
                EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
            }
            EXPECT_EQ(documents(), before);
            EXPECT_FALSE(db().inTransaction());
        }
        db().scalar(QStringLiteral("PRAGMA max_page_count = 1073741823"));
        tick();
        for (const auto& file : c.files)
            EXPECT_EQ(where(file.first), QStringLiteral("arh")) << file.first.toStdString();
        const QStringList lines = log();
        EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(documents(), before + c.documents);
    }
    // Each document with the note once: the sale and its payment, the exchange document.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where prim = ? or osn = ?"), {note, note}).toInt(), 3);
    QFile report(ctx().paths().dataFile(QStringLiteral("report.txt")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_EQ(report.readAll().count("database or disk is full"), 2);
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

// The link to the server cut while an import writes (its connection ended from another
// session): nothing of the file is kept and the file stays; while the server does not take
// connections the ticks wait, saying nothing more; once it does, the next tick opens the link
// again and imports every file, once. So for a cash-check file and for an exchange document.
TEST_P(ShopServerCycleTest, ALinkCutDuringAnImportKeepsTheFilesUntilTheServerIsBack)
{
    if (!isPostgres())
        GTEST_SKIP() << "a file database has no link to lose";
    const QString name = GetParameterFromConnection(database().connectionString(), QStringLiteral("Initial Catalog"));
    Connection server;
    ASSERT_TRUE(server.open(QString(database().connectionString())
                                .replace(QStringLiteral("Initial Catalog=") + name, QStringLiteral("Initial Catalog=postgres"))));
    std::unique_ptr<Connection> admin = database().connect();
    const auto stored = [&] { return admin->scalar(QStringLiteral("select count(*) from nakl where nakl_type <> 1")).toInt(); };
    // A line of a document is written slowly: long enough for another session to end the import's.
    admin->execute(QStringLiteral("CREATE FUNCTION slow_line() RETURNS trigger AS $$ BEGIN PERFORM pg_sleep(60); RETURN NEW; END $$ LANGUAGE plpgsql"));
    struct Case {
        const char* what;
        QList<QPair<QString, QString>> files;   // the first one meets the cut
        int documents;
    };
    const QList<Case> cases{
        {"a cash-check file", {{QStringLiteral("a.GRR"), grr()}, {QStringLiteral("b.OrvDoc"), xml({doc(QStringLiteral("b"), 32, 0)})}}, 3},
        {"an exchange document", {{QStringLiteral("c.OrvDoc"), xml({doc(QStringLiteral("c"), 1, 1, {}, {docLine(1)})})}}, 1},
    };
    int ticks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = stored();
        for (const auto& [file, text] : c.files)
            put(file, text);
        admin->execute(QStringLiteral("CREATE TRIGGER slow_line BEFORE INSERT ON list FOR EACH ROW EXECUTE FUNCTION slow_line()"));
        bool cut = false;
        std::thread cutter([&] {
            std::unique_ptr<Connection> other = database().connect();
            for (int i = 0; i < 600 && !cut; ++i) {
                const QVariant pid =
                    other->scalar(QStringLiteral("select pid from pg_stat_activity where datname=current_database() and wait_event='PgSleep'"));
                if (pid.isValid())
                    cut = other->scalar(QStringLiteral("select pg_terminate_backend(?)"), {pid}).toBool();
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        tick();
        cutter.join();
        ASSERT_TRUE(cut);
        admin->execute(QStringLiteral("DROP TRIGGER slow_line ON list"));
        for (const auto& file : c.files)
            EXPECT_EQ(where(file.first), QStringLiteral("here")) << file.first.toStdString();
        EXPECT_EQ(stored(), before);
        QStringList lines = log();
        ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(lines.first().startsWith(
            QStringLiteral("4210: The file \"%1\" was not imported: the link to the database server was lost").arg(c.files.first().first)))
            << lines.first().toStdString();

        // The server takes no connections for two ticks: the files wait, and nothing more is said.
        server.execute(QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS false").arg(name));
        tick();
        tick();
        server.execute(QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS true").arg(name));
        for (const auto& file : c.files)
            EXPECT_EQ(where(file.first), QStringLiteral("here")) << file.first.toStdString();
        lines = log();
        EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();

        tick();
        ticks += 4;
        for (const auto& file : c.files)
            EXPECT_EQ(where(file.first), QStringLiteral("arh")) << file.first.toStdString();
        lines = log();
        EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(stored(), before + c.documents);
        EXPECT_EQ(m_clock.events.count(QStringLiteral("rearm")), ticks);
    }
    EXPECT_TRUE(postingInvariantsHold(ctx()));
}

// A timer that cannot read its interval runs at the default one and says so once while that
// lasts: the cycle never stops.
TEST_P(ShopServerCycleTest, ATimerThatCannotBeArmedKeepsCyclingAndSaysSoOnce)
{
    m_clock.unreadable = true;
    for (int i = 0; i < 3; ++i)
        tick();
    QStringList lines = log();
    EXPECT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(logHas(lines, QStringLiteral("9356: The interval of the shop-server cycle could not be read (the workstation's settings cannot be read)")));
    EXPECT_EQ(m_clock.events.count(QStringLiteral("default")), 3);
    EXPECT_EQ(m_cycle->tickCount(), 3);

    // Readable again: the workstation's interval; a new failure is said anew.
    m_clock.unreadable = false;
    tick();
    EXPECT_EQ(m_clock.events.last(), QStringLiteral("rearm"));
    m_clock.unreadable = true;
    tick();
    EXPECT_EQ(log().size(), 1);
    EXPECT_EQ(m_clock.events.last(), QStringLiteral("default"));
}

// The exchange folder is the data folder unless set otherwise: an archive may bring exchange
// documents only, never a file of the program's, and not without end.
TEST_P(ShopServerCycleTest, AnArchiveBringsExchangeDocumentsAndNothingElse)
{
    const QString data = ctx().DefaultPath();
    SetLocalParam(ctx(), QStringLiteral("PathForImportCashChecks"), data);
    m_exchange = data;
    // The program's own files, as they are before the archives come.
    put(QStringLiteral("orv_be.db"), QStringLiteral("the books of ten documents"));
    put(QStringLiteral("orv3.lock"), QStringLiteral("4242"));
    const QStringList kept{QStringLiteral("orv_be.db"), QStringLiteral("settings4.db"), QStringLiteral("lp.db"), QStringLiteral("orv3.lock")};
    const auto contents = [&] {
        QStringList out;
        for (const QString& name : kept) {
            QFile f(QDir(data).filePath(name));
            out << name + QLatin1Char('=') + (f.open(QIODevice::ReadOnly) ? contentDigest(f.readAll()) : QStringLiteral("missing"));
        }
        return out;
    };
    const QStringList before = contents();
    const QByteArray good = xml({doc(QStringLiteral("1"), 32, 0)}).toUtf8();

    struct Case {
        QString archive;
        QList<QPair<QString, QByteArray>> entries;
        QString logged;
    };
    const QList<Case> cases{
        {QStringLiteral("books.OrvDoc.zip"), {{QStringLiteral("a.OrvDoc"), good}, {QStringLiteral("orv_be.db"), QByteArray("empty books")}}, QStringLiteral("9350: ")},
        {QStringLiteral("settings.OrvDoc.zip"), {{QStringLiteral("sub/settings4.db"), QByteArray("no settings")}}, QStringLiteral("9350: ")},
        {QStringLiteral("language.OrvDoc.zip"), {{QStringLiteral("lp.db"), QByteArray("no words")}, {QStringLiteral("orv3.lock"), QByteArray("1")}},
         QStringLiteral("9350: ")},
    };
    for (const Case& c : cases)
        zipInto(c.archive, c.entries);
    // An archive of 100,000 entries is refused before any of them is read.
    const QString failure = runPython(QStringLiteral("import sys, zipfile\n"
                                                     "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                                     "    for i in range(100000):\n"
                                                     "        z.writestr('d%d.OrvDoc' % i, b'')\n"),
                                      {QDir(data).filePath(QStringLiteral("many.OrvDoc.zip"))});
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();

    tick();
    const QStringList lines = log();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive.toStdString());
        EXPECT_EQ(where(c.archive), QStringLiteral("err"));
        EXPECT_TRUE(logHas(lines, c.logged + QStringLiteral("The archive \"%1\"").arg(c.archive))) << lines.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(where(QStringLiteral("many.OrvDoc.zip")), QStringLiteral("err"));
    EXPECT_TRUE(logHas(lines, QStringLiteral("4203: The archive \"many.OrvDoc.zip\" could not be extracted: the archive holds 100000 entries")))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(where(QStringLiteral("a.OrvDoc")), QStringLiteral("gone"));
    EXPECT_EQ(where(QStringLiteral("d0.OrvDoc")), QStringLiteral("gone"));
    EXPECT_EQ(documents(), 0);

    // A sound archive still comes in, through no file left behind.
    zipInto(QStringLiteral("sound.OrvDoc.zip"), {{QStringLiteral("in/a.OrvDoc"), good}});
    tick();
    EXPECT_EQ(where(QStringLiteral("sound.OrvDoc.zip")), QStringLiteral("gone"));
    EXPECT_EQ(where(QStringLiteral("a.OrvDoc")), QStringLiteral("arh"));
    EXPECT_EQ(documents(), 1);
    EXPECT_TRUE(QDir(data).entryList({QStringLiteral(".unzip*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
    EXPECT_EQ(contents(), before);
}

ORV_ON_BOTH_ENGINES(ShopServerCycleTest);

} // namespace
