/*
 * Checks the life of a route waybill directly against the database: its header is stored, sale
 * invoices are bound and released, the period is filled, and the waybill is approved, rolled back
 * and deleted. The cases act through free functions taking ctx(), then compare the message numbers
 * raised, the loaded waybill and the nakl rows bound to it. Replies to questions are queued in
 * ui().answers beforehand; a question that finds the queue empty counts as accepted. Refusals are
 * mostly proved by comparing a snapshot of the rows taken before the call with one taken after it.
 */
#include "lang/message_ids.h"
#include "posting/waybills/route_waybill_approval.h"
#include "delivery/delivery_fixture.h"

namespace orv::test {
namespace {

using RouteWaybillTest = DeliveryTest;

// Leaves out the route, the car and the expeditor in turn, then all three, and expects the same
// single 190 each time. A complete header follows, stored once as new and once as a change.
TEST_P(RouteWaybillTest, AHeaderIsStoredOnlyWithRouteCarAndExpeditor)
{
    struct Case {
        bool route, car, expeditor;
    };
    for (const Case c : {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        // Number 0 gives a new waybill that has no row yet, so stored() must still be false after
        // the refusal.
        RouteWaybill w = loadRouteWaybill(ctx(), 0);
        w.route = c.route ? north : 0;
        w.car = c.car ? cars[1] : 0;
        w.expeditor = c.expeditor ? expeditor : 0;
        const Snapshot before = rows();
        EXPECT_FALSE(storeRouteWaybillHeader(ctx(), w));
        EXPECT_EQ(messageNumbers(), QList<int>{190});
        EXPECT_TRUE(snapshotDiff(before, rows()).isEmpty());
        EXPECT_FALSE(w.stored());
        ui().clear();
    }
    RouteWaybill w = loadRouteWaybill(ctx(), 0);
    w.route = south;
    w.car = cars[2];
    w.expeditor = expeditor;
    w.date = QDate(2026, 3, 12);
    w.osn = QStringLiteral("Order 5");
    ASSERT_TRUE(storeRouteWaybillHeader(ctx(), w));
    ASSERT_TRUE(w.stored());
    const RouteWaybill back = loadRouteWaybill(ctx(), w.number);
    EXPECT_EQ(back.route, south);
    EXPECT_EQ(back.car, cars[2]);
    EXPECT_EQ(back.expeditor, expeditor);
    EXPECT_EQ(back.date, QDate(2026, 3, 12));
    EXPECT_EQ(back.osn, QStringLiteral("Order 5"));
    EXPECT_FALSE(back.approved);
    EXPECT_EQ(scalar(QStringLiteral("select end_date from route_list where route_list_number=?"), {w.number}).toDate(), QDate(2026, 3, 12));
    // The first store also writes a working period that ends on the waybill's date, 12 March, and
    // starts on an earlier day.
    EXPECT_LT(scalar(QStringLiteral("select start_date from route_list where route_list_number=?"), {w.number}).toDate(), QDate(2026, 3, 12));
    // A later change of date is stored; the working period stays.
    w.date = QDate(2026, 3, 13);
    // The first store put the new number into w, so this one changes the same row. The date moves
    // to 13 March while end_date stays at 12 March.
    ASSERT_TRUE(storeRouteWaybillHeader(ctx(), w));
    EXPECT_EQ(loadRouteWaybill(ctx(), w.number).date, QDate(2026, 3, 13));
    EXPECT_EQ(scalar(QStringLiteral("select end_date from route_list where route_list_number=?"), {w.number}).toDate(), QDate(2026, 3, 12));
    EXPECT_TRUE(messageNumbers().isEmpty());
}

// Runs the cases in order on one waybill, so the bindings add up: the last case adds a sale that
// the waybill already holds.
TEST_P(RouteWaybillTest, AddingTakesOnlyAnApprovedSaleAtAnExistingPointThatNoOtherWaybillHolds)
{
    const int waybill = stored();
    struct Case {
        const char* what;
        int nakl;
        int message;   // 0: bound
    };
    const Case cases[] = {
        {"missing", 123456, 76},
        {"receipt", receipt, 87},
        {"not approved", open, 300},
        {"no delivery point", pointless, 301},
        {"deleted delivery point", lost, 302},
        {"on another waybill", elsewhere, 4901},
        {"sale", sale, 0},
        {"return to vendor", returned, 0},
        {"sale again", sale, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 123456 stands for an invoice without a row, so its binding is not read before or after
        // the call.
        const int before = c.nakl == 123456 ? 0 : boundTo(c.nakl);
        EXPECT_EQ(addToRouteWaybill(ctx(), waybill, c.nakl), c.message == 0);
        EXPECT_EQ(messageNumbers(), c.message ? QList<int>{c.message} : QList<int>{});
        if (c.nakl != 123456) {
            // A refusal must leave the invoice where it was, which for the one on another waybill
            // means still on that waybill.
            EXPECT_EQ(boundTo(c.nakl), c.message ? before : waybill);
        }
        ui().clear();
    }
    EXPECT_EQ(boundTo(elsewhere), other);
    // The totals are the bound invoices' own.
    const RouteWaybill w = loadRouteWaybill(ctx(), waybill);
    // The sale brings 100 and the return 40. Adding the sale a second time succeeds but must not
    // count it twice, which would give 240.
    EXPECT_DOUBLE_EQ(w.sumRozn, 140);
    EXPECT_DOUBLE_EQ(w.sumDol, 14);
    EXPECT_DOUBLE_EQ(w.weight, 14);
    EXPECT_DOUBLE_EQ(w.distance, 10 + 20 + 5);
}

TEST_P(RouteWaybillTest, AnApprovedWaybillTakesAndReleasesNothing)
{
    const int waybill = stored();
    ASSERT_TRUE(addToRouteWaybill(ctx(), waybill, sale));
    // The flag is set by SQL to get an approved waybill without going through rights and
    // questions. It has to follow the binding above, because an approved waybill takes no invoice.
    db().execute(QStringLiteral("update route_list set utv=1 where route_list_number=?"), {waybill});
    const Snapshot before = rows();
    EXPECT_FALSE(addToRouteWaybill(ctx(), waybill, returned));
    EXPECT_EQ(messageNumbers(), QList<int>{4902});
    ui().clear();
    // No 299 appears here, so the approval is checked before the question is asked.
    EXPECT_FALSE(removeFromRouteWaybill(ctx(), waybill, {sale}));
    EXPECT_TRUE(messageNumbers().isEmpty());   // quietly: the card has its buttons locked
    RouteWaybill w = loadRouteWaybill(ctx(), waybill);
    EXPECT_TRUE(w.approved);
    w.date = w.date.addDays(1);
    EXPECT_FALSE(storeRouteWaybillHeader(ctx(), w));
    EXPECT_EQ(messageNumbers(), QList<int>{4902});
    EXPECT_TRUE(snapshotDiff(before, rows()).isEmpty());
}

// Releasing needs an accepted question and touches an invoice only if it is bound to the waybill
// named in the call.
TEST_P(RouteWaybillTest, RemovingAsksAndReleasesOnlyTheGivenInvoicesOfThisWaybill)
{
    const int waybill = stored();
    ASSERT_TRUE(addToRouteWaybill(ctx(), waybill, sale));
    ASSERT_TRUE(addToRouteWaybill(ctx(), waybill, returned));
    ui().clear();
    // This reply serves the first removal only. The second finds the queue empty and goes through,
    // and since the messages are not cleared in between, 299 is listed twice.
    ui().answers.enqueue(vbCancel);
    EXPECT_FALSE(removeFromRouteWaybill(ctx(), waybill, {sale}));
    EXPECT_EQ(boundDocs(waybill), (QList<int>{sale, returned}));
    // Another waybill's invoice named by mistake stays where it is.
    EXPECT_TRUE(removeFromRouteWaybill(ctx(), waybill, {sale, elsewhere}));
    EXPECT_EQ(messageNumbers(), (QList<int>{299, 299}));
    EXPECT_EQ(boundDocs(waybill), QList<int>{returned});
    EXPECT_EQ(boundTo(elsewhere), other);
    EXPECT_DOUBLE_EQ(loadRouteWaybill(ctx(), waybill).sumRozn, 40);
    // Nothing selected: asked, nothing released.
    EXPECT_TRUE(removeFromRouteWaybill(ctx(), waybill, {}));
    EXPECT_EQ(boundDocs(waybill), QList<int>{returned});
}

// Refills one waybill over changing periods. The sale falls on 10 March and the return on 11
// March, so the period from 10 to 11 March takes both and 11 March alone takes just the return,
// with a sum of 40.
TEST_P(RouteWaybillTest, FillBindsTheRoutesApprovedSalesOfThePeriod)
{
    struct Case {
        const char* what;
        QDate start, end;
        QList<int> bound;
        double sum;
    };
    const Case cases[] = {
        {"March", QDate(2026, 3, 1), QDate(2026, 3, 31), {}, 140},
        {"both ends are whole days", QDate(2026, 3, 10), QDate(2026, 3, 11), {}, 140},
        {"one day", QDate(2026, 3, 11), QDate(2026, 3, 11), {}, 40},
        {"February too", QDate(2026, 2, 1), QDate(2026, 3, 31), {}, 140},
        {"no invoices", QDate(2025, 1, 1), QDate(2025, 1, 31), {}, 0},
    };
    // Matched to the cases by position, so a case added or moved above needs the same change here.
    // The early invoice joins in the February case without raising the sum, which stays at 140.
    const QList<int> expected[] = {{sale, returned}, {sale, returned}, {returned}, {sale, returned, early}, {}};
    const int waybill = stored();
    // Each fill starts from the last one's bindings: what no longer fits is released.
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A period without invoices is a success too: the fill returns true, releases what was
        // bound and leaves a sum of 0.
        ASSERT_TRUE(fillRouteWaybill(ctx(), waybill, c.start, c.end));
        EXPECT_EQ(messageNumbers(), QList<int>{194});
        EXPECT_EQ(boundDocs(waybill), expected[i]);
        EXPECT_EQ(boundTo(elsewhere), other);
        EXPECT_EQ(boundTo(southern), 0);
        EXPECT_EQ(boundTo(open), 0);
        EXPECT_EQ(boundTo(receipt), 0);
        EXPECT_DOUBLE_EQ(loadRouteWaybill(ctx(), waybill).sumRozn, c.sum);
        ui().clear();
        ++i;
    }
}

TEST_P(RouteWaybillTest, AFillThatStopsLeavesTheBindingsAsTheyWere)
{
    const int waybill = stored();
    ASSERT_TRUE(addToRouteWaybill(ctx(), waybill, sale));
    ui().clear();
    // Cancelled at the question.
    Snapshot before = rows();
    ui().answers.enqueue(vbCancel);
    // Had it run, a fill for 11 March alone would have released the sale of 10 March, so unchanged
    // rows show that the cancel came first.
    EXPECT_FALSE(fillRouteWaybill(ctx(), waybill, QDate(2026, 3, 11), QDate(2026, 3, 11)));
    EXPECT_EQ(messageNumbers(), QList<int>{194});
    EXPECT_TRUE(snapshotDiff(before, rows()).isEmpty());
    ui().clear();
    // A route without points: said before anything is released.
    RouteWaybill w = loadRouteWaybill(ctx(), waybill);
    w.route = empty;
    ASSERT_TRUE(storeRouteWaybillHeader(ctx(), w));
    // Taken anew because storing the changed route has just altered the waybill's row.
    before = rows();
    EXPECT_FALSE(fillRouteWaybill(ctx(), waybill, QDate(2026, 3, 1), QDate(2026, 3, 31)));
    // 195 stands alone, without 194: the route's points are checked before the question is asked.
    EXPECT_EQ(messageNumbers(), QList<int>{195});
    EXPECT_EQ(ui().messages.value(0).params, QStringList{QString::number(empty)});
    EXPECT_TRUE(snapshotDiff(before, rows()).isEmpty());
    EXPECT_EQ(boundTo(sale), waybill);
}

// A missing right stops the act before its question, so 314 or 315 stands alone. The other checks
// come after the question: an unapproved invoice gives 274 and then 303, an empty waybill 274 and
// then 278.
TEST_P(RouteWaybillTest, ApprovalAndRollBackAsATable)
{
    enum Act { Approve, RollBack };
    struct Case {
        const char* what;
        Act act;
        bool rights;
        int answer;        // to the question
        int extraFlag;     // -1: leave the bound invoices; 0: one of them unapproved; 2: a Null flag
        bool bindSome;
        bool approvedBefore;
        QList<int> messages;
        bool approvedAfter;
    };
    const Case cases[] = {
        {"approve without the right", Approve, false, vbOK, -1, true, false, {314}, false},
        {"approve cancelled", Approve, true, vbCancel, -1, true, false, {274}, false},
        {"an unapproved invoice", Approve, true, vbOK, 0, true, false, {274, 303}, false},
        {"a Null flag does not hold it", Approve, true, vbOK, 2, true, false, {274, 275}, true},
        {"nothing bound", Approve, true, vbOK, -1, false, false, {274, 278}, false},
        {"approved", Approve, true, vbOK, -1, true, false, {274, 275}, true},
        {"already approved elsewhere", Approve, true, vbOK, -1, true, true, {274, 4902}, true},
        {"roll back without the right", RollBack, false, vbOK, -1, true, true, {315}, true},
        {"roll back cancelled", RollBack, true, vbCancel, -1, true, true, {276}, true},
        {"rolled back", RollBack, true, vbOK, -1, true, true, {276, 277}, false},
    };
    const int user = ctx().activeUser();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int waybill = stored();
        // Bound by SQL rather than by addToRouteWaybill, so the sum checked after an approval does
        // not come from adding the invoices.
        if (c.bindSome)
            db().execute(QStringLiteral("update nakl set route_list_number=? where nakl_number in (?, ?)"), {waybill, sale, returned});
        if (c.extraFlag == 0)
            db().execute(QStringLiteral("update nakl set utv=0 where nakl_number=?"), {returned});
        if (c.extraFlag == 2)
            db().execute(QStringLiteral("update nakl set utv=null where nakl_number=?"), {returned});
        if (c.approvedBefore)
            db().execute(QStringLiteral("update route_list set utv=1 where route_list_number=?"), {waybill});
        ctx().setActiveUser(c.rights ? user : clerk);
        // Queued even where the missing right means no question is asked; the leftover reply is
        // cleared at the end of the case, or the next case would receive it.
        ui().answers.enqueue(c.answer);
        // Taken after the case's own SQL, so the difference holds nothing but what the approval or
        // roll back did.
        const Snapshot before = rows();
        const bool done = c.act == Approve ? approveRouteWaybill(ctx(), waybill) : rollBackRouteWaybill(ctx(), waybill);
        EXPECT_EQ(messageNumbers(), c.messages);
        EXPECT_EQ(loadRouteWaybill(ctx(), waybill).approved, c.approvedAfter);
        // Success means the flag really changed. Approving a waybill that is already approved
        // returns false, though it ends up approved.
        EXPECT_EQ(done, c.approvedAfter != c.approvedBefore);
        const QStringList diff = snapshotDiff(before, rows());
        if (!done) {
            EXPECT_TRUE(diff.isEmpty()) << diff.join(QLatin1Char('\n')).toStdString();
        } else {
            // Exactly the waybill's own row changed; the bound invoices' rows stay as they were.
            EXPECT_EQ(diff.size(), 2) << diff.join(QLatin1Char('\n')).toStdString();
            for (const QString& line : diff)
                EXPECT_TRUE(line.mid(1).startsWith(QLatin1String("route_list:"))) << line.toStdString();
        }
        // The invoices stay bound whatever happens.
        if (c.bindSome) {
            EXPECT_EQ(boundTo(sale), waybill);
        }
        if (done && c.act == Approve) {
            // With both flags set the sum is 100 + 40 = 140. An invoice whose flag is Null does
            // not stop the approval, but its 40 is left out, giving 100.
            EXPECT_DOUBLE_EQ(loadRouteWaybill(ctx(), waybill).sumRozn, c.extraFlag == 2 ? 100 : 140);
        }
        // Back to the fixture's state for the next case.
        db().execute(QStringLiteral("update nakl set route_list_number=0, utv=1 where nakl_number in (?, ?)"), {sale, returned});
        ctx().setActiveUser(user);
        ui().clear();
        ui().answers.clear();
    }
}

// Deletes an approved and an open waybill in one call: the approved one is reported and skipped,
// and the run goes on to the other.
TEST_P(RouteWaybillTest, DeletingReleasesAndDeletesEachOpenWaybillAndKeepsAnApprovedOne)
{
    const int open1 = stored();
    const int approved = stored();
    ASSERT_TRUE(addToRouteWaybill(ctx(), open1, sale));
    ASSERT_TRUE(addToRouteWaybill(ctx(), approved, returned));
    db().execute(QStringLiteral("update route_list set utv=1 where route_list_number=?"), {approved});
    ui().clear();
    const int user = ctx().activeUser();
    // Without the right nothing is asked and nothing changes; neither on Cancel.
    Snapshot before = rows();
    ctx().setActiveUser(clerk);
    // 313 comes without question 4, so the right is checked first.
    EXPECT_EQ(deleteRouteWaybills(ctx(), {open1, approved}), 0);
    EXPECT_EQ(messageNumbers(), QList<int>{313});
    ctx().setActiveUser(user);
    ui().answers.enqueue(vbCancel);
    EXPECT_EQ(deleteRouteWaybills(ctx(), {open1}), 0);
    EXPECT_TRUE(snapshotDiff(before, rows()).isEmpty());
    ui().clear();

    // The approved waybill comes first on purpose of order: the result of 1 shows that its refusal
    // did not end the run. Question 4 is asked once for both.
    EXPECT_EQ(deleteRouteWaybills(ctx(), {approved, open1}), 1);
    EXPECT_EQ(messageNumbers(), (QList<int>{4, 419}));
    EXPECT_EQ(ui().messages.value(1).params, QStringList{QString::number(approved)});
    EXPECT_EQ(count(QStringLiteral("route_list"), QStringLiteral("route_list_number=?"), {open1}), 0);
    EXPECT_EQ(boundTo(sale), 0);
    EXPECT_EQ(boundTo(returned), approved);
    // Exactly the deleted header and the released invoice changed.
    const QStringList diff = snapshotDiff(before, rows());
    // Compared with the snapshot from before the refused attempts: one line for the deleted header
    // and two for the sale, whose row changed from bound to free.
    EXPECT_EQ(diff.size(), 3) << diff.join(QLatin1Char('\n')).toStdString();
}

// Supplies the engine parameter for the TEST_P cases above; without an instantiation their bodies
// would not run.
ORV_ON_BOTH_ENGINES(RouteWaybillTest);

} // namespace
} // namespace orv::test
