#include "common/documents/doc_types.h"
#include "lang/message_ids.h"
#include "posting/waybills/receipt_approval.h"
#include "posting/waybills/receipt_rollback.h"
#include "schema/document_type.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"
#include "waybill/header_record.h"
#include "waybill/waybill_approval.h"
#include "workstation/local_params.h"

#include <QRegularExpression>

using namespace orv;
using namespace orv::test;

namespace {

// The window as the approval sees it: the header row and what was asked of it.
class FakeWindow : public ApprovingWindow {
public:
    FakeWindow(Context& ctx, int doc) : m_ctx(ctx) { m_header.open(ctx, doc); }
    WaybillHeader& header() override { return m_header; }
    void saveLines() override { calls << QStringLiteral("save lines"); }
    void rereadDocument() override
    {
        calls << QStringLiteral("reread");
        m_header.requery(m_ctx);
    }
    void close() override { calls << QStringLiteral("close"); }
    QStringList calls;

private:
    Context& m_ctx;
    WaybillHeader m_header;
};

class WaybillApprovalTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_goods = goods(QStringLiteral("Flour"));
        m_sugar = goods(QStringLiteral("Sugar"));
    }
    // A purchase invoice of two lines bought at 8 and 6, sold at 10 and 7.
    int invoice(const QVariantMap& header = {})
    {
        const int doc = document(DocType::PurchaseInvoice, header);
        line(doc, m_goods, 5, 10, {{QStringLiteral("cena_zak"), 8.0}, {QStringLiteral("cena_zak_dol"), 8.0}});
        line(doc, m_sugar, 3, 7, {{QStringLiteral("cena_zak"), 6.0}, {QStringLiteral("cena_zak_dol"), 6.0}});
        return doc;
    }

    int m_goods = 0;
    int m_sugar = 0;
};

// The approval from the window writes what the receipt posting writes: the same rows as the
// posting run by itself on a twin of the document, and its roll-back gives the database back
// as it was, but for what a roll-back is known to leave.
TEST_P(WaybillApprovalTest, AnInvoiceApprovedFromTheWindowIsPostedAsTheReceiptPostsIt)
{
    const int doc = invoice();
    const QList<Leftover> leaves =
        leftoversOf({QStringLiteral("RollbackFrame"), QStringLiteral("RollbackOpl"), QStringLiteral("NaklPrihodOtk"), QStringLiteral("AktPerOtk")});
    const Snapshot before = snap(leaves);
    const Snapshot beforeAll = snap();

    FakeWindow window(ctx(), doc);
    ui().answers.enqueue(vbOK);
    EXPECT_EQ(ApproveIncomingWaybill(ctx(), window, false), WindowApproval::Posted);
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ApproveDocumentQuestion, Msg::DocumentApprovedDone}));
    EXPECT_EQ(window.calls, (QStringList{QStringLiteral("save lines"), QStringLiteral("reread")}));
    EXPECT_TRUE(naklApproved(ctx(), doc));
    const QStringList byWindow = snapshotDiff(beforeAll, snap());

    // The posting by itself: roll back, then approve through the posting engine directly.
    ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodOtk"), [&] { return NaklPrihodOtk(ctx(), doc, true); }));
    EXPECT_EQ(snapshotDiff(before, snap(leaves)), QStringList{});
    const Snapshot beforeDirect = snap();
    ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), [&] { return NaklPrihodUtv(ctx(), {doc, m_user, true, false}); }));
    const QStringList direct = snapshotDiff(beforeDirect, snap());
    // Rows are compared without their generated numbers and moments, which a second run renews.
    const auto shape = [](QStringList diff) {
        static const QRegularExpression generated(QStringLiteral("(\\w+_number|date_\\w+|jrn_\\w+)=[^|]*"));
        static const QRegularExpression moment(QStringLiteral("=\\d{4}-\\d\\d-\\d\\d[^|]*"));
        for (QString& row : diff) {
            row.replace(generated, QStringLiteral("\\1=*"));
            row.replace(moment, QStringLiteral("=*"));
        }
        diff.sort();
        return diff;
    };
    ASSERT_FALSE(byWindow.isEmpty());
    EXPECT_EQ(byWindow.filter(QStringLiteral("+reestr:")).size(), 2);
    EXPECT_EQ(byWindow.filter(QStringLiteral("+jrn:")).size(), 2);
    EXPECT_EQ(shape(byWindow.filter(QRegularExpression(QStringLiteral("^[+](reestr|jrn|list):")))),
              shape(direct.filter(QRegularExpression(QStringLiteral("^[+](reestr|jrn|list):")))));
}

// Where the approval stops, what it has shown, what it asked of the window, and whether the
// document ends approved.
TEST_P(WaybillApprovalTest, TheApprovalStopsWhereItsChecksSay)
{
    const int stranger = user(QStringLiteral("stranger"));
    db().execute(QStringLiteral("update user_rights set \"01approve\"=0 where user_number=?"), {stranger});
    struct Case {
        const char* name;
        std::function<int()> make;
        int user;
        QList<int> answers;
        WindowApproval result;
        QList<int> messages;
        QStringList calls;
        bool approved;
    };
    const QStringList saveAndReread{QStringLiteral("save lines"), QStringLiteral("reread")};
    const QList<Case> cases{
        {"already approved", [&] { return invoice({{QStringLiteral("utv"), 1}}); }, m_user, {}, WindowApproval::AlreadyApproved,
         {Msg::ThisDocumentAlreadyApproved}, {}, true},
        {"no right to approve", [&] { return invoice(); }, stranger, {}, WindowApproval::NoRight, {Msg::NoRightToApprove},
         {QStringLiteral("save lines")}, false},
        {"cancelled", [&] { return invoice(); }, m_user, {vbCancel}, WindowApproval::Cancelled, {Msg::ApproveDocumentQuestion},
         {QStringLiteral("save lines")}, false},
        // The posting refuses a document without lines: no message 40, the window reread.
        {"refused", [&] { return document(DocType::PurchaseInvoice); }, m_user, {vbOK}, WindowApproval::Refused,
         {Msg::ApproveDocumentQuestion, Msg::DocumentHasNoLines}, saveAndReread, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int doc = c.make();
        ctx().setActiveUser(c.user);
        ui().clear();
        ui().answers.clear();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        FakeWindow window(ctx(), doc);
        // A pending edit of the header is written before the question, whatever the answer.
        if (!c.approved)
            window.header().setValue(QStringLiteral("prim"), QStringLiteral("typed"));
        EXPECT_EQ(ApproveIncomingWaybill(ctx(), window, false), c.result);
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(window.calls, c.calls);
        EXPECT_EQ(naklApproved(ctx(), doc), c.approved);
        EXPECT_FALSE(ctx().inTransaction());
        if (!c.approved) {
            EXPECT_EQ(docField(doc, QStringLiteral("prim")).toString(), QStringLiteral("typed"));
        }
    }
    // Message 217 names the user, the department and the translated type.
    ctx().setActiveUser(stranger);
    ui().clear();
    FakeWindow window(ctx(), invoice());
    ApproveIncomingWaybill(ctx(), window, false);
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages[0].params, (QStringList{QStringLiteral("stranger"), QStringLiteral("Store"), QStringLiteral("PI")}));
}

// With close_approve the window closes after the approval instead of rereading it.
TEST_P(WaybillApprovalTest, CloseApproveClosesTheWindowAfterASuccess)
{
    SetLocalParam(ctx(), QStringLiteral("close_approve"), true);
    FakeWindow window(ctx(), invoice());
    EXPECT_EQ(ApproveIncomingWaybill(ctx(), window, false), WindowApproval::Posted);
    EXPECT_EQ(window.calls, (QStringList{QStringLiteral("save lines"), QStringLiteral("close")}));
}

ORV_ON_BOTH_ENGINES(WaybillApprovalTest);

} // namespace
