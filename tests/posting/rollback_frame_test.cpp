/*
 * Checks the common steps of rolling a document back, using the test postings TestPostingUtv,
 * TestPaymentUtv and TestPostingOtk on a purchase invoice. One test goes through the whole chain:
 * approve the invoice, settle a payment against it, roll back the payment and then the invoice,
 * comparing a snapshot at each level. The other goes through the refusals and expects unchanged
 * tables after each. Roll-backs have to run in the reverse order of the approvals, since an
 * approved payment holds its invoice.
 */
#include "db/recordset.h"
#include "lang/message_ids.h"
#include "posting/test_postings.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

class RollbackFrameTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_goods = goods(QStringLiteral("Nails"));
    }
    // Two lines, 3 * 10 and 2 * 10, make up the sum_opt of 50, so header and lines agree. An entry
    // in `more` replaces a default with the same key; the lines stay the same.
    int invoice(const QVariantMap& more = {})
    {
        QVariantMap v{{QStringLiteral("sum_opt"), 50.0}, {QStringLiteral("sum_opt_dol"), 25.0}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        const int doc = document(DocType::PurchaseInvoice, v);
        line(doc, m_goods, 3, 10);
        line(doc, m_goods, 2, 10);
        return doc;
    }
    bool approve(int doc)
    {
        return RunPostingTransaction(ctx(), QStringLiteral("TestPostingUtv"), [&] { return TestPostingUtv(ctx(), {doc, m_user, false, false}); });
    }
    bool rollBack(int doc)
    {
        return RunPostingTransaction(ctx(), QStringLiteral("TestPostingOtk"), [&] { return TestPostingOtk(ctx(), doc); });
    }
    // Reads the operation names from the workstation's local journal database and not from db(),
    // oldest first, keeping only those that begin with "Document".
    QStringList journalNames()
    {
        QStringList out;
        Recordset rs;
        rs.open(ctx().local(LocalDatabase::Journal), QStringLiteral("select name_oper from sys_jrn where name_oper like 'Document%' order by sys_jrn_number"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out;
    }
    int m_goods = 0;
};

TEST_P(RollbackFrameTest, ARollBackPutsBackEverythingItsStepsDoNotListAsLeftOver)
{
    // A payment settled against the invoice: rolled back, it opens the invoice again; then the
    // invoice itself is rolled back.
    const int doc = invoice();
    // The outer of two reference states: the invoice is there but not approved. The second,
    // `approved`, is taken after the approval and with the payment order stored, but before the
    // payment is settled.
    const Snapshot untouched = snap(leftoversOf({QStringLiteral("RollbackFrame"), QStringLiteral("RollbackOpl")}));
    ASSERT_TRUE(approve(doc));
    const int order = document(DocType::PaymentOrder, {{QStringLiteral("sum_rozn"), 20.0}, {QStringLiteral("sum_dol"), 10.0},
                                                       {QStringLiteral("bundle_nakl_number"), doc}});
    const Snapshot approved = snap(leftoversOf({QStringLiteral("RollbackFrame"), QStringLiteral("RollbackOpl")}));
    ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("TestPaymentUtv"), [&] { return TestPaymentUtv(ctx(), order, m_user); }));
    // sum_opl is what is still open on the invoice: 50 less the payment of 20.
    EXPECT_DOUBLE_EQ(docField(doc, QStringLiteral("sum_opl")).toDouble(), 30);
    EXPECT_TRUE(settlementInvariantHolds());

    EXPECT_FALSE(rollBack(doc));   // the payment holds it
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ApprovedDocumentsAttached});
    ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("TestPostingOtk"), [&] { return TestPostingOtk(ctx(), order, false); }));
    // Rolling back the payment has to bring the tables to the state just before it was settled,
    // with the invoice still approved.
    EXPECT_EQ(snapshotDiff(approved, snap(leftoversOf({QStringLiteral("RollbackFrame"), QStringLiteral("RollbackOpl")}))), QStringList());

    // Drops the message of the refused attempt above, so that the check for no messages at the end
    // speaks of the second roll-back alone.
    ui().clear();
    ASSERT_TRUE(rollBack(doc));
    // The order was stored after `untouched` was taken, so its row would show up as a difference.
    db().execute(QStringLiteral("delete from nakl where nakl_number=?"), {order});
    EXPECT_EQ(snapshotDiff(untouched, snap(leftoversOf({QStringLiteral("RollbackFrame"), QStringLiteral("RollbackOpl")}))), QStringList());
    EXPECT_EQ(docField(doc, QStringLiteral("utv")).toInt(), 0);
    EXPECT_DOUBLE_EQ(saldo(m_partner), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
    // Only the last three names are compared; those before them come from the earlier steps of the
    // test.
    EXPECT_EQ(journalNames().mid(journalNames().size() - 3),
              (QStringList{QStringLiteral("Document RollBack"), QStringLiteral("Document RollBack"), QStringLiteral("Document RollBacked")}));
}

// Each case makes a document that the roll-back must refuse for one reason. In shop server mode
// the refusal still answers false, but shows no message to the user.
TEST_P(RollbackFrameTest, EveryRefusalOfTheChecksAnswersFalseAndChangesNothing)
{
    struct Case {
        const char* what;
        std::function<int()> document;
        int message;
        bool shopServer = false;
    };
    // Copies the map to put utv 1 into it, which gives an approved invoice without running the
    // approval and so without its movements.
    const auto approvedInvoice = [&](const QVariantMap& more) {
        QVariantMap v = more;
        v.insert(QStringLiteral("utv"), 1);
        return invoice(v);
    };
    const Case cases[] = {
        {"missing document", [] { return 999999; }, Msg::DocumentNotFound},
        {"closed period",
         [&] {
             // An approved invoice of tomorrow with check_point 2 closes the period before it, and
             // the invoice rolled back here falls inside.
             approvedDocument(DocType::PurchaseInvoice, 0, {{QStringLiteral("check_point"), 2}, {QStringLiteral("date_utv"), today().addDays(1)}});
             return approvedInvoice({});
         },
         Msg::RollbackInClosedPeriod},
        {"not approved", [&] { return invoice(); }, Msg::DocumentNotApproved},
        {"closed partner", [&] { return approvedInvoice({{QStringLiteral("point2_number"), partner(QStringLiteral("Gone"), {{QStringLiteral("closed"), 1}})}}); },
         Msg::PartnerClosed},
        {"another type", [&] { return approvedInvoice({{QStringLiteral("nakl_type"), code(DocType::SalesInvoice)}}); }, Msg::DocumentTypeNotPostedHere},
        {"outside the date window, also on the shop server",
         [&] { return approvedInvoice({{QStringLiteral("date_utv"), QDateTime(QDate(1990, 1, 1), QTime(0, 0))}}); }, Msg::DateOutsideUserWindow, true},
        {"no lines", [&] { return document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}}); }, Msg::DocumentHasNoLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = c.document();
        // Set for each case and not only for the one that needs it, so the mode is switched off
        // again afterwards.
        ctx().setShopServerMode(c.shopServer);
        const Snapshot before = snap();
        ui().clear();
        EXPECT_FALSE(rollBack(doc));
        if (c.shopServer) {
            EXPECT_TRUE(ui().messages.isEmpty());   // logged, not shown
        } else {
            EXPECT_EQ(ui().numbers(), QList<int>{c.message});
        }
        EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
        // Opens the period again; the check_point of the second case would otherwise refuse the
        // later ones too.
        db().execute(QStringLiteral("update nakl set check_point=0"));
    }
}

ORV_ON_BOTH_ENGINES(RollbackFrameTest);

} // namespace
