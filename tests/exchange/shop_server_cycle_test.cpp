#include "documents/injected_failure.h"
#include "exchange/ftp/file_transport.h"
#include "exchange/ftp_server.h"
#include "exchange/shop_fixture.h"
#include "exchange/import_key.h"
#include "exchange/shop_server_cycle.h"
#include "support/posting_invariants.h"

#include <QTemporaryDir>
#include <sys/file.h>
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
