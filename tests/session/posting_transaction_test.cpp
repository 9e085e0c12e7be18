#include "db/connection.h"
#include "db/error.h"
#include "audit/journal.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "workstation/local_params.h"
#include "session/posting_transaction.h"
#include "support/main_schema_fixture.h"
#include "support/raises.h"

#include <functional>


using namespace orv;
using namespace orv::test;

namespace {

class PostingTransactionTest : public MainSchemaTest {
protected:
    // A posting that marks the document approved and journals it, answering `result`.
    std::function<bool()> posting(bool result)
    {
        return [this, result] {
            seenInTransaction = ctx().inPosting();
            db().execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {doc});
            WriteSysJrn(ctx(), JournalEntry{QStringLiteral("Document Approve")});
            WriteSysJrn(ctx(), JournalEntry{QStringLiteral("Document Approved")});
            journalRowsMeanwhile = journalNames().size();
            return result;
        };
    }
    QStringList journalNames()
    {
        QStringList out;
        Cursor q = ctx().local(LocalDatabase::Journal).query(QStringLiteral("select name_oper from sys_jrn order by sys_jrn_number"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    int approved() { return db().scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {doc}).toInt(); }

    void SetUp() override
    {
        MainSchemaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        doc = addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"), {{QStringLiteral("nakl_type"), 1}});
        ui().activeForm = QStringLiteral("nakl_prihod");
    }
    int doc = 0;
    bool seenInTransaction = false;
    int journalRowsMeanwhile = -1;
};

TEST_P(PostingTransactionTest, APostingThatSucceedsIsCommittedAndJournalledAfterwards)
{
    EXPECT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), posting(true)));
    EXPECT_TRUE(seenInTransaction);
    EXPECT_EQ(journalRowsMeanwhile, 0);
    EXPECT_FALSE(ctx().inTransaction());
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(approved(), 1);
    EXPECT_EQ(journalNames(), (QStringList{QStringLiteral("Document Approve"), QStringLiteral("Document Approved")}));
    EXPECT_EQ(ui().statusTexts, (QStringList{QStringLiteral("Begin Transaction..."), QStringLiteral("Transaction Committed")}));
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(PostingTransactionTest, ARefusedPostingIsRolledBackAndItsJournalRowsSaySo)
{
    EXPECT_FALSE(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), posting(false)));
    EXPECT_FALSE(ctx().inTransaction());
    EXPECT_EQ(approved(), 0);
    EXPECT_EQ(journalNames(), (QStringList{QStringLiteral("Document Approve (rolled back)"), QStringLiteral("Document Approved (rolled back)")}));
    EXPECT_EQ(ui().statusTexts.last(), QStringLiteral("Transaction Rolled Back"));
    EXPECT_TRUE(ui().messages.isEmpty());

    // The journal writes directly again once the transaction has ended.
    WriteSysJrn(ctx(), JournalEntry{QStringLiteral("End")});
    EXPECT_EQ(journalNames().last(), QStringLiteral("End"));
}

TEST_P(PostingTransactionTest, AnErrorInsideThePostingIsReportedAndRolledBack)
{
    const auto failing = [this] {
        posting(true)();
        db().execute(QStringLiteral("update no_such_table set x=1"));
        return true;
    };
    EXPECT_FALSE(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), failing));
    EXPECT_FALSE(ctx().inTransaction());
    EXPECT_EQ(approved(), 0);
    // One box: the error's number and text.
    ASSERT_EQ(ui().numbers(), QList<int>{Msg::FreeText});
    EXPECT_TRUE(ui().messages[0].text.startsWith(QString::number(ErrorNumber::StatementFailed) + QLatin1Char(' '))) << ui().messages[0].text.toStdString();
    EXPECT_TRUE(ui().messages[0].text.contains(QStringLiteral("no_such_table"))) << ui().messages[0].text.toStdString();
    EXPECT_EQ(reportText().count(QStringLiteral("Report Created")), 1);
    EXPECT_TRUE(reported(QStringLiteral("NaklPrihodUtv")));
    EXPECT_EQ(journalNames(), (QStringList{QStringLiteral("Document Approve (rolled back)"), QStringLiteral("Document Approved (rolled back)")}));
    // The connection is usable for the next posting.
    EXPECT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), posting(true)));
    EXPECT_EQ(approved(), 1);
}

// A question inside the posting that nobody answers closes itself as Cancel: the posting is
// rolled back and, the transaction over, the user is told which question went unanswered and
// for how long it waited. A question the user cancels, or answers, is told of by nothing more.
TEST_P(PostingTransactionTest, AQuestionThatClosedItselfIsToldOfAfterTheRollBack)
{
    SetLocalParam(ctx(), QStringLiteral("MsgLifeTime"), 7);
    const auto asking = [this] {
        return [this] {
            posting(true)();
            return ShowMessage(ctx(), Msg::RevalueShippedBatchQuestion, {QStringLiteral("Milk"), 40, 36, 1}, vbOKCancel) != vbCancel;
        };
    };
    const struct {
        const char* name;
        int answer;
        bool approved;
        QList<int> messages;
    } cases[] = {
        {"nobody answers", kClosedUnanswered, false, {Msg::RevalueShippedBatchQuestion, Msg::PostingCancelledUnanswered}},
        {"the user cancels", vbCancel, false, {Msg::RevalueShippedBatchQuestion}},
        {"the user agrees", vbOK, true, {Msg::RevalueShippedBatchQuestion}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("update nakl set utv=0 where nakl_number=?"), {doc});
        ui().clear();
        ui().answers.enqueue(c.answer);
        EXPECT_EQ(RunPostingTransaction(ctx(), QStringLiteral("NaklRashodUtv"), asking()), c.approved);
        EXPECT_EQ(approved(), c.approved ? 1 : 0);
        EXPECT_EQ(ui().numbers(), c.messages);
        // The question counted down inside the transaction; the word after it came outside.
        EXPECT_EQ(ui().messages[0].timeoutSeconds, 7);
        EXPECT_FALSE(ui().messages[0].countdownText.isEmpty());
        if (c.messages.size() > 1) {
            EXPECT_EQ(ui().messages[1].params, (QStringList{QString::number(Msg::RevalueShippedBatchQuestion), QStringLiteral("7")}));
            EXPECT_EQ(ui().messages[1].timeoutSeconds, 0);
        }
    }
    // Told once: the next posting starts afresh.
    ui().clear();
    db().execute(QStringLiteral("update nakl set utv=0 where nakl_number=?"), {doc});
    EXPECT_FALSE(RunPostingTransaction(ctx(), QStringLiteral("NaklRashodUtv"), posting(false)));
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(PostingTransactionTest, APostingTransactionIsNeverOpenedInsideAnother)
{
    bool innerResult = true;
    const auto outer = [&] {
        innerResult = RunPostingTransaction(ctx(), QStringLiteral("Inner"), posting(true));
        return posting(true)();
    };
    EXPECT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("Outer"), outer));
    EXPECT_FALSE(innerResult);
    ASSERT_EQ(ui().numbers(), QList<int>{Msg::FreeText});
    EXPECT_EQ(ui().messages[0].text,
              QString::number(ErrorNumber::StatementFailed) + QStringLiteral(" A transaction is already open on this connection."));
    EXPECT_EQ(reportText().count(QStringLiteral("Report Created")), 1);
    EXPECT_TRUE(reported(QStringLiteral("Inner")));
    EXPECT_EQ(approved(), 1);
    EXPECT_EQ(journalNames(), (QStringList{QStringLiteral("Document Approve"), QStringLiteral("Document Approved")}));
}

// What a posting does outside the database waits for its commit: its steps run once the commit
// went through (another workstation sees the posting by then), in the order given, and never
// when the posting is refused or fails; a step that fails is reported and the posting stays
// committed; no step is left over for the next posting. Outside a posting, handing one raises.
TEST_P(PostingTransactionTest, StepsOutsideTheDatabaseRunOnlyOnceThePostingHasCommitted)
{
    auto other = secondWorkstation();
    QStringList ran;
    const auto step = [&](const QString& name) {
        return [&, name] {
            ran << name + QLatin1Char(':')
                       + other->ctx->mainConnection().scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {doc}).toString();
        };
    };
    const auto withSteps = [&](std::function<bool()> end) {
        return [&, end] {
            AfterPostingCommit(ctx(), step(QStringLiteral("first")));
            AfterPostingCommit(ctx(), [] { throw Error(ErrorNumber::Unspecified, QStringLiteral("the printer's folder is gone")); });
            AfterPostingCommit(ctx(), step(QStringLiteral("second")));
            return end();
        };
    };
    const struct {
        const char* what;
        std::function<bool()> end;
        bool committed;
        QStringList ran;
    } cases[] = {
        {"refused", posting(false), false, {}},
        {"failed", [this]() -> bool { posting(true)(); throw Error(ErrorNumber::Unspecified, QStringLiteral("lost")); }, false, {}},
        {"committed", posting(true), true, {QStringLiteral("first:1"), QStringLiteral("second:1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("update nakl set utv=0"));
        ran.clear();
        ui().clear();
        EXPECT_EQ(RunPostingTransaction(ctx(), QStringLiteral("NaklRashodUtv"), withSteps(c.end)), c.committed);
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(approved(), c.committed ? 1 : 0);
        // One report: the failure inside, or the step that failed after the commit.
        EXPECT_EQ(ui().messages.size(), c.committed || QLatin1String(c.what) == QLatin1String("failed") ? 1 : 0);
    }
    ran.clear();
    EXPECT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklRashodUtv"), posting(true)));
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(raisesIn(QString(), [&] { AfterPostingCommit(ctx(), step(QStringLiteral("outside"))); }));
    EXPECT_TRUE(ran.isEmpty());
}

// On the server a failed statement aborts the transaction, and COMMIT then ends it as a roll-back:
// the posting hears that as a failure, never as a commit. On the file database the failed
// statement spoils nothing, and the posting commits what it wrote.
TEST_P(PostingTransactionTest, ACommitTheServerEndsAsARollBackIsAFailure)
{
    const auto swallowing = [this] {
        posting(true)();
        try {
            db().execute(QStringLiteral("update no_such_table set x=1"));
        } catch (const Error&) {
        }
        return true;
    };
    ui().clear();
    EXPECT_EQ(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), swallowing), !isPostgres());
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(approved(), isPostgres() ? 0 : 1);
    if (isPostgres()) {
        ASSERT_EQ(ui().messages.size(), 1);
        EXPECT_TRUE(ui().messages.at(0).text.contains(QStringLiteral("rolled the transaction back instead of committing it"))) << ui().messages.at(0).text.toStdString();
        EXPECT_EQ(journalNames(), (QStringList{QStringLiteral("Document Approve (rolled back)"), QStringLiteral("Document Approved (rolled back)")}));
    }
    // The connection serves the next posting.
    db().execute(QStringLiteral("update nakl set utv=0"));
    EXPECT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), posting(true)));
    EXPECT_EQ(approved(), 1);
}

ORV_ON_BOTH_ENGINES(PostingTransactionTest);

} // namespace
