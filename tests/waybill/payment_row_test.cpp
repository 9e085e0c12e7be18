#include "common/documents/doc_numbering.h"
#include "lang/message_ids.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "support/posting_fixture.h"
#include "waybill/header_record.h"
#include "waybill/payment_row.h"

using namespace orv;
using namespace orv::test;

namespace {

class PaymentRowTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_goods = goods(QStringLiteral("Flour"));
        m_tare = goods(QStringLiteral("Crate"), {{QStringLiteral("tara"), 1}});
        ctx().setActivePointNumber(m_department);
    }

    int pay(int waybill)
    {
        WaybillHeader header;
        if (!header.open(ctx(), waybill))
            throw std::runtime_error("no header row");
        return CreateWaybillPayment(ctx(), header);
    }
    int cashCount() { return scalar(QStringLiteral("select count(*) from nakl where nakl_type in (7, 8, 9)")).toInt(); }
    // The counter of a cash type at a department, as the next number it would give.
    QString nextNumber(DocType type, int point) { return GetNewDocNumber(ctx(), code(type), false, point); }

    int m_goods = 0;
    int m_tare = 0;
};

// One waybill of each family, paid before and after its approval: the cash document's type,
// departments, sums, rate, attachment and the fields only one direction sets.
TEST_P(PaymentRowTest, EachFamilyIsPaidByItsOwnCashDocument)
{
    const int receiver = department(QStringLiteral("Branch"));
    grantAll(m_user, receiver);
    struct Case {
        const char* name;
        DocType waybillType;
        QVariantMap header;
        DocType cashType;
        int point1;
        int point2;
        double sum;
        double sumDol;
        double rate;
        bool attached;
        bool dated;
        QVariant fiscal;
        QString basis;
    };
    const QVariantMap approvedOpen{{QStringLiteral("utv"), 1}, {QStringLiteral("sum_opl"), 30.0}, {QStringLiteral("sum_opl_dol"), 15.0},
                                   {QStringLiteral("kurs"), 1.5}};
    const QList<Case> cases{
        // A sales invoice not approved: its whole retail sum with the expenses; the tare counts.
        {"sales invoice", DocType::SalesInvoice, {{QStringLiteral("kurs"), 1.5}, {QStringLiteral("nakl_rash"), 4.0},
                                                   {QStringLiteral("nakl_rash_dol"), 2.0}, {QStringLiteral("fiscal_document"), 1},
                                                   {QStringLiteral("doc_number"), QStringLiteral("S-7")}},
         DocType::PayInSlip, m_department, m_partner, 2 * 10 + 3 + 4, 2 * 5 + 1 + 2, 1.5, false, true, 1, QStringLiteral("Payment for SI NS-7")},
        // Approved with an open amount: exactly that amount, attached, at the amounts' rate.
        {"approved sales invoice", DocType::SalesInvoice, approvedOpen, DocType::PayInSlip, m_department, m_partner, 30, 15, 2, true, true, 0,
         QStringLiteral("Payment for SI N1")},
        {"return to vendor", DocType::ReturnToVendor, {{QStringLiteral("kurs"), 1.5}}, DocType::PayInSlip, m_department, m_partner, 23, 11,
         1.5, false, true, 0, QStringLiteral("Payment for SI N1")},
        // A transfer: money goes back from the receiving department to the sending one.
        {"transfer note", DocType::TransferIssue, {{QStringLiteral("point2_number"), receiver}, {QStringLiteral("kurs"), 1.5}},
         DocType::CashTransferIssue, receiver, m_department, 23, 11, 1.5, false, true, 0, QStringLiteral("Payment for SI N1")},
        // A purchase invoice at purchase prices, the tare left out; no delivery date, no fiscal flag.
        {"purchase invoice", DocType::PurchaseInvoice, {{QStringLiteral("kurs"), 1.5}, {QStringLiteral("fiscal_document"), 1}},
         DocType::PaymentOrder, m_department, m_partner, 2 * 8, 2 * 4, 1.5, false, false, QVariant(), QStringLiteral("Payment for PI N1")},
        // A return report's flag takes the retail prices.
        {"purchase invoice with return flag", DocType::PurchaseInvoice, {{QStringLiteral("kurs"), 1.5}, {QStringLiteral("return"), 1}},
         DocType::PaymentOrder, m_department, m_partner, 2 * 10, 2 * 5, 1.5, false, false, QVariant(), QStringLiteral("Payment for PI N1")},
        {"approved purchase invoice", DocType::PurchaseInvoice, approvedOpen, DocType::PaymentOrder, m_department, m_partner, 30, 15, 2,
         true, false, QVariant(), QStringLiteral("Payment for PI N1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int waybill = document(c.waybillType, c.header);
        line(waybill, m_goods, 2, 10, {{QStringLiteral("cena_dol"), 5.0}, {QStringLiteral("cena_zak"), 8.0}, {QStringLiteral("cena_zak_dol"), 4.0}});
        line(waybill, m_tare, 1, 3, {{QStringLiteral("cena_dol"), 1.0}, {QStringLiteral("tara"), 1}});
        // The number comes from the counter of the department the cash document belongs to.
        const QString expectedNumber = nextNumber(c.cashType, c.point1);
        ui().clear();
        const int payment = pay(waybill);
        ASSERT_GT(payment, 0);
        EXPECT_TRUE(ui().messages.isEmpty());
        EXPECT_EQ(docField(payment, QStringLiteral("nakl_type")).toInt(), code(c.cashType));
        EXPECT_EQ(docField(payment, QStringLiteral("doc_number")).toString(), expectedNumber);
        EXPECT_EQ(docField(payment, QStringLiteral("point1_number")).toInt(), c.point1);
        EXPECT_EQ(docField(payment, QStringLiteral("point2_number")).toInt(), c.point2);
        EXPECT_DOUBLE_EQ(docField(payment, QStringLiteral("sum_rozn")).toDouble(), c.sum);
        EXPECT_DOUBLE_EQ(docField(payment, QStringLiteral("sum_dol")).toDouble(), c.sumDol);
        EXPECT_DOUBLE_EQ(docField(payment, QStringLiteral("kurs")).toDouble(), c.rate);
        EXPECT_EQ(docField(payment, QStringLiteral("bundle_nakl_number")).toInt(), c.attached ? waybill : 0);
        EXPECT_EQ(docField(payment, QStringLiteral("utv")).toInt(), 0);
        EXPECT_EQ(docField(payment, QStringLiteral("rash_prih")).toInt(), c.dated ? 1 : 0);
        EXPECT_EQ(docField(payment, QStringLiteral("date_nakl")).isNull(), !c.dated);
        EXPECT_EQ(docField(payment, QStringLiteral("date_utv")).toDateTime().date(), ActiveDate(ctx()));
        EXPECT_EQ(docField(payment, QStringLiteral("user_number")).toInt(), m_user);
        EXPECT_EQ(docField(payment, QStringLiteral("osn")).toString(), c.basis);
        if (c.fiscal.isValid()) {
            EXPECT_EQ(docField(payment, QStringLiteral("fiscal_document")).toInt(), c.fiscal.toInt());
        } else {
            EXPECT_NE(docField(payment, QStringLiteral("fiscal_document")).toInt(), 1);
        }
    }
}

// The refusals write nothing and draw no number: the counter stays where it was.
TEST_P(PaymentRowTest, RefusalsWriteNothingAndDrawNoNumber)
{
    const int stranger = user(QStringLiteral("stranger"));
    db().execute(QStringLiteral("delete from user_rights where user_number=?"), {stranger});
    struct Case {
        const char* name;
        QVariantMap header;
        int activePoint;
        int user;
        int message;
    };
    const QList<Case> cases{
        {"no current department", {}, 0, m_user, Msg::NoCurrentDepartment},
        {"no right to Pay-In Slips", {}, m_department, stranger, Msg::NoRightToEditType},
        {"approved and paid in full", {{QStringLiteral("utv"), 1}, {QStringLiteral("sum_opl"), 0.0}, {QStringLiteral("sum_opl_dol"), 0.0}},
         m_department, m_user, Msg::WaybillAlreadyPaid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int waybill = document(DocType::SalesInvoice, c.header);
        line(waybill, m_goods, 1, 10);
        ctx().setActivePointNumber(c.activePoint);
        ctx().setActiveUser(c.user);
        const QString next = nextNumber(DocType::PayInSlip, m_department);
        const int before = cashCount();
        ui().clear();
        EXPECT_EQ(pay(waybill), 0);
        EXPECT_EQ(ui().numbers(), QList<int>{c.message});
        EXPECT_EQ(cashCount(), before);
        EXPECT_EQ(nextNumber(DocType::PayInSlip, m_department), next);
    }
}

// A user who may pay at the active department but write Pay-In Slips at none of the waybill's
// own departments is refused, rather than given a slip of department 0 that no list shows.
TEST_P(PaymentRowTest, APayInSlipNeedsADepartmentThatMayHoldIt)
{
    const int cashier = user(QStringLiteral("cashier"));
    const int desk = department(QStringLiteral("Desk"));
    db().execute(QStringLiteral("delete from user_rights where user_number=?"), {cashier});
    grantAll(cashier, desk);
    ctx().setActiveUser(cashier);
    ctx().setActivePointNumber(desk);
    const int waybill = document(DocType::SalesInvoice);
    line(waybill, m_goods, 1, 10);

    // The desk itself is an own department: the slip goes there.
    ASSERT_EQ(docField(pay(waybill), QStringLiteral("point1_number")).toInt(), desk);

    db().execute(QStringLiteral("update point set post=1 where point_number=?"), {desk});
    ui().clear();
    const int before = cashCount();
    EXPECT_EQ(pay(waybill), 0);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoRightToEditType});
    EXPECT_EQ(cashCount(), before);
}

// An approved waybill whose second-currency open amount is 0 keeps its own rate instead of a
// division by that 0.
TEST_P(PaymentRowTest, AnOpenAmountWithoutItsSecondCurrencyTakesTheWaybillsRate)
{
    const int waybill = document(DocType::SalesInvoice, {{QStringLiteral("utv"), 1}, {QStringLiteral("sum_opl"), 12.0},
                                                          {QStringLiteral("sum_opl_dol"), 0.0}, {QStringLiteral("kurs"), 3.0}});
    const int payment = pay(waybill);
    ASSERT_GT(payment, 0);
    EXPECT_DOUBLE_EQ(docField(payment, QStringLiteral("sum_rozn")).toDouble(), 12);
    EXPECT_DOUBLE_EQ(docField(payment, QStringLiteral("kurs")).toDouble(), 3);
}

ORV_ON_BOTH_ENGINES(PaymentRowTest);

} // namespace
