#include "db/cursor.h"
#include "schema/document_type.h"
#include "support/query_plan.h"
#include "session/business_date.h"
#include "support/posting_fixture.h"
#include "waybill/bundle_documents.h"
#include "waybill/header_record.h"
#include "workstation/local_params.h"

using namespace orv;
using namespace orv::test;

namespace {

class BundleDocumentsTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetLocalParam(ctx(), QStringLiteral("view_period"), kPeriod);
        m_cutoff = ActiveDate(ctx()).addDays(-kPeriod);
    }

    // The documents listed for the waybill, by number.
    QList<int> listed(int waybill, WaybillSide side)
    {
        QList<int> out;
        for (const BundleDocument& d : BundleDocRequery(ctx(), side, header(waybill).record()))
            out << d.naklNumber;
        return out;
    }
    WaybillHeader header(int waybill)
    {
        WaybillHeader h;
        if (!h.open(ctx(), waybill))
            throw std::runtime_error("no header row");
        return h;
    }
    // An approved counter-document of the partner with an open amount, posted at that moment.
    int counter(DocType type, const QDateTime& posted, const QVariantMap& more = {})
    {
        QVariantMap v{{QStringLiteral("date_utv"), posted}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        return approvedDocument(type, 10, v);
    }

    static constexpr int kPeriod = 30;
    QDate m_cutoff;
};

// A waybill not approved lists the partner's approved documents of the other direction posted
// on or after the cutoff day that still have something open or carry a pass-through article.
TEST_P(BundleDocumentsTest, AWaybillNotApprovedListsThePartnersOpenDocumentsFromTheCutoffDay)
{
    const int other = partner(QStringLiteral("Other"));
    const int passThrough = article(QStringLiteral("Transit"), true);
    const QDateTime onCutoff(m_cutoff, QTime(0, 0));
    const int dayBefore = counter(DocType::SalesInvoice, onCutoff.addSecs(-1));
    const int cutoffDay = counter(DocType::SalesInvoice, onCutoff);
    const int returned = counter(DocType::ReturnToVendor, onCutoff.addDays(1));
    const int paidOut = counter(DocType::PaymentOrder, today());
    const int settled = counter(DocType::SalesInvoice, today(), {{QStringLiteral("sum_opl"), 0.0}});
    const int settledPassThrough = counter(DocType::SalesInvoice, today(), {{QStringLiteral("sum_opl"), 0.0}, {QStringLiteral("articl_number"), passThrough}});
    const int othersInvoice = counter(DocType::SalesInvoice, today(), {{QStringLiteral("point2_number"), other}});
    const int purchase = counter(DocType::PurchaseInvoice, today());
    const int payIn = counter(DocType::PayInSlip, today());
    const int notApproved = document(DocType::SalesInvoice, {{QStringLiteral("sum_opl"), 10.0}});
    Q_UNUSED(dayBefore);
    Q_UNUSED(settled);
    Q_UNUSED(othersInvoice);
    Q_UNUSED(notApproved);

    const int incoming = document(DocType::PurchaseInvoice);
    EXPECT_EQ(listed(incoming, WaybillSide::Incoming), (QList<int>{cutoffDay, returned, paidOut, settledPassThrough}));
    const int outgoing = document(DocType::SalesInvoice);
    EXPECT_EQ(listed(outgoing, WaybillSide::Outgoing), (QList<int>{purchase, payIn}));
}

// An approved waybill lists only the document it is attached to; none when it is attached to
// nothing, also when its approval flag is Null.
TEST_P(BundleDocumentsTest, AnApprovedWaybillListsOnlyItsOwnBundleDocument)
{
    const int attached = counter(DocType::SalesInvoice, today());
    counter(DocType::SalesInvoice, today());
    struct Case {
        const char* name;
        QVariantMap header;
        QList<int> expected;
    };
    const QList<Case> cases{
        {"attached", {{QStringLiteral("utv"), 1}, {QStringLiteral("bundle_nakl_number"), attached}}, {attached}},
        {"attached to nothing", {{QStringLiteral("utv"), 1}, {QStringLiteral("bundle_nakl_number"), 0}}, {}},
        {"approval Null", {{QStringLiteral("utv"), QVariant()}, {QStringLiteral("bundle_nakl_number"), attached}}, {attached}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listed(document(DocType::PurchaseInvoice, c.header), WaybillSide::Incoming), c.expected);
    }
}

// A partner's long history of the waybill's own kind weighs nothing on the list: on a book of
// 100,000 of the partner's documents inside the view period, nearly all sales, an outgoing
// waybill's list goes to the few purchases and pay-in slips through their index, and lists the
// open ones by number.
TEST_P(BundleDocumentsTest, TheListGoesToThePartnersCounterDocumentsByTheirIndexOnALongHistory)
{
    constexpr int kDocuments = 100000;
    SetLocalParam(ctx(), QStringLiteral("view_period"), 1000);
    const QString numbers = QStringLiteral("with recursive s(x) as (select 1 union all select x + 1 from s where x < %1) ").arg(kDocuments);
    const QString date = isPostgres() ? QStringLiteral("cast(? as timestamp) - x * interval '10 minutes'")
                                      : QStringLiteral("datetime(?, '-' || (x * 10) || ' minutes')");
    // Every thousandth a purchase, every 1,500th a pay-in slip, one of them in four settled.
    const QString type = QStringLiteral("case when x % 1000 = 0 then %1 when x % 1500 = 0 then %2 else %3 end")
                             .arg(code(DocType::PurchaseInvoice))
                             .arg(code(DocType::PayInSlip))
                             .arg(code(DocType::SalesInvoice));
    db().execute(numbers + QStringLiteral("insert into nakl (nakl_number, nakl_type, doc_number, utv, point1_number, point2_number, articl_number,"
                                          " date_nakl, date_utv, sum_opl, sum_opl_dol) select x + 1000, %1, 'D' || x, 1, ?, ?, ?, %2, %2,"
                                          " case when x % 4000 = 0 then 0 else 5 end, 5 from s")
                               .arg(type, date),
                 {m_department, m_partner, m_article, QDateTime(ActiveDate(ctx()), QTime(23, 0)), QDateTime(ActiveDate(ctx()), QTime(23, 0))});
    db().execute(QStringLiteral("analyze"));

    QList<int> expected;
    Cursor c = db().query(QStringLiteral("select nakl_number from nakl where point2_number=? and utv<>0 and sum_opl>0 and nakl_type in (?, ?)"
                                         " order by nakl_number"),
                          {m_partner, code(DocType::PurchaseInvoice), code(DocType::PayInSlip)});
    while (c.next())
        expected << c.value(0).toInt();
    ASSERT_GT(expected.size(), 100);
    const int outgoing = document(DocType::SalesInvoice);
    EXPECT_EQ(listed(outgoing, WaybillSide::Outgoing), expected);

    const SqlStatement read = bundleDocumentsRead(ctx(), WaybillSide::Outgoing, header(outgoing).record());
    const QString plan = queryPlan(db(), read.sql, read.params);
    EXPECT_TRUE(plan.contains(QStringLiteral("ix_nakl_partner_type_date"), Qt::CaseInsensitive)) << plan.toStdString();
    EXPECT_FALSE(plan.contains(isPostgres() ? QStringLiteral("Seq Scan on nakl") : QStringLiteral("SCAN nakl"))) << plan.toStdString();
}

ORV_ON_BOTH_ENGINES(BundleDocumentsTest);

} // namespace
