/*
 * Tests three steps that postings share: setting the approval mark, looking for goods repeated at
 * different sale prices, and testing that linked tare is on the document. Each test builds small
 * documents line by line, calls the step directly without a posting transaction, and compares its
 * answer, its messages and what changed in the database. The mark is the step that writes here;
 * the tare test is held to writing nothing.
 */
#include "db/value.h"
#include "lang/message_ids.h"
#include "posting/frame/approval_mark.h"
#include "posting/frame/linked_tare_check.h"
#include "posting/frame/repeated_goods.h"
#include "support/posting_fixture.h"
#include "support/raises.h"

using namespace orv;
using namespace orv::test;

namespace {

class SharedStepsTest : public PostingTest {};

// NaklSetUtv answers with the number of rows it changed: 1 for a document, 0 without any message
// for a number that does not exist. Callers can tell a missing document by that alone.
TEST_P(SharedStepsTest, TheApprovalMarkSetsOnlyTheFlag)
{
    const int doc = document(DocType::PurchaseInvoice, {{QStringLiteral("sum_rozn"), 5.0}});
    const Snapshot before = snap();
    EXPECT_EQ(NaklSetUtv(ctx(), doc), 1);
    const QStringList diff = snapshotDiff(before, snap());
    ASSERT_EQ(diff.size(), 2);   // the old row out, the new one in
    EXPECT_EQ(docField(doc, QStringLiteral("utv")).toInt(), 1);
    EXPECT_EQ(NaklSetUtv(ctx(), 999999), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
    // A refused update raises under the step's name.
    db().execute(isPostgres() ? QStringLiteral("alter table nakl add constraint never check (utv = 0) not valid")
                              : QStringLiteral("create trigger never before update on nakl begin select raise(abort, 'refused'); end"));
    // The new document goes in with utv 0, which the constraint accepts, so the failure comes from
    // the update that sets the flag.
    EXPECT_TRUE(raisesIn(QStringLiteral("NaklSetUtv"), [&] { NaklSetUtv(ctx(), document(DocType::PurchaseInvoice)); }));
}

// An item is reported when its lines carry more than one sale price, however many lines there are.
// A missing price counts as a price of its own: it differs from 1.0 but equals another missing
// one.
TEST_P(SharedStepsTest, RepeatedGoodsAtDifferentSalePricesAreNamedOnceEach)
{
    const int nails = goods(QStringLiteral("Nails"));
    const int screws = goods(QStringLiteral("Screws"));
    const int bolts = goods(QStringLiteral("Bolts"));
    struct Case {
        const char* what;
        DocType type;
        // The price is a QVariant so that a line can also be written with a null price.
        QList<QPair<int, QVariant>> lines;   // goods, sale price
        bool grouping;
        bool found;
        // In the case with two items the nails are named before the screws, although a line of
        // screws comes first on the document.
        QStringList named;
    };
    const Case cases[] = {
        {"every item once", DocType::PurchaseInvoice, {{nails, 1.0}, {screws, 2.0}}, false, false, {}},
        {"one item in two lines at one price", DocType::PurchaseInvoice, {{nails, 1.0}, {nails, 1.0}}, false, false, {}},
        {"one item in three lines at two prices", DocType::PurchaseInvoice, {{nails, 1.0}, {nails, 2.0}, {nails, 1.0}}, false, true, {QStringLiteral("Nails")}},
        {"two items repeated", DocType::PurchaseInvoice, {{screws, 1.0}, {nails, 2.0}, {screws, 3.0}, {nails, 1.0}, {bolts, 1.0}}, false, true,
         {QStringLiteral("Nails"), QStringLiteral("Screws")}},
        {"a price and no price", DocType::PurchaseInvoice, {{bolts, 1.0}, {bolts, nullValue()}}, false, true, {QStringLiteral("Bolts")}},
        {"two lines without a price", DocType::PurchaseInvoice, {{bolts, nullValue()}, {bolts, nullValue()}}, false, false, {}},
        {"grouped by price: an invoice is not checked", DocType::PurchaseInvoice, {{nails, 1.0}, {nails, 2.0}}, true, false, {}},
        {"grouped by price: a revaluation act is", DocType::Revaluation, {{nails, 1.0}, {nails, 2.0}}, true, true, {QStringLiteral("Nails")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Grouping by price has to be off unless the case asks for it, so the option of an earlier
        // case is removed.
        db().execute(QStringLiteral("delete from orv_par"));
        if (c.grouping)
            db().execute(QStringLiteral("insert into orv_par (param_name, param_type, bool_value) values ('cena_rozn_grouping', 1, 1)"));
        const int doc = document(c.type);
        for (const auto& l : c.lines)
            line(doc, l.first, 1, 0, {{QStringLiteral("cena_rozn"), l.second}});
        // Both passes must give the same answer; without interaction the goods are found but no
        // message is shown.
        for (bool interactive : {true, false}) {
            ui().clear();
            EXPECT_EQ(CheckRepeatRecords(ctx(), doc, interactive), c.found);
            QStringList named;
            for (const MessageRequest& m : ui().messages) {
                EXPECT_EQ(m.number, Msg::GoodsAtSeveralSalePrices);
                EXPECT_EQ(m.params.value(1), QString::number(doc));
                named << m.params.value(0);
            }
            EXPECT_EQ(named, interactive ? c.named : QStringList());
        }
    }
}

// The need is worked out for each line, rounded there and then summed by tare item, and compared
// with the tare lines of the same document. Any surplus passes.
TEST_P(SharedStepsTest, TheTareCheckWantsEveryCheckedItemsTareAndWritesNothing)
{
    const int crate = goods(QStringLiteral("Crate"), {{QStringLiteral("tara"), 1}});
    const int box = goods(QStringLiteral("Box"), {{QStringLiteral("tara"), 1}});
    // One piece of tare goes with each base quantity. For 7 bottles and a base of 6 that is 1.17,
    // so 2 crates when rounding up and 1 when rounding to the nearest.
    const auto bottled = [&](const QString& name, int tare, double base, bool roundUp, bool checked) {
        return goods(name, {{QStringLiteral("tara1_number"), tare}, {QStringLiteral("kol_osn1"), base}, {QStringLiteral("kol_linked1"), 1},
                            {QStringLiteral("tara1_round"), roundUp ? 1 : 0}, {QStringLiteral("tare1_check"), checked ? 1 : 0}});
    };
    const int juice = bottled(QStringLiteral("Juice"), crate, 6, true, true);
    const int water = bottled(QStringLiteral("Water"), crate, 6, false, true);
    const int milk = bottled(QStringLiteral("Milk"), box, 6, true, false);   // filled, never checked
    // The item asks for a check, but its tare number leads to no goods record, so there is nothing
    // to compare.
    const int ghost = bottled(QStringLiteral("Ghost"), 999999, 1, true, true); // tare without a card
    struct Case {
        const char* what;
        QList<QPair<int, double>> lines;
        bool passes;
        int message;
        QStringList params;
    };
    // Rounding before the sum matters: two lines of 3 need one crate each, 2 in all, though 6 in
    // one line would need 1. Water of 1 rounds to a need of 0 and is still refused, because the
    // document has no crate line at all.
    const Case cases[] = {
        {"7 rounded up need 2", {{juice, 7}, {crate, 1}}, false, Msg::LinkedTareShort, {QStringLiteral("Crate"), QStringLiteral("2"), QStringLiteral("1")}},
        {"7 rounded up, 2 held", {{juice, 7}, {crate, 2}}, true, 0, {}},
        {"7 to the nearest need 1", {{water, 7}, {crate, 1}}, true, 0, {}},
        {"6 need 1 either way", {{juice, 6}, {crate, 1}}, true, 0, {}},
        {"each line rounded before the sum", {{juice, 3}, {juice, 3}, {crate, 1}}, false, Msg::LinkedTareShort,
         {QStringLiteral("Crate"), QStringLiteral("2"), QStringLiteral("1")}},
        {"9 to the nearest: a half goes up", {{water, 9}, {crate, 1}}, false, Msg::LinkedTareShort,
         {QStringLiteral("Crate"), QStringLiteral("2"), QStringLiteral("1")}},
        {"a surplus is fine", {{juice, 12}, {crate, 3}, {crate, 2}}, true, 0, {}},
        {"no tare line, even for a need of 0", {{water, 1}}, false, Msg::LinkedTareMissing, {QStringLiteral("Crate")}},
        {"an item without the check is not checked", {{milk, 60}}, true, 0, {}},
        {"a tare item without a card is passed over", {{ghost, 5}}, true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int doc = document(DocType::PurchaseInvoice);
        for (const auto& l : c.lines)
            line(doc, l.first, l.second);
        // Taken after the lines are written, so the last comparison covers the check alone,
        // whether it passes or refuses.
        const Snapshot before = snap();
        ui().clear();
        EXPECT_EQ(CheckLinkedTare(ctx(), doc), c.passes);
        if (c.passes) {
            EXPECT_TRUE(ui().messages.isEmpty());
        } else {
            ASSERT_EQ(ui().numbers(), QList<int>{c.message});
            // The parameters are the tare item's name, the quantity needed and the quantity held;
            // a missing line gives the name alone.
            EXPECT_EQ(ui().messages[0].params, c.params);
        }
        EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
    }
    // A missing or approved document answers false without a message.
    const int approved = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}});
    // The line gives the approved document some content, so the refusal cannot be put down to an
    // empty document.
    line(approved, crate, 1);
    ui().clear();
    EXPECT_FALSE(CheckLinkedTare(ctx(), approved));
    EXPECT_FALSE(CheckLinkedTare(ctx(), 999999));
    EXPECT_TRUE(ui().messages.isEmpty());
}

ORV_ON_BOTH_ENGINES(SharedStepsTest);

} // namespace
