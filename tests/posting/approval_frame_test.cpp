/*
 * Checks what surrounds the approval of a document: the refusals before anything is written, the
 * marks, settlement, journal and progress of a successful one, and the state left by a late
 * refusal or a failure. Tests build documents in the database and send them through post(), which
 * runs the posting inside a transaction, then read the tables back or compare snapshots taken
 * before and after. The scripted ui() records messages, status texts and progress and answers
 * questions from a queue, so answers have to be queued before the call.
 */
#include "db/recordset.h"
#include "lang/message_ids.h"
#include "posting/test_postings.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"

#include <QFile>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// Adds to PostingTest a goods item, an invoice that passes the checks and a post() with defaults,
// so a test needs to state just what differs from a normal approval.
class ApprovalFrameTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // A skip or a fatal failure leaves the base SetUp alone and not this one, so it is asked
        // for before goods() uses the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_goods = goods(QStringLiteral("Nails"));
    }

    // A purchase invoice of two lines that the frame lets through.
    int invoice(const QVariantMap& more = {})
    {
        // The sums agree with the two lines below: 3 * 10 + 2 * 10 = 50. The entries of more are
        // inserted afterwards and replace a value of the same key, so a caller can override these
        // as well as add fields.
        QVariantMap v{{QStringLiteral("sum_opt"), 50.0}, {QStringLiteral("sum_opt_dol"), 50.0}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        const int doc = document(DocType::PurchaseInvoice, v);
        line(doc, m_goods, 3, 10);
        line(doc, m_goods, 2, 10);
        return doc;
    }

    // The answer is that of the whole transaction, and a refused posting is rolled back. A user of
    // 0 means the fixture's own user; another number posts as that user.
    bool post(int doc, bool interactive = true, bool fiscal = false, const ApprovalKind& kind = receiptLikeKind(), int user = 0)
    {
        const ApprovalRequest request{doc, user ? user : m_user, interactive, fiscal};
        return RunPostingTransaction(ctx(), kind.procedure, [&] { return TestPostingUtv(ctx(), request, kind); });
    }

    // The name filter keeps other operations out, and sorting by the journal number gives the
    // entries a fixed order for comparison.
    QStringList journalNames()
    {
        QStringList out;
        Recordset rs;
        rs.open(ctx().local(LocalDatabase::Journal), QStringLiteral("select name_oper from sys_jrn where name_oper like 'Document%' order by sys_jrn_number"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out;
    }
    bool statusShown(const QString& text) { return ui().statusTexts.contains(text); }

    int m_goods = 0;
};

TEST_P(ApprovalFrameTest, EveryRefusalBeforeTheMarkAnswersFalseAndLeavesTheTablesAsTheyWere)
{
    struct Case {
        const char* what;
        // A function and not a number, so that a row's data is created when its turn comes and
        // cannot disturb the rows before it.
        std::function<int()> document;   // the document to post
        int message;
        QList<int> answers = {};         // scripted answers to questions
        bool fiscal = false;
        bool debtCheck = false;
        int user = 0;
    };
    // The guest user of the second row is inserted while this table is being built, before the
    // first snapshot is taken.
    const Case cases[] = {
        {"missing document", [] { return 999999; }, Msg::DocumentNotFound},
        {"no approve right", [&] { return invoice(); }, Msg::NoRightToApprove, {}, false, false,
         insert(QStringLiteral("user"), QStringLiteral("user_number"), {{QStringLiteral("user_name"), QStringLiteral("guest")}})},
        {"closed period",
         [&] {
             // An approved document marked as a check point and dated tomorrow closes the period,
             // so the invoice made next falls inside it.
             approvedDocument(DocType::PurchaseInvoice, 0, {{QStringLiteral("check_point"), 2}, {QStringLiteral("date_utv"), today().addDays(1)}});
             return invoice();
         },
         Msg::ApprovalInClosedPeriod},
        {"already approved", [&] { return invoice({{QStringLiteral("utv"), 1}}); }, Msg::DocumentAlreadyApproved},
        {"another type", [&] { return invoice({{QStringLiteral("nakl_type"), code(DocType::SalesInvoice)}}); }, Msg::DocumentTypeNotPostedHere},
        {"outside the date window", [&] { return invoice({{QStringLiteral("date_utv"), QDateTime(QDate(1990, 1, 1), QTime(0, 0))}}); },
         Msg::DateOutsideUserWindow},
        {"closed partner", [&] { return invoice({{QStringLiteral("point2_number"), partner(QStringLiteral("Gone"), {{QStringLiteral("closed"), 1}})}}); },
         Msg::PartnerClosed},
        {"overdue debt",
         [&] {
             // The debt is 30 days old against a dayzad of 5. The row also sets debtCheck, without
             // which overdueDebtCheck would be switched off for it.
             const int debtor = partner(QStringLiteral("Debtor"), {{QStringLiteral("dayzadon"), 1}, {QStringLiteral("dayzad"), 5}});
             approvedDocument(DocType::SalesInvoice, 100, {{QStringLiteral("point2_number"), debtor}, {QStringLiteral("date_utv"), today().addDays(-30)}});
             return invoice({{QStringLiteral("point2_number"), debtor}});
         },
         Msg::PartnerHasOverdueDebt, {}, false, true},
        {"no article", [&] { return invoice({{QStringLiteral("articl_number"), 0}}); }, Msg::DocumentArticleNotChosen},
        {"fiscal without number", [&] { return invoice({{QStringLiteral("fiscal_number"), QStringLiteral("0")}}); }, Msg::FiscalNumberMissing, {}, true},
        {"fiscal with a Null number", [&] { return invoice(); }, Msg::FiscalNumberMissing, {}, true},
        {"no lines", [&] { return document(DocType::PurchaseInvoice); }, Msg::DocumentHasNoLines},
        {"only lines whose goods item is gone",
         [&] {
             // The document does have lines, but neither 999999 nor 0 is an existing goods item.
             // Such lines do not count, so the answer is the same as for an empty document.
             const int doc = document(DocType::PurchaseInvoice);
             line(doc, 999999, 3, 10);
             line(doc, 0, 2, 10);
             return doc;
         },
         Msg::DocumentHasNoLines},
        {"linked tare missing",
         [&] {
             // The bottled item names the crate as its linked tare and has tare1_check set; the
             // invoice then gets a line for the bottled item and none for the crate.
             const int tare = goods(QStringLiteral("Crate"), {{QStringLiteral("tara"), 1}});
             const int bottled = goods(QStringLiteral("Juice"), {{QStringLiteral("tara1_number"), tare}, {QStringLiteral("kol_osn1"), 6},
                                                                  {QStringLiteral("kol_linked1"), 1}, {QStringLiteral("tare1_check"), 1}});
             const int doc = invoice();
             line(doc, bottled, 12, 5);
             return doc;
         },
         Msg::LinkedTareMissing},
        {"no number, Cancel", [&] { return invoice({{QStringLiteral("doc_number"), QString()}}); }, Msg::DocumentNumberEmptyGoOn, {vbCancel}},
        {"no rate", [&] { return invoice({{QStringLiteral("kurs"), 0.0}}); }, Msg::DocumentRateNotPositive},
        {"goods at two sale prices",
         [&] {
             // Both lines of invoice() have the item at 10, so a line at 11 gives it a second
             // price.
             const int doc = invoice();
             line(doc, m_goods, 1, 11);
             return doc;
         },
         Msg::GoodsAtSeveralSalePrices},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = c.document();
        // Taken after the row's documents exist and before the posting, so a difference can come
        // from the posting alone.
        const Snapshot before = snap();
        ui().clear();
        // Emptied for each row, so an answer left over from one cannot reply to a question in the
        // next.
        ui().answers.clear();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        ApprovalKind kind = receiptLikeKind();
        kind.overdueDebtCheck = c.debtCheck;
        EXPECT_FALSE(post(doc, true, c.fiscal, kind, c.user));
        // Exactly one message: the first check that fails ends the posting. A row must therefore
        // not break anything that is checked earlier than its own condition.
        EXPECT_EQ(ui().numbers(), QList<int>{c.message});
        EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
        EXPECT_FALSE(ui().progressVisible);
        // A refusal is a normal answer and must not be reported as a failure of the procedure.
        EXPECT_FALSE(reported(kind.procedure));
        db().execute(QStringLiteral("update nakl set check_point=0"));   // the closed period closes this case only
    }
}

TEST_P(ApprovalFrameTest, TheRightRefusalNamesTheUserTheDepartmentAndTheTranslatedType)
{
    // A user created with nothing but a name has no approve right; insert gives back the number to
    // post with.
    const int guest = insert(QStringLiteral("user"), QStringLiteral("user_number"), {{QStringLiteral("user_name"), QStringLiteral("guest")}});
    EXPECT_FALSE(post(invoice(), true, false, receiptLikeKind(), guest));
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages[0].params, (QStringList{QStringLiteral("guest"), QStringLiteral("Store"), QStringLiteral("PI")}));
}

TEST_P(ApprovalFrameTest, AnApprovalMarksTheHeaderSettlesAndJournalsEachLineWithProgress)
{
    // The 5 in nakl_rash comes on top of the invoice's 50, so 50 + 5 = 55 is expected both in
    // sum_vzr and in the partner's balance.
    const int doc = invoice({{QStringLiteral("nakl_rash"), 5.0}, {QStringLiteral("fiscal_number"), QStringLiteral("77")}});
    // The approval copies the current rate into the header, where 2.5 is read back from sys_kurs.
    db().execute(QStringLiteral("insert into orv_par (param_name, param_type, double_value) values ('current_kurs', 3, 2.5)"));
    ASSERT_TRUE(post(doc, true, true));
    EXPECT_EQ(docField(doc, QStringLiteral("utv")).toInt(), 1);
    EXPECT_EQ(docField(doc, QStringLiteral("fiscal_document")).toInt(), 1);
    EXPECT_EQ(docField(doc, QStringLiteral("user_number")).toInt(), m_user);
    EXPECT_DOUBLE_EQ(docField(doc, QStringLiteral("sys_kurs")).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(docField(doc, QStringLiteral("sum_vzr")).toDouble(), 55);
    EXPECT_DOUBLE_EQ(saldo(m_partner), 55);
    // One entry for each line and a closing one for the document, so two lines make three entries.
    EXPECT_EQ(journalNames(), (QStringList{QStringLiteral("Document Approve"), QStringLiteral("Document Approve"), QStringLiteral("Document Approved")}));
    EXPECT_TRUE(statusShown(QStringLiteral("Records Affected: 1 All Records: 2")));
    EXPECT_TRUE(statusShown(QStringLiteral("Records Affected: 2 All Records: 2")));
    EXPECT_EQ(ui().progressValue, 100);
    EXPECT_FALSE(ui().progressVisible);
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_TRUE(settlementInvariantHolds());
}

// A long approval repaints now and then, not once a line: with a clock that stands still the
// screen gets the first line and the last alone, and one moment to paint.
TEST_P(ApprovalFrameTest, AHundredLineApprovalShowsItsFirstAndLastLineWithoutRepaintingEveryLine)
{
    // A hundred lines of 1 * 10 make the 1000 in the header.
    QVariantMap v{{QStringLiteral("sum_opt"), 1000.0}, {QStringLiteral("sum_opt_dol"), 1000.0}};
    const int doc = document(DocType::PurchaseInvoice, v);
    for (int i = 0; i < 100; ++i)
        line(doc, m_goods, 1, 10);
    // Reset after the document is built, so the counters and texts below belong to the posting
    // alone.
    ui().clear();
    ui().progressValues = 0;
    ui().eventPasses = 0;
    ASSERT_TRUE(post(doc));
    QStringList progress;
    for (const QString& s : ui().statusTexts)
        if (s.contains(QStringLiteral("Records Affected")))
            progress << s;
    EXPECT_EQ(progress, (QStringList{QStringLiteral("Records Affected: 1 All Records: 100"), QStringLiteral("Records Affected: 100 All Records: 100")}));
    EXPECT_EQ(ui().eventPasses, 1);
    EXPECT_EQ(ui().progressValues, 3);   // 0 when shown, the first line's and the last line's
    EXPECT_EQ(ui().progressValue, 100);
    EXPECT_FALSE(ui().progressVisible);
    EXPECT_EQ(docField(doc, QStringLiteral("utv")).toInt(), 1);
}

TEST_P(ApprovalFrameTest, WithoutInteractionThereIsNoProgressButEveryQuestionIsAsked)
{
    const int doc = invoice({{QStringLiteral("doc_number"), QString()}});
    // The question about the empty number comes even with interactive off. The queued vbOK lets
    // the posting go on, where vbCancel makes it a refusal.
    ui().answers.enqueue(vbOK);
    ASSERT_TRUE(post(doc, false));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DocumentNumberEmptyGoOn});
    EXPECT_EQ(ui().progressValue, 0);
    for (const QString& s : ui().statusTexts)
        EXPECT_FALSE(s.contains(QStringLiteral("Records Affected"))) << s.toStdString();
}

TEST_P(ApprovalFrameTest, TheShopServerSkipsTheDateWindowAndGoesOnWithoutANumber)
{
    ctx().setShopServerMode(true);
    // One document meets both conditions: the 1990 date that is refused outside this mode and the
    // empty number that would raise a question.
    const int doc = invoice({{QStringLiteral("doc_number"), QString()}, {QStringLiteral("date_utv"), QDateTime(QDate(1990, 1, 1), QTime(0, 0))}});
    ASSERT_TRUE(post(doc));
    EXPECT_EQ(docField(doc, QStringLiteral("utv")).toInt(), 1);
    EXPECT_TRUE(ui().messages.isEmpty());
    QFile log(ctx().paths().dataFile(QStringLiteral("orv2_server.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The question goes to the server's log, as its message number followed by a colon, and no box
    // is shown.
    EXPECT_TRUE(log.readAll().contains(QByteArray::number(Msg::DocumentNumberEmptyGoOn) + ": "));

    // A posting that makes the date window in every mode refuses there.
    ApprovalKind always = receiptLikeKind();
    always.dateWindowInShopServerMode = true;
    // This document keeps its number, so the date is what refuses it.
    const int other = invoice({{QStringLiteral("date_utv"), QDateTime(QDate(1990, 1, 1), QTime(0, 0))}});
    EXPECT_FALSE(post(other, true, false, always));
    EXPECT_EQ(docField(other, QStringLiteral("utv")).toInt(), 0);
}

TEST_P(ApprovalFrameTest, ASettlementRefusedAfterTheWritesLeavesNothingBehind)
{
    // An outgoing document beyond the partner's credit limit: the header was written at step 16
    // and 18, the settlement amounts saved; the caller's roll-back takes them all back.
    ApprovalKind kind = receiptLikeKind();
    // Makes the kind accept this type; otherwise the document would be refused for its type before
    // the settlement is reached.
    kind.types << DocType::ReturnToVendor;
    // A limit of 10 against a document of 50 puts the partner over it.
    db().execute(QStringLiteral("update point set kredit_on=1, kredit=10 where point_number=?"), {m_partner});
    const int doc = invoice({{QStringLiteral("nakl_type"), code(DocType::ReturnToVendor)}, {QStringLiteral("rash_prih"), 0},
                             {QStringLiteral("sum_rozn"), 50.0}, {QStringLiteral("sum_dol"), 50.0}});
    const Snapshot before = snap();
    EXPECT_FALSE(post(doc, true, false, kind));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::CreditLimitExceeded});
    EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
    // The journal keeps the entries of both lines after the roll-back, with the mark added to
    // their names. There is no "Document Approved", as the posting did not reach its end.
    EXPECT_EQ(journalNames(), (QStringList{QStringLiteral("Document Approve (rolled back)"), QStringLiteral("Document Approve (rolled back)")}));
}

TEST_P(ApprovalFrameTest, AFailureIsReportedOnceNamingTheStepAndTheDocumentStaysUnapproved)
{
    const int doc = invoice();
    // Removes a table the posting needs, so that a statement fails in the middle of it. PostgreSQL
    // does not drop a table that other objects depend on unless cascade is given.
    db().execute(isPostgres() ? QStringLiteral("drop table articl cascade") : QStringLiteral("drop table articl"));
    // Taken after the drop, so the drop itself cannot count as a difference.
    const Snapshot before = snap();
    EXPECT_FALSE(post(doc));
    EXPECT_EQ(ui().messages.size(), 1);   // the report's box
    // The report names the step that failed and not the procedure as a whole. The count of 1 below
    // shows that the callers pass the failure on without reporting it again.
    EXPECT_TRUE(reported(QStringLiteral("MakeOpl")));
    EXPECT_EQ(reportText().count(QStringLiteral("CurrentFunction=")), 1);
    EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
    EXPECT_FALSE(ui().progressVisible);
}

// Supplies the engines as parameters; without an instantiation GoogleTest would run none of the
// TEST_P tests above.
ORV_ON_BOTH_ENGINES(ApprovalFrameTest);

} // namespace
