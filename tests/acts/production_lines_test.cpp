#include "acts/production_header.h"
#include "acts/production_lines.h"

#include "db/query_runner.h"
#include "lang/message_ids.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "support/posting_fixture.h"

#include <optional>

using namespace orv;
using namespace orv::test;

namespace {

// The markup column and the footers over a selection of lines.
TEST(ProductionFooters, MarkupAndASelection)
{
    EXPECT_DOUBLE_EQ(productionMarkup(80.0, 100.0), 0.25);
    EXPECT_DOUBLE_EQ(productionMarkup(0.0, 100.0), 0);
    EXPECT_DOUBLE_EQ(productionMarkup(QVariant(), 100.0), 0);
    // kol 3 and 2, sale 10 and 5, cost 8 and empty.
    const ProductionFooters f =
        productionSelectionFooters({{3.0, 1.0, 8.0, 0.2, 10.0, 0.25}, {2.0, 0.0, QVariant(), QVariant(), 5.0, QVariant()}});
    EXPECT_TRUE(f.selection);
    EXPECT_DOUBLE_EQ(f.summaRozn, 40);
    EXPECT_DOUBLE_EQ(f.summaOpt, 24);
    EXPECT_DOUBLE_EQ(f.summaOptDol, 0.6);
    EXPECT_DOUBLE_EQ(f.summaDol, 0.75);
    EXPECT_DOUBLE_EQ(f.kol, 5);
    EXPECT_DOUBLE_EQ(f.kolPak, 1);
    EXPECT_FALSE(f.profit.has_value());
}

// A production act of the fixture's department with its lines opened as the window opens them.
class ProductionLinesTest : public PostingTest {
protected:
    int act(DocType type, const QVariantMap& more = {})
    {
        QVariantMap v{{QStringLiteral("point2_number"), m_department}, {QStringLiteral("kurs"), 40.0}};
        v.insert(more);
        return document(type, v);
    }
    ProductionHeader header(int doc, DocType type, int level = 0, double rate = 40)
    {
        return {doc, code(type), m_department, level, rate};
    }
    LineRow& newLine(int doc, bool looseUnits = true)
    {
        m_lines = openProductionLines(ctx(), doc);
        m_lines->addNew();
        m_lines->setValue(QStringLiteral("nakl_number"), doc);
        m_row.emplace(*m_lines, looseUnits);
        return *m_row;
    }
    double num(const char* field) const { return m_lines->value(QLatin1String(field)).toDouble(); }

    RecordsetPtr m_lines;
    std::optional<RecordsetLineRow> m_row;
};

// A product line from a goods item: nothing counted yet, the card's pack size and its sale price at the act's level, the twin at the current rate; level 0 is level 1
// and a level above 5 prices nothing. A rate of 0 is refused with a message, nothing written.
TEST_P(ProductionLinesTest, AProductLineFromTheGoodsCard)
{
    const int bread = goods(QStringLiteral("Bread"), {{QStringLiteral("cena_rozn_sprav"), 20.0}, {QStringLiteral("cena_rozn_sprav_dol"), 0.4},
                                                      {QStringLiteral("cena_rozn3"), 30.0}, {QStringLiteral("kol_in_pak"), 6.0}});
    const int bun = goods(QStringLiteral("Bun"), {{QStringLiteral("cena_rozn_sprav"), 4.0}, {QStringLiteral("kol_in_pak"), 0.0}});
    const int doc = act(DocType::ProductionAct);
    setParam(QStringLiteral("current_kurs"), ParamDouble, 40.0);
    struct Case {
        int tovar;
        int level;
        bool second;
        double inPack, rozn, dol;
    };
    const Case cases[] = {
        {bread, 0, false, 6, 20, 0.5}, {bread, 1, false, 6, 20, 0.5}, {bread, 3, false, 6, 30, 0.75},
        {bread, 7, false, 6, 0, 0},    {bread, 1, true, 6, 16, 0.4},  {bun, 1, false, 0, 4, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 level %2 second %3").arg(c.tovar).arg(c.level).arg(c.second).toStdString());
        ctx().setValP(c.second ? 1 : 0);
        LineRow& row = newLine(doc);
        row.setValue(QStringLiteral("kol"), 9.0);
        row.setValue(QStringLiteral("reestr_number"), 77);
        ASSERT_TRUE(ProdRecordFill(ctx(), header(doc, DocType::ProductionAct, c.level), c.tovar, row));
        EXPECT_EQ(m_lines->value(QStringLiteral("tovar_number")).toInt(), c.tovar);
        EXPECT_EQ(m_lines->value(QStringLiteral("nakl_number")).toInt(), doc);
        EXPECT_DOUBLE_EQ(num("kol_in_pak"), c.inPack);
        for (const char* f : {"kol", "kol_pak", "kol_add", "cena_opt", "cena_opt_dol", "reestr_number"})
            EXPECT_DOUBLE_EQ(num(f), 0) << f;
        EXPECT_DOUBLE_EQ(num("cena_rozn"), c.rozn);
        EXPECT_DOUBLE_EQ(num("cena_dol"), c.dol);
    }
    ctx().setValP(0);
    setParam(QStringLiteral("current_kurs"), ParamDouble, 0.0);
    LineRow& row = newLine(doc);
    EXPECT_FALSE(ProdRecordFill(ctx(), header(doc, DocType::ProductionAct, 1), bread, row));
    EXPECT_TRUE(m_lines->value(QStringLiteral("tovar_number")).isNull());
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::CurrentRateNotPositive});
}

// A reverse line from a batch: the item's default quantity split into packs (loose units only
// while their column shows), the batch's prices, one of them recomputed at the act's rate when
// it is not the current one; batch 0 gives a line without goods.
TEST_P(ProductionLinesTest, AReverseLineFromABatch)
{
    const int cake = goods(QStringLiteral("Cake"), {{QStringLiteral("kol_in_pak"), 3.0}, {QStringLiteral("kol_default"), 7.0}});
    const int cakeBatch = batch(cake, 50, 12, 0.3);
    const int doc = act(DocType::ReverseProductionAct);
    setParam(QStringLiteral("current_kurs"), ParamDouble, 40.0);
    struct Case {
        double actRate;
        bool second;
        bool looseUnits;
        double kolAdd, rozn, dol;
    };
    const Case cases[] = {
        {40, false, true, 1, 12, 0.3},    // the act's rate is the current one: both from the batch
        {40, false, false, 0, 12, 0.3},   // loose units hidden
        {48, false, true, 1, 12, 0.25},   // another rate: the home price leads
        {50, true, true, 1, 15, 0.3},     // in the second-currency mode the second price leads
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actRate);
        ctx().setValP(c.second ? 1 : 0);
        LineRow& row = newLine(doc, c.looseUnits);
        ASSERT_TRUE(ProdReverseRecordFill(ctx(), header(doc, DocType::ReverseProductionAct, 0, c.actRate), cakeBatch, row));
        EXPECT_EQ(m_lines->value(QStringLiteral("tovar_number")).toInt(), cake);
        EXPECT_EQ(m_lines->value(QStringLiteral("reestr_number")).toInt(), cakeBatch);
        EXPECT_DOUBLE_EQ(num("kol"), 7);
        EXPECT_DOUBLE_EQ(num("kol_in_pak"), 3);
        EXPECT_DOUBLE_EQ(num("kol_pak"), 2);
        EXPECT_DOUBLE_EQ(num("kol_add"), c.kolAdd);
        EXPECT_DOUBLE_EQ(num("cena_rozn"), c.rozn);
        EXPECT_DOUBLE_EQ(num("cena_dol"), c.dol);
        EXPECT_DOUBLE_EQ(num("cena_opt") + num("cena_opt_dol"), 0);
    }
    ctx().setValP(0);
    LineRow& none = newLine(doc);
    ASSERT_TRUE(ProdReverseRecordFill(ctx(), header(doc, DocType::ReverseProductionAct), 0, none));
    EXPECT_EQ(m_lines->value(QStringLiteral("tovar_number")).toInt(), 0);
    EXPECT_EQ(m_lines->value(QStringLiteral("reestr_number")).toInt(), 0);
    EXPECT_DOUBLE_EQ(num("kol_in_pak"), 1);
    for (const char* f : {"kol", "kol_pak", "kol_add", "cena_rozn", "cena_dol"})
        EXPECT_DOUBLE_EQ(num(f), 0) << f;
    // An act whose own rate is 0 cannot convert the batch's price: said, nothing written.
    LineRow& zero = newLine(doc);
    EXPECT_FALSE(ProdReverseRecordFill(ctx(), header(doc, DocType::ReverseProductionAct, 0, 0), cakeBatch, zero));
    EXPECT_TRUE(m_lines->value(QStringLiteral("tovar_number")).isNull());
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::CurrentRateNotPositive});
}

// A typed cell: packs, loose units and the quantity follow each other; a sale price gives its
// twin at the current rate, unrounded; an emptied cell is 0; a rate of 0 or less is refused with
// a message and leaves the twin.
TEST_P(ProductionLinesTest, ATypedCellKeepsPacksAndTwinsInStep)
{
    const int doc = act(DocType::ProductionAct);
    setParam(QStringLiteral("current_kurs"), ParamDouble, 40.0);
    struct Case {
        const char* field;
        QVariant typed;
        double kol, inPack, packs, loose;
        bool looseShown;
        const char* follower;
        double expected;
    };
    const Case cases[] = {
        {"kol", 25.0, 0, 10, 0, 0, true, "kol_pak", 2},
        {"kol", 25.0, 0, 10, 0, 0, true, "kol_add", 5},
        {"kol", 25.0, 0, 10, 0, 0, false, "kol_add", 0},
        {"kol", 25.0, 0, 0, 4, 0, true, "kol_pak", 4},       // no pack size: the packs stay
        {"kol", 25.0, 0, 0, 0, 0, true, "kol_add", 25},
        {"kol_pak", 3.0, 0, 10, 0, 5, true, "kol", 35},
        {"kol_pak", 3.0, 0, 10, 0, 5, false, "kol", 30},
        {"kol_pak", 0.0, 12, 10, 0, 0, false, "kol", 12},   // no packs, loose units hidden: kol stays
        {"kol_add", -2.0, 0, 10, 3, 0, true, "kol", 30},
        {"kol_add", -2.0, 0, 10, 3, 0, true, "kol_add", 0},
        {"cena_rozn", 100.0, 0, 0, 0, 0, true, "cena_dol", 2.5},
        {"cena_dol", 2.5, 0, 0, 0, 0, true, "cena_rozn", 100},
        {"kol", QVariant(), 0, 0, 0, 0, true, "kol", 0},
        {"cena_rozn", QVariant(), 0, 0, 0, 0, true, "cena_rozn", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(QLatin1String(c.field), QLatin1String(c.follower)).toStdString());
        LineRow& row = newLine(doc, c.looseShown);
        row.setValue(QStringLiteral("kol"), c.kol);
        row.setValue(QStringLiteral("kol_in_pak"), c.inPack);
        row.setValue(QStringLiteral("kol_pak"), c.packs);
        row.setValue(QStringLiteral("kol_add"), c.loose);
        row.setValue(QLatin1String(c.field), c.typed);
        EXPECT_TRUE(productionCellEdited(ctx(), QLatin1String(c.field), row));
        EXPECT_DOUBLE_EQ(num(c.follower), c.expected);
        EXPECT_FALSE(m_lines->value(QLatin1String(c.field)).isNull());
    }
    EXPECT_TRUE(ui().numbers().isEmpty());
    for (const double rate : {0.0, -1.0}) {
        setParam(QStringLiteral("current_kurs"), ParamDouble, rate);
        LineRow& row = newLine(doc);
        row.setValue(QStringLiteral("cena_dol"), 9.0);
        row.setValue(QStringLiteral("cena_rozn"), 50.0);
        EXPECT_FALSE(productionCellEdited(ctx(), QStringLiteral("cena_rozn"), row));
        EXPECT_DOUBLE_EQ(num("cena_dol"), 9);
    }
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::CurrentRateNotPositive, Msg::CurrentRateNotPositive}));
}

// Sale prices from the card's level chosen in the header: level 0 is level 1, level 7 prices
// nothing, in the second-currency mode the second price leads.
TEST_P(ProductionLinesTest, PricesFromTheHeadersLevel)
{
    const int bread = goods(QStringLiteral("Bread"), {{QStringLiteral("cena_rozn_sprav"), 20.0}, {QStringLiteral("cena_rozn_sprav_dol"), 3.0},
                                                      {QStringLiteral("cena_rozn2"), 24.0}});
    const int doc = act(DocType::ProductionAct);
    setParam(QStringLiteral("current_kurs"), ParamDouble, 40.0);
    struct Case {
        int level;
        bool second;
        double rozn, dol;
    };
    for (const Case& c : {Case{0, false, 20, 0.5}, Case{2, false, 24, 0.6}, Case{7, false, 0, 0}, Case{1, true, 120, 3}}) {
        SCOPED_TRACE(c.level);
        ctx().setValP(c.second ? 1 : 0);
        LineRow& row = newLine(doc);
        row.setValue(QStringLiteral("tovar_number"), bread);
        ASSERT_TRUE(productionPricesFromLevel(ctx(), c.level, row));
        EXPECT_DOUBLE_EQ(num("cena_rozn"), c.rozn);
        EXPECT_DOUBLE_EQ(num("cena_dol"), c.dol);
    }
}

// A typed code finds goods by the beginning of a barcode, a weighed code by its item part with
// the weight in thousandths; a short weighed code, nothing found, a wildcard or an empty text
// are refused.
TEST_P(ProductionLinesTest, ATypedCodeFindsGoods)
{
    const int bread = goods(QStringLiteral("Bread"));
    const int breadCode = insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
                                 {{QStringLiteral("tovar_number"), bread}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4600001")}});
    const int cheese = goods(QStringLiteral("Cheese"));
    const int cheeseCode = insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
                                  {{QStringLiteral("tovar_number"), cheese}, {QStringLiteral("tovar_bar_code"), QStringLiteral("2512345000001")}});
    struct Case {
        const char* typed;
        int tovar, code;
        std::optional<double> weight;
    };
    const Case cases[] = {
        {"4600001", bread, breadCode, {}}, {"4600", bread, breadCode, {}}, {"2512345012507", cheese, cheeseCode, 1.25},
        {"2512", 0, 0, {}},                {"999", 0, 0, {}},              {"%", 0, 0, {}},
        {"", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto found = findProductionCode(ctx(), QString::fromUtf8(c.typed));
        ASSERT_EQ(found.has_value(), c.tovar != 0);
        if (!found)
            continue;
        EXPECT_EQ(found->tovarNumber, c.tovar);
        EXPECT_EQ(found->tovarCodeNumber, c.code);
        EXPECT_EQ(found->weight.has_value(), c.weight.has_value());
        if (c.weight) {
            EXPECT_DOUBLE_EQ(*found->weight, *c.weight);
        }
    }
}

// The header's sums after a saved line, the bottom line and the footers over the whole act.
TEST_P(ProductionLinesTest, SumsBottomLineAndFootersOfTheWholeAct)
{
    const int bread = goods(QStringLiteral("Bread"));
    const int doc = act(DocType::ProductionAct);
    line(doc, bread, 3, 10, {{QStringLiteral("cena_zak"), 8.0}, {QStringLiteral("kol_pak"), 1.0}});
    line(doc, bread, 2, 5, {{QStringLiteral("cena_zak"), 4.0}, {QStringLiteral("kol_pak"), 2.0}});
    const ProductionSums s = productionHeaderSums(ctx(), doc);
    EXPECT_NEAR(s.sumRozn, 3 * 10 + 2 * 5, 1e-9);

    const QVariantMap stored{{QStringLiteral("sum_opt"), 100.0}, {QStringLiteral("nakl_rash"), 10.0}, {QStringLiteral("nakl_rash_me"), 5.0},
                             {QStringLiteral("sum_rozn"), 150.0}, {QStringLiteral("sum_weight"), 2.5}};
    const auto fields = [&](const QVariantMap& m) { return [m](const QString& f) { return m.value(f); }; };
    const ProductionBottomLine b = productionBottomLine(ctx(), doc, fields(stored));
    EXPECT_DOUBLE_EQ(b.expenses, 115);
    EXPECT_DOUBLE_EQ(b.profit, 35);
    EXPECT_DOUBLE_EQ(b.sale, 150);
    EXPECT_DOUBLE_EQ(b.quantity, 5);
    EXPECT_DOUBLE_EQ(b.weight, 2.5);
    QVariantMap loss = stored;
    loss.insert(QStringLiteral("sum_rozn"), 100.0);
    EXPECT_DOUBLE_EQ(productionBottomLine(ctx(), doc, fields(loss)).profit, -15);

    const ProductionFooters f = productionDocumentFooters(ctx(), doc, 80.0, QVariant(), 100.0, QVariant());
    EXPECT_FALSE(f.selection);
    EXPECT_DOUBLE_EQ(f.kol, 5);
    EXPECT_DOUBLE_EQ(f.kolPak, 3);
    ASSERT_TRUE(f.profit.has_value());
    EXPECT_DOUBLE_EQ(*f.profit, 0.25);
    EXPECT_DOUBLE_EQ(*productionDocumentFooters(ctx(), doc, 80.0, 0.0, 0.0, 0.0).profit, -1);
    // Without a cost the profit is not shown; an act without lines shows zeros.
    EXPECT_FALSE(productionDocumentFooters(ctx(), doc, QVariant(), QVariant(), 100.0, QVariant()).profit.has_value());
    const ProductionFooters empty = productionDocumentFooters(ctx(), act(DocType::ProductionAct), QVariant(), QVariant(), QVariant(), QVariant());
    EXPECT_DOUBLE_EQ(empty.kol + empty.kolPak + empty.summaOpt + empty.summaRozn, 0);
}

// The recipe list of a line: every recipe of its goods item; none without goods.
TEST_P(ProductionLinesTest, TheRecipesOfALinesGoods)
{
    const int bread = goods(QStringLiteral("Bread"));
    const int other = goods(QStringLiteral("Other"));
    const int first = insert(QStringLiteral("recipe"), QStringLiteral("recipe_number"),
                             {{QStringLiteral("tovar_number"), bread}, {QStringLiteral("description"), QStringLiteral("old")}, {QStringLiteral("active"), 0}});
    const int second = insert(QStringLiteral("recipe"), QStringLiteral("recipe_number"),
                              {{QStringLiteral("tovar_number"), bread}, {QStringLiteral("description"), QStringLiteral("new")}, {QStringLiteral("active"), 1}});
    insert(QStringLiteral("recipe"), QStringLiteral("recipe_number"), {{QStringLiteral("tovar_number"), other}});
    RecordsetPtr list = openRecipeList(ctx(), bread);
    ASSERT_TRUE(list);
    QList<int> numbers;
    for (list->moveFirst(); !list->eof(); list->moveNext())
        numbers << list->value(QStringLiteral("recipe_number")).toInt();
    EXPECT_EQ(numbers, (QList<int>{first, second}));
    RecordsetPtr sorted = openRecipeList(ctx(), bread, QStringLiteral("description"));
    sorted->moveFirst();
    EXPECT_EQ(sorted->value(QStringLiteral("description")).toString(), QStringLiteral("new"));
    EXPECT_FALSE(openRecipeList(ctx(), 0));
}

ORV_ON_BOTH_ENGINES(ProductionLinesTest);

} // namespace
