/*
 * Drives the handlers for a changed header item and a pressed button against a fake window and a
 * real test database. The fake holds the opened header and logs as text the requests that would
 * change the window, show something or open something. A test can therefore check two results:
 * what the handler asked of the window, in order, and what reached the document row. The document
 * must exist before its window is built, because the constructor opens the header from it.
 */
#include "common/documents/doc_types.h"
#include "lang/message_ids.h"
#include "schema/document_type.h"
#include "support/posting_fixture.h"
#include "waybill/header_edits.h"
#include "waybill/header_record.h"
#include "waybill/incoming_header_items.h"

using namespace orv;
using namespace orv::test;

namespace {

// The window as the header edits see it: what they asked of it.
class FakeEditWindow : public HeaderEditWindow {
public:
    FakeEditWindow(Context& ctx, int doc) { m_header.open(ctx, doc); }
    WaybillHeader& header() override { return m_header; }
    QString windowName() const override { return kIncomingWindowName; }
    WaybillSide side() const override { return WaybillSide::Incoming; }
    // Only the request is logged; no item value is kept, so a handler cannot read one back from
    // here. Numbers pass through QVariant::toString, so a rate of 1.0 appears as "=1" in the
    // expected calls.
    void setItemValue(int key, const QVariant& value) override { calls << QStringLiteral("item %1=%2").arg(key).arg(value.toString()); }
    // The flag is formatted as a number: "read-only 1" locks the item and "read-only 0" frees it.
    void setItemReadOnly(int key, bool readOnly) override { calls << QStringLiteral("item %1 read-only %2").arg(key).arg(readOnly); }
    // Only the length of the list is logged, so the tests say nothing about which choices were
    // offered.
    void setItemChoices(int key, const QList<HeaderChoice>& choices) override { calls << QStringLiteral("item %1 choices %2").arg(key).arg(choices.size()); }
    void renameWindow() override { calls << QStringLiteral("rename"); }
    void rateChanged() override { calls << QStringLiteral("rate"); }
    void linesAfterUpdate() override { calls << QStringLiteral("totals"); }
    double markup() const override { return m_markup; }
    // The markup is kept as well as logged, so a later markup() returns it. It arrives as a
    // fraction: 15 typed by the user is logged as "markup 0.15".
    void applyMarkup(double markup) override
    {
        m_markup = markup;
        calls << QStringLiteral("markup %1").arg(markup);
    }
    void showHeaderPane() override { calls << QStringLiteral("pane"); }
    // Logged before the answer is given, so a selector closed without a choice still leaves its
    // trace in calls.
    std::optional<int> selectClient() override
    {
        calls << QStringLiteral("selector");
        return chosen;
    }
    bool openOrder(int naklNumber) override
    {
        calls << QStringLiteral("order %1").arg(naklNumber);
        return true;
    }
    QStringList calls;
    std::optional<int> chosen;   // what the selector hands back; nothing: closed without a choice

private:
    WaybillHeader m_header;
    double m_markup = 0;
};

class HeaderEditsTest : public PostingTest {
protected:
    QString item(IncomingItem k) const { return QString::number(key(k)); }
};

// Each item's value goes to its field with its follow-up, and is saved at once.
TEST_P(HeaderEditsTest, AnIncomingItemsValueReachesItsFieldAndIsSaved)
{
    // saved names just the fields to compare, while calls is the complete list of requests in
    // order. An empty calls therefore means that the handler must ask nothing of the window.
    struct Case {
        IncomingItem item;
        QVariant value;
        QVariantMap saved;
        QStringList calls;
    };
    const QString kurs = QStringLiteral("kurs");
    // A parsed rate is written back to its item before the rate follow-up runs, so "12,5" shows as
    // 12.5 and "abc" as 1. An empty overhead is likewise shown as 0 before the totals. Return also
    // switches nakl_type between the two document types. Turning automatic payment on clears the
    // bundle number and locks its item; turning it off only unlocks the item, so the stored 9
    // stays.
    const QList<Case> cases{
        {IncomingItem::DocumentNo, QStringLiteral("A-17"), {{QStringLiteral("doc_number"), QStringLiteral("A-17")}}, {QStringLiteral("rename")}},
        {IncomingItem::SupplierNoteNo, QStringLiteral("77"), {{QStringLiteral("post_number"), QStringLiteral("77")}}, {}},
        {IncomingItem::Note, QStringLiteral("dry"), {{QStringLiteral("prim"), QStringLiteral("dry")}}, {}},
        {IncomingItem::SalePrice, 3, {{QStringLiteral("cena_rozn_select"), 3}}, {}},
        {IncomingItem::Return, true, {{QStringLiteral("return"), 1}, {QStringLiteral("nakl_type"), code(DocType::ReturnReport)}}, {}},
        {IncomingItem::Return, false, {{QStringLiteral("return"), 0}, {QStringLiteral("nakl_type"), code(DocType::PurchaseInvoice)}}, {}},
        // Rates: either separator; not a positive number gives 1.
        {IncomingItem::Rate, QStringLiteral("12,5"), {{kurs, 12.5}}, {QStringLiteral("item %1=12.5").arg(key(IncomingItem::Rate)), QStringLiteral("rate")}},
        {IncomingItem::Rate, QStringLiteral("12.5"), {{kurs, 12.5}}, {QStringLiteral("item %1=12.5").arg(key(IncomingItem::Rate)), QStringLiteral("rate")}},
        {IncomingItem::Rate, QStringLiteral("0"), {{kurs, 1.0}}, {QStringLiteral("item %1=1").arg(key(IncomingItem::Rate)), QStringLiteral("rate")}},
        {IncomingItem::Rate, QStringLiteral("abc"), {{kurs, 1.0}}, {QStringLiteral("item %1=1").arg(key(IncomingItem::Rate)), QStringLiteral("rate")}},
        // Overheads in one currency are kept in both at the document's rate (2).
        {IncomingItem::SupplierOverheads, 25.5, {{QStringLiteral("nakl_rash"), 25.5}, {QStringLiteral("nakl_rash_dol"), 12.75}}, {QStringLiteral("totals")}},
        {IncomingItem::SupplierOverheadsDol, 10.0, {{QStringLiteral("nakl_rash"), 20.0}, {QStringLiteral("nakl_rash_dol"), 10.0}}, {QStringLiteral("totals")}},
        {IncomingItem::OurOverheads, QVariant(), {{QStringLiteral("nakl_rash_me"), 0.0}, {QStringLiteral("nakl_rash_me_dol"), 0.0}},
         {QStringLiteral("item %1=0").arg(key(IncomingItem::OurOverheads)), QStringLiteral("totals")}},
        {IncomingItem::OurOverheadsDol, 4.0, {{QStringLiteral("nakl_rash_me"), 8.0}, {QStringLiteral("nakl_rash_me_dol"), 4.0}}, {QStringLiteral("totals")}},
        {IncomingItem::Markup, QStringLiteral("15"), {}, {QStringLiteral("markup 0.15")}},
        {IncomingItem::AutoPayment, true, {{QStringLiteral("auto_payment"), 1}, {QStringLiteral("bundle_nakl_number"), 0}},
         {QStringLiteral("item %1=0").arg(key(IncomingItem::BundleDocument)), QStringLiteral("item %1 read-only 1").arg(key(IncomingItem::BundleDocument))}},
        {IncomingItem::AutoPayment, false, {{QStringLiteral("auto_payment"), 0}, {QStringLiteral("bundle_nakl_number"), 9}},
         {QStringLiteral("item %1 read-only 0").arg(key(IncomingItem::BundleDocument))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("item %1 = %2").arg(key(c.item)).arg(c.value.toString()).toStdString());
        // A new document for each case keeps one edit from leaking into the next. The rate of 2
        // gives the overhead pairs: 25.5 / 2 = 12.75 one way and 10 x 2 = 20 the other. The bundle
        // number 9 makes it visible whether automatic payment cleared it.
        const int doc = document(DocType::PurchaseInvoice, {{QStringLiteral("kurs"), 2.0}, {QStringLiteral("bundle_nakl_number"), 9}});
        FakeEditWindow window(ctx(), doc);
        incomingValueChanged(ctx(), window, key(c.item), c.value);
        EXPECT_EQ(window.calls, c.calls);
        // The header must have left edit mode, which shows that the handler itself finished the
        // save and did not leave a pending change behind.
        EXPECT_FALSE(window.header().isEditing());
        for (auto it = c.saved.cbegin(); it != c.saved.cend(); ++it)
            EXPECT_EQ(docField(doc, it.key()), it.value()) << it.key().toStdString();
    }
}

// An approved document takes no typed value; a pick that still reaches the handler is written
// into the header row but not saved.
TEST_P(HeaderEditsTest, AnApprovedDocumentTakesNoTypedValueAndSavesNothing)
{
    const int doc = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}, {QStringLiteral("articl_number"), m_article}});
    FakeEditWindow window(ctx(), doc);
    EXPECT_FALSE(headerEditAllowed(ctx(), window.header()));
    incomingValueChanged(ctx(), window, key(IncomingItem::Note), QStringLiteral("late"));
    // The header row is still in edit mode: the note was set there and no save followed. The next
    // check reads the database, where the note must still be missing.
    EXPECT_TRUE(window.header().isEditing());
    // Null and an empty string both count as not written.
    EXPECT_TRUE(docField(doc, QStringLiteral("prim")).isNull() || docField(doc, QStringLiteral("prim")).toString().isEmpty());

    // The same check on a document without the approval mark, so that the refusal above is tied to
    // utv.
    FakeEditWindow open(ctx(), document(DocType::PurchaseInvoice));
    EXPECT_TRUE(headerEditAllowed(ctx(), open.header()));
}

// The supplier button: a chosen supplier replaces the document's and the bundle list is built
// again for it; a selector closed without a choice writes nothing; on an approved document the
// choice changes nothing.
TEST_P(HeaderEditsTest, TheSupplierButtonTakesTheChosenSupplier)
{
    const int other = partner(QStringLiteral("Mill"));
    // A bundle number other than 0 is needed here, or its reset by the new supplier could not be
    // seen.
    const int doc = document(DocType::PurchaseInvoice, {{QStringLiteral("bundle_nakl_number"), 5}});
    FakeEditWindow window(ctx(), doc);
    window.chosen = other;
    incomingButtonPressed(ctx(), window, key(IncomingItem::Supplier));
    // The order matters: the supplier's name is shown first, then the pane, then the bundle item
    // is set to 0 and its list replaced. The new supplier has no documents in this test, and its
    // list still holds one entry.
    EXPECT_EQ(window.calls, (QStringList{QStringLiteral("selector"), QStringLiteral("item %1=Mill").arg(key(IncomingItem::Supplier)),
                                         QStringLiteral("pane"), QStringLiteral("item %1=0").arg(key(IncomingItem::BundleDocument)),
                                         QStringLiteral("item %1 choices 1").arg(key(IncomingItem::BundleDocument))}));
    EXPECT_EQ(docField(doc, QStringLiteral("point2_number")).toInt(), other);
    EXPECT_EQ(docField(doc, QStringLiteral("bundle_nakl_number")).toInt(), 0);

    // chosen stays empty in this window, which stands for a closed selector. The bundle number 5
    // must survive, because a reset without a new supplier would lose the link.
    const int untouched = document(DocType::PurchaseInvoice, {{QStringLiteral("bundle_nakl_number"), 5}});
    FakeEditWindow without(ctx(), untouched);
    incomingButtonPressed(ctx(), without, key(IncomingItem::Supplier));
    EXPECT_EQ(without.calls, QStringList{QStringLiteral("selector")});
    EXPECT_EQ(docField(untouched, QStringLiteral("bundle_nakl_number")).toInt(), 5);

    // The selector opens even on an approved document; only its result is dropped. The supplier
    // therefore stays the one that the fixture gave the document.
    const int approved = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}});
    FakeEditWindow closed(ctx(), approved);
    closed.chosen = other;
    incomingButtonPressed(ctx(), closed, key(IncomingItem::Supplier));
    EXPECT_EQ(closed.calls, QStringList{QStringLiteral("selector")});
    EXPECT_EQ(docField(approved, QStringLiteral("point2_number")).toInt(), m_partner);
}

// The source document button opens the purchase order with the right to edit orders, also on
// an approved invoice; 0 does nothing; without the right, message 215.
TEST_P(HeaderEditsTest, TheSourceButtonOpensTheOrderWithTheRight)
{
    ctx().setActivePointNumber(m_department);
    // The order's own number goes into source_number below and must come out unchanged in the
    // openOrder call.
    const int order = document(DocType::PurchaseOrder);
    FakeEditWindow approved(ctx(), document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}, {QStringLiteral("source_number"), order}}));
    incomingButtonPressed(ctx(), approved, key(IncomingItem::SourceDocumentId));
    EXPECT_EQ(approved.calls, QStringList{QStringLiteral("order %1").arg(order)});

    // No source_number is set on this invoice, and the button must then stay silent: no order is
    // opened.
    FakeEditWindow none(ctx(), document(DocType::PurchaseInvoice));
    incomingButtonPressed(ctx(), none, key(IncomingItem::SourceDocumentId));
    EXPECT_TRUE(none.calls.isEmpty());

    // Taken away only after the first press, which relies on the fixture user still having the
    // right. The column name starts with a digit, so SQL accepts it only in double quotes.
    db().execute(QStringLiteral("update user_rights set \"19edit\"=0 where user_number=?"), {m_user});
    FakeEditWindow refused(ctx(), document(DocType::PurchaseInvoice, {{QStringLiteral("source_number"), order}}));
    // Cleared so that the check below sees the messages of this press alone.
    ui().clear();
    incomingButtonPressed(ctx(), refused, key(IncomingItem::SourceDocumentId));
    EXPECT_TRUE(refused.calls.isEmpty());
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoRightToEditType});
}

// TEST_P only defines the test bodies; they run once the suite is instantiated with its
// parameters, so a new parameterized fixture needs such a line too.
ORV_ON_BOTH_ENGINES(HeaderEditsTest);

} // namespace
