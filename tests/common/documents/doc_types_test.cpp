#include "common/documents/doc_types.h"
#include "workstation/local_params.h"
#include "db/value.h"
#include "support/lookup_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

TEST(TypeDocumentName, NamesTheKnownCodesOnly)
{
    const QPair<int, const char*> cases[] = {
        {0, "SI"}, {1, "PI"}, {2, "GTN (Issue)"}, {3, "GTN (Receipt)"}, {9, "Cash Transfer (Issue)"}, {10, "Client Debt Correction"},
        {14, "Rev (Purchasing)"}, {15, "Cash Transfer (Receipt)"}, {20, "Reverse Production Act"}, {23, "SI (Return to Vendor)"},
        {11, ""}, {12, ""}, {13, ""}, {24, ""}, {-1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypeDocumentName(c.first), QString::fromLatin1(c.second)) << c.first;
}

class DocTypesTest : public LookupTest {
protected:
    int doc(int type, const QVariant& receiver, const QVariantMap& more = {})
    {
        QVariantMap v = more;
        v.insert(QStringLiteral("nakl_type"), type);
        v.insert(QStringLiteral("point2_number"), receiver);
        return add(QStringLiteral("nakl"), QStringLiteral("nakl_number"), v);
    }
};

TEST_P(DocTypesTest, TheReceivingDepartmentReadsTransfersAsReceipts)
{
    const int gtn = doc(2, 7);
    const int cash = doc(9, 7);
    const int pi = doc(1, 7);
    const int gtnNoReceiver = doc(2, 0);
    const int gtnNullReceiver = doc(2, nullValue());
    struct Case {
        int nakl;
        int point;
        int expected;
    };
    const Case cases[] = {
        {gtn, 7, 3}, {gtn, 5, 2}, {gtn, 0, 2}, {cash, 7, 15}, {cash, 0, 9}, {pi, 7, 1},
        {gtnNoReceiver, 0, 2}, {gtnNullReceiver, 0, 2}, {gtnNullReceiver, 7, 2}, {99999, 0, -1}, {0, 0, -1}, {-3, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypeDocument(ctx(), c.nakl, c.point), c.expected) << c.nakl << " asked by " << c.point;
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(DocTypesTest, ANullTypeIsReportedAndReadsAsNoDocument)
{
    const int n = doc(0, 1);
    db().execute(QStringLiteral("update nakl set nakl_type=null where nakl_number=?"), {n});
    EXPECT_EQ(TypeDocument(ctx(), n), -1);
    EXPECT_TRUE(reported(QStringLiteral("TypeDocument")));
}

TEST_P(DocTypesTest, StateFlagsReadTheRowAndAreFalseForMissingOnes)
{
    const int approved = doc(0, 1, {{QStringLiteral("utv"), 1}, {QStringLiteral("order_rezerved"), 1}});
    const int open = doc(18, 1, {{QStringLiteral("utv"), 0}, {QStringLiteral("order_rezerved"), nullValue()}});
    const int route = add(QStringLiteral("route_list"), QStringLiteral("route_list_number"), {{QStringLiteral("utv"), 1}});
    const int openRoute = add(QStringLiteral("route_list"), QStringLiteral("route_list_number"), {{QStringLiteral("utv"), nullValue()}});

    EXPECT_TRUE(naklApproved(ctx(), approved));
    EXPECT_FALSE(naklApproved(ctx(), open));
    EXPECT_FALSE(naklApproved(ctx(), 99999));
    EXPECT_FALSE(naklApproved(ctx(), 0));
    EXPECT_TRUE(IsOrderRezerved(ctx(), approved));
    EXPECT_FALSE(IsOrderRezerved(ctx(), open));
    EXPECT_FALSE(IsOrderRezerved(ctx(), -1));
    EXPECT_TRUE(RouteNaklApproved(ctx(), route));
    EXPECT_FALSE(RouteNaklApproved(ctx(), openRoute));
    EXPECT_FALSE(RouteNaklApproved(ctx(), 0));
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(DocTypesTest, NumbersOfZeroOrLessSendNoQuery)
{
    // Without the tables a query would fail and be reported; these send none.
    const QString cascade = isPostgres() ? QStringLiteral(" cascade") : QString();
    db().execute(QStringLiteral("drop table nakl") + cascade);
    db().execute(QStringLiteral("drop table route_list") + cascade);
    EXPECT_FALSE(naklApproved(ctx(), 0));
    EXPECT_FALSE(IsOrderRezerved(ctx(), -5));
    EXPECT_FALSE(RouteNaklApproved(ctx(), 0));
    EXPECT_TRUE(reportText().isEmpty());
    EXPECT_EQ(TypeDocument(ctx(), 0), -1);   // this one asks
    EXPECT_TRUE(reported(QStringLiteral("TypeDocument")));
}

TEST_P(DocTypesTest, ApprovalWordIsTranslatedForTheWindowAndControl)
{
    SetLocalParam(ctx(), QStringLiteral("code_lng"), 0);
    EXPECT_EQ(naklApprovedText(ctx(), 0, QStringLiteral("journal"), QString(), true), QStringLiteral("Проведён"));
    EXPECT_EQ(naklApprovedText(ctx(), 12345, QStringLiteral("journal"), QString(), false), QStringLiteral("Отложен"));
}

ORV_ON_BOTH_ENGINES(DocTypesTest);

} // namespace
