/*
 * Checks the totals computed from a document's lines: the full bottom line, the single sums, the
 * retail totals read together and the value change of an act. Most tests use one invoice with a
 * goods line and a tare line, whose figures are small enough to add up by hand. Header expenses
 * enter the sale value for some document types only, so the same lines are also totalled under
 * other types. The reverse production act and the price acts follow rules of their own and have
 * separate tests.
 */
#include "common/documents/doc_totals.h"
#include "schema/document_type.h"
#include "support/lookup_fixture.h"
#include "support/raises.h"

using namespace orv;
using namespace orv::test;

namespace {

class DocTotalsTest : public LookupTest {
protected:
    int doc(DocType type, double rash = 0, double rashDol = 0, int utv = 0)
    {
        return add(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                   {{QStringLiteral("nakl_type"), code(type)}, {QStringLiteral("nakl_rash"), rash}, {QStringLiteral("nakl_rash_dol"), rashDol},
                    {QStringLiteral("utv"), utv}});
    }
    // The document key is put in last, so it replaces one that the values might already hold.
    int line(int nakl, const QVariantMap& values)
    {
        QVariantMap v = values;
        v.insert(QStringLiteral("nakl_number"), nakl);
        return add(QStringLiteral("list"), QStringLiteral("list_number"), v);
    }
    // The sales invoice of the tests: one goods line and one tare line, expenses 5 / 0.125.
    int invoice(DocType type)
    {
        const int n = doc(type, 5, 0.125, 1);
        // Goods line: purchase value 2 * 20 = 40, sale value 2 * 30 = 60, discount 2 * 2 = 4.
        line(n, {{QStringLiteral("kol"), 2}, {QStringLiteral("cena_zak"), 20}, {QStringLiteral("cena_zak_dol"), 0.5},
                 {QStringLiteral("cena_rozn"), 30}, {QStringLiteral("cena_dol"), 0.75}, {QStringLiteral("tara"), 0},
                 {QStringLiteral("weight"), 1.5}, {QStringLiteral("volume"), 0.25}, {QStringLiteral("kol_pak"), 1},
                 {QStringLiteral("sum_skid"), 2}, {QStringLiteral("sum_skid_dol"), 0.05}, {QStringLiteral("new_rest"), 3}});
        // Tare line, marked by tara = 1: purchase value 4 * 5 = 20, sale value 4 * 10 = 40, no
        // discount.
        line(n, {{QStringLiteral("kol"), 4}, {QStringLiteral("cena_zak"), 5}, {QStringLiteral("cena_zak_dol"), 0.125},
                 {QStringLiteral("cena_rozn"), 10}, {QStringLiteral("cena_dol"), 0.25}, {QStringLiteral("tara"), 1},
                 {QStringLiteral("weight"), 0.5}, {QStringLiteral("volume"), 1}, {QStringLiteral("kol_pak"), 2},
                 {QStringLiteral("sum_skid"), 0}, {QStringLiteral("sum_skid_dol"), 0}, {QStringLiteral("new_rest"), 1}});
        return n;
    }
};

TEST_P(DocTotalsTest, BottomLineOfASalesInvoiceWithExpensesAndADiscount)
{
    const int n = invoice(DocType::SalesInvoice);
    const DocBottomLine r = GetDocBottomLine(ctx(), n, 0);
    EXPECT_EQ(r.nakl_number, n);
    EXPECT_EQ(r.nakl_type, code(DocType::SalesInvoice));
    EXPECT_TRUE(r.utv);
    EXPECT_DOUBLE_EQ(r.sum_opt, 60);
    EXPECT_DOUBLE_EQ(r.sum_opt_dol, 1.5);
    // Both lines at the sale price plus the header's expenses: 60 + 40 + 5. The second currency
    // works alike: 1.5 + 1 + 0.125 = 2.625.
    EXPECT_DOUBLE_EQ(r.sum_rozn, 105);
    EXPECT_DOUBLE_EQ(r.sum_dol, 2.625);
    EXPECT_DOUBLE_EQ(r.sum_tara, 40);
    EXPECT_DOUBLE_EQ(r.sum_tara_dol, 1);
    // Weight and volume are per unit and multiplied by the quantity: 2 * 1.5 + 4 * 0.5 = 5 and 2 *
    // 0.25 + 4 * 1 = 4.5.
    EXPECT_DOUBLE_EQ(r.sum_weight, 5);
    EXPECT_DOUBLE_EQ(r.sum_volume, 4.5);
    EXPECT_DOUBLE_EQ(r.sum_kol, 6);
    // Packs are added as they stand, not multiplied by the quantity: 1 + 2.
    EXPECT_DOUBLE_EQ(r.sum_kol_pak, 3);
    EXPECT_DOUBLE_EQ(r.s_skid, 4);
    EXPECT_DOUBLE_EQ(r.s_skid_dol, 0.1);
    // The discount is given as a fraction of the value before it was taken off, expenses included:
    // 4 / (105 + 4).
    EXPECT_DOUBLE_EQ(r.perc_skid, 4.0 / 109.0);
    // The remainder uses new_rest in place of the quantity, at the sale price: 3 * 30 + 1 * 10.
    EXPECT_DOUBLE_EQ(r.sum_rest, 100);
    EXPECT_DOUBLE_EQ(r.sum_rest_dol, 2.5);
    EXPECT_DOUBLE_EQ(r.nakl_rash, 5);
    EXPECT_DOUBLE_EQ(r.nakl_rash_dol, 0.125);

    // Key -1 changes only which currency the fraction is taken from: 0.1 / (2.625 + 0.1).
    EXPECT_DOUBLE_EQ(GetDocBottomLine(ctx(), n, -1).perc_skid, 0.1 / 2.725);
    EXPECT_DOUBLE_EQ(GetDocBottomLine(ctx(), n, 1).perc_skid, 4.0 / 109.0);   // only -1 is the second currency

    // The same lines in a purchase invoice: no expenses in the sale value.
    const DocBottomLine purchase = GetDocBottomLine(ctx(), invoice(DocType::PurchaseInvoice), 0);
    EXPECT_DOUBLE_EQ(purchase.sum_rozn, 100);
    EXPECT_DOUBLE_EQ(purchase.sum_dol, 2.5);
    // The expenses are still reported from the header, even though they are not added to the sale
    // value.
    EXPECT_DOUBLE_EQ(purchase.nakl_rash, 5);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(DocTotalsTest, BottomLineRunsOnTheConnectionGiven)
{
    const int n = invoice(DocType::SalesInvoice);
    // The test keeps ownership of the second connection and passes only a pointer, so it must stay
    // alive until the call has returned.
    auto other = database().connect();
    EXPECT_DOUBLE_EQ(GetDocBottomLine(ctx(), n, 0, other.get()).sum_rozn, 105);
}

TEST_P(DocTotalsTest, ADocumentWithoutLinesCarriesItsHeaderAndAMissingOneGivesZeros)
{
    struct Case {
        DocType type;
        bool expenses;   // the header's expenses add to the sale value
    };
    const Case cases[] = {
        {DocType::SalesInvoice, true}, {DocType::TransferIssue, true}, {DocType::ReturnToVendor, true},
        {DocType::PurchaseInvoice, false}, {DocType::Revaluation, false},
    };
    // Without lines, the sums must still come with the header's key, type and utv, so the header
    // may not depend on a line being there.
    for (const Case& c : cases) {
        SCOPED_TRACE(code(c.type));
        const int n = doc(c.type, 7, 0.5, 1);
        const DocBottomLine r = GetDocBottomLine(ctx(), n, 0);
        EXPECT_EQ(r.nakl_number, n);
        EXPECT_EQ(r.nakl_type, code(c.type));
        EXPECT_TRUE(r.utv);
        EXPECT_DOUBLE_EQ(r.sum_rozn, c.expenses ? 7 : 0);
        EXPECT_DOUBLE_EQ(r.sum_dol, c.expenses ? 0.5 : 0);
        EXPECT_DOUBLE_EQ(r.sum_opt, 0);
        EXPECT_DOUBLE_EQ(r.sum_kol, 0);
        // For the types without expenses both the discount and the sale value are 0, so the
        // fraction must give 0 instead of dividing by zero.
        EXPECT_DOUBLE_EQ(r.perc_skid, 0);
    }
    const DocBottomLine none = GetDocBottomLine(ctx(), 99999, 0);
    EXPECT_EQ(none.nakl_number, 0);
    EXPECT_EQ(none.nakl_type, 0);
    EXPECT_FALSE(none.utv);
    EXPECT_DOUBLE_EQ(none.sum_rozn, 0);
    EXPECT_DOUBLE_EQ(none.nakl_rash, 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(DocTotalsTest, SingleSumsChooseTheirColumnAndTheExpenses)
{
    const int n = invoice(DocType::SalesInvoice);
    struct Case {
        bool retail;
        int secondCurrency;
        bool withoutTare;
        double expected;
    };
    // Leaving out tare removes the 40 of the tare line but keeps the expenses: 60 + 5 = 65.
    // Purchase sums take no expenses, so they are 60 and 40. With key 1 the result is 1.5 + 0.125
    // = 1.625, which equals the figure without tare only by chance.
    const Case cases[] = {
        {true, 0, false, 105},  {true, 0, true, 65},   {false, 0, false, 60},  {false, 0, true, 40},
        {false, -1, false, 1.5}, {true, -1, false, 2.625}, {true, -1, true, 1.625},
        {true, 1, false, 1.625},   // key 1: the purchase price in the second currency, with retail expenses
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SumNakl(ctx(), n, c.retail, c.secondCurrency, c.withoutTare), c.expected)
            << c.retail << " " << c.secondCurrency << " " << c.withoutTare;
    EXPECT_DOUBLE_EQ(SumNakl(ctx(), invoice(DocType::PurchaseInvoice), true, 0, false), 100);
    EXPECT_DOUBLE_EQ(SumNakl(ctx(), 99999, true, 0, false), 0);

    // The last argument leaves out the tare line here too, so only the goods line's 2 of the 6
    // units remain.
    EXPECT_DOUBLE_EQ(SumNaklKol(ctx(), n, false), 6);
    EXPECT_DOUBLE_EQ(SumNaklKol(ctx(), n, true), 2);
    EXPECT_DOUBLE_EQ(SumNaklVes(ctx(), n, false), 5);
    EXPECT_DOUBLE_EQ(SumNaklVes(ctx(), n, true), 3);
    EXPECT_DOUBLE_EQ(SumNaklObjem(ctx(), n, false), 4.5);
    EXPECT_DOUBLE_EQ(SumNaklObjem(ctx(), n, true), 0.5);
    EXPECT_DOUBLE_EQ(SumNaklKolPak(ctx(), n, false), 3);
    EXPECT_DOUBLE_EQ(SumNaklKolPak(ctx(), n, true), 1);
    EXPECT_DOUBLE_EQ(SumNaklKol(ctx(), 99999, false), 0);
    EXPECT_TRUE(ui().messages.isEmpty());

    // Key 5 matches no price, and this must raise rather than return 0, which would look like an
    // empty document.
    EXPECT_TRUE(raisesIn(QStringLiteral("SumNakl"), [&] { SumNakl(ctx(), n, false, 5, false); }));   // no such price column
}

TEST_P(DocTotalsTest, RetailTotalsReadTogetherAreTheSingleSums)
{
    // Expenses count for a sales invoice and a transfer, not for a purchase invoice; a document
    // without lines has its expenses alone; a missing one has nothing.
    const int empty = doc(DocType::TransferIssue, 7, 0.5, 0);
    // The joint read must agree with the single sums for each kind of document, including one
    // without lines and a key that does not exist.
    for (const int n : {invoice(DocType::SalesInvoice), invoice(DocType::TransferIssue), invoice(DocType::PurchaseInvoice), empty, 99999}) {
        SCOPED_TRACE(n);
        const DocRetailTotals totals = retailTotalsOf(ctx(), n);
        EXPECT_DOUBLE_EQ(totals.sumRozn, SumNakl(ctx(), n, true, 0, false));
        EXPECT_DOUBLE_EQ(totals.sumDol, SumNakl(ctx(), n, true, -1, false));
        EXPECT_DOUBLE_EQ(totals.volume, SumNaklObjem(ctx(), n, false));
        EXPECT_DOUBLE_EQ(totals.weight, SumNaklVes(ctx(), n, false));
    }
    const DocRetailTotals sale = retailTotalsOf(ctx(), invoice(DocType::SalesInvoice));
    // Fixed figures are checked as well, since the comparison above would also pass if both ways
    // were wrong alike.
    EXPECT_DOUBLE_EQ(sale.sumRozn, 105);
    EXPECT_DOUBLE_EQ(sale.sumDol, 2.625);
    EXPECT_DOUBLE_EQ(sale.volume, 4.5);
    EXPECT_DOUBLE_EQ(sale.weight, 5);
    EXPECT_DOUBLE_EQ(retailTotalsOf(ctx(), empty).sumRozn, 7);
}

TEST_P(DocTotalsTest, AReverseProductionActCountsLinesPerIncomingMovement)
{
    // In this type a line counts once for each journal row with rash_prih = 1, not once for
    // itself.
    const int n = doc(DocType::ReverseProductionAct);
    const int twice = line(n, {{QStringLiteral("kol"), 2}, {QStringLiteral("cena_rozn"), 10}});
    const int once = line(n, {{QStringLiteral("kol"), 3}, {QStringLiteral("cena_rozn"), 1}});
    line(n, {{QStringLiteral("kol"), 100}, {QStringLiteral("cena_rozn"), 100}});   // no movement
    const int outgoing = line(n, {{QStringLiteral("kol"), 50}, {QStringLiteral("cena_rozn"), 50}});
    auto move = [&](int l, int rashPrih) {
        add(QStringLiteral("jrn"), QStringLiteral("jrn_number"), {{QStringLiteral("list_number"), l}, {QStringLiteral("rash_prih"), rashPrih}});
    };
    move(twice, 1);
    move(twice, 1);
    move(once, 1);
    move(outgoing, 0);
    // The line worth 2 * 10 = 20 has two incoming movements and counts twice, the line worth 3
    // counts once, and the other two count for nothing: 43.
    EXPECT_DOUBLE_EQ(SumNakl(ctx(), n, true, 0, false), 2 * 20 + 3);
    EXPECT_DOUBLE_EQ(SumNaklKol(ctx(), n, false), 2 + 2 + 3);
}

TEST_P(DocTotalsTest, ActValueChangeByActType)
{
    // The same before and after values are used for each type, so the type alone decides which of
    // them enter the result.
    auto act = [&](DocType type) {
        const int n = doc(type);
        line(n, {{QStringLiteral("kol"), 2}, {QStringLiteral("kol_after"), 5}, {QStringLiteral("cena_rozn"), 10}, {QStringLiteral("cena_rozn_after"), 12},
                 {QStringLiteral("cena_dol"), 1}, {QStringLiteral("cena_dol_after"), 1.5}, {QStringLiteral("cena_opt"), 7},
                 {QStringLiteral("cena_opt_after"), 6}, {QStringLiteral("cena_opt_dol"), 0.7}, {QStringLiteral("cena_opt_dol_after"), 0.8}});
        return n;
    };
    struct Case {
        DocType type;
        double main;
        double second;
    };
    // Revaluations take the quantity times the change in sale price: 2 * (12 - 10) = 4. A
    // correction takes the change in quantity at the old price: (5 - 2) * 10 = 30. A purchase
    // revaluation uses the purchase price and may be negative: 2 * (6 - 7) = -2. Invoices change
    // nothing.
    const Case cases[] = {
        {DocType::Revaluation, 4, 1}, {DocType::CurrencyRevaluation, 4, 1}, {DocType::Correction, 30, 3},
        {DocType::PurchaseRevaluation, -2, 0.2}, {DocType::SalesInvoice, 0, 0}, {DocType::PurchaseInvoice, 0, 0},
    };
    for (const Case& c : cases) {
        const int n = act(c.type);
        // A small tolerance is needed because differences such as 0.8 - 0.7 are not exact in
        // binary floating point.
        EXPECT_NEAR(SumAkt(ctx(), n, 0), c.main, 1e-12) << code(c.type);
        EXPECT_NEAR(SumAkt(ctx(), n, -1), c.second, 1e-12) << code(c.type);
    }
    EXPECT_DOUBLE_EQ(SumAkt(ctx(), 99999, 0), 0);
}

// Gives the patterns above their engines, so each total is checked against the SQL of both.
ORV_ON_BOTH_ENGINES(DocTotalsTest);

} // namespace
