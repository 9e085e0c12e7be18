#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/entry/document_posting.h"
#include "posting/shipment_fixture.h"
#include "db/transaction.h"
#include "session/posting_transaction.h"
#include "workstation/local_params.h"

#include <QFile>

using namespace orv;
using namespace orv::test;

namespace {

// A posting's questions through the postings' one entry: each is asked once the posting's
// transaction has ended, and the posting runs again with the answer. Tea sold beyond its batch
// of 24 asks whether to go below zero; a sale without a number asks whether to go on without.
class PostingQuestionsTest : public ShipmentTest {
protected:
    void SetUp() override
    {
        ShipmentTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Every box is checked for an open transaction on the session that shows it.
        ui().transactionOpen = [this] { return ctx().inTransaction(); };
    }
    void TearDown() override
    {
        // A run skipped before its set-up (no server) has no workstation.
        if (!IsSkipped())
            ui().transactionOpen = {};
        ShipmentTest::TearDown();
    }
    // The boxes that were shown while a posting transaction was open.
    QList<int> boxesInTransaction() { return ui().boxesInTransaction; }
    bool approveThroughTheEntry(int doc)
    {
        ui().clear();
        PostingRequest request{doc, code(DocType::SalesInvoice), PostingDirection::Approve, {}};
        request.options.interactive = true;
        return PostDocument(ctx(), request);
    }
    int approved(int doc) { return docField(doc, QStringLiteral("utv")).toInt(); }
};

TEST_P(PostingQuestionsTest, EveryQuestionIsAskedWithNoTransactionOpenAndTheAnswerGoesIntoTheNextRun)
{
    const struct {
        const char* what;
        bool negativeAllowed;
        QVariantMap header;
        QList<int> answers;
        QList<int> boxes;
        bool posted;
    } cases[] = {
        {"below zero, OK", true, {}, {vbOK}, {Msg::IssueBeyondBatchGoOn}, true},
        {"below zero, Cancel", true, {}, {vbCancel}, {Msg::IssueBeyondBatchGoOn}, false},
        // Closed by its life time: nothing is posted and the user is told why.
        {"the question closed unanswered", true, {}, {kClosedUnanswered}, {Msg::IssueBeyondBatchGoOn, Msg::PostingCancelledUnanswered}, false},
        // Two questions, one run each: the first answer stands while the second is asked.
        {"no number, then below zero", true, {{QStringLiteral("doc_number"), QString()}}, {vbOK, vbOK},
         {Msg::ShipmentNumberEmptyGoOn, Msg::IssueBeyondBatchGoOn}, true},
        {"no number, Cancel", true, {{QStringLiteral("doc_number"), QString()}}, {vbCancel}, {Msg::ShipmentNumberEmptyGoOn}, false},
        // Refused by the user's rights, which no answer changes: nothing asked, and the refusal,
        // too, comes after the transaction.
        {"below zero not allowed", false, {}, {vbOK}, {Msg::NegativeRestNotAllowed}, false},
        {"below zero not allowed, no number either", false, {{QStringLiteral("doc_number"), QString()}}, {vbOK}, {Msg::NegativeRestNotAllowed}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setUser(QStringLiteral("negative_rests"), c.negativeAllowed ? 1 : 0);
        const int doc = invoice(30, {}, c.header);
        const Snapshot before = rows();
        ui().answers.clear();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        EXPECT_EQ(approveThroughTheEntry(doc), c.posted);
        EXPECT_EQ(ui().numbers(), c.boxes);
        EXPECT_EQ(boxesInTransaction(), QList<int>());
        EXPECT_EQ(approved(doc), c.posted ? 1 : 0);
        if (!c.posted)
            EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
        else
            rollBack(doc);
        EXPECT_FALSE(ctx().inTransaction());
    }
}

// A posting that fails on its way (its stock journal cannot be written) reports the failure once,
// under its own name, after its transaction has rolled back: a box shown while the transaction
// is open holds every row it wrote, the file database's write lock among them, until the user
// closes it. Nothing of the document is written.
TEST_P(PostingQuestionsTest, AFailureIsReportedOnceThePostingHasRolledBack)
{
    const int doc = invoice(5);
    const Snapshot before = rows();
    db().execute(QStringLiteral("alter table jrn rename to jrn_away"));
    const bool posted = approveThroughTheEntry(doc);
    db().execute(QStringLiteral("alter table jrn_away rename to jrn"));
    EXPECT_FALSE(posted);
    ASSERT_EQ(ui().numbers(), QList<int>{0});
    EXPECT_TRUE(ui().messages.at(0).text.contains(QLatin1String("jrn"))) << ui().messages.at(0).text.toStdString();
    EXPECT_EQ(boxesInTransaction(), QList<int>());
    EXPECT_EQ(approved(doc), 0);
    EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
    QFile report(ctx().paths().dataFile(QStringLiteral("report.txt")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_EQ(report.readAll().count("\"CurrentFunction="), 1);
}

// The outcome itself, without a command: the question comes back as a value with its key, and
// the same request with that answer given goes through.
TEST_P(PostingQuestionsTest, TheEntryAnswersTheQuestionAsAnOutcomeAndTakesTheAnswerNextTime)
{
    setUser(QStringLiteral("negative_rests"), 1);
    const int doc = invoice(30);
    PostingRequest request{doc, code(DocType::SalesInvoice), PostingDirection::Approve, {}};
    const Outcome asked = Post(ctx(), request);
    ASSERT_TRUE(asked.asksQuestion());
    EXPECT_EQ(asked.message.number, Msg::IssueBeyondBatchGoOn);
    EXPECT_FALSE(asked.answerKey.isEmpty());
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(approved(doc), 0);

    request.options.answers.record(asked.answerKey, true);
    EXPECT_TRUE(Post(ctx(), request).isDone());
    EXPECT_EQ(approved(doc), 1);
    EXPECT_TRUE(ui().messages.isEmpty());

    // A type that has no posting that way is refused before anything is opened.
    const Outcome none = Post(ctx(), {doc, code(DocType::TransferReceipt), PostingDirection::RollBack, {}});
    ASSERT_TRUE(none.isRefused());
    EXPECT_EQ(none.message.number, Msg::NoRollBackForType);
}

// While the question waits for its answer, another workstation writes the rows the posting had
// read and locked: its statements complete at once, because the posting's transaction ended
// before the question came back (the command shows it there). Answered late, the posting runs
// again on the rows as they are now; never answered, nothing is posted and the other
// workstation's writes stand.
TEST_P(PostingQuestionsTest, AnUnansweredQuestionHoldsNoLockAnotherWorkstationWaitsFor)
{
    setUser(QStringLiteral("negative_rests"), 1);
    std::unique_ptr<TestWorkstation> other = secondWorkstation();
    Connection& theirs = other->ctx->mainConnection();
    // A lock still held would fail their statement after a while instead of hanging the test.
    if (isPostgres())
        theirs.execute(QStringLiteral("set lock_timeout = '10s'"));
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "answered late" : "never answered");
        const int doc = invoice(30);
        PostingRequest request{doc, code(DocType::SalesInvoice), PostingDirection::Approve, {}};
        const Outcome asked = Post(ctx(), request);
        ASSERT_TRUE(asked.asksQuestion());
        EXPECT_EQ(asked.message.number, Msg::IssueBeyondBatchGoOn);
        EXPECT_FALSE(ctx().inTransaction());

        // The question is unanswered now: the batch row and the document's header, both locked
        // by the posting while it ran, are written by the other workstation.
        int theirWrites = 0;
        try {
            Transaction their(theirs);
            theirWrites += theirs.execute(QStringLiteral("update reestr set comment=? where reestr_number=?"), {QStringLiteral("seen"), m_batch});
            theirWrites += theirs.execute(QStringLiteral("update nakl set prim=? where nakl_number=?"), {QStringLiteral("seen by the other"), doc});
            their.commit();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the other workstation waited on the unanswered question: " << e.what();
        }
        EXPECT_EQ(theirWrites, 2);

        if (answered) {
            request.options.answers.record(asked.answerKey, true);
            EXPECT_TRUE(Post(ctx(), request).isDone());
        }
        EXPECT_EQ(approved(doc), answered ? 1 : 0);
        EXPECT_EQ(docField(doc, QStringLiteral("prim")).toString(), QStringLiteral("seen by the other"));
        EXPECT_TRUE(ui().messages.isEmpty());
        if (answered)
            rollBack(doc);
    }
}

ORV_ON_BOTH_ENGINES(PostingQuestionsTest);

} // namespace
