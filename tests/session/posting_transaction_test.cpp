#include "db/connection.h"
#include "db/error.h"
#include "audit/journal.h"
#include "session/posting_transaction.h"
#include "support/main_schema_fixture.h"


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
    EXPECT_EQ(ui().statusTexts, (QStringList{QStringLiteral("Begin Transaction..."), QStringLiteral("Transaction Commited")}));
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(PostingTransactionTest, ARefusedPostingIsRolledBackAndItsJournalRowsSaySo)
{
    EXPECT_FALSE(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), posting(false)));
    EXPECT_FALSE(ctx().inTransaction());
    EXPECT_EQ(approved(), 0);
    EXPECT_EQ(journalNames(), (QStringList{QStringLiteral("Document Approve (rolled back)"), QStringLiteral("Document Approved (rolled back)")}));
    EXPECT_EQ(ui().statusTexts.last(), QStringLiteral("Transaction Rollbacked"));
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
    EXPECT_FALSE(ui().messages.isEmpty());
    EXPECT_EQ(journalNames(), (QStringList{QStringLiteral("Document Approve (rolled back)"), QStringLiteral("Document Approved (rolled back)")}));
    // The connection is usable for the next posting.
    EXPECT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), posting(true)));
    EXPECT_EQ(approved(), 1);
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
    EXPECT_FALSE(ui().messages.isEmpty());
    EXPECT_EQ(approved(), 1);
    EXPECT_EQ(journalNames(), (QStringList{QStringLiteral("Document Approve"), QStringLiteral("Document Approved")}));
}

ORV_ON_BOTH_ENGINES(PostingTransactionTest);

} // namespace
