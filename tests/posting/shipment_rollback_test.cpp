/*
 * Checks when an approved shipment may be rolled back and that doing so restores the stock
 * exactly. The tests approve an invoice, in some cases change the data behind it, and then call
 * rollBack. A refusal must report the expected messages and leave the posting tables as they were
 * just before the call; a success must return receipts, batch and reservations to their state
 * before approval. Most of the setup comes from the fixture, and the later revaluation is added
 * here.
 */
#include "posting/shipment_fixture.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

class ShipmentRollbackTest : public ShipmentTest {
protected:
    // A revaluation row of the batch dated tomorrow, of an act attached to `owner` (none: 0).
    void laterRevaluation(int owner)
    {
        // Owner 0 becomes a null QVariant, so the act is stored with no attached document and not
        // with document number 0.
        const int act = document(DocType::Revaluation, {{QStringLiteral("utv"), 1},
                                                         {QStringLiteral("date_utv"), today().addDays(1)},
                                                         {QStringLiteral("bundle_nakl_number"), owner ? QVariant(owner) : QVariant()}});
        // The act's header alone is not enough: this journal row is what places the revaluation on
        // the batch, a day after a shipment posted today.
        addMove({{QStringLiteral("reestr_number"), m_batch}, {QStringLiteral("nakl_number"), act}, {QStringLiteral("date_move"), today().addDays(1)},
                 {QStringLiteral("kol"), 1.0}, {QStringLiteral("rash_prih"), 1}, {QStringLiteral("nakl_type"), code(DocType::Revaluation)}});
    }
};

// All cases run in one test body on the same tables, so each pass has to undo what it left before
// the next invoice is made.
TEST_P(ShipmentRollbackTest, RefusalsLeaveThePostedShipmentAsItWas)
{
    struct Case {
        const char* what;
        // Runs between the approval and the roll-back, with the number of the approved invoice.
        std::function<void(int doc)> meanwhile;
        // The whole list is compared, so an extra message fails the case as much as a missing one.
        QList<int> messages;
    };
    const Case cases[] = {
        {"on an approved route list",
         [&](int doc) {
             // The route list itself carries the approval; the invoice is merely linked to it
             // afterwards.
             const int route = insert(QStringLiteral("route_list"), QStringLiteral("route_list_number"), {{QStringLiteral("utv"), 1}});
             db().execute(QStringLiteral("update nakl set route_list_number=? where nakl_number=?"), {route, doc});
         },
         {Msg::ShipmentOnApprovedRouteList}},
        {"a line without its issue rows", [&](int doc) { db().execute(QStringLiteral("delete from jrn where nakl_number=?"), {doc}); }, {Msg::LineHasNoIssueRows}},
        {"issue rows that do not add up to the line",
         [&](int doc) { db().execute(QStringLiteral("update jrn set kol=1 where nakl_number=? and list_prih_number=?"), {doc, m_a}); },
         {Msg::CorrectionRowsDoNotAddUp}},
        {"a receipt line gone",
         [&](int doc) { db().execute(QStringLiteral("update jrn set list_prih_number=999999 where nakl_number=? and list_prih_number=?"), {doc, m_b}); },
         {Msg::IssuedFromReceiptNotFound}},
        {"revalued by an act of its own since", [&](int) { laterRevaluation(0); }, {Msg::BatchRevaluedLater}},
        {"revalued by a purchase invoice's act since", [&](int) { laterRevaluation(document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}})); },
         {Msg::BatchRevaluedLater}},
        {"two approved acts attached",
         [&](int doc) {
             // Two acts are needed to reach this message, both approved and both attached to the
             // shipment.
             for (int i = 0; i < 2; ++i)
                 document(DocType::Revaluation, {{QStringLiteral("utv"), 1}, {QStringLiteral("bundle_nakl_number"), doc}});
         },
         {Msg::SeveralActsAttached}},
        {"a payment attached and approved",
         [&](int doc) { approvedDocument(DocType::PayInSlip, 50, {{QStringLiteral("bundle_nakl_number"), doc}}); }, {Msg::ApprovedDocumentsAttached}},
        {"two approved acts and an approved payment attached: the acts are looked at first",
         [&](int doc) {
             for (int i = 0; i < 2; ++i)
                 document(DocType::Revaluation, {{QStringLiteral("utv"), 1}, {QStringLiteral("bundle_nakl_number"), doc}});
             // The payment alone is refused with ApprovedDocumentsAttached, as the case above
             // shows; here that message must not appear, which fixes the order of the two checks.
             approvedDocument(DocType::PayInSlip, 50, {{QStringLiteral("bundle_nakl_number"), doc}});
         },
         {Msg::SeveralActsAttached}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 10 is more than A holds, so the invoice has issue rows from both receipts, 4 from A and
        // 6 from B. The cases that alter one receipt's row depend on this: with A's row set to 1
        // the sum is 1 + 6 = 7, not 10.
        const int doc = invoice(10);
        ASSERT_TRUE(approve(doc));
        c.meanwhile(doc);
        // Taken after the case's change, so the comparison below shows what the refused roll-back
        // did and not what the case did.
        const Snapshot before = rows();
        EXPECT_FALSE(rollBack(doc));
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
        // Out of the way of the next case.
        db().execute(QStringLiteral("update nakl set utv=0 where nakl_number<>? and nakl_type in (?, ?)"),
                     {doc, code(DocType::Revaluation), code(DocType::PayInSlip)});
        // Removes the revaluation rows dated tomorrow, which would otherwise refuse the following
        // cases as well.
        db().execute(QStringLiteral("delete from jrn where date_move>?"), {today()});
        // The refused shipment stays posted, so its quantities are put back by hand: A to 4 and B
        // to 20. Without this, two cases would use up 20 of the 24 and the third could not ship
        // its 10.
        db().execute(QStringLiteral("update list set kol_current=case when list_number=? then 4 else 20 end where list_number in (?, ?)"), {m_a, m_a, m_b});
        db().execute(QStringLiteral("update reestr set kol=24 where reestr_number=?"), {m_batch});
    }
}

TEST_P(ShipmentRollbackTest, WhatTheHeaderSaysRefusesFirst)
{
    // This invoice was never approved, so there is nothing to give back.
    const int draft = invoice(1);
    EXPECT_FALSE(rollBack(draft));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ShipmentNotApproved});
    // The header is marked approved so that the refusal comes from the document's type and not
    // from a missing approval.
    const int order = invoice(1, {}, {{QStringLiteral("utv"), 1}}, DocType::PurchaseOrder);
    EXPECT_FALSE(rollBack(order));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NotAShipmentToRollBack});
    // Relies on no document having this number.
    EXPECT_FALSE(rollBack(999999));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DocumentNotFound});
}

TEST_P(ShipmentRollbackTest, LaterActsOfOtherShipmentsOrWithTheCheckOffDoNotHoldIt)
{
    const int doc = invoice(10);
    ASSERT_TRUE(approve(doc));
    // The act belongs to another sales invoice. The same act attached to a purchase invoice, or to
    // nothing, refuses the roll-back in the cases above.
    laterRevaluation(document(DocType::SalesInvoice, {{QStringLiteral("utv"), 1}}));
    EXPECT_TRUE(rollBack(doc));
    ASSERT_TRUE(approve(doc));
    // An unattached act would normally refuse, so the success below is due to the parameter. It
    // has to be switched off before the roll-back is called.
    laterRevaluation(0);
    setParam(QStringLiteral("DocumentSequenceCheck"), ParamBool, false);
    EXPECT_TRUE(rollBack(doc));
}

// 0.1 and 0.2 taken from two receipts give back exactly what they took.
TEST_P(ShipmentRollbackTest, FractionsTakenFromTwoReceiptsAreGivenBackExactly)
{
    // Leaves A with 0.1, so a sale of 0.3 must take 0.1 there and 0.2 from B. In doubles 0.3 - 0.1
    // is 0.19999999999999998, the kind of remainder that must not reach the stored quantities.
    db().execute(QStringLiteral("update list set kol_current=0.1 where list_number=?"), {m_a});
    const int doc = invoice(0.3);
    const Snapshot before = snap(rollBackLeaves());
    ASSERT_TRUE(approve(doc));
    EXPECT_EQ(rest(m_a), 0);
    EXPECT_EQ(rest(m_b), 19.8);
    // The database does the comparison this time, so the stored value itself has to equal 19.8,
    // beyond what a conversion to double on reading would show.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from list where list_number=? and kol_current=19.8"), {m_b}).toInt(), 1);
    ASSERT_TRUE(rollBack(doc));
    EXPECT_EQ(snapshotDiff(before, snap(rollBackLeaves())), QStringList());
    // The batch total was not lowered along with A's remainder, so it returns to the full 24.
    EXPECT_EQ(batchKol(), 24);
}

// Lines of one invoice that share the batch, the receipts and a client's order: each line gives
// back onto what the lines before it left, so the roll-back ends where the approval began.
TEST_P(ShipmentRollbackTest, LinesSharingABatchReceiptsAndAnOrderGiveBackOntoWhatTheEarlierLinesLeft)
{
    const int order = document(DocType::ClientOrder, {{QStringLiteral("utv"), 1},
                                                       {QStringLiteral("order_rezerved"), 1},
                                                       {QStringLiteral("date_utv"), today().addDays(-2)},
                                                       {QStringLiteral("point2_number"), m_partner}});
    // The order belongs to the partner the invoice is made out to, so the shipment uses its
    // reservation.
    const int orderLine = line(order, m_tea, 5, 20, {{QStringLiteral("reestr_number"), m_batch}, {QStringLiteral("kol_current"), 5.0}});
    m_names.insert(orderLine, QStringLiteral("order"));
    // Inserting the order line does not raise the batch's reserve here, so it is set by hand to
    // the same 5.
    db().execute(QStringLiteral("update reestr set kol_rezerv=5 where reestr_number=?"), {m_batch});
    // Together with the two lines added below, the invoice ships 3 + 3 + 5 = 11 from one batch.
    const int doc = invoice(3);
    for (const double kol : {3.0, 5.0})
        addSale(doc, kol);
    const Snapshot before = snap(rollBackLeaves());
    ASSERT_TRUE(approve(doc));
    // The second line took the rest of A and the start of B and, with the first, the whole order.
    EXPECT_EQ(issued(doc), (QStringList{QStringLiteral("A 3@8"), QStringLiteral("A 1@8"), QStringLiteral("B 2@12"), QStringLiteral("B 5@12")}));
    // The first line uses 3 of the order and the second the remaining 2. By the third line the
    // order and the batch's reserve are both at 0, and no further use is recorded.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from jrn_rezerv where list_rezerv_number=?"), {orderLine}).toInt(), 2);
    EXPECT_EQ(rest(orderLine), 0);
    ASSERT_TRUE(rollBack(doc));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(snapshotDiff(before, snap(rollBackLeaves())), QStringList());
    // The snapshots show that nothing changed between the two moments; these lines also pin the
    // actual numbers, such as the batch going from 24 to 13 and back.
    EXPECT_EQ(rest(m_a), 4);
    EXPECT_EQ(rest(m_b), 20);
    EXPECT_EQ(rest(orderLine), 5);
    EXPECT_EQ(batchKol(), 24);
    EXPECT_EQ(field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), m_batch, QStringLiteral("kol_rezerv")).toDouble(), 5);
}

// TEST_P bodies run only once their suite is instantiated, which this line does for the engines
// under test.
ORV_ON_BOTH_ENGINES(ShipmentRollbackTest);

} // namespace
