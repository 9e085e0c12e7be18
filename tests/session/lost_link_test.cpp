#include "db/connection.h"
#include "db/connection_string.h"
#include "db/query_runner.h"
#include "lang/message_ids.h"
#include "session/posting_transaction.h"
#include "support/db_fixture.h"

#include <QFile>

using namespace orv;
using namespace orv::test;

namespace {

// The server link is cut by ending the backend from another session, as a restart would.
class LostLinkTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("create table t (n integer primary key, v integer)"));
        db().execute(QStringLiteral("insert into t values (1, 10), (2, 20)"));
    }
    void cutLink()
    {
        const int pid = db().scalar(QStringLiteral("select pg_backend_pid()")).toInt();
        auto other = database().connect();
        other->execute(QStringLiteral("select pg_terminate_backend(?)"), {pid});
    }
};

TEST_P(LostLinkTest, AskedToRetryTheSameStatementGivesItsRows)
{
    cutLink();
    ui().clear();
    ui().answers.enqueue(vbOK);
    auto rs = OpenRecordset(db(), QStringLiteral("select * from t order by n"));
    ASSERT_TRUE(rs->isOpen());
    EXPECT_EQ(rs->recordCount(), 2);
    ASSERT_EQ(ui().numbers(), (QList<int>{Msg::DatabaseLinkLost}));
    EXPECT_EQ(ui().messages[0].buttons, vbOKCancel);
}

// While the server stays away, each OK at message 437 is answered, once, with the program's word
// that the link did not come back (the engine's reason goes to the error report), and then the
// question again.
TEST_P(LostLinkTest, AFailedReconnectShowsItsReasonOnceThenAsksAgain)
{
    const QString name = GetParameterFromConnection(database().connectionString(), QStringLiteral("Initial Catalog"));
    Connection admin;
    ASSERT_TRUE(admin.open(QString(database().connectionString())
                               .replace(QStringLiteral("Initial Catalog=") + name, QStringLiteral("Initial Catalog=postgres"))));
    cutLink();
    admin.execute(QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS false").arg(name));
    ui().clear();
    ui().answers.enqueue(vbOK);
    ui().answers.enqueue(vbOK);
    ui().answers.enqueue(vbCancel);
    EXPECT_THROW(OpenRecordset(db(), QStringLiteral("select * from t")), ProgramTerminated);
    admin.execute(QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS true").arg(name));

    ASSERT_EQ(ui().numbers(),
              (QList<int>{Msg::DatabaseLinkLost, Msg::LinkNotBackYet, Msg::DatabaseLinkLost, Msg::LinkNotBackYet, Msg::DatabaseLinkLost}));
    for (int reason : {1, 3}) {
        EXPECT_EQ(ui().messages[reason].buttons % 16, vbOKOnly);
        EXPECT_FALSE(ui().messages[reason].text.contains(QStringLiteral("not currently accepting connections")))
            << ui().messages[reason].text.toStdString();
    }
    QFile report(ctx().paths().dataFile(QStringLiteral("report.txt")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_EQ(report.readAll().count("not currently accepting connections"), 2);
    for (int question : {0, 2, 4})
        EXPECT_EQ(ui().messages[question].buttons % 16, vbOKCancel);
    // The question comes again only after a pause in which the window goes on, not at once.
    for (int reason : {1, 3})
        EXPECT_GE(ui().eventPassesAtBox[reason + 1] - ui().eventPassesAtBox[reason], 10) << "no pause after reason " << reason;
}

TEST_P(LostLinkTest, CancelEndsTheProgram)
{
    cutLink();
    ui().answers.enqueue(vbCancel);
    EXPECT_THROW(OpenRecordset(db(), QStringLiteral("select * from t")), ProgramTerminated);
}

TEST_P(LostLinkTest, InsideATransactionThePostingFailsAndNothingIsCommitted)
{
    const bool posted = RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), [&] {
        db().execute(QStringLiteral("update t set v = 99 where n = 1"));
        cutLink();
        ui().clear();
        OpenRecordset(db(), QStringLiteral("select * from t"));
        return true;
    });
    EXPECT_FALSE(posted);
    EXPECT_FALSE(ui().numbers().contains(437));   // no retry in autocommit
    // One box: the failure, in the program's words (the engine's go to the error report).
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::LinkLostNothingWritten});
    EXPECT_FALSE(ctx().inTransaction());
    auto check = database().connect();
    EXPECT_EQ(check->scalar(QStringLiteral("select v from t where n = 1")).toInt(), 10);
    QFile report(ctx().paths().dataFile(QStringLiteral("report.txt")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray text = report.readAll();
    EXPECT_TRUE(text.contains("\"CurrentFunction=NaklPrihodUtv\""));
    EXPECT_TRUE(text.contains("\"Statement=select * from t\""));
}

// A file database has no link to lose.
INSTANTIATE_TEST_SUITE_P(Server, LostLinkTest, ::testing::Values(Engine::PostgreSQL), engineParamName);

} // namespace
