/*
 * Checks how a document row is turned into a kind, a display name and yes/no state flags. The
 * display name is looked up from a bare code, so that test needs no database. The other tests run
 * on the database fixture: most insert rows into nakl or route_list, call a function with the
 * context, and compare the answer with what the row holds. They also fix what happens for a
 * missing row, a null column and a number of zero or less.
 */
#include "common/documents/doc_types.h"
#include "db/value.h"
#include "schema/document_type.h"
#include "support/lookup_fixture.h"
#include "support/raises.h"
#include "workstation/local_params.h"

using namespace orv;
using namespace orv::test;

namespace {

TEST(TypeDocumentName, NamesTheKnownCodesOnly)
{
    const QPair<int, const char*> cases[] = {
        {code(DocType::SalesInvoice), "SI"},
        {code(DocType::PurchaseInvoice), "PI"},
        {code(DocType::TransferIssue), "GTN (Issue)"},
        {code(DocType::TransferReceipt), "GTN (Receipt)"},
        {code(DocType::CashTransferIssue), "Cash Transfer (Issue)"},
        {code(DocType::ClientDebtCorrection), "Client Debt Correction"},
        {code(DocType::PurchaseRevaluation), "Rev (Purchasing)"},
        {code(DocType::CashTransferReceipt), "Cash Transfer (Receipt)"},
        {code(DocType::ReverseProductionAct), "Reverse Production Act"},
        {code(DocType::ReturnToVendor), "SI (Return to Vendor)"},
        // Codes that name no kind.
        {11, ""}, {12, ""}, {13, ""}, {24, ""}, {-1, ""},
    };
    // The code is streamed into the failure text because several rows expect the same empty name
    // and would otherwise look alike.
    for (const auto& c : cases)
        EXPECT_EQ(TypeDocumentName(c.first), QString::fromLatin1(c.second)) << c.first;
}

class DocTypesTest : public LookupTest {
protected:
    // Adds a nakl row and returns its number. The type and receiver go in after the copy of the
    // extra columns, and inserting into a QVariantMap replaces an existing key, so these two win
    // over the same keys in the extras. The receiver is a QVariant so that a test can pass a
    // database null as well as a number.
    int doc(DocType type, const QVariant& receiver, const QVariantMap& more = {})
    {
        QVariantMap v = more;
        v.insert(QStringLiteral("nakl_type"), code(type));
        v.insert(QStringLiteral("point2_number"), receiver);
        return add(QStringLiteral("nakl"), QStringLiteral("nakl_number"), v);
    }
};

TEST_P(DocTypesTest, TheReceivingDepartmentReadsTransfersAsReceipts)
{
    const int gtn = doc(DocType::TransferIssue, 7);
    const int cash = doc(DocType::CashTransferIssue, 7);
    const int pi = doc(DocType::PurchaseInvoice, 7);
    const int gtnNoReceiver = doc(DocType::TransferIssue, 0);
    const int gtnNullReceiver = doc(DocType::TransferIssue, nullValue());
    const int issue = code(DocType::TransferIssue);
    const int receipt = code(DocType::TransferReceipt);
    struct Case {
        int nakl;
        int point;
        int expected;
    };
    // A transfer turns into its receipt kind only when the asking department is the receiver. For
    // the goods transfer sent to 7, asking as 7 gives the receipt, while 5 and 0 give the issue. A
    // receiver of 0 asked about by 0 is not a match, and a null receiver matches nobody. A
    // purchase invoice keeps its kind even for its receiver. Numbers without a row give -1.
    const Case cases[] = {
        {gtn, 7, receipt}, {gtn, 5, issue}, {gtn, 0, issue},
        {cash, 7, code(DocType::CashTransferReceipt)}, {cash, 0, code(DocType::CashTransferIssue)},
        {pi, 7, code(DocType::PurchaseInvoice)},
        {gtnNoReceiver, 0, issue}, {gtnNullReceiver, 0, issue}, {gtnNullReceiver, 7, issue},
        {99999, 0, -1}, {0, 0, -1}, {-3, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypeDocument(ctx(), c.nakl, c.point), c.expected) << c.nakl << " asked by " << c.point;
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(DocTypesTest, ANullTypeRaises)
{
    const int n = doc(DocType::SalesInvoice, 1);
    // The helper stores a type code in each row, so the null has to be written afterwards. A row
    // without a type raises, unlike a number without a row, which gives -1.
    db().execute(QStringLiteral("update nakl set nakl_type=null where nakl_number=?"), {n});
    EXPECT_TRUE(raisesIn(QStringLiteral("TypeDocument"), [&] { TypeDocument(ctx(), n); }));
}

TEST_P(DocTypesTest, StateFlagsReadTheRowAndAreFalseForMissingOnes)
{
    const int approved = doc(DocType::SalesInvoice, 1, {{QStringLiteral("utv"), 1}, {QStringLiteral("order_rezerved"), 1}});
    // A zero flag and a null flag must both read as false.
    const int open = doc(DocType::ClientOrder, 1, {{QStringLiteral("utv"), 0}, {QStringLiteral("order_rezerved"), nullValue()}});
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
    // Without the tables a query would fail and raise; these send none.
    const QString cascade = isPostgres() ? QStringLiteral(" cascade") : QString();
    // PostgreSQL refuses to drop a table that other objects depend on unless told to cascade;
    // SQLite does not know the word, so it is added for one engine only.
    db().execute(QStringLiteral("drop table nakl") + cascade);
    db().execute(QStringLiteral("drop table route_list") + cascade);
    EXPECT_FALSE(naklApproved(ctx(), 0));
    EXPECT_FALSE(IsOrderRezerved(ctx(), -5));
    EXPECT_FALSE(RouteNaklApproved(ctx(), 0));
    EXPECT_TRUE(raisesIn(QStringLiteral("TypeDocument"), [&] { TypeDocument(ctx(), 0); }));   // this one asks
    // The counter-check: a positive number does query the dropped table and raises. Without it,
    // the false results above would not prove that the query was skipped.
    EXPECT_TRUE(raisesIn(QStringLiteral("naklApproved"), [&] { naklApproved(ctx(), 1); }));
}

TEST_P(DocTypesTest, ApprovalWordIsTranslatedForTheWindowAndControl)
{
    // The expected words are Russian, so the language code is set before the calls instead of
    // relying on a default.
    SetLocalParam(ctx(), QStringLiteral("code_lng"), 0);
    EXPECT_EQ(naklApprovedText(ctx(), 0, QStringLiteral("journal"), QString(), true), QStringLiteral("Проведён"));
    EXPECT_EQ(naklApprovedText(ctx(), 12345, QStringLiteral("journal"), QString(), false), QStringLiteral("Отложен"));
}

// A TEST_P body only describes a parameterised test; without an instantiation for this suite none
// of the bodies would run.
ORV_ON_BOTH_ENGINES(DocTypesTest);

} // namespace
