#include "posting/posting_load_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <csignal>
#include <iostream>
#include <random>
#include <thread>

using namespace orv;
using namespace orv::test;

namespace {

using Kind = PostingMix::Kind;

// A workstation that posts documents of every kind, one after the other, is killed (SIGKILL) at
// random moments: in the middle of a posting, inside its commit, just after it, or between two.
// After each kill the workstation starts again, as a user would start it, and finds the books
// whole: every posting is there entirely or not at all, the books agree with themselves, the
// main and local databases are sound, and a posting the kill cut short has left no entry in
// the dead workstation's audit journal that says it happened. ORV_POSTING_CRASH_KILLS sets the
// number of kills (a few dozen here; run hundreds by hand) and ORV_POSTING_CRASH_SEED the
// moments.
class PostingCrashTest : public PostingMixTest {
protected:
    void SetUp() override
    {
        PostingMixTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setUpMix({"Tea", "Coffee", "Sugar"});
        ui().answers.clear();
        PostingMix mix(ctx(), m_places, 0);
        mix.stockUp(40);
        // A reverse production act needs a standing production act; on a busy machine the lives
        // are too short for one to commit before its kill, so the books start with one.
        const int made = mix.make(PostingMix::Kind::Production);
        ASSERT_TRUE(mix.approve(PostingMix::Kind::Production, made));
    }

    static int kills()
    {
        const char* n = std::getenv("ORV_POSTING_CRASH_KILLS");
        return n ? std::atoi(n) : 24;
    }
    static std::uint32_t seed()
    {
        const char* n = std::getenv("ORV_POSTING_CRASH_SEED");
        return n ? std::uint32_t(std::strtoul(n, nullptr, 10)) : 7;
    }

    static QString child() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orv_posting_crash_child")); }

    QStringList childArguments(const QString& folder, int start)
    {
        QStringList args{folder,
                         database().connectionString(),
                         QString::number(m_user),
                         QString::number(start),
                         QString::number(m_places.department),
                         QString::number(m_places.other),
                         QString::number(m_places.partner),
                         QString::number(m_places.article),
                         QString::number(m_places.product)};
        for (int g : m_places.goods)
            args << QString::number(g);
        return args;
    }

    // Where the child stood when it died, by the last line it wrote.
    struct Moment {
        enum { Between, Posting, InCommit, Committed } where = Between;
        bool approve = false;
        Kind kind = Kind::Receipt;
        int doc = 0;
        int journalRows = 0;   // the document's entries of what happened, as the posting began
    };
    static Moment momentOf(const QByteArray& said)
    {
        Moment m;
        for (const QByteArray& line : said.split('\n')) {
            const QList<QByteArray> words = line.trimmed().split(' ');
            if (words.first() == "begin" && words.size() == 5) {
                m.where = Moment::Posting;
                m.approve = words.at(1) == "approve";
                m.kind = Kind(words.at(2).toInt());
                m.doc = words.at(3).toInt();
                m.journalRows = words.at(4).toInt();
            } else if (words.first() == "commit") {
                m.where = Moment::InCommit;
            } else if (words.first() == "committed") {
                m.where = Moment::Committed;
            } else if (words.first() == "done") {
                m.where = Moment::Between;
            }
        }
        return m;
    }

    // Starts the child and kills it: at a random moment, or at once when it says its commit
    // comes next; answers everything it said.
    QByteArray runAndKill(const QString& folder, int start, std::mt19937& random, QString& failure)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(child(), childArguments(folder, start));
        if (!p.waitForStarted()) {
            failure = QStringLiteral("the child did not start: ") + p.errorString();
            return {};
        }
        QByteArray said;
        while (!said.contains("ready\n") && p.state() == QProcess::Running) {
            p.waitForReadyRead(1000);
            said += p.readAllStandardOutput();
        }
        if (!said.contains("ready\n")) {
            p.waitForFinished();
            failure = QStringLiteral("the child ended (%1) before it was ready: %2").arg(p.exitCode()).arg(QString::fromLocal8Bit(p.readAllStandardError()));
            return said;
        }
        const bool atCommit = std::uniform_int_distribution<int>(0, 2)(random) == 0;
        const int commits = std::uniform_int_distribution<int>(1, 6)(random);
        const qint64 wait = std::uniform_int_distribution<int>(0, 600)(random);
        // The random moment counts from the life's first posting, not from its start: on a busy
        // machine preparing the first document can take longer than the longest wait, and a
        // life killed before it posts anything leaves its kind untried.
        while (!said.contains("begin ") && p.state() == QProcess::Running) {
            p.waitForReadyRead(100);
            said += p.readAllStandardOutput();
        }
        QElapsedTimer timer;
        timer.start();
        while (p.state() == QProcess::Running) {
            if (atCommit ? said.count("commit\n") >= commits : timer.elapsed() >= wait)
                break;
            p.waitForReadyRead(atCommit ? 100 : int(std::max<qint64>(1, wait - timer.elapsed())));
            said += p.readAllStandardOutput();
        }
        // Only the child: a process that has ended has no number, and kill() of 0 would hit us.
        const qint64 pid = p.processId();
        if (p.state() == QProcess::Running && pid > 0)
            ::kill(pid_t(pid), SIGKILL);
        p.waitForFinished();
        said += p.readAllStandardOutput();
        if (p.exitStatus() != QProcess::CrashExit)
            failure = QStringLiteral("the child ended by itself (%1): %2").arg(p.exitCode()).arg(QString::fromLocal8Bit(p.readAllStandardError()));
        return said;
    }

    // The sessions on the test's database, numbers joined by commas.
    QStringList sessions()
    {
        db().scalar(QStringLiteral("select pg_stat_clear_snapshot()"));
        return db().scalar(QStringLiteral("select coalesce(string_agg(pid::text, ',' order by pid), '') from pg_stat_activity"
                                          " where datname = current_database()"))
            .toString()
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    }

    // The server learns of a killed client only when it next reads from it: the dead
    // workstation's session may still be running a statement, or its COMMIT, and its outcome is
    // only known once it has ended. The next start is looked at then, as a workstation started a
    // moment later would find it. False when a session is still there after a minute.
    bool deadSessionsEnded(const QStringList& before)
    {
        for (int i = 0; i < 600; ++i) {
            bool left = false;
            for (const QString& pid : sessions())
                left = left || !before.contains(pid);
            if (!left)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // The document's posting as the books hold it: whether it stands (for a reservation, whether
    // the order is reserved); a document its roll-back deleted does not.
    bool stands(Kind kind, int doc)
    {
        const QVariant v = scalar(kind == Kind::Reservation ? QStringLiteral("select order_rezerved from nakl where nakl_number = ?")
                                                            : QStringLiteral("select utv from nakl where nakl_number = ?"),
                                  {doc});
        return v.isValid() && !v.isNull() && v.toInt() != 0;
    }

    // The local databases of the workstation in `folder`, opened as at its next start, each
    // sound; and the document's audit-journal entries of what happened.
    ::testing::AssertionResult localDatabasesSound(const QString& folder, int doc, int& journalRows)
    {
        TestWorkstation ws(folder, {});
        for (LocalDatabase l : {LocalDatabase::Settings, LocalDatabase::Filter, LocalDatabase::Lp, LocalDatabase::Reports, LocalDatabase::Journal}) {
            const QString check = ws.ctx->local(l).scalar(QStringLiteral("pragma integrity_check")).toString();
            if (check != QLatin1String("ok"))
                return ::testing::AssertionFailure() << "local database " << int(l) << ": " << check.toStdString();
        }
        journalRows = ws.ctx->local(LocalDatabase::Journal)
                          .scalar(QStringLiteral("select count(*) from sys_jrn where nakl_number = ? and name_oper not like '%(rolled back)'"), {doc})
                          .toInt();
        return ::testing::AssertionSuccess();
    }
};

TEST_P(PostingCrashTest, AWorkstationKilledAtRandomMomentsLeavesEveryPostingWholeOrAbsent)
{
    if (!isPostgres()) {
        ASSERT_EQ(scalar(QStringLiteral("pragma journal_mode")).toString().toLower(), QStringLiteral("wal"));
    }
    const QString folder = tempPath() + QStringLiteral("/child");
    std::mt19937 random(seed());
    int midPosting = 0, inCommit = 0, inCommitCommitted = 0, afterCommit = 0, journalLost = 0, between = 0;
    QMap<Kind, int> begun;
    // A kind that needs another standing first (a reverse production act its production act)
    // may find none in short lives on a busy machine: lives go on past the count until every
    // kind was begun, up to three times the count.
    const auto everyKindBegun = [&] {
        return std::all_of(std::begin(PostingMix::kKinds), std::end(PostingMix::kKinds), [&](Kind k) { return begun.value(k) > 0; });
    };
    int lives = 0;
    for (int k = 0; k < kills() || (!everyKindBegun() && k < 3 * kills()); ++k) {
        ++lives;
        SCOPED_TRACE(testing::Message() << "kill " << k << " (seed " << seed() << ")");
        QString failure;
        const QStringList before = isPostgres() ? sessions() : QStringList();
        const QByteArray said = runAndKill(folder, int(seed()) * 1000 + k, random, failure);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        for (const QByteArray& line : said.split('\n'))
            if (line.startsWith("begin "))
                ++begun[Kind(line.split(' ').at(2).toInt())];
        const Moment m = momentOf(said);

        if (isPostgres()) {
            ASSERT_TRUE(deadSessionsEnded(before)) << "the killed workstation's session did not end";
        }
        // The workstation's next start.
        ctx().setMainConnection(database().connect());
        int journalRows = 0;
        ASSERT_TRUE(localDatabasesSound(folder, m.doc, journalRows));
        if (!isPostgres()) {
            ASSERT_EQ(scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
        }
        ASSERT_TRUE(postingInvariantsHold(ctx())) << "killed in: " << said.right(300).toStdString();
        if (m.where == Moment::Between) {
            ++between;
            continue;
        }
        SCOPED_TRACE(testing::Message() << (m.approve ? "approving " : "rolling back ") << PostingMix::name(m.kind) << " " << m.doc);
        // Whole or absent: the posting stands after its approval, or not after its roll-back,
        // exactly when its commit went through.
        const bool committed = stands(m.kind, m.doc) == m.approve;
        if (m.where == Moment::Posting) {
            ++midPosting;
            EXPECT_FALSE(committed) << "a posting killed before its commit stands";
        } else if (m.where == Moment::InCommit) {
            ++midPosting;
            ++inCommit;
            inCommitCommitted += committed ? 1 : 0;
        } else {
            ++afterCommit;
            EXPECT_TRUE(committed) << "a posting killed after its commit is gone";
        }
        // A posting that never committed left no entry in the journal as if it had happened (a
        // refused one stores its entries marked rolled back); one that did may have died before
        // its held entries were stored.
        if (!committed)
            EXPECT_EQ(journalRows, m.journalRows);
        else if (journalRows == m.journalRows)
            ++journalLost;
    }
    // Every kind was posted in the loop, and some kills landed in the middle of a posting.
    for (Kind k : PostingMix::kKinds)
        EXPECT_GT(begun.value(k), 0) << PostingMix::name(k) << " was never posted";
    EXPECT_GT(midPosting, 0);
    const int committedKills = afterCommit + inCommitCommitted;
    const std::string summary = testing::PrintToString(lives) + " kills: " + std::to_string(midPosting) + " in the middle of a posting ("
                                + std::to_string(inCommit) + " of them in its commit, " + std::to_string(inCommitCommitted) + " of those committed), "
                                + std::to_string(afterCommit) + " after the commit, " + std::to_string(between) + " between postings; "
                                + std::to_string(journalLost) + " of the " + std::to_string(committedKills)
                                + " committed postings killed lost their held audit entries";
    RecordProperty("kills", summary);
    std::cout << "[ crashes  ] " << (isPostgres() ? "PostgreSQL: " : "SQLite: ") << summary << std::endl;
}

} // namespace

ORV_ON_BOTH_ENGINES(PostingCrashTest);
