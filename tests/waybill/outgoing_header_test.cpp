/*
 * Checks the header grid of an outgoing waybill from two sides: which items it shows for each kind
 * of document, and what an edit or a button press does. The tables come from outgoingHeaderItems
 * and are compared as lists of captions. Edits go through outgoingValueChanged and
 * outgoingButtonPressed to a fake window, which records what it is told to display while its own
 * OutgoingDocument writes to the database. A test therefore looks in two places, the stored rows
 * for the effect and the window's maps for the display. The window reads the header when it is
 * built, so rows have to be prepared before that.
 */
#include <QSet>

#include "lang/translate.h"
#include "waybill/header_record.h"
#include "waybill/outgoing_document.h"
#include "waybill/outgoing_fixture.h"
#include "waybill/outgoing_header_edits.h"
#include "waybill/outgoing_header_items.h"

using namespace orv;
using namespace orv::test;

namespace {

// The header grid as a window holds it: the items' values, locks and choices as the edits leave them.
class FakeOutgoingWindow : public OutgoingEditWindow {
public:
    FakeOutgoingWindow(Context& ctx, int doc) : m_ctx(ctx), m_access(m_header), m_document(ctx, m_access)
    {
        // The header is opened last, after the access and the document are already bound to it, so
        // neither has a record to read while it is being constructed.
        m_header.open(ctx, doc);
    }
    WaybillHeader& header() override { return m_header; }
    QString windowName() const override { return kOutgoingWindowName; }
    WaybillSide side() const override { return WaybillSide::Outgoing; }
    // The setters keep the last value per item key, so a test sees the final state and not the
    // number of calls. A key that is missing from a map means the item was never touched.
    void setItemValue(int key, const QVariant& value) override { values[key] = value; }
    void setItemReadOnly(int key, bool readOnly) override { readOnlyItems[key] = readOnly; }
    void setItemChoices(int key, const QList<HeaderChoice>& list) override { choices[key] = list; }
    void renameWindow() override { ++renamed; }
    // Calls to this one and the next are not recorded; the effect of a new rate is read from the
    // stored lines instead.
    void rateChanged() override {}
    void linesAfterUpdate() override {}
    double markup() const override { return 0; }
    void applyMarkup(double) override {}
    void showHeaderPane() override { ++paneShown; }
    // Stands in for the client dialog: pick is the client the user chooses, and its default of 0
    // means the dialog was closed without a choice.
    std::optional<int> selectClient() override
    {
        if (pick <= 0)
            return std::nullopt;
        return pick;
    }
    bool openOrder(int) override { return false; }
    OutgoingDocument& document() override { return m_document; }
    void setItemHidden(int key, bool hidden) override { hiddenItems[key] = hidden; }
    void setItemListOnly(int key, bool listOnly) override { listOnlyItems[key] = listOnly; }
    void setZeroBalanceShown(bool shown) override { zeroBalance = shown; }
    void linesRewritten() override { ++rewritten; }
    void showTotals() override { ++totalsShown; }

    QMap<int, QVariant> values;
    // QMap::value returns false for a missing key, so an expected false proves something only
    // where the item was set before or another default is passed.
    QMap<int, bool> readOnlyItems, hiddenItems, listOnlyItems;
    QMap<int, QList<HeaderChoice>> choices;
    int renamed = 0, paneShown = 0, rewritten = 0, totalsShown = 0;
    int pick = 0;
    bool zeroBalance = false;

private:
    Context& m_ctx;
    // Members are built in the order they are declared, and here each one needs the one before it:
    // the access takes the header and the document takes the access. Reordering them would hand
    // over an object that does not exist yet.
    WaybillHeader m_header;
    WaybillHeaderAccess m_access;
    OutgoingDocument m_document;
};

class OutgoingHeaderTest : public OutgoingTest {
protected:
    // Opens the header from the database on each call, so a table reflects rows changed just
    // before. Whether zero balance items are shown is window state and not a header column, so it
    // is passed in separately.
    HeaderItemTable items(int doc, bool zeroBalance = false)
    {
        WaybillHeader h;
        // EXPECT and not ASSERT, because the fatal form needs a function that returns void.
        EXPECT_TRUE(h.open(ctx(), doc));
        WaybillWindowState state;
        state.zeroBalanceShown = zeroBalance;
        return outgoingHeaderItems(ctx(), h.record(), state);
    }
    // "Category/caption" of every row, hidden ones marked.
    static QStringList rows(const HeaderItemTable& table)
    {
        QStringList out;
        // Category, caption and hidden mark go into one string, so a single list comparison covers
        // the order of the rows as well as their visibility.
        for (const HeaderCategory& c : table)
            for (const HeaderItem& i : c.items)
                out << c.caption + QLatin1Char('/') + i.caption + (i.has(ItemHidden) ? QStringLiteral(" (hidden)") : QString());
        return out;
    }
    static QStringList shown(const QList<HeaderChoice>& choices)
    {
        // Only the displayed texts are compared; the stored values behind them are not looked at.
        QStringList out;
        for (const HeaderChoice& c : choices)
            out << c.shown;
        return out;
    }
};

TEST_P(OutgoingHeaderTest, TheItemTablesOfEachKindOfDocument)
{
    // This caption goes through TranslateWord, so the expected text is looked up instead of being
    // spelled out.
    const QString article = TranslateWord(ctx(), QStringLiteral("Article"), QStringLiteral("work_functions"));
    // Four rows open the main category for each kind of document; what follows them is passed in
    // by the case.
    const auto main = [&](const QStringList& between) {
        QStringList out{QStringLiteral("Main Properties/Document No."), QStringLiteral("Main Properties/Internal Number"),
                        QStringLiteral("Main Properties/Status"), QStringLiteral("Main Properties/Location")};
        for (const QString& b : between)
            out << QStringLiteral("Main Properties/") + b;
        return out;
    };
    // "Colour" is not a built-in item: it comes from the nakl_prop rows inserted below and is
    // expected after the last of the additional properties.
    const QStringList tail{QStringLiteral("Additional Properties/Fiscal Invoice Number"), QStringLiteral("Additional Properties/Fiscal Document"),
                           QStringLiteral("Additional Properties/Payment Method"), QStringLiteral("Additional Properties/Delivery Condition"),
                           QStringLiteral("Additional Properties/Power of Attorney No."), QStringLiteral("Additional Properties/Operator"),
                           QStringLiteral("Additional Properties/Colour"),
                           QStringLiteral("Bottom Line/Total in Sale Prices"), QStringLiteral("Bottom Line/Total in Sale Prices USD"),
                           QStringLiteral("Bottom Line/Total Tare Issued"), QStringLiteral("Bottom Line/Total Tare Issued USD"),
                           QStringLiteral("Bottom Line/Transportation charges"), QStringLiteral("Bottom Line/Transportation charges USD"),
                           QStringLiteral("Bottom Line/SI Total"), QStringLiteral("Bottom Line/SI Total USD"), QStringLiteral("Bottom Line/Total Quantity"),
                           QStringLiteral("Bottom Line/Total Weight"), QStringLiteral("Bottom Line/Total Volume"), QStringLiteral("Bottom Line/Discount, %")};
    const QStringList saleEnd{QStringLiteral("Delivery Note Date"), QStringLiteral("Date Approved"), article, QStringLiteral("Commercial Agent"),
                              QStringLiteral("Automatic Payment Binding"), QStringLiteral("Bundle Document No."), QStringLiteral("Support. doc-t"),
                              QStringLiteral("prim"), QStringLiteral("Zero balance items"), QStringLiteral("Sale exchange rate"),
                              QStringLiteral("Discount Type Select"), QStringLiteral("Client Discount, %"), QStringLiteral("Return")};
    const int hall = department(QStringLiteral("Hall"));
    // A point type of 2 makes the department a restaurant hall. The delive_point rows of a hall
    // are its tables, while those of a partner are delivery addresses, and the cases expect
    // different captions for the two.
    db().execute(QStringLiteral("update point set point_type=2 where point_number=?"), {hall});
    insert(QStringLiteral("delive_point"), QStringLiteral("delive_point_number"), {{QStringLiteral("point_number"), hall}, {QStringLiteral("delive_address"), QStringLiteral("Table 2")}});
    insert(QStringLiteral("delive_point"), QStringLiteral("delive_point_number"), {{QStringLiteral("point_number"), m_partner}, {QStringLiteral("delive_address"), QStringLiteral("Back door")}});

    struct Case {
        const char* what;
        int doc;
        QStringList main;
        int listKey;                // an item whose choices are checked
        QStringList choices;
    };
    const int sale = document(DocType::SalesInvoice);
    const int ret = document(DocType::ReturnToVendor, {{QStringLiteral("return"), 1}});
    // The hall is the sender here but the receiver in the transfer below. The Table item has to
    // follow the hall, so it comes before Receiver in this case and after it in the other.
    const int hallSale = document(DocType::SalesInvoice, {{QStringLiteral("point1_number"), hall}});
    const int transfer = document(DocType::TransferIssue, {{QStringLiteral("point2_number"), hall}});
    const int plainTransfer = document(DocType::TransferIssue, {{QStringLiteral("point2_number"), m_department}});
    for (int d : {sale, ret, hallSale, transfer, plainTransfer})
        insert(QStringLiteral("nakl_prop"), QStringLiteral("nakl_prop_number"), {{QStringLiteral("nakl_number"), d}, {QStringLiteral("property_name"), QStringLiteral("Colour")}});
    // A property without a name must not add a row: the sale is expected to have the same tail as
    // the other documents.
    insert(QStringLiteral("nakl_prop"), QStringLiteral("nakl_prop_number"), {{QStringLiteral("nakl_number"), sale}, {QStringLiteral("property_name"), QString()}});
    // Compared with a sale, a transfer has no automatic payment, no bundle document and no return
    // flag.
    const QStringList transferEnd{QStringLiteral("Delivery Note Date"), QStringLiteral("Date Approved"), article, QStringLiteral("Commercial Agent"),
                                  QStringLiteral("Support. doc-t"), QStringLiteral("prim"), QStringLiteral("Zero balance items"),
                                  QStringLiteral("Sale exchange rate"), QStringLiteral("Discount Type Select"), QStringLiteral("Client Discount, %")};
    // A transfer to a plain department still has its Table row, marked as hidden, so the item is
    // there to be shown once the receiver becomes a hall.
    const Case cases[] = {
        {"a sales invoice", sale, main(QStringList{QStringLiteral("Receiver"), QStringLiteral("Delivery Address")} + saleEnd),
         key(OutgoingItem::DeliveryAddress), {QStringLiteral("Back door")}},
        {"a return to vendor", ret, main(QStringList{QStringLiteral("Receiver"), QStringLiteral("Delivery Address")} + saleEnd),
         key(OutgoingItem::DeliveryAddress), {QStringLiteral("Back door")}},
        {"a restaurant hall's sale", hallSale, main(QStringList{QStringLiteral("Table"), QStringLiteral("Receiver")} + saleEnd),
         key(OutgoingItem::Table), {QStringLiteral("Table 2")}},
        {"a transfer to a hall", transfer, main(QStringList{QStringLiteral("Receiver"), QStringLiteral("Table")} + transferEnd),
         key(OutgoingItem::Table), {QStringLiteral("Table 2")}},
        {"a transfer to a department", plainTransfer, main(QStringList{QStringLiteral("Receiver"), QStringLiteral("Table (hidden)")} + transferEnd),
         key(OutgoingItem::Receiver), {QStringLiteral("Hall"), QStringLiteral("Store")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HeaderItemTable table = items(c.doc);
        EXPECT_EQ(rows(table), c.main + tail);
        const HeaderItem* list = findHeaderItem(table, c.listKey);
        // Stops the test if the item is missing, since the next line dereferences the pointer.
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(shown(list->choices), c.choices);
    }
}

TEST_P(OutgoingHeaderTest, ItemRules)
{
    // A header without a date must offer today's date, and automatic payment must lock the bundle
    // item.
    setHeader(QStringLiteral("date_nakl"), QVariant());
    setHeader(QStringLiteral("auto_payment"), 1);
    setHeader(QStringLiteral("client_discount"), 0.05);
    HeaderItemTable t = items(m_doc, true);
    EXPECT_EQ(findHeaderItem(t, key(OutgoingItem::DeliveryNoteDate))->value.toDateTime(), today());
    EXPECT_TRUE(findHeaderItem(t, key(OutgoingItem::BundleDocument))->has(ItemReadOnly));
    EXPECT_TRUE(findHeaderItem(t, key(OutgoingItem::Receiver))->has(ItemButton));
    EXPECT_TRUE(findHeaderItem(t, key(OutgoingItem::ZeroBalance))->value.toBool());
    const HeaderItem* discount = findHeaderItem(t, key(OutgoingItem::ClientDiscount));
    // The header stores the fraction 0.05 and the grid shows it as 5 percent.
    EXPECT_DOUBLE_EQ(discount->value.toDouble(), 5);
    EXPECT_FALSE(discount->has(ItemHidden));
    EXPECT_TRUE(discount->has(ItemButton));
    const HeaderItem* modes = findHeaderItem(t, key(OutgoingItem::DiscountType));
    // Fatal on purpose: the fixed positions read below exist only if the list has its full length.
    ASSERT_EQ(modes->choices.size(), 17);
    EXPECT_EQ(modes->choices.at(2).stored.toInt(), 2);   // price level 1 stored as 2, level 2 as 3
    EXPECT_EQ(modes->choices.at(3).stored.toInt(), 3);

    // Mode 4 is price level 3. A level price leaves no percentage to type, so the discount item is
    // hidden, and approval takes the buttons away.
    setHeader(QStringLiteral("cena_rozn_select"), 4);
    setHeader(QStringLiteral("utv"), 1);
    // The pointers found above lead into the old table and are no longer valid after this
    // assignment, so the items are looked up again.
    t = items(m_doc);
    EXPECT_TRUE(findHeaderItem(t, key(OutgoingItem::ClientDiscount))->has(ItemHidden));
    EXPECT_FALSE(findHeaderItem(t, key(OutgoingItem::Receiver))->has(ItemButton));
    EXPECT_FALSE(findHeaderItem(t, key(OutgoingItem::ClientDiscount))->has(ItemButton));
}

// Edits of the header grid: what each writes and what follows.
TEST_P(OutgoingHeaderTest, ValueChanges)
{
    const int reestr = goodsWithBatch(QStringLiteral("Tea"), 10, 10, 5, {{QStringLiteral("cena_rozn2"), 8.0}, {QStringLiteral("cena_rozn2_dol"), 4.0}});
    line(m_doc, m_goods, 2, 10, {{QStringLiteral("reestr_number"), reestr}, {QStringLiteral("cena_dol"), 5.0}});
    // At a rate of 2 the prices 10 and 5 agree with each other. The rate has to be stored before
    // the window opens the header on the next line.
    setHeader(QStringLiteral("kurs"), 2.0);
    FakeOutgoingWindow w(ctx(), m_doc);
    // The document gets a plain pointer to the recordset held by the fixture. Another call of
    // lines() would replace that recordset while this window still uses it.
    w.document().setLines(&lines());

    outgoingValueChanged(ctx(), w, key(OutgoingItem::DocumentNo), QStringLiteral("A-7"));
    EXPECT_EQ(docField(m_doc, QStringLiteral("doc_number")).toString(), QStringLiteral("A-7"));
    EXPECT_EQ(w.renamed, 1);

    // A rate of 0 is taken as 1, and the lines follow it.
    outgoingValueChanged(ctx(), w, key(OutgoingItem::Rate), QStringLiteral("0"));
    EXPECT_EQ(docField(m_doc, QStringLiteral("kurs")).toDouble(), 1.0);
    // The corrected rate must also go back to the grid, or the item would still show the 0 that
    // was typed.
    EXPECT_EQ(w.values.value(key(OutgoingItem::Rate)).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(field(QStringLiteral("list"), QStringLiteral("nakl_number"), m_doc, QStringLiteral("cena_dol")).toDouble(), 10);
    // A decimal comma is accepted: 10 / 2.5 = 4.
    outgoingValueChanged(ctx(), w, key(OutgoingItem::Rate), QStringLiteral("2,5"));
    EXPECT_DOUBLE_EQ(field(QStringLiteral("list"), QStringLiteral("nakl_number"), m_doc, QStringLiteral("cena_dol")).toDouble(), 4);

    // Price level 2: the lines at its price, the discount item hidden.
    outgoingValueChanged(ctx(), w, key(OutgoingItem::DiscountType), 3);
    EXPECT_DOUBLE_EQ(field(QStringLiteral("list"), QStringLiteral("nakl_number"), m_doc, QStringLiteral("cena_rozn")).toDouble(), 8);
    EXPECT_TRUE(w.hiddenItems.value(key(OutgoingItem::ClientDiscount)));
    // Back to the fixed mode: the client's own discount (none); then a typed one.
    outgoingValueChanged(ctx(), w, key(OutgoingItem::DiscountType), 0);
    EXPECT_DOUBLE_EQ(field(QStringLiteral("list"), QStringLiteral("nakl_number"), m_doc, QStringLiteral("cena_rozn")).toDouble(), 10);
    EXPECT_FALSE(w.hiddenItems.value(key(OutgoingItem::ClientDiscount)));
    // Typed as a percentage: 10 less 10 % is 9, and the mode must stay at 0.
    outgoingValueChanged(ctx(), w, key(OutgoingItem::ClientDiscount), QStringLiteral("10"));
    EXPECT_EQ(docField(m_doc, QStringLiteral("cena_rozn_select")).toInt(), 0);
    EXPECT_DOUBLE_EQ(field(QStringLiteral("list"), QStringLiteral("nakl_number"), m_doc, QStringLiteral("cena_rozn")).toDouble(), 9);
    EXPECT_FALSE(w.hiddenItems.value(key(OutgoingItem::ClientDiscount)));
    EXPECT_DOUBLE_EQ(w.values.value(key(OutgoingItem::ClientDiscount)).toDouble(), 10);

    // Typed charges stay through later totals.
    outgoingValueChanged(ctx(), w, key(OutgoingItem::TransportChargesDol), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(docField(m_doc, QStringLiteral("nakl_rash")).toDouble(), 5);
    EXPECT_TRUE(w.document().manualTransportCharges());
    EXPECT_DOUBLE_EQ(docField(m_doc, QStringLiteral("sum_rozn")).toDouble(), 2 * 9 + 5);

    // The return flag turns the sale into a return to vendor, saved at once; automatic payment
    // empties and locks the bundle.
    outgoingValueChanged(ctx(), w, key(OutgoingItem::Return), true);
    EXPECT_EQ(docField(m_doc, QStringLiteral("nakl_type")).toInt(), code(DocType::ReturnToVendor));
    // Written past the first window, whose header was read earlier; a second window is opened to
    // pick up the 55 and the new document type.
    setHeader(QStringLiteral("bundle_nakl_number"), 55);
    FakeOutgoingWindow w2(ctx(), m_doc);
    outgoingValueChanged(ctx(), w2, key(OutgoingItem::AutoPayment), true);
    EXPECT_EQ(docField(m_doc, QStringLiteral("bundle_nakl_number")).toInt(), 0);
    EXPECT_EQ(docField(m_doc, QStringLiteral("auto_payment")).toInt(), 1);
    EXPECT_TRUE(w2.readOnlyItems.value(key(OutgoingItem::BundleDocument)));

    // This edit goes to the window through setZeroBalanceShown, so its flag is checked and not a
    // column.
    outgoingValueChanged(ctx(), w2, key(OutgoingItem::ZeroBalance), true);
    EXPECT_TRUE(w2.zeroBalance);
}

TEST_P(OutgoingHeaderTest, ATransfersReceiverBringsItsTables)
{
    const int hall = department(QStringLiteral("Hall"));
    db().execute(QStringLiteral("update point set point_type=2 where point_number=?"), {hall});
    insert(QStringLiteral("delive_point"), QStringLiteral("delive_point_number"), {{QStringLiteral("point_number"), hall}, {QStringLiteral("delive_address"), QStringLiteral("Table 9")}});
    // The table number 4 belongs to the old receiver and must be cleared when the receiver
    // changes.
    const int doc = document(DocType::TransferIssue, {{QStringLiteral("point2_number"), m_department}, {QStringLiteral("delive_point_number"), 4}});
    FakeOutgoingWindow w(ctx(), doc);
    outgoingValueChanged(ctx(), w, key(OutgoingItem::Receiver), hall);
    EXPECT_EQ(docField(doc, QStringLiteral("point2_number")).toInt(), hall);
    EXPECT_EQ(docField(doc, QStringLiteral("delive_point_number")).toInt(), 0);
    // The default of true makes the check fail if the item was never touched, so the edit must
    // have shown it explicitly.
    EXPECT_FALSE(w.hiddenItems.value(key(OutgoingItem::Table), true));
    EXPECT_EQ(shown(w.choices.value(key(OutgoingItem::Table))), QStringList{QStringLiteral("Table 9")});
    // Going back to a plain department must hide the item again.
    outgoingValueChanged(ctx(), w, key(OutgoingItem::Receiver), m_department);
    EXPECT_TRUE(w.hiddenItems.value(key(OutgoingItem::Table)));
}

// The receiver's button: the chosen client with its discount; nothing on an approved document.
TEST_P(OutgoingHeaderTest, TheReceiverButton)
{
    const int client = partner(QStringLiteral("Newcomer"), {{QStringLiteral("discount_type"), 0}, {QStringLiteral("discount_card_percent"), 0.2}});
    FakeOutgoingWindow w(ctx(), m_doc);
    w.document().setLines(&lines());
    // With pick still at 0 the dialog gives no client, and the receiver must stay as it was.
    outgoingButtonPressed(ctx(), w, key(OutgoingItem::Receiver));   // closed without a choice
    EXPECT_EQ(docField(m_doc, QStringLiteral("point2_number")).toInt(), m_partner);
    w.pick = client;
    outgoingButtonPressed(ctx(), w, key(OutgoingItem::Receiver));
    EXPECT_EQ(docField(m_doc, QStringLiteral("point2_number")).toInt(), client);
    EXPECT_EQ(w.values.value(key(OutgoingItem::Receiver)).toString(), QStringLiteral("Newcomer"));
    // The client's discount of 0.2 reaches the grid as 20 percent.
    EXPECT_DOUBLE_EQ(w.values.value(key(OutgoingItem::ClientDiscount)).toDouble(), 20);
    // One count after two presses: the press without a choice must not bring up the pane.
    EXPECT_EQ(w.paneShown, 1);
    // The bundle document's choices are set again when the client changes, so a list made for the
    // previous receiver does not stay in the grid.
    EXPECT_TRUE(w.choices.contains(key(OutgoingItem::BundleDocument)));

    // Approval is stored before the next window is built, because that window reads the header on
    // construction.
    setHeader(QStringLiteral("utv"), 1);
    FakeOutgoingWindow approved(ctx(), m_doc);
    // This is a different client from the one now stored. An unchanged receiver therefore shows
    // that the press was refused and not that the same client was chosen again.
    approved.pick = m_partner;
    outgoingButtonPressed(ctx(), approved, key(OutgoingItem::Receiver));
    EXPECT_EQ(docField(m_doc, QStringLiteral("point2_number")).toInt(), client);
}

// GoogleTest runs a TEST_P body only for the parameter values its suite is instantiated with, so
// another fixture class would need a line like this of its own.
ORV_ON_BOTH_ENGINES(OutgoingHeaderTest);

} // namespace
