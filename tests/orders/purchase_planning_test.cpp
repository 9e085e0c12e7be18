#include "common/documents/doc_types.h"
#include "lang/message_ids.h"
#include "orders/purchase_planning.h"
#include "schema/document_type.h"
#include "common/settings/document_view.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "support/posting_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// The planning step of the "Round To" list, to the nearest, halves to the even neighbour.
TEST(PurchasePlanningRoundTest, TheRoundToListRoundsHalvesToEven)
{
    struct Case {
        double q;
        int index;
        double expected;
    };
    const QList<Case> cases{
        {6.5, 0, 6.5},   {6.5, 5, 6},     {7.5, 5, 8},     {6.5, 4, 6.5},    {6.25, 4, 6.2},  {2.5, 5, 2},
        {3.5, 5, 4},     {25, 6, 20},     {35, 6, 40},     {250, 7, 200},    {1500, 8, 2000}, {1.23456, 1, 1.2346},
        {1.2345, 2, 1.234}, {1.235, 3, 1.24}, {4.2, 9, 4.2}, {4.2, -1, 4.2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(roundPlanned(c.q, c.index), c.expected, 1e-9) << c.q << " at " << c.index;
}

// A purchase order of the fixture's department from its partner, planned over a small journal of
// movements: goods in two categories, sold, returned, received from the partner or from another
// supplier, with batches of stock.
class PurchasePlanningTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QDate d = today().date();
        // Ten days of sales, the first and the last counted whole.
        m_salesFrom = d.addDays(-19);
        m_salesTo = d.addDays(-10);
        dairy = category(QStringLiteral("Food\\Dairy"));
        bakery = category(QStringLiteral("Food\\Bake'ry"));
        other = partner(QStringLiteral("Other Supplier"));
        milk = goods(QStringLiteral("Milk"), {{QStringLiteral("kat_number"), dairy}, {QStringLiteral("kol_in_pak"), 4}});
        cheese = goods(QStringLiteral("Cheese"), {{QStringLiteral("kat_number"), dairy}});
        bread = goods(QStringLiteral("Bread"), {{QStringLiteral("kat_number"), bakery}});
        // Milk: received from the partner, 4 left, 10 sold in the period (cost 6 each).
        const int milkBatch = batch(milk, 4, 10, 0.25);
        move(milkBatch, receipt(m_partner), code(DocType::PurchaseInvoice), 14, d.addDays(-19));
        move(milkBatch, sale(), code(DocType::SalesInvoice), 10, d.addDays(-15), 6);
        // Cheese: received from another supplier, nothing sold; its minimum is 20 against 12.
        const int cheeseBatch = batch(cheese, 12, 30, 0.75, {{QStringLiteral("kol_min"), 20}});
        move(cheeseBatch, receipt(other), code(DocType::PurchaseInvoice), 12, d.addDays(-18));
        // Bread: from the partner, 30 sold and 2 returned, 25 left.
        const int breadBatch = batch(bread, 25, 2, 0.05);
        move(breadBatch, receipt(m_partner), code(DocType::PurchaseInvoice), 57, d.addDays(-19));
        move(breadBatch, sale(), code(DocType::SalesInvoice), 30, d.addDays(-14), 1);
        move(breadBatch, sale(), code(DocType::ReturnReport), 2, d.addDays(-13), 1);
        m_order = document(DocType::PurchaseOrder, {{QStringLiteral("kurs"), 40.0}});
        m_old = line(m_order, cheese, 99, 1);
    }
    int category(const QString& path)
    {
        return insert(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), path.section(QLatin1Char('\\'), -1)},
                                                                            {QStringLiteral("ext_kat_name"), path}});
    }
    int receipt(int supplier) { return document(DocType::PurchaseInvoice, {{QStringLiteral("point2_number"), supplier}, {QStringLiteral("utv"), 1}}); }
    int sale() { return document(DocType::SalesInvoice, {{QStringLiteral("utv"), 1}}); }
    void move(int batchNumber, int doc, int type, double kol, const QDate& day, double cost = 0)
    {
        insert(QStringLiteral("jrn"), QStringLiteral("jrn_number"),
               {{QStringLiteral("reestr_number"), batchNumber}, {QStringLiteral("nakl_number"), doc}, {QStringLiteral("nakl_type"), type},
                {QStringLiteral("kol"), kol}, {QStringLiteral("date_move"), QDateTime(day, QTime(10, 0))}, {QStringLiteral("cena_opt"), cost},
                {QStringLiteral("kurs"), 1.0}});
    }
    PlanningParams bySales(double spare = 1.5, int round = 0)
    {
        PlanningParams p;
        p.startSales = m_salesFrom;
        p.endSales = m_salesTo;
        p.startPurchase = today().date().addDays(1);
        p.endPurchase = today().date().addDays(7);
        p.spareFactor = spare;
        p.roundIndex = round;
        return p;
    }
    PlanningOrder order(int type = code(DocType::PurchaseOrder)) { return {m_order, type, m_department, m_partner}; }
    // The order's lines as "goods name: kol kol_current kol_after new_rest cena_zak", in order.
    QStringList lines()
    {
        QStringList out;
        auto rs = OpenRecordset(db(), QStringLiteral("select tovar.tovar_name, list.kol, list.kol_current, list.kol_after, list.new_rest, list.cena_zak,"
                                                     " list.kol_pak, list.kol_add from list inner join tovar on tovar.tovar_number=list.tovar_number"
                                                     " where list.nakl_number=? order by list.list_number"),
                                {m_order});
        for (; !rs->eof(); rs->moveNext()) {
            QStringList v;
            for (int i = 1; i < rs->fieldCount(); ++i)
                v << QString::number(rs->value(i).toDouble(), 'g', 10);
            out << rs->value(0).toString() + QStringLiteral(": ") + v.join(QLatin1Char(' '));
        }
        return out;
    }

    QDate m_salesFrom, m_salesTo;
    int dairy = 0, bakery = 0, other = 0, milk = 0, cheese = 0, bread = 0;
    int m_order = 0, m_old = 0;
};

// The whole order planned by sales: the old lines go, goods come by category path and name, each
// with its quantity, sales, rest and the average cost of its sales; goods with nothing to order
// get no line unless every goods item is asked for. The parameters are kept in order_ext.
TEST_P(PurchasePlanningTest, TheWholeOrderIsPlannedBySales)
{
    struct Case {
        const char* name;
        PlanningParams params;
        QStringList expected;
    };
    PlanningParams all = bySales();
    all.addAllGoods = true;
    PlanningParams supplier = bySales();
    supplier.onlyThisSupplier = true;
    supplier.addAllGoods = true;
    PlanningParams lastSupply = bySales(3);
    lastSupply.lastSupplyCompare = true;
    lastSupply.addAllGoods = true;
    // One day's sales: the milk sold that day, none of the bread.
    PlanningParams oneDay = bySales();
    oneDay.startSales = oneDay.endSales = today().date().addDays(-15);
    PlanningParams quoted = bySales();
    quoted.categoryPatterns = {QStringLiteral("Food\\Bake'ry")};
    const QList<Case> cases{
        // Bread: 1.5 x (28 / 10 days x 7 days) - 25 = 4.4 at a cost of 1; milk: 1.5 x 7 - 4 = 6.5
        // in packs of 4, 1 and 2.5 loose, at a cost of 6; cheese sold nothing.
        {"by sales", bySales(), {QStringLiteral("Bread: 4.4 4.4 28 25 1 0 4.4"), QStringLiteral("Milk: 6.5 6.5 10 4 6 1 2.5")}},
        {"rounded to whole units", bySales(1.5, 5), {QStringLiteral("Bread: 4 4 28 25 1 0 4"), QStringLiteral("Milk: 6 6 10 4 6 1 2")}},
        // Every goods item is the chosen supplier's: without the supplier it is not asked for,
        // or every goods item the department ever moved would become a line.
        {"every goods item without the supplier", all, {QStringLiteral("Bread: 4.4 4.4 28 25 1 0 4.4"), QStringLiteral("Milk: 6.5 6.5 10 4 6 1 2.5")}},
        // Cheese came only from another supplier.
        {"only this supplier", supplier, {QStringLiteral("Bread: 4.4 4.4 28 25 1 0 4.4"), QStringLiteral("Milk: 6.5 6.5 10 4 6 1 2.5")}},
        // Cheese came last from another supplier; bread needs 3 x 19.6 - 25 = 33.8.
        {"last supply from the order's supplier", lastSupply, {QStringLiteral("Bread: 33.8 33.8 28 25 1 0 33.8"), QStringLiteral("Milk: 17 17 10 4 6 4 1")}},
        // Milk: 1.5 x (10 / 1 day x 7 days) - 4 = 101, in 25 packs of 4 and 1 loose.
        {"a sales period of one day", oneDay, {QStringLiteral("Milk: 101 101 10 4 6 25 1")}},
        {"a category pattern with a quote and the path's backslash", quoted, {QStringLiteral("Bread: 4.4 4.4 28 25 1 0 4.4")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().answers.enqueue(vbOK);
        ASSERT_TRUE(applyPurchasePlanning(ctx(), order(), c.params, {}, true));
        EXPECT_EQ(lines(), c.expected);
    }
    // The run says what it does: the assortment first, then the goods written of all candidates
    // (the last case has one), and the status bar is empty at the end.
    EXPECT_TRUE(ui().statusTexts.contains(QStringLiteral("Please wait! The assortment is being calculated...")));
    EXPECT_TRUE(ui().statusTexts.contains(QStringLiteral("Adding Goods to Document... Records Affected: 1 All Records: 1")))
        << ui().statusTexts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ui().statusTexts.value(ui().statusTexts.size() - 1), QString());
    // The last parameters stay with the order.
    auto ext = OpenRecordset(db(), QStringLiteral("select calc_alg, spare_factor, round_combo, only_this_supplier, sale_analasys,"
                                                  " goods_transfer_include, start_date_sales, end_date_sales from order_ext where order_ext_number=?"),
                             {m_order});
    ASSERT_FALSE(ext->eof());
    EXPECT_EQ(ext->value(0).toInt(), 0);
    EXPECT_DOUBLE_EQ(ext->value(1).toDouble(), 1.5);
    EXPECT_EQ(ext->value(2).toInt(), 0);
    EXPECT_EQ(ext->value(6).toDateTime().date(), m_salesFrom);
    EXPECT_EQ(ext->value(7).toDateTime().date(), m_salesTo);
    EXPECT_EQ(count(QStringLiteral("order_ext"), QStringLiteral("order_ext_number=?"), {m_order}), 1);
    EXPECT_EQ(storedPlanningParams(ctx(), m_order).spareFactor, 1.5);
}

// By the batches' minimum quantity: 20 - 12 for cheese; a line already there is planned in place
// when selected, and only the selected lines change.
TEST_P(PurchasePlanningTest, SelectedLinesArePlannedInPlaceByMinimumQuantity)
{
    const int milkLine = line(m_order, milk, 3, 1);
    PlanningParams p = bySales();
    p.algorithm = PlanningParams::Algorithm::ByMinimum;
    ASSERT_TRUE(applyPurchasePlanning(ctx(), order(), p, {m_old}, true));
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("Cheese: 8 8 0 12 1 0 8"), QStringLiteral("Milk: 3 0 0 0 1 0 0")}));
    // No question: nothing is deleted.
    EXPECT_EQ(ui().numbers(), QList<int>{});
    // The stock above the minimum leaves nothing to order: the line keeps its values.
    db().execute(QStringLiteral("update reestr set kol=25 where tovar_number=?"), {cheese});
    db().execute(QStringLiteral("update list set kol=5 where list_number=?"), {m_old});
    ASSERT_TRUE(applyPurchasePlanning(ctx(), order(), p, {m_old, milkLine}, true));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select kol from list where list_number=?"), {m_old}).toDouble(), 5);
}

// The supplier of a transfer query is the sending department of its transfer receipts.
TEST_P(PurchasePlanningTest, ATransferQueryTakesItsSuppliesFromTransferReceipts)
{
    const int store = department(QStringLiteral("Main Store"));
    const int batchNumber = batch(cheese, 0, 30, 0.75);
    const int transfer = document(DocType::TransferReceipt, {{QStringLiteral("point1_number"), store}, {QStringLiteral("utv"), 1}});
    move(batchNumber, transfer, code(DocType::TransferReceipt), 5, today().date().addDays(-12));
    PlanningParams p = bySales();
    p.onlyThisSupplier = true;
    p.addAllGoods = true;
    ui().answers.enqueue(vbOK);
    ASSERT_TRUE(applyPurchasePlanning(ctx(), {m_order, code(DocType::TransferQuery), m_department, store}, p, {}, false));
    EXPECT_EQ(lines(), QStringList{QStringLiteral("Cheese: 0 0 0 12 0 0 0")});
}

// Nothing changes when the parameters cannot be planned with, when the question is cancelled,
// when the order is approved, or when the run fails half-way (the old lines stay).
TEST_P(PurchasePlanningTest, AStoppedOrFailedPlanningLeavesTheLinesAsTheyWere)
{
    const QStringList before = lines();
    PlanningParams reversedSales = bySales();
    reversedSales.endSales = reversedSales.startSales.addDays(-1);
    PlanningParams reversed = bySales();
    reversed.endPurchase = reversed.startPurchase.addDays(-1);
    struct Case {
        const char* name;
        PlanningParams params;
        QList<int> answers;
        QList<int> messages;
    };
    const QList<Case> cases{
        {"a reversed sales period", reversedSales, {}, {Msg::PlanningSalesIntervalReversed}},
        {"a reversed purchase period", reversed, {}, {Msg::PlanningPurchaseIntervalReversed}},
        {"cancelled", bySales(), {vbCancel}, {Msg::PlanningReplacesLines}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().clear();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        EXPECT_FALSE(applyPurchasePlanning(ctx(), order(), c.params, {}, true));
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_EQ(lines(), before);
    }
    db().execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {m_order});
    EXPECT_FALSE(applyPurchasePlanning(ctx(), order(), bySales(), {}, true));
    EXPECT_EQ(lines(), before);
    db().execute(QStringLiteral("update nakl set utv=0 where nakl_number=?"), {m_order});

    // The parameters cannot be kept: everything written before is taken back.
    db().execute(QStringLiteral("drop table order_ext"));
    ui().answers.enqueue(vbOK);
    EXPECT_THROW(applyPurchasePlanning(ctx(), order(), bySales(), {}, true), std::exception);
    EXPECT_EQ(lines(), before);
    EXPECT_FALSE(ctx().inTransaction());
}

// The first opening of an order stores its parameters with the defaults at once; a later opening
// reads what is kept, whatever the defaults are then.
TEST_P(PurchasePlanningTest, TheFirstOpeningStoresTheDefaults)
{
    ASSERT_EQ(count(QStringLiteral("order_ext"), QStringLiteral("order_ext_number=?"), {m_order}), 0);
    const QDate day = ActiveDate(ctx());
    const PlanningParams p = openPlanningParams(ctx(), m_order);
    EXPECT_EQ(count(QStringLiteral("order_ext"), QStringLiteral("order_ext_number=?"), {m_order}), 1);
    EXPECT_EQ(p.endSales, day);
    EXPECT_EQ(p.startSales, day.addDays(-DateViewPeriod(ctx())));
    EXPECT_EQ(p.startPurchase, day.addDays(1));
    EXPECT_EQ(p.endPurchase, day.addDays(8));
    EXPECT_DOUBLE_EQ(p.spareFactor, 1.5);
    EXPECT_TRUE(p.onlyThisSupplier);
    EXPECT_EQ(p.salesScope, PlanningParams::SalesScope::Department);
    EXPECT_EQ(p.algorithm, PlanningParams::Algorithm::BySales);
    EXPECT_EQ(p.roundIndex, 0);
    EXPECT_FALSE(p.transfersIncluded);

    db().execute(QStringLiteral("update order_ext set calc_alg=1, spare_factor=2.5, goods_transfer_include=1, sale_analasys=0, only_this_supplier=0"
                                " where order_ext_number=?"),
                 {m_order});
    const PlanningParams kept = openPlanningParams(ctx(), m_order);
    EXPECT_EQ(kept.algorithm, PlanningParams::Algorithm::ByMinimum);
    EXPECT_DOUBLE_EQ(kept.spareFactor, 2.5);
    EXPECT_TRUE(kept.transfersIncluded);
    EXPECT_FALSE(kept.onlyThisSupplier);
    EXPECT_EQ(kept.salesScope, PlanningParams::SalesScope::AllDepartments);
    EXPECT_EQ(kept.startSales, p.startSales);
    EXPECT_EQ(count(QStringLiteral("order_ext"), QStringLiteral("order_ext_number=?"), {m_order}), 1);
}

ORV_ON_BOTH_ENGINES(PurchasePlanningTest);

} // namespace
