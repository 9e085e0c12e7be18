#include "posting/posting_load_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <csignal>

using namespace orv;
using namespace orv::test;

namespace {

using Kind = PostingMix::Kind;

// A workstation killed (SIGKILL) in the middle of a posting, its transaction open: once the
// database is opened again the books are exactly as before the posting, nothing of it is
// half there, and the audit journal of the dead workstation holds no entry of it, neither as
// done nor as rolled back (the entries were held in its memory). The same posting then goes
// through on another workstation, so nothing of the dead one is left holding a lock.
class PostingCrashTest : public PostingMixTest {
protected:
    void SetUp() override
    {
        PostingMixTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setUpMix({"Tea", "Coffee"});
        m_mix = std::make_unique<PostingMix>(ctx(), m_places, 7);
        answerOk();
        m_mix->stockUp(40);
    }

    static QString child() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orv_posting_crash_child")); }

    // Starts the child on the posting and kills it once it says it is in the middle of it; false
    // when it never got there.
    ::testing::AssertionResult killMidway(const QString& folder, bool approve, Kind kind, int doc, const char* at)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(child(), {folder, database().connectionString(), QLatin1String(approve ? "approve" : "rollback"), QString::number(int(kind)),
                          QString::number(doc), QString::number(m_user), QLatin1String(at)});
        if (!p.waitForStarted())
            return ::testing::AssertionFailure() << "the child did not start: " << p.errorString().toStdString();
        QByteArray said;
        while (!said.contains("posting\n") && p.state() == QProcess::Running) {
            p.waitForReadyRead(1000);
            said += p.readAllStandardOutput();
        }
        if (!said.contains("posting\n")) {
            p.waitForFinished();
            return ::testing::AssertionFailure() << "the child ended (" << p.exitCode() << ") before the middle of the posting: "
                                                 << p.readAllStandardError().toStdString();
        }
        ::kill(pid_t(p.processId()), SIGKILL);
        p.waitForFinished();
        return ::testing::AssertionSuccess();
    }

    // The main database opened afresh, as after a restart.
    void reopen()
    {
        auto fresh = database().connect();
        ctx().setMainConnection(std::move(fresh));
    }

    // The entries the dead workstation's audit journal holds of the document.
    int journalEntries(const QString& folder, int doc)
    {
        TestWorkstation ws(folder, {});
        return ws.ctx->local(LocalDatabase::Journal)
            .scalar(QStringLiteral("select count(*) from sys_jrn where nakl_number = ?"), {doc})
            .toInt();
    }

    // Every question of the postings run here is answered OK, the boxes that close by
    // themselves inside a posting too: each round's own posting goes through.
    void answerOk()
    {
        ui().clear();
        ui().answers.clear();
        for (int i = 0; i < kAnswers; ++i)
            ui().answers.enqueue(vbOK);
    }
    static constexpr int kAnswers = 100;

    std::unique_ptr<PostingMix> m_mix;
};

TEST_P(PostingCrashTest, APostingKilledMidwayLeavesNothing)
{
    if (!isPostgres()) {
        ASSERT_EQ(scalar(QStringLiteral("pragma journal_mode")).toString().toLower(), QStringLiteral("wal"));
    }
    struct Round {
        bool approve;
        Kind kind;
        const char* at;
    } rounds[] = {
        {true, Kind::Receipt, "line"},     {true, Kind::Receipt, "end"},     {true, Kind::Sale, "line"},     {true, Kind::Sale, "end"},
        {true, Kind::Transfer, "end"},     {true, Kind::Correction, "end"},  {true, Kind::Production, "line"}, {true, Kind::Production, "end"},
        {true, Kind::ReverseProduction, "end"},
        {false, Kind::Sale, "line"},       {false, Kind::Sale, "end"},       {false, Kind::Receipt, "end"},  {false, Kind::Transfer, "end"},
        {false, Kind::Correction, "end"},  {false, Kind::ReverseProduction, "end"}, {false, Kind::Production, "end"},
        // Last: the batches sell at other prices, and the system rate moves, from here on.
        {true, Kind::Revaluation, "end"},  {true, Kind::CurrencyRevaluation, "end"}, {false, Kind::CurrencyRevaluation, "end"},
    };
    int n = 0;
    for (const Round& r : rounds) {
        SCOPED_TRACE(testing::Message() << (r.approve ? "approving " : "rolling back ") << PostingMix::name(r.kind) << ", killed at " << r.at);
        const QString folder = tempPath() + QStringLiteral("/child%1").arg(++n);
        const int doc = m_mix->make(r.kind);
        if (!r.approve) {
            answerOk();
            ASSERT_TRUE(m_mix->approve(r.kind, doc)) << testing::PrintToString(ui().numbers());
        }
        ASSERT_NE(doc, 0);
        const Snapshot before = snap();
        const double rate = current_kurs(ctx());
        ASSERT_TRUE(killMidway(folder, r.approve, r.kind, doc, r.at));
        reopen();
        EXPECT_TRUE(sameRows(before, snap()));
        EXPECT_EQ(current_kurs(ctx()), rate);
        EXPECT_EQ(docField(doc, QStringLiteral("utv")).toInt() != 0, !r.approve);
        ASSERT_TRUE(postingInvariantsHold(ctx()));
        EXPECT_EQ(journalEntries(folder, doc), 0);
        // Nothing of the dead workstation stands in the way of the same posting now.
        answerOk();
        EXPECT_TRUE(r.approve ? m_mix->approve(r.kind, doc) : m_mix->rollBack(r.kind, doc)) << testing::PrintToString(ui().numbers());
        ASSERT_TRUE(postingInvariantsHold(ctx()));
    }
}

} // namespace

ORV_ON_BOTH_ENGINES(PostingCrashTest);
