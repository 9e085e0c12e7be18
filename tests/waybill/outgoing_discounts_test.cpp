/*
 * Runs discount, client, transport charge, card and line deletion operations on a waybill in the
 * database and reads the stored rows back, so what is compared is what was saved. A test first
 * prepares header, goods or partner rows with SQL and then calls doc(), which opens the header and
 * lines again for a new OutgoingDocument, so the order of these two steps matters. Prices are
 * followed from the batch through the line to the header totals, while ui() collects the messages
 * raised on the way.
 */
#include "lang/message_ids.h"
#include "session/global_params.h"
#include "waybill/outgoing_document.h"
#include "waybill/outgoing_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// A sales invoice to a client with a fixed card discount of 10 %, one line of 2 units from a
// batch priced 12.345.
class OutgoingDiscountTest : public OutgoingTest {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in the base SetUp ends just that function, so it has to be
        // tested here before any query relies on the rows it creates.
        OutgoingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The card discount is stored as a fraction, 0.1 for 10 %, while DiscountItem::percent
        // reports 10.
        db().execute(QStringLiteral("update point set discount_type=0, discount_card_percent=0.1 where point_number=?"), {m_partner});
        // The level 3 price of 20 is far from the batch price of 12.345, so a line priced from the
        // wrong source shows up at once.
        m_batch = goodsWithBatch(QStringLiteral("Tea"), 50, 12.345, 0, {{QStringLiteral("cena_rozn3"), 20.0}, {QStringLiteral("cena_rozn3_dol"), 10.0}});
        m_line = line(m_doc, m_goods, 2, 12.345, {{QStringLiteral("reestr_number"), m_batch}});
    }
    // Each call opens the header and lines again and replaces the previous document, so a
    // reference returned earlier must not be used after the next call.
    OutgoingDocument& doc()
    {
        m_document = std::make_unique<OutgoingDocument>(ctx(), header());
        m_document->setLines(&lines());
        m_document->setBottomLine();
        return *m_document;
    }
    // Reads the stored row and not the open recordset; a line number of 0 stands for the line made
    // in SetUp.
    double lineValue(const char* column, int l = 0)
    {
        return field(QStringLiteral("list"), QStringLiteral("list_number"), l ? l : m_line, QLatin1String(column)).toDouble();
    }

    int m_batch = 0, m_line = 0;
    std::unique_ptr<OutgoingDocument> m_document;
};

TEST_P(OutgoingDiscountTest, DiscountModesRepriceEveryLineFromItsBatch)
{
    struct Case {
        const char* what;
        QVariant limitation;
        int mode;
        double discount;
        double price, skid;
        bool itemVisible, listOnly;
        double percent;
        double clientDiscount;
    };
    // The batch price 12.345 less 10 % is 11.1105, stored as 11.11 with 1.235 as the discount.
    // With a limit of 0.05 the price stops at 12.345 * 0.95 = 11.72775. A level price above the
    // batch price gives a negative discount: 12.345 - 20 = -7.655. In mode 1 the 0.3 passed in is
    // ignored and the client's 0.1 is used.
    const Case cases[] = {
        {"any discount allowed: 10 % off, to the cent", 1.0, 0, 0.1, 11.11, 1.235, true, false, 10, 0.1},
        {"at most 5 % off: the floor, not rounded", 0.05, 0, 0.1, 11.72775, 0.61725, true, false, 10, 0.1},
        {"no discount allowed: the batch price", 0.0, 0, 0.1, 12.345, 0, true, false, 10, 0.1},
        {"a missing limit allows none", QVariant(), 0, 0.1, 12.345, 0, true, false, 10, 0.1},
        {"price level 3 (mode 4): the level price, the discount kept", 1.0, 4, 0.3, 20, -7.655, false, false, 0, 0.02},
        {"variable discount: the client's own, not typeable", 1.0, 1, 0.3, 11.11, 1.235, true, true, 10, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("update tovar set discount_limitation=? where tovar_number=?"), {c.limitation, m_goods});
        // The previous case has saved its own mode and discount, so both are put back. The value
        // 0.02 differs from every discount passed in, which lets the mode 4 case prove that the
        // stored one was kept.
        setHeader(QStringLiteral("client_discount"), 0.02);
        setHeader(QStringLiteral("cena_rozn_select"), 0);
        const OutgoingDocument::DiscountItem item = doc().DiscountTypeSet(c.mode, c.discount);
        EXPECT_TRUE(item.applied);
        EXPECT_EQ(item.visible, c.itemVisible);
        EXPECT_EQ(item.listOnly, c.listOnly);
        EXPECT_NEAR(item.percent, c.percent, 1e-9);
        EXPECT_NEAR(lineValue("cena_rozn"), c.price, 1e-9);
        EXPECT_NEAR(lineValue("sum_skid"), c.skid, 1e-9);
        // Saved with the header and its totals.
        EXPECT_EQ(docField(m_doc, QStringLiteral("cena_rozn_select")).toInt(), c.mode);
        EXPECT_NEAR(docField(m_doc, QStringLiteral("client_discount")).toDouble(), c.clientDiscount, 1e-9);
        // The line holds 2 units, so the document total is twice the new price.
        EXPECT_NEAR(docField(m_doc, QStringLiteral("sum_rozn")).toDouble(), 2 * c.price, 1e-9);
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

// A discounted price is rounded to the cent by its decimal value, halves away from zero, and the
// line stores it and its discount without binary noise.
TEST_P(OutgoingDiscountTest, ADiscountedPriceRoundsItsDecimalHalfUpAndIsStoredWithoutNoise)
{
    // The expected values are compared exactly, not within a tolerance, because a stored price
    // with a stray binary tail is the very thing the test looks for.
    struct Case {
        double batchPrice;
        double discount;
        double price, skid;
    };
    // A price such as 1.425 has no exact binary form, so rounding the raw double can go either
    // way. The discount needs cleaning too: 0.30 - 0.29 in doubles is not exactly 0.01.
    const Case cases[] = {
        {1.50, 0.05, 1.43, 0.07},      // 1.425, not 1.42
        {1.90, 0.05, 1.81, 0.09},      // 1.805
        {12.345, 0.1, 11.11, 1.235},
        {0.30, 0.05, 0.29, 0.01},      // 0.285
        {2.10, 0.5, 1.05, 1.05},
    };
    db().execute(QStringLiteral("update tovar set discount_limitation=1 where tovar_number=?"), {m_goods});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.batchPrice);
        // Only the batch gets the new price; the line still carries the result of the previous
        // case. The expected values come out right only if repricing starts from the batch and not
        // from the line.
        db().execute(QStringLiteral("update reestr set cena_rozn=?, cena_dol=? where reestr_number=?"), {c.batchPrice, c.batchPrice, m_batch});
        // With a rate of 1 both currencies must end at the same price, so one expected value
        // serves for both columns.
        setHeader(QStringLiteral("kurs"), 1.0);
        setHeader(QStringLiteral("cena_rozn_select"), 0);
        ASSERT_TRUE(doc().DiscountTypeSet(0, c.discount).applied);
        EXPECT_EQ(lineValue("cena_rozn"), c.price);
        EXPECT_EQ(lineValue("cena_dol"), c.price);
        EXPECT_EQ(lineValue("sum_skid"), c.skid);
        EXPECT_EQ(docField(m_doc, QStringLiteral("sum_rozn")).toDouble(), 2 * c.price);
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(OutgoingDiscountTest, SecondCurrencyLeads)
{
    // With this setting the second currency price is discounted first, 4 * 0.9 = 3.6, and the
    // other one follows from the rate, 3.6 * 3 = 10.8. The batch's own 12.345 plays no part.
    ctx().setValP(-1);
    db().execute(QStringLiteral("update reestr set cena_dol=4 where reestr_number=?"), {m_batch});
    setHeader(QStringLiteral("kurs"), 3.0);
    doc().DiscountTypeSet(0, 0.1);
    EXPECT_NEAR(lineValue("cena_dol"), 3.6, 1e-9);
    EXPECT_NEAR(lineValue("cena_rozn"), 3 * 3.6, 1e-9);
}

// A line whose goods have no batch at the department: message 81 names it and its position
// before any line is repriced, and nothing changes.
TEST_P(OutgoingDiscountTest, ALineWithoutBatchChangesNothing)
{
    const int other = department(QStringLiteral("Elsewhere"));
    const int coffee = goods(QStringLiteral("Coffee"));
    // The coffee has a batch, but at another department, so this also shows that a batch elsewhere
    // does not count.
    batch(coffee, 5, 9, 9, {{QStringLiteral("point_number"), other}});
    line(m_doc, coffee, 1, 9);
    const Snapshot before = snap();
    const OutgoingDocument::DiscountItem item = doc().DiscountTypeSet(4, 0.1);
    EXPECT_FALSE(item.applied);
    ASSERT_EQ(ui().numbers(), QList<int>{Msg::LineHasNoBatch});
    // The second parameter is the position of the line in the document, not its list_number.
    EXPECT_EQ(ui().messages.front().params, (QStringList{QStringLiteral("Coffee"), QStringLiteral("2")}));
    EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
    // The snapshot compares the database; this looks at the open header record that the document
    // worked on, which must not keep the refused mode either.
    EXPECT_EQ(m_headerRecord->value(QStringLiteral("cena_rozn_select")).toInt(), 0);

    // A line without its batch set takes the goods item's fullest batch here.
    const int teaNoBatch = line(m_doc, m_goods, 1, 1);
    // The coffee line would stop the whole operation again, so it goes before the second attempt.
    db().execute(QStringLiteral("delete from list where tovar_number=?"), {coffee});
    EXPECT_TRUE(doc().DiscountTypeSet(4, 0.1).applied);
    EXPECT_EQ(field(QStringLiteral("list"), QStringLiteral("list_number"), teaNoBatch, QStringLiteral("reestr_number")).toInt(), m_batch);
    // Mode 4 takes the level 3 price of the batch that was just assigned, replacing the 1 the line
    // was entered with.
    EXPECT_NEAR(lineValue("cena_rozn", teaNoBatch), 20, 1e-9);
}

// Approved documents and other types are left alone.
TEST_P(OutgoingDiscountTest, ApprovedAndForeignDocumentsAreLeftAlone)
{
    setHeader(QStringLiteral("utv"), 1);
    EXPECT_FALSE(doc().DiscountTypeSet(4, 0.1).applied);
    EXPECT_FALSE(doc().ClientAfterSelect(partner(QStringLiteral("Other"))).applied);
    setHeader(QStringLiteral("utv"), 0);
    setHeader(QStringLiteral("nakl_type"), code(DocType::PurchaseInvoice));
    EXPECT_FALSE(doc().DiscountTypeSet(4, 0.1).applied);
    // The type is put back to a sales invoice; the line must still hold its first price after the
    // three refused calls.
    setHeader(QStringLiteral("nakl_type"), code(DocType::SalesInvoice));
    EXPECT_EQ(lineValue("cena_rozn"), 12.345);
}

// Transport charges: the client's percentage of the goods total, unless typed; never on a
// transfer.
TEST_P(OutgoingDiscountTest, TransportCharges)
{
    db().execute(QStringLiteral("update point set transport_pr=0.03 where point_number=?"), {m_partner});
    // 80 * 12.5 makes a goods total of 1000, so 3 % is 30, and 15 in the second currency at the
    // rate of 2.
    db().execute(QStringLiteral("update list set kol=80, cena_rozn=12.5, cena_dol=6.25 where list_number=?"), {m_line});
    setHeader(QStringLiteral("kurs"), 2.0);
    struct Case {
        const char* what;
        DocType type;
        double storedRash, storedRashDol;   // the header's charges before the line was saved
        bool typed;
        double rash, rashDol, sum;
    };
    // The second case starts with charges already in the header. Taking 3 % of 1030 would give
    // 30.9, and the charges would grow with each saved line; the expected 30 shows that they are
    // left out of the base.
    const Case cases[] = {
        {"3 % of 1000", DocType::SalesInvoice, 0, 0, false, 30, 15, 1030},
        {"computed again from the goods total, not from the total with charges", DocType::SalesInvoice, 30, 15, false, 30, 15, 1030},
        {"typed charges are kept", DocType::SalesInvoice, 7, 3.5, true, 7, 3.5, 1007},
        {"a return to vendor", DocType::ReturnToVendor, 0, 0, false, 30, 15, 1030},
        {"a transfer gets none", DocType::TransferIssue, 0, 0, false, 0, 0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setHeader(QStringLiteral("nakl_type"), code(c.type));
        setHeader(QStringLiteral("nakl_rash"), c.storedRash);
        setHeader(QStringLiteral("nakl_rash_dol"), c.storedRashDol);
        // No lines are handed to this document, so the goods total has to come from the stored
        // rows.
        m_document = std::make_unique<OutgoingDocument>(ctx(), header());
        // The typed flag belongs to the document object and not to the header row, so it is set
        // again on each new document.
        m_document->setManualTransportCharges(c.typed);
        ASSERT_TRUE(m_document->afterLineSaved());
        EXPECT_NEAR(docField(m_doc, QStringLiteral("nakl_rash")).toDouble(), c.rash, 1e-9);
        EXPECT_NEAR(docField(m_doc, QStringLiteral("nakl_rash_dol")).toDouble(), c.rashDol, 1e-9);
        EXPECT_NEAR(docField(m_doc, QStringLiteral("sum_rozn")).toDouble(), c.sum, 1e-9);
    }
}

// A client chosen for the document brings its discount; the typed charges are forgotten; the
// delivery point goes unless the department is a restaurant hall.
TEST_P(OutgoingDiscountTest, AChosenClientBringsItsDiscount)
{
    const int client = partner(QStringLiteral("Newcomer"), {{QStringLiteral("discount_type"), 0}, {QStringLiteral("discount_card_percent"), 0.2},
                                                             {QStringLiteral("transport_pr"), 0.1}});
    // Both values are there to be displaced: the delivery point must become 0, and the charges
    // must be computed afresh although they are marked as typed.
    setHeader(QStringLiteral("delive_point_number"), 44);
    setHeader(QStringLiteral("nakl_rash"), 5.0);
    OutgoingDocument& d = doc();
    d.setManualTransportCharges(true);
    const OutgoingDocument::ClientChange change = d.ClientAfterSelect(client);
    EXPECT_TRUE(change.applied);
    EXPECT_TRUE(change.deliveryPointReset);
    EXPECT_FALSE(change.rateChanged);
    EXPECT_FALSE(d.manualTransportCharges());
    EXPECT_NEAR(change.discount.percent, 20, 1e-9);
    EXPECT_EQ(docField(m_doc, QStringLiteral("point2_number")).toInt(), client);
    EXPECT_EQ(docField(m_doc, QStringLiteral("delive_point_number")).toInt(), 0);
    // 12.345 less 20 %, to the cent; charges of 10 % on the new goods total.
    EXPECT_NEAR(lineValue("cena_rozn"), 9.88, 1e-9);
    // The new price is 12.345 * 0.8 = 9.876, rounded to 9.88. Two units make 19.76, so the charges
    // are 1.976; they must be computed after the lines are repriced, not from the old total.
    EXPECT_NEAR(docField(m_doc, QStringLiteral("nakl_rash")).toDouble(), 0.1 * 2 * 9.88, 1e-9);

    // The same client again, or none: nothing changes.
    EXPECT_FALSE(doc().ClientAfterSelect(client).applied);
    EXPECT_FALSE(doc().ClientAfterSelect(0).applied);

    // A restaurant hall keeps its table.
    db().execute(QStringLiteral("update point set point_type=2 where point_number=?"), {m_department});
    setHeader(QStringLiteral("delive_point_number"), 7);
    // The document now belongs to the newcomer, so choosing the fixture's partner is a real change
    // and the call is applied.
    const OutgoingDocument::ClientChange hall = doc().ClientAfterSelect(m_partner);
    EXPECT_TRUE(hall.applied);
    EXPECT_FALSE(hall.deliveryPointReset);
    EXPECT_EQ(docField(m_doc, QStringLiteral("delive_point_number")).toInt(), 7);
}

TEST_P(OutgoingDiscountTest, TheClientsOwnRateRepricesTheLines)
{
    setParam(QStringLiteral("use_cli_kurs"), ParamBool, true);
    const int client = partner(QStringLiteral("Abroad"), {{QStringLiteral("client_kurs"), 5.0}, {QStringLiteral("discount_type"), 0}});
    const OutgoingDocument::ClientChange change = doc().ClientAfterSelect(client);
    EXPECT_TRUE(change.rateChanged);
    EXPECT_EQ(docField(m_doc, QStringLiteral("kurs")).toDouble(), 5.0);
    // The new rate is 5, so the second currency price must be a fifth of the first one. The
    // comparison uses the stored cena_rozn and holds whatever that price is.
    EXPECT_NEAR(lineValue("cena_dol"), lineValue("cena_rozn") / 5, 1e-9);
}

TEST_P(OutgoingDiscountTest, DiscountCards)
{
    const int holder = partner(QStringLiteral("Card holder"), {{QStringLiteral("card_number"), QStringLiteral("C-100")}, {QStringLiteral("card_activated"), 1}});
    partner(QStringLiteral("Sleeper"), {{QStringLiteral("card_number"), QStringLiteral("C-200")}, {QStringLiteral("card_activated"), 0}});
    struct Case {
        const char* typed;
        int client;
        QList<int> messages;
    };
    // "0" counts as no card and raises no message, while an unknown or inactive card is reported.
    // Spaces around the number are dropped. Quotes in the typed text are matched as plain
    // characters, so that entry finds no card and must not change the query.
    const Case cases[] = {
        {"", 0, {}},
        {"0", 0, {}},
        {"C-999", 0, {Msg::DiscountCardNotFound}},
        {"C-200", 0, {Msg::DiscountCardNotActivated}},
        {" C-100 ", holder, {}},
        {"' or ''='", 0, {Msg::DiscountCardNotFound}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Messages add up from case to case, so they are cleared before each lookup.
        ui().clear();
        EXPECT_EQ(clientOfDiscountCard(ctx(), QString::fromUtf8(c.typed)), c.client);
        EXPECT_EQ(ui().numbers(), c.messages);
    }
}

// Deleting selected lines: all in one transaction, the totals following.
TEST_P(OutgoingDiscountTest, DeletedLinesGoTogetherAndTheTotalsFollow)
{
    const int second = line(m_doc, m_goods, 1, 10, {{QStringLiteral("reestr_number"), m_batch}});
    const int third = line(m_doc, m_goods, 3, 1, {{QStringLiteral("reestr_number"), m_batch}});
    ASSERT_TRUE(doc().deleteLines({m_line, third}));
    EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {m_doc}), 1);
    // The remaining line is 1 unit at 10; the lines of 2 * 12.345 and 3 * 1 no longer count.
    EXPECT_NEAR(docField(m_doc, QStringLiteral("sum_rozn")).toDouble(), 10, 1e-9);
    EXPECT_EQ(lineValue("kol", second), 1);
}

ORV_ON_BOTH_ENGINES(OutgoingDiscountTest);

} // namespace
