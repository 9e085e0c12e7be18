/*
 * Checks that goods leaving a workshop without enough stock are produced first, by an act attached
 * to the outgoing document and posted in the same transaction. One test calls the check alone, the
 * others post whole invoices and a transfer and follow the loaves into the journal. The lines of a
 * document are summed per batch: if the batch holds something, only the shortfall is baked and the
 * lines draw on old and new loaves, while an empty batch has the whole need baked and the lines
 * bound to the act. Cases share the bread batch, so each one sets its stock anew.
 */
#include "posting/production_fixture.h"

#include "common/lookup.h"
#include "posting/waybills/shipment.h"
#include "posting/waybills/transfer.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

constexpr int kWorkShop = 1;

// The bakery ships from its workshop: what the bread batch lacks is baked first.
class ShortageProductionTest : public ProductionTest {
protected:
    void SetUp() override
    {
        ProductionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Comes after the base setup because it needs m_department, and changes the existing point
        // so that the batches and receipts already made there belong to a workshop.
        db().execute(QStringLiteral("update point set point_type=? where point_number=?"), {kWorkShop, m_department});
    }

    // A sales invoice of the workshop with lines of bread at 50 from the bread batch.
    int invoice(const QList<double>& kols, const QVariantMap& lineColumns = {})
    {
        const int doc = document(DocType::SalesInvoice);
        // m_sold describes the latest invoice only, in line order, so read it before making
        // another one.
        m_sold.clear();
        for (double kol : kols) {
            QVariantMap v{{QStringLiteral("reestr_number"), m_breadBatch}};
            // The caller's columns replace the batch set above; passing reestr_number 0 gives a
            // line without a batch.
            for (auto it = lineColumns.cbegin(); it != lineColumns.cend(); ++it)
                v.insert(it.key(), it.value());
            m_sold << line(doc, m_bread, kol, 50, v);
        }
        return doc;
    }
    bool ship(int doc)
    {
        ui().clear();
        return RunPostingTransaction(ctx(), QStringLiteral("NaklRashodUtv"), [&] { return NaklRashodUtv(ctx(), {doc, m_user, true, false}); });
    }
    // The production act attached to the document, 0 when none.
    int actOf(int doc)
    {
        return lookup::firstValue(ctx(), QStringLiteral("select nakl_number from nakl where bundle_nakl_number=? and nakl_type=?"),
                                  {doc, code(DocType::ProductionAct)}, QStringLiteral("nakl_number"), 0)
            .toInt();
    }
    // The act's lines as "goods kol", product lines only.
    QStringList made(int act)
    {
        // A product line is known by naming itself as its source, list_number = list_prih_number.
        // The word "elsewhere" marks a line that went to a batch other than the bread batch, so a
        // wrong batch fails the comparison. With act 0 no line matches and the list is empty, as
        // the cases without baking expect.
        QStringList out;
        RecordsetPtr rs = lookup::open(ctx(),
                                       QStringLiteral("select tovar.tovar_name, list.kol, list.reestr_number from list inner join tovar on list.tovar_number=tovar.tovar_number"
                                                      " where list.nakl_number=? and list.list_number=list.list_prih_number order by list.list_number"),
                                       {act});
        for (; !rs->eof(); rs->moveNext())
            out << QStringLiteral("%1 %2%3").arg(rs->value(0).toString()).arg(rs->value(1).toDouble()).arg(rs->value(2).toInt() == m_breadBatch ? QString() : QStringLiteral(" elsewhere"));
        return out;
    }
    double amountMade(int act)
    {
        return lookup::firstValue(ctx(), QStringLiteral("select sum(kol) as k from list where nakl_number=? and list_number=list_prih_number"), {act},
                                  QStringLiteral("k"), 0)
            .toDouble();
    }
    int actLine(int act)
    {
        // The lowest line number stands for the product line, which is enough here because the
        // acts under test make a single product.
        return lookup::firstValue(ctx(), QStringLiteral("select min(list_number) as l from list where nakl_number=?"), {act}, QStringLiteral("l"), 0).toInt();
    }
    // The document's issue rows as "kol@opt from P|act".
    QStringList issued(int doc, int act)
    {
        QStringList out;
        RecordsetPtr rs = lookup::open(ctx(), QStringLiteral("select kol, cena_opt, list_prih_number from jrn where nakl_number=? and rash_prih=0 order by jrn_number"), {doc});
        // Without an act -1 is used, which equals no line number, so nothing can be labelled "act"
        // by chance. A source that is neither P nor the act prints as its bare number and fails
        // the comparison visibly.
        const int fromAct = act ? actLine(act) : -1;
        for (; !rs->eof(); rs->moveNext()) {
            const int from = rs->value(2).toInt();
            out << QStringLiteral("%1@%2 from %3")
                       .arg(rs->value(0).toDouble())
                       .arg(rs->value(1).toDouble())
                       .arg(from == m_p ? QStringLiteral("P") : from == fromAct ? QStringLiteral("act") : QString::number(from));
        }
        return out;
    }
    void breadHeld(double kol)
    {
        // The batch total and the remainder of receipt P are set together, as issues are taken
        // from receipt lines while the shortage is judged by batch. This is right only while P is
        // the sole source of bread, so an act from an earlier case must be rolled back first.
        db().execute(QStringLiteral("update reestr set kol=? where reestr_number=?"), {kol, m_breadBatch});
        db().execute(QStringLiteral("update list set kol_current=? where list_number=?"), {kol, m_p});
    }

    // The check alone, on the invoice as its posting holds it, in a posting transaction that is
    // kept; its answer.
    int check(int doc)
    {
        ui().clear();
        // Kept outside the lambda because the transaction reports only success or failure, while
        // the tests need the number of the act made.
        int answer = 0;
        RunPostingTransaction(ctx(), QStringLiteral("NeedProductionCheck"), [&] {
            // Both recordsets are opened for writing, as the check may bind the lines to the act
            // it makes.
            RecordsetPtr header = lookup::open(ctx(), QStringLiteral("select * from nakl where nakl_number=?"), {doc}, LockType::Optimistic);
            RecordsetPtr lines = lookup::open(ctx(), QStringLiteral("select * from list where nakl_number=? order by list_number"), {doc}, LockType::Optimistic);
            answer = NeedProductionCheck(ctx(), *header, *lines, m_user, false);
            // 0 means nothing had to be made and counts as success, so the transaction is kept; a
            // negative answer ends it as a failure.
            return answer >= 0;
        });
        return answer;
    }

    QList<int> m_sold;
};

TEST_P(ShortageProductionTest, TheCheckMakesOneActForTheShortBatchesAndBindsLinesOfAnEmptyOne)
{
    // held is the bread in stock, sold the quantity of each line. With 4 held and lines of 3 and
    // 3, either line alone would be covered, yet the sum of 6 is short by 2. With -1 held and 2
    // sold the need is baked as it stands, 2 and not 3. An excess of 0.0000000004 is too small to
    // bake.
    struct Case {
        const char* what;
        double held;
        QList<double> sold;
        QStringList made;
        bool bound;
    };
    const Case cases[] = {
        {"some held: the shortfall, lines unbound", 1, {3}, {QStringLiteral("Bread 2")}, false},
        {"lines of one batch summed", 4, {3, 3}, {QStringLiteral("Bread 2")}, false},
        {"none held: the whole need, lines bound", 0, {2, 1}, {QStringLiteral("Bread 3")}, true},
        {"below zero: the whole need, lines bound", -1, {2}, {QStringLiteral("Bread 2")}, true},
        {"need equal to stock: nothing", 3, {3}, {}, false},
        {"a shortfall rounding to nothing: nothing", 3, {3.0000000004}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        breadHeld(c.held);
        const int doc = invoice(c.sold);
        const int act = check(doc);
        EXPECT_TRUE(ui().messages.isEmpty());
        EXPECT_EQ(act, actOf(doc));
        EXPECT_EQ(made(act), c.made);
        if (act) {
            EXPECT_EQ(docField(act, QStringLiteral("utv")).toInt(), 1);
            EXPECT_EQ(docField(act, QStringLiteral("point1_number")).toInt(), m_department);
            EXPECT_EQ(docField(act, QStringLiteral("date_utv")).toDateTime(), docField(doc, QStringLiteral("date_utv")).toDateTime());
            // The act adds to what was there, even below zero: -1 held and 2 baked leaves 1. The
            // invoice itself is not posted here, so nothing has been issued yet.
            EXPECT_EQ(kolOf(m_breadBatch), c.held + amountMade(act));
        }
        // A bound line names the act's product line as its source and can take those loaves only;
        // 0 leaves the choice of receipt to the posting.
        for (int l : m_sold)
            EXPECT_EQ(lineField(l, QStringLiteral("list_prih_number")).toInt(), c.bound ? actLine(act) : 0);
        if (act) {
            // Takes the baked loaves out again, so that the next case does not start with an act's
            // line beside receipt P.
            ASSERT_TRUE(rollBack(act));
        }
    }
    ctx().setProductionActListener({});
}

TEST_P(ShortageProductionTest, OutsideAWorkshopNothingIsLookedAt)
{
    db().execute(QStringLiteral("update point set point_type=0 where point_number=?"), {m_department});
    breadHeld(0);
    // Stock of 0 and a line without a batch would both call for work in a workshop, so unchanged
    // rows show that neither baking nor the choice of a batch took place.
    const int doc = invoice({2}, {{QStringLiteral("reestr_number"), 0}});
    const Snapshot before = rows();
    EXPECT_EQ(check(doc), 0);
    EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
}

TEST_P(ShortageProductionTest, AWorkshopShipmentShortOfAProductionItemBakesTheShortfallFirst)
{
    struct Case {
        const char* what;
        double held;
        QList<double> sold;
        QStringList made;       // the attached act's product lines
        bool bound;             // the invoice's lines take the baked loaves only
        QStringList issued;
    };
    const Case cases[] = {
        // 2 loaves take 3 of flour at 8 and 1 of yeast at 5: 14.5 a loaf.
        {"one loaf held, three sold: two baked, the oldest issued first", 1, {3}, {QStringLiteral("Bread 2")}, false,
         {QStringLiteral("1@30 from P"), QStringLiteral("2@14.5 from act")}},
        {"lines of one batch are summed before the test", 4, {3, 3}, {QStringLiteral("Bread 2")}, false,
         {QStringLiteral("3@30 from P"), QStringLiteral("1@30 from P"), QStringLiteral("2@14.5 from act")}},
        {"nothing held: the lines are bound to the baked loaves", 0, {2}, {QStringLiteral("Bread 2")}, true, {QStringLiteral("2@14.5 from act")}},
        {"enough held: nothing is baked", 3, {3}, {}, false, {QStringLiteral("3@30 from P")}},
    };
    QList<QDate> told;
    ctx().setProductionActListener([&](const QDate& date) {
        // The test runs inside the callback, since by the time ship() returns the transaction is
        // over in either case and the order could no longer be seen.
        EXPECT_FALSE(db().inTransaction()) << "the windows follow only once the posting has ended";
        told << date;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        breadHeld(c.held);
        const int doc = invoice(c.sold);
        // The listener is shared by all cases; clearing here also drops whatever was reported
        // while the previous case was being taken back.
        told.clear();
        ASSERT_TRUE(ship(doc)) << ui().numbers().size();
        EXPECT_TRUE(ui().messages.isEmpty());
        const int act = actOf(doc);
        EXPECT_EQ(made(act), c.made);
        // The windows hear of a baked act once, with the shipment's date.
        EXPECT_EQ(told, act ? QList<QDate>{docField(doc, QStringLiteral("date_utv")).toDate()} : QList<QDate>{});
        if (act) {
            EXPECT_EQ(docField(act, QStringLiteral("utv")).toInt(), 1);
            EXPECT_EQ(docField(act, QStringLiteral("point1_number")).toInt(), m_department);
            EXPECT_EQ(docField(act, QStringLiteral("date_utv")).toDateTime(), docField(doc, QStringLiteral("date_utv")).toDateTime());
        }
        for (int l : m_sold)
            EXPECT_EQ(lineField(l, QStringLiteral("list_prih_number")).toInt(), c.bound ? actLine(act) : 0);
        // The order counts as well as the amounts. With 4 held and two lines of 3, the first takes
        // 3 from P, the second the last 1 from P and then 2 from the act.
        EXPECT_EQ(issued(doc, act), c.issued);
        EXPECT_EQ(kolOf(m_breadBatch), 0);
        // Back to the bakery's stock for the next case.
        ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklRashodOtk"), [&] { return NaklRashodOtk(ctx(), doc, true); }));
        // The shipment has to be taken back before the act: while the baked loaves are issued, the
        // act's roll-back would be refused.
        if (act) {
            ASSERT_TRUE(rollBack(act));
        }
    }
}

TEST_P(ShortageProductionTest, AnActThatCannotBePostedStopsTheShipmentAndNothingIsKept)
{
    breadHeld(1);
    // With 1 held and 3 sold an act for 2 loaves is needed, but without a recipe it cannot be
    // posted. The ingredient rows go first because they refer to the recipe.
    db().execute(QStringLiteral("delete from recipe_list"));
    db().execute(QStringLiteral("delete from recipe"));
    const int doc = invoice({3});
    const Snapshot before = rows();
    EXPECT_FALSE(ship(doc));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::RecipeNotFound});
    // The act is begun inside the shipment's transaction, so the failure has to undo it along with
    // the invoice's own changes.
    EXPECT_EQ(snapshotDiff(before, rows()), QStringList());
    EXPECT_EQ(docField(doc, QStringLiteral("utv")).toInt(), 0);
}

TEST_P(ShortageProductionTest, ALineWithoutABatchTakesTheWorkshopsFullestOne)
{
    breadHeld(3);
    // The 3 loaves held cover the 2 sold, so the test is about finding the batch alone: the line
    // must be given its number, no act may appear, and 1 loaf stays.
    const int doc = invoice({2}, {{QStringLiteral("reestr_number"), 0}});
    ASSERT_TRUE(ship(doc));
    EXPECT_EQ(lineField(m_sold.front(), QStringLiteral("reestr_number")).toInt(), m_breadBatch);
    EXPECT_EQ(actOf(doc), 0);
    EXPECT_EQ(kolOf(m_breadBatch), 1);
}

TEST_P(ShortageProductionTest, ATransferFromTheWorkshopBakesTheShortfallToo)
{
    const int shop = department(QStringLiteral("Shop"));
    grantAll(m_user, shop);
    breadHeld(1);
    const int doc = document(DocType::TransferIssue, {{QStringLiteral("point2_number"), shop}, {QStringLiteral("rash_prih"), 0}});
    line(doc, m_bread, 3, 50, {{QStringLiteral("reestr_number"), m_breadBatch}});
    ui().clear();
    ASSERT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklPeredUtv"), [&] { return NaklPeredUtv(ctx(), {doc, m_user, true, false}); }))
        << ui().numbers().size();
    const int act = actOf(doc);
    EXPECT_EQ(made(act), QStringList{QStringLiteral("Bread 2")});
    // Same stock and quantity as the first invoice case, 1 held and 3 wanted, and the same two
    // issue rows expected, so both kinds of document must draw on the loaves alike.
    EXPECT_EQ(issued(doc, act), (QStringList{QStringLiteral("1@30 from P"), QStringLiteral("2@14.5 from act")}));
    EXPECT_EQ(kolOf(m_breadBatch), 0);
    // The shop's batch is made by the transfer and its number is not known here, so it is found by
    // department and product. It holds all 3 loaves, the old one and the two baked.
    EXPECT_EQ(lookup::firstValue(ctx(), QStringLiteral("select kol from reestr where point_number=? and tovar_number=?"), {shop, m_bread}, QStringLiteral("kol"), 0)
                  .toDouble(),
              3);
}

ORV_ON_BOTH_ENGINES(ShortageProductionTest);

} // namespace
