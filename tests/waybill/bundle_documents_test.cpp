#include "schema/document_type.h"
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
        WaybillHeader header;
        if (!header.open(ctx(), waybill))
            throw std::runtime_error("no header row");
        QList<int> out;
        for (const BundleDocument& d : BundleDocRequery(ctx(), side, header.record()))
            out << d.naklNumber;
        return out;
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

ORV_ON_BOTH_ENGINES(BundleDocumentsTest);

} // namespace
