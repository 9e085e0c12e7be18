#include "support/working_state_probe.h"
#include "common/documents/doc_types.h"
#include "lang/message_ids.h"
#include "orders/order_approval.h"
#include "posting/orders/orders.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"
#include "waybill/header_record.h"
#include "workstation/local_params.h"

#include <QRegularExpression>

using namespace orv;
using namespace orv::test;

namespace {

// The order window as the approval sees it: the header row and what was asked of it.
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

class OrderApprovalTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx().setActivePointNumber(m_department);
        m_flour = goods(QStringLiteral("Flour"));
        m_sugar = goods(QStringLiteral("Sugar"));
    }
    // An order of two lines: 5 at 10 (0.25 in the second currency) and 3 at 8 (0.2), rate 40.
    int order(DocType type, const QVariantMap& header = {})
    {
        QVariantMap h{{QStringLiteral("kurs"), 40.0}, {QStringLiteral("doc_number"), QStringLiteral("77")}};
        for (auto it = header.cbegin(); it != header.cend(); ++it)
            h[it.key()] = it.value();
        const int doc = document(type, h);
        line(doc, m_flour, 5, 10, {{QStringLiteral("cena_dol"), 0.25}});
        line(doc, m_sugar, 3, 8, {{QStringLiteral("cena_dol"), 0.2}});
        return doc;
    }
    // The diff of a snapshot with its generated moments written as "*".
    static QStringList shape(QStringList diff)
    {
        static const QRegularExpression moment(QStringLiteral("=\\d{4}-\\d\\d-\\d\\d[^|]*"));
        for (QString& row : diff)
            row.replace(moment, QStringLiteral("=*"));
        diff.sort();
        return diff;
    }

    int m_flour = 0;
    int m_sugar = 0;
};

// A client order approved from the window: exactly the order row changes (its totals and its
// approval) and its partner is stamped as edited, nothing else of the posting tables; a
// roll-back gives the rows back but for the totals approval fixed and the stamp.
TEST_P(OrderApprovalTest, AClientOrderApprovedFromTheWindowChangesOnlyItsOwnRow)
{
    const int doc = order(DocType::ClientOrder);
    const Snapshot before = snap();
    FakeWindow window(ctx(), doc);
    ui().answers.enqueue(vbOK);
    EXPECT_EQ(ApproveOrder(ctx(), window), WindowApproval::Posted);
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ApproveOrderQuestion, Msg::OrderApproved}));
    EXPECT_EQ(window.calls, (QStringList{QStringLiteral("save lines"), QStringLiteral("reread")}));
    EXPECT_TRUE(naklApproved(ctx(), doc));
    const QStringList diff = shape(snapshotDiff(before, snap()));
    // One nakl row out, the same row in, approved with its totals from the lines.
    ASSERT_EQ(diff.filter(QRegularExpression(QStringLiteral("^[+-]nakl:"))).size(), 2) << diff.join(QLatin1Char('\n')).toStdString();
    const QString added = diff.filter(QStringLiteral("+nakl:")).value(0);
    EXPECT_TRUE(added.contains(QStringLiteral("|utv=1|"))) << added.toStdString();
    EXPECT_TRUE(added.contains(QStringLiteral("|sum_rozn=74.000000|"))) << added.toStdString();
    EXPECT_TRUE(added.contains(QStringLiteral("|sum_dol=1.850000|"))) << added.toStdString();
    // The partner is stamped as edited now, and nothing else changes.
    const auto withoutStamp = [](QStringList rows) {
        static const QRegularExpression stamp(QStringLiteral("\\|last_edit_date=[^|]*"));
        for (QString& row : rows)
            row.remove(stamp).remove(0, 1);
        return rows;
    };
    const QStringList partnerRows = withoutStamp(diff.filter(QRegularExpression(QStringLiteral("^[+-]point:"))));
    ASSERT_EQ(partnerRows.size(), 2) << diff.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(partnerRows[0], partnerRows[1]);
    EXPECT_TRUE(partnerRows[0].contains(QStringLiteral("point_number=%1|").arg(m_partner)));
    const QStringList others = diff.filter(QRegularExpression(QStringLiteral("^[+-](?!nakl:|point:|jrn_oper)")));
    EXPECT_EQ(others, QStringList{}) << others.join(QLatin1Char('\n')).toStdString();

    // 53: the roll-back through the posting engine; the order is as before but for its totals,
    // which the roll-back leaves as approval fixed them.
    ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("OrderOtk"), [&] { return OrderOtk(ctx(), doc); }));
    EXPECT_FALSE(naklApproved(ctx(), doc));
    const QStringList back = shape(snapshotDiff(before, snap()));
    for (const QString& row : back.filter(QRegularExpression(QStringLiteral("^[+]nakl:"))))
        EXPECT_TRUE(row.contains(QStringLiteral("|utv=0|"))) << row.toStdString();
    EXPECT_EQ(back.filter(QRegularExpression(QStringLiteral("^[+-](?!nakl:|point:|jrn_oper)"))), QStringList{});
}

// Where the approval stops, what it showed and asked, and whether the order ends approved.
TEST_P(OrderApprovalTest, TheApprovalStopsWhereItsChecksSay)
{
    const int stranger = user(QStringLiteral("stranger"));
    db().execute(QStringLiteral("update user_rights set \"18approve\"=0 where user_number=?"), {stranger});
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
    const QStringList save{QStringLiteral("save lines")};
    const QList<Case> cases{
        {"approved meanwhile elsewhere", [&] { return order(DocType::ClientOrder, {{QStringLiteral("utv"), 1}}); }, m_user, {},
         WindowApproval::AlreadyApproved, {Msg::ThisDocumentAlreadyApproved}, {}, true},
        {"no right to approve", [&] { return order(DocType::ClientOrder); }, stranger, {}, WindowApproval::NoRight, {Msg::NoRightToApprove}, save, false},
        {"cancelled", [&] { return order(DocType::PurchaseOrder); }, m_user, {vbCancel}, WindowApproval::Cancelled, {Msg::ApproveOrderQuestion}, save, false},
        {"refused by the posting", [&] { return document(DocType::TransferQuery, {{QStringLiteral("point2_number"), department(QStringLiteral("Kitchen"))}}); },
         m_user, {vbOK}, WindowApproval::Refused, {Msg::ApproveOrderQuestion, Msg::DocumentHasNoLines},
         {QStringLiteral("save lines"), QStringLiteral("reread")}, false},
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
        if (!c.approved)
            window.header().setValue(QStringLiteral("prim"), QStringLiteral("typed"));
        EXPECT_EQ(ApproveOrder(ctx(), window), c.result);
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(window.calls, c.calls);
        EXPECT_EQ(naklApproved(ctx(), doc), c.approved);
        EXPECT_FALSE(ctx().inTransaction());
        // The header's pending edit is written before the question, whatever the answer.
        if (!c.approved) {
            EXPECT_EQ(docField(doc, QStringLiteral("prim")).toString(), QStringLiteral("typed"));
        }
    }
}

// Payment: a Pay-In Slip for a client order, a Payment Order for a purchase order, over the
// order's full sums, not bound to it; a transfer query is not paid.
TEST_P(OrderApprovalTest, PaymentMakesTheCashDocumentOfTheOrdersKind)
{
    struct Case {
        const char* name;
        DocType type;
        int cashType;
        int rashPrih;
    };
    const QList<Case> cases{
        {"client order", DocType::ClientOrder, code(DocType::PayInSlip), 1},
        {"purchase order", DocType::PurchaseOrder, code(DocType::PaymentOrder), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int doc = order(c.type, {{QStringLiteral("agent_number"), 0}});
        WaybillHeader header;
        ASSERT_TRUE(header.open(ctx(), doc));
        const int made = CreateOrderPayment(ctx(), header, [] { return true; });
        ASSERT_GT(made, 0);
        EXPECT_EQ(recorded(ctx().state()).ActiveDocNumber, made);
        EXPECT_EQ(docField(made, QStringLiteral("nakl_type")).toInt(), c.cashType);
        EXPECT_EQ(docField(made, QStringLiteral("rash_prih")).toInt(), c.rashPrih);
        EXPECT_EQ(docField(made, QStringLiteral("point2_number")).toInt(), m_partner);
        EXPECT_EQ(docField(made, QStringLiteral("point1_number")).toInt(), m_department);
        EXPECT_DOUBLE_EQ(docField(made, QStringLiteral("sum_rozn")).toDouble(), 74);
        EXPECT_DOUBLE_EQ(docField(made, QStringLiteral("sum_dol")).toDouble(), 1.85);
        EXPECT_DOUBLE_EQ(docField(made, QStringLiteral("kurs")).toDouble(), 40);
        EXPECT_EQ(docField(made, QStringLiteral("bundle_nakl_number")).toInt(), 0);
        EXPECT_EQ(docField(made, QStringLiteral("utv")).toInt(), 0);
        EXPECT_EQ(docField(made, QStringLiteral("osn")).toString(), QStringLiteral("Payment for Customer Order N77"));
    }
    // A transfer query makes nothing.
    WaybillHeader query;
    ASSERT_TRUE(query.open(ctx(), document(DocType::TransferQuery, {{QStringLiteral("point2_number"), department(QStringLiteral("Kitchen"))}})));
    EXPECT_EQ(CreateOrderPayment(ctx(), query, [] { return true; }), 0);
}

// The refusals come first and nothing is written after them; without a cash window nothing is
// written either, and no number is drawn. A second-currency sum of 0 gives the current rate.
TEST_P(OrderApprovalTest, PaymentWritesNothingWhenRefusedAndTakesTheCurrentRateWithoutASecondSum)
{
    const int stranger = user(QStringLiteral("stranger"));
    db().execute(QStringLiteral("update user_rights set \"07edit\"=0 where user_number=?"), {stranger});
    const int doc = order(DocType::ClientOrder);
    const auto cashCount = [&] { return db().scalar(QStringLiteral("select count(*) from nakl where nakl_type=7")).toInt(); };

    WaybillHeader header;
    ASSERT_TRUE(header.open(ctx(), doc));
    ctx().setActivePointNumber(0);
    EXPECT_EQ(CreateOrderPayment(ctx(), header, [] { return true; }), 0);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoCurrentDepartment});

    ctx().setActivePointNumber(m_department);
    ctx().setActiveUser(stranger);
    ui().clear();
    bool asked = false;
    EXPECT_EQ(CreateOrderPayment(ctx(), header, [&] { asked = true; return true; }), 0);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoRightToEditType});
    EXPECT_FALSE(asked);

    ctx().setActiveUser(m_user);
    EXPECT_EQ(CreateOrderPayment(ctx(), header, [] { return false; }), 0);
    EXPECT_EQ(cashCount(), 0);

    setParam(QStringLiteral("current_kurs"), ParamDouble, 41.5);
    db().execute(QStringLiteral("update list set cena_dol=0 where nakl_number=?"), {doc});
    const int made = CreateOrderPayment(ctx(), header, [] { return true; });
    ASSERT_GT(made, 0);
    EXPECT_DOUBLE_EQ(docField(made, QStringLiteral("kurs")).toDouble(), 41.5);
    EXPECT_EQ(cashCount(), 1);
}

ORV_ON_BOTH_ENGINES(OrderApprovalTest);

} // namespace
