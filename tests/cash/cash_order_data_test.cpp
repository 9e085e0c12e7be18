#include "cash/cash_order_data.h"

#include "db/query_runner.h"
#include "support/posting_fixture.h"

namespace orv::test {
namespace {

// The partner's documents a payment may be bound to, one of each kind, named by what they are;
// beside them documents that are never offered.
class CashOrderDataTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const auto named = [&](const char* name, DocType type, QVariantMap more = {}) {
            more.insert(QStringLiteral("doc_number"), QLatin1String(name));
            return approvedDocument(type, 100, more);
        };
        named("sale", DocType::SalesInvoice);
        named("return to vendor", DocType::ReturnToVendor);
        named("debt out", DocType::ClientDebtCorrection, {{QStringLiteral("rash_prih"), 0}});
        named("purchase", DocType::PurchaseInvoice);
        named("return report", DocType::ReturnReport);
        named("debt in", DocType::ClientDebtCorrection, {{QStringLiteral("rash_prih"), 1}});
        named("pay-in", DocType::PayInSlip);
        named("payment", DocType::PaymentOrder);
        named("settled sale", DocType::SalesInvoice, {{QStringLiteral("sum_opl"), 0.0}});
        named("other's sale", DocType::SalesInvoice, {{QStringLiteral("point2_number"), partner(QStringLiteral("Other"))}});
        document(DocType::SalesInvoice, {{QStringLiteral("doc_number"), QStringLiteral("draft sale")}, {QStringLiteral("sum_opl"), 100.0}});
    }
    QStringList offered(const BoundDocumentsOf& of)
    {
        const CashStatement s = boundDocuments(ctx(), of);
        if (s.sql.isEmpty())
            return {};
        RecordsetPtr rows = OpenRecordset(db(), s.sql, s.params);
        QStringList out;
        for (; !rows->eof(); rows->moveNext())
            out << rows->value(QStringLiteral("doc_number")).toString();
        out.sort();
        return out;
    }
};

TEST_P(CashOrderDataTest, EachKindOfPaymentIsOfferedTheOpenDocumentsItSettles)
{
    const struct {
        const char* what;
        DocType type;
        bool writeOff;
        QStringList offered;
    } cases[] = {
        {"a pay-in slip", DocType::PayInSlip, false, {"debt out", "return to vendor", "sale"}},
        {"a payment order", DocType::PaymentOrder, false, {"debt in", "purchase", "return report"}},
        {"a debt written off", DocType::ClientDebtCorrection, true, {"debt out", "payment", "return to vendor", "sale"}},
        {"a debt correction the other way", DocType::ClientDebtCorrection, false, {"debt in", "pay-in", "purchase", "return report"}},
        {"a cash transfer", DocType::CashTransferIssue, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(offered({code(c.type), false, m_partner, c.writeOff, 0}), c.offered);
    }
    // Once approved, only the document it is bound to, or nothing.
    const int sale = db().scalar(QStringLiteral("select nakl_number from nakl where doc_number='settled sale'")).toInt();
    EXPECT_EQ(offered({code(DocType::PayInSlip), true, m_partner, false, sale}), QStringList{"settled sale"});
    EXPECT_EQ(offered({code(DocType::PayInSlip), true, m_partner, false, 0}), QStringList{});
}

TEST_P(CashOrderDataTest, TheListsComeFromTheNamedQueries)
{
    const auto names = [&](const CashStatement& s) {
        RecordsetPtr rows = OpenRecordset(db(), s.sql, s.params);
        QStringList out;
        for (; !rows->eof(); rows->moveNext())
            out << rows->value(QStringLiteral("name_point")).toString();
        out.sort();
        return out;
    };
    db().execute(QStringLiteral("update point set comm_agent=1 where point_number=?"), {m_partner});
    const QStringList departments = names(pointList(ctx(), false));
    const QStringList partners = names(pointList(ctx(), true));
    EXPECT_FALSE(departments.isEmpty());
    for (const QString& p : partners)
        EXPECT_FALSE(departments.contains(p)) << p.toStdString();
    EXPECT_TRUE(partners.contains(QStringLiteral("Other")));
    EXPECT_EQ(names(agentList()).size(), 2);   // the agent and the blank row of none
    EXPECT_EQ(names(agentList()).first(), QString());

    // The document row is written back as the window edits it.
    const int slip = document(DocType::PayInSlip, {{QStringLiteral("doc_number"), QStringLiteral("S-9")}});
    RecordsetPtr row = openCashDocument(ctx(), slip);
    ASSERT_EQ(row->recordCount(), 1);
    row->setValue(QStringLiteral("osn"), QStringLiteral("cash on delivery"));
    row->update();
    EXPECT_EQ(docField(slip, QStringLiteral("osn")).toString(), QStringLiteral("cash on delivery"));
    EXPECT_TRUE(openCashDocument(ctx(), 999999)->isEmpty());
}

ORV_ON_BOTH_ENGINES(CashOrderDataTest);

} // namespace
} // namespace orv::test
