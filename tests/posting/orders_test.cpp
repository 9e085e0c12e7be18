/*
 * Approves and rolls back client orders, purchase orders and transfer queries against a real
 * database, and checks the rows, messages and journal entries that result. Each attempt runs
 * OrderUtv or OrderOtk inside RunPostingTransaction, so a refusal is tested together with the
 * undoing of what was already written. Tests take a snapshot first, make the attempt, then compare
 * the tables with that snapshot, edited by hand where a change is expected. The refusal tests
 * build documents that break several checks at once, so the single message that comes back shows
 * which check ran first.
 */
#include "lang/message_ids.h"
#include "posting/expected_rows.h"
#include "posting/orders/orders.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

class OrdersTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function, so it has
        // to be tested here before anything is inserted through a fixture that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_branch = department(QStringLiteral("Branch"));
        m_nails = goods(QStringLiteral("Nails"));
        m_crate = goods(QStringLiteral("Crate"));
    }

    // Messages are cleared first, so what a test reads afterwards belongs to this attempt alone. A
    // user of 0 stands for m_user; another number is passed to OrderUtv while the session's user
    // stays as it is.
    bool approve(int doc, int user = 0)
    {
        ui().clear();
        return RunPostingTransaction(ctx(), QStringLiteral("OrderUtv"), [&] { return OrderUtv(ctx(), doc, user ? user : m_user); });
    }
    bool rollBack(int doc)
    {
        ui().clear();
        return RunPostingTransaction(ctx(), QStringLiteral("OrderOtk"), [&] { return OrderOtk(ctx(), doc); });
    }
    // An order at rate 10; a transfer query asks the branch.
    int order(DocType type, const QVariantMap& more = {})
    {
        QVariantMap v{{QStringLiteral("kurs"), 10.0}};
        if (type == DocType::TransferQuery)
            v.insert(QStringLiteral("point2_number"), m_branch);
        // Inserting into a QVariantMap replaces the value under an existing key, so the caller's
        // values win over the defaults: the refusal test passes kurs 0.0 and gets an order without
        // the rate of 10.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        return document(type, v);
    }
    // A line priced at the order's rate of 10.
    int orderLine(int doc, int goodsNumber, const QVariant& kol, const QVariantMap& more = {})
    {
        QVariantMap v{{QStringLiteral("kol"), kol}, {QStringLiteral("cena_rozn"), 10.0}, {QStringLiteral("cena_dol"), 1.0}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            v.insert(it.key(), it.value());
        return line(doc, goodsNumber, 0, 0, v);
    }
    // The posting tables; the partner's change stamp is checked on its own.
    Snapshot rows() { return snap({{QStringLiteral("point"), {QStringLiteral("last_edit_date")}, QStringLiteral("the server's clock")}}); }
    // The journal is read whole. To see what one attempt added, tests note the size beforehand and
    // take mid() from there.
    QStringList names()
    {
        QStringList out = journalRows(ctx());
        return out;
    }

    int m_branch = 0;
    int m_nails = 0;
    int m_crate = 0;
};

TEST_P(OrdersTest, EachKindIsApprovedWithItsTotalsAndRolledBackToTheTotalsAndTheUser)
{
    const int clerk = user(QStringLiteral("clerk"));
    struct Case {
        DocType type;
        int valP;
        // Discounts are per unit, so they are multiplied by quantity and set against the total
        // before discount. First currency: 2 x 1 + 3 x 0 = 2, over 80 + 2 = 82. The _dol columns:
        // 2 x 0.1 + 3 x 0.5 = 1.7, over 8 + 1.7 = 9.7, which is what the row with valP -1 expects.
        double percSkid;
    };
    // Two lines, the second a tare line: 2 x 10 (1) with a discount of 1 (0.1), 3 x 20 (2) with a
    // discount of 0 (0.5); the discount share is taken in the currency that leads.
    const Case cases[] = {
        {DocType::ClientOrder, 0, 2.0 / 82},
        {DocType::PurchaseOrder, -1, 1.7 / 9.7},
        {DocType::TransferQuery, 0, 2.0 / 82},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(code(c.type));
        ctx().setValP(c.valP);
        const int doc = order(c.type);
        orderLine(doc, m_nails, 2.0,
                  {{QStringLiteral("cena_zak"), 3.0}, {QStringLiteral("cena_zak_dol"), 0.3}, {QStringLiteral("sum_skid"), 1.0},
                   {QStringLiteral("sum_skid_dol"), 0.1}, {QStringLiteral("weight"), 1.5}, {QStringLiteral("volume"), 0.2}});
        orderLine(doc, m_crate, 3.0,
                  {{QStringLiteral("cena_zak"), 4.0}, {QStringLiteral("cena_zak_dol"), 0.4}, {QStringLiteral("cena_rozn"), 20.0}, {QStringLiteral("cena_dol"), 2.0},
                   {QStringLiteral("sum_skid"), 0.0}, {QStringLiteral("sum_skid_dol"), 0.5}, {QStringLiteral("weight"), 2.0}, {QStringLiteral("volume"), 0.1},
                   {QStringLiteral("tara"), 1}});
        // Read back from the stored header because the other side differs by type: a transfer
        // query has m_branch there, the other orders whatever the fixture put in.
        const int partnerNumber = docField(doc, QStringLiteral("point2_number")).toInt();
        // rows() leaves this stamp out of the comparison, so it is emptied here and found filled
        // after the approval; that is the proof that the approval wrote it.
        db().execute(QStringLiteral("update point set last_edit_date=null"));
        const Snapshot before = rows();
        const int journalBefore = names().size();

        // Approved in the clerk's name (as an import names its own user), stored as the
        // logged-in user's.
        ASSERT_TRUE(approve(doc, clerk));
        EXPECT_TRUE(ui().messages.isEmpty());
        // The expected state is the earlier snapshot with one nakl row changed, so a change to any
        // other row in the snapshot fails too. The totals are quantity times the line's value:
        // sum_opt 2 x 3 + 3 x 4 = 18, sum_rozn 2 x 10 + 3 x 20 = 80, sum_weight 2 x 1.5 + 3 x 2 =
        // 9. The tare line counts in these, while sum_vzr stays 0.
        Snapshot approved = before;
        changeRow(approved, QStringLiteral("nakl"), QStringLiteral("nakl_number"), doc,
                  {{QStringLiteral("sum_opt"), 18.0}, {QStringLiteral("sum_opt_dol"), 1.8}, {QStringLiteral("perc_skid"), c.percSkid},
                   {QStringLiteral("sum_rozn"), 80.0}, {QStringLiteral("sum_dol"), 8.0}, {QStringLiteral("sum_volume"), 0.7},
                   {QStringLiteral("sum_weight"), 9.0}, {QStringLiteral("sum_vzr"), 0.0}, {QStringLiteral("sum_vzr_dol"), 0.0},
                   {QStringLiteral("sum_opl"), 0.0}, {QStringLiteral("sum_opl_dol"), 0.0}, {QStringLiteral("utv"), 1},
                   {QStringLiteral("user_number"), m_user}});
        EXPECT_EQ(snapshotDiff(approved, rows()), QStringList());
        EXPECT_FALSE(field(QStringLiteral("point"), QStringLiteral("point_number"), partnerNumber, QStringLiteral("last_edit_date")).isNull());
        // One "Document Approve" for each of the two lines, then a closing "Document Approved" for
        // the document.
        EXPECT_EQ(names().mid(journalBefore),
                  (QStringList{QStringLiteral("Document Approve"), QStringLiteral("Document Approve"), QStringLiteral("Document Approved")}));

        // Only the approval goes.
        db().execute(QStringLiteral("update point set last_edit_date=null"));
        ASSERT_TRUE(rollBack(doc));
        // Built from the approved state, not from the one before it: the totals and user_number
        // stay on the header and only utv returns to 0.
        Snapshot rolledBack = approved;
        changeRow(rolledBack, QStringLiteral("nakl"), QStringLiteral("nakl_number"), doc, {{QStringLiteral("utv"), 0}});
        EXPECT_EQ(snapshotDiff(rolledBack, rows()), QStringList());
        EXPECT_FALSE(field(QStringLiteral("point"), QStringLiteral("point_number"), partnerNumber, QStringLiteral("last_edit_date")).isNull());
        EXPECT_EQ(names().last(), QStringLiteral("Document RollBacked"));
    }
}

// Each row breaks its own check and, where a document can, every check after it.
TEST_P(OrdersTest, ApprovalRefusalsComeInTheirOrderAndLeaveNothingBehind)
{
    const int nobody = insert(QStringLiteral("user"), QStringLiteral("user_number"), {{QStringLiteral("user_name"), QStringLiteral("Guest")}});
    const int closedStore = department(QStringLiteral("Closed store"));
    db().execute(QStringLiteral("update point set closed=1 where point_number=?"), {closedStore});
    // Rows after Right use this store as m_user and must get past the right check to reach the
    // refusal they are meant to show.
    grantAll(m_user, closedStore);
    const int closedPartner = partner(QStringLiteral("Closed"), {{QStringLiteral("closed"), 1}});

    // The enumerators follow the order in which approval makes its checks and index messages[], so
    // a new check has to be added at the same place in both.
    enum Check { Right, Approved, Type, SamePoint, Date, Article, Partner, Lines, Rate };
    const int messages[] = {Msg::NoRightToApprove,  Msg::DocumentAlreadyApproved, Msg::NotAnOrderOfThisKind,
                            Msg::SamePointOnBothSides, Msg::DateOutsideUserWindow, Msg::DocumentArticleNotChosen,
                            Msg::PartnerClosed,     Msg::DocumentHasNoLines,      Msg::DocumentRateNotPositive};
    // A condition of the form k <= X keeps fault X in the document up to its own row and mends it
    // afterwards. At k = Date, for instance, the date is twenty years old, the article is empty,
    // the partner closed, the lines missing and the rate 0, yet only the date may be reported.
    for (int k = Right; k <= Rate; ++k) {
        SCOPED_TRACE(k);
        // A sales invoice breaks the type check after the right and the approved tests; a
        // transfer query from the closed store to itself breaks the checks from there on.
        const DocType type = k <= Type ? DocType::SalesInvoice : (k == SamePoint ? DocType::TransferQuery : DocType::ClientOrder);
        const int point1 = k <= SamePoint ? closedStore : m_department;
        const int doc = order(type, {{QStringLiteral("point1_number"), point1},
                                     {QStringLiteral("point2_number"), k <= SamePoint ? closedStore : (k <= Partner ? closedPartner : m_partner)},
                                     {QStringLiteral("utv"), k <= Approved ? 1 : 0},
                                     {QStringLiteral("date_utv"), k <= Date ? today().addYears(-20) : today()},
                                     {QStringLiteral("articl_number"), k <= Article ? QVariant() : QVariant(m_article)},
                                     {QStringLiteral("kurs"), 0.0}});
        // Only the Rate row gets a line. Its quantity of 0 would be refused as well, so the rate
        // message shows that the header's rate is checked before the lines.
        if (k > Lines)
            orderLine(doc, m_nails, 0.0);
        const Snapshot before = rows();
        EXPECT_FALSE(approve(doc, k <= Right ? nobody : m_user));
        EXPECT_EQ(ui().numbers(), QList<int>{messages[k]});
        EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
    }
    EXPECT_FALSE(approve(999999));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DocumentNotFound});
}

TEST_P(OrdersTest, TheFirstBadLineIsRefusedByItsPositionAfterTheEarlierLinesWereJournalled)
{
    const int gone = 999999;   // goods missing from the catalogue: its lines are not looked at
    struct Line {
        int goods;
        // A QVariant, so that a case can leave the quantity empty; approval must answer that as it
        // does a zero.
        QVariant kol;
        double cenaRozn = 10;
    };
    struct Case {
        const char* what;
        QList<Line> lines;
        int message;   // 0: approved
        // The last parameter is the line's position as text; the journal check at the end of the
        // loop relies on it being last.
        QStringList params;
    };
    // The first bad line wins whatever its fault: -1 at position 1 is reported, not the 0 after
    // it. Positions count only lines whose goods exist, so a crate stored after a missing item is
    // still "1". With an expected price of 10, a price of 10.5 is refused while a difference of
    // 1e-10 passes.
    const Case cases[] = {
        {"zero quantity", {{m_nails, 1.0}, {m_crate, 0.0}}, Msg::LineQuantityZero, {QStringLiteral("Crate"), QStringLiteral("2")}},
        {"empty quantity", {{m_crate, QVariant()}}, Msg::LineQuantityZero, {QStringLiteral("Crate"), QStringLiteral("1")}},
        {"negative quantity", {{m_nails, -1.0}, {m_crate, 0.0}}, Msg::LineQuantityNegative, {QStringLiteral("Nails"), QStringLiteral("1")}},
        {"price off the rate", {{m_nails, 1.0}, {m_crate, 1.0, 10.5}}, Msg::SalePriceNotAtSystemRate,
         {QStringLiteral("1"), QStringLiteral("Crate"), QStringLiteral("2")}},
        {"positions skip missing goods", {{gone, 0.0}, {m_crate, 0.0}}, Msg::LineQuantityZero, {QStringLiteral("Crate"), QStringLiteral("1")}},
        {"a billionth off the rate passes", {{m_nails, 1.0, 10.0000000001}}, 0, {}},
        {"missing goods are not checked", {{m_nails, 1.0}, {gone, 0.0}}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = order(DocType::ClientOrder);
        for (const Line& l : c.lines)
            orderLine(doc, l.goods, l.kol, {{QStringLiteral("cena_rozn"), l.cenaRozn}});
        const Snapshot before = rows();
        const int journalBefore = names().size();
        EXPECT_EQ(approve(doc), c.message == 0);
        if (c.message == 0) {
            EXPECT_TRUE(ui().messages.isEmpty());
            // An approved order has rightly changed its rows, so the comparisons below apply to
            // refusals only.
            continue;
        }
        EXPECT_EQ(ui().numbers(), QList<int>{c.message});
        EXPECT_EQ(ui().messages.value(0).params, c.params);
        // The totals were written before the lines were looked at: the roll-back takes them back,
        // while the journal keeps the attempt at the lines before.
        EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
        const QStringList journalled = names().mid(journalBefore);
        // Lines before the refused one were journalled, hence position minus one: a refusal at
        // position 2 leaves one such entry, at position 1 none.
        EXPECT_EQ(journalled.count(QStringLiteral("Document Approve (rolled back)")), c.params.last().toInt() - 1);
    }
}

TEST_P(OrdersTest, RollBackRefusalsComeInTheirOrderAndOnlyAClientOrderIsHeldByItsReservation)
{
    const int closedPartner = partner(QStringLiteral("Closed"), {{QStringLiteral("closed"), 1}});
    // Again the order of the checks and the index into messages[]. Type is the exception to
    // carrying faults forward: the Reserved row needs a real client order, so only the Type row is
    // a sales invoice. That row is marked reserved too and still gets the type message, because
    // the mark counts for client orders alone.
    enum Check { NotApproved, Reserved, Type, Date, Partner, Lines };
    const int messages[] = {Msg::DocumentNotApproved,   Msg::ReservedOrderCannotRollBack, Msg::NotAnOrderOfThisKind,
                            Msg::DateOutsideUserWindow, Msg::PartnerClosed,               Msg::DocumentHasNoLines};
    for (int k = NotApproved; k <= Lines; ++k) {
        SCOPED_TRACE(k);
        const int doc = order(k == Type ? DocType::SalesInvoice : DocType::ClientOrder,
                              {{QStringLiteral("utv"), k <= NotApproved ? 0 : 1},
                               {QStringLiteral("order_rezerved"), k <= Type ? 1 : 0},
                               {QStringLiteral("date_utv"), k <= Date ? today().addYears(-20) : today()},
                               {QStringLiteral("point2_number"), k <= Partner ? closedPartner : m_partner}});
        // None of these documents is given a line, so the missing lines are a fault in each row
        // and are reported only once the checks before them pass.
        const Snapshot before = rows();
        EXPECT_FALSE(rollBack(doc));
        EXPECT_EQ(ui().numbers(), QList<int>{messages[k]});
        EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
    }
    EXPECT_FALSE(rollBack(999999));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DocumentNotFound});

    // A reservation mark holds only a client order.
    for (DocType type : {DocType::PurchaseOrder, DocType::TransferQuery}) {
        // utv is set directly in the header, so the roll-back is tested without an approval having
        // run first.
        const int doc = order(type, {{QStringLiteral("utv"), 1}, {QStringLiteral("order_rezerved"), 1}});
        // Without a line the roll-back would be refused with DocumentHasNoLines and would say
        // nothing about the reservation mark.
        orderLine(doc, m_nails, 1.0);
        EXPECT_TRUE(rollBack(doc));
        EXPECT_EQ(docField(doc, QStringLiteral("utv")).toInt(), 0);
    }
}

// Cases written with TEST_P run only for the parameters their suite is instantiated with, so
// without this line none of the tests above would run.
ORV_ON_BOTH_ENGINES(OrdersTest);

} // namespace
