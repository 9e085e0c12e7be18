/*
 * Checks how lines of an incoming document are filled, found by code, recalculated, repriced and
 * deleted. Filling and recalculation work on a row in memory, while rate conversion, markup
 * pricing and deletion go through the list table and are read back with SQL. Two rates run through
 * the tests: the document's own, carried in the header, and the current one, kept as a program
 * parameter. Most tests set them apart so that the expected numbers show which one was used.
 * setValP chooses the leading currency, from which the other price is derived, and must be set
 * before the call under test.
 */
#include <QMap>

#include "db/recordset.h"
#include "db/transaction.h"
#include "session/global_params.h"
#include "session/named_sql.h"
#include "support/calcs_fixture.h"
#include "waybill/incoming_lines.h"
#include "waybill/markup.h"

namespace orv::test {
namespace {

// A line held in memory: what a grid row would hold before it is saved.
class MemoryRow : public LineRow {
public:
    QVariantMap values;
    // Answers looseUnitsShown(). When it is false, a recalculation writes 0 to kol_add and counts
    // whole packs only.
    bool looseUnits = true;
    QVariant value(const QString& field) const override { return values.value(field); }
    void setValue(const QString& field, const QVariant& value) override { values[field] = value; }
    bool looseUnitsShown() const override { return looseUnits; }
};

class IncomingLinesTest : public CalcsTest {
protected:
    void SetUp() override
    {
        CalcsTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function. Without
        // this check the lines below would go on to use a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        shop = addPoint(QStringLiteral("Shop"));
        supplier = addPoint(QStringLiteral("Supplier"), 0);
        // The current rate is 40 in each test unless the test changes it, and the expected sale
        // prices are worked out with it.
        setRate(40);
    }
    // Sets the program-wide current rate, not a document's. effectiveRate() falls back to it when
    // a document has none.
    void setRate(double rate) { SetORVParam(ctx(), QStringLiteral("current_kurs"), ParamDouble, rate); }
    // Builds the header in memory only; no document row is created. Tests that read lines from the
    // database must pass the number of a document they have added.
    IncomingHeader header(int level = 1, double rate = 40, int doc = 0)
    {
        IncomingHeader h;
        h.naklNumber = doc;
        h.naklType = 1;
        h.pointNumber = shop;
        h.priceLevel = level;
        h.rate = rate;
        return h;
    }
    // Returns the number of the new tovar_code row, which a code search reports as
    // tovarCodeNumber.
    int addBarcode(int goods, const QString& code)
    {
        return insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
                      {{QStringLiteral("tovar_number"), goods}, {QStringLiteral("tovar_bar_code"), code}});
    }
    int shop = 0;
    int supplier = 0;
};

void expectPrices(const QList<double>& actual, const QList<double>& expected)
{
    // A fatal assertion leaves only this helper, not the calling test. It is needed before the
    // loop, which would otherwise index past the end of the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "line " << i;
}

double num(const MemoryRow& row, const char* field)
{
    return row.values.value(QLatin1String(field)).toDouble();
}

TEST_P(IncomingLinesTest, FillTakesTheCardAndThePriceOfTheDocumentsLevel)
{
    // The default quantity 30 with 12 in a pack gives 2 packs and 6 loose units. Each price level
    // has its own pair of prices, so the result shows which level was read.
    const int plain = addGoods(QStringLiteral("Plain"), {{QStringLiteral("kol_in_pak"), 12}, {QStringLiteral("kol_default"), 30},
                                                         {QStringLiteral("tara"), 1}, {QStringLiteral("objem"), 0.5}, {QStringLiteral("ves"), 2},
                                                         {QStringLiteral("cena_rozn_sprav"), 100}, {QStringLiteral("cena_rozn_sprav_dol"), 2.5},
                                                         {QStringLiteral("cena_rozn3"), 120}, {QStringLiteral("cena_rozn3_dol"), 3},
                                                         {QStringLiteral("cena_rozn9"), 160}, {QStringLiteral("cena_rozn9_dol"), 4}});
    // Only the home price is given, so the second-currency price must be computed: 80 / 40 = 2.
    // With no pack size the whole quantity of 7 counts as loose units.
    const int noPack = addGoods(QStringLiteral("No pack"), {{QStringLiteral("kol_default"), 7}, {QStringLiteral("cena_rozn_sprav"), 80}});
    const int negative = addGoods(QStringLiteral("Negative default"), {{QStringLiteral("kol_default"), -3}});
    const int wholeBatch = addGoods(QStringLiteral("Whole batch"), {{QStringLiteral("kol_default"), 5}, {QStringLiteral("all_kol"), 1}});
    // The card prices differ from those of the batches below, so a fall back to the card would
    // show at level 0.
    const int stocked = addGoods(QStringLiteral("Stocked"), {{QStringLiteral("cena_rozn_sprav"), 50}, {QStringLiteral("cena_rozn_sprav_dol"), 1.25}});
    // Level 0 takes the price of the batch with the largest quantity at the header's point. Of 2
    // and 9 in the shop the 9 wins, giving 70 and 1.75. The supplier's 50 is larger still but lies
    // at another point and must not count.
    addBatch({{QStringLiteral("tovar_number"), stocked}, {QStringLiteral("point_number"), shop}, {QStringLiteral("kol"), 2},
              {QStringLiteral("cena_rozn"), 60}, {QStringLiteral("cena_dol"), 1.5}});
    addBatch({{QStringLiteral("tovar_number"), stocked}, {QStringLiteral("point_number"), shop}, {QStringLiteral("kol"), 9},
              {QStringLiteral("cena_rozn"), 70}, {QStringLiteral("cena_dol"), 1.75}});
    addBatch({{QStringLiteral("tovar_number"), stocked}, {QStringLiteral("point_number"), supplier}, {QStringLiteral("kol"), 50},
              {QStringLiteral("cena_rozn"), 99}, {QStringLiteral("cena_dol"), 9}});

    // expected lists only the fields that a case is about; other fields written by the fill are
    // not compared.
    struct Case {
        const char* name;
        int goods;
        int level;
        bool second;
        bool looseUnits;
        QMap<QString, double> expected;
    };
    const QList<Case> cases{
        {"packs and loose units", plain, 1, false, true,
         {{"kol", 30}, {"kol_in_pak", 12}, {"kol_pak", 2}, {"kol_add", 6}, {"tara", 1}, {"volume", 0.5}, {"weight", 2},
          {"cena_rozn", 100}, {"cena_dol", 2.5}, {"reestr_number", 0}}},
        {"loose units hidden", plain, 1, false, false, {{"kol", 30}, {"kol_pak", 2}, {"kol_add", 0}}},
        {"no pack size", noPack, 1, false, true, {{"kol", 7}, {"kol_pak", 0}, {"kol_add", 7}, {"cena_rozn", 80}, {"cena_dol", 2}}},
        {"negative default quantity", negative, 1, false, true, {{"kol", 0}}},
        {"goods taking a whole batch", wholeBatch, 1, false, true, {{"kol", 0}}},
        {"level 3", plain, 3, false, true, {{"cena_rozn", 120}, {"cena_dol", 3}}},
        {"level 9", plain, 9, false, true, {{"cena_rozn", 160}, {"cena_dol", 4}}},
        {"second currency leads", plain, 1, true, true, {{"cena_dol", 2.5}, {"cena_rozn", 100}}},
        {"level 0: the fullest batch here", stocked, 0, false, true, {{"cena_rozn", 70}, {"cena_dol", 1.75}}},
        {"level 0 without a batch: level 1", plain, 0, false, true, {{"cena_rozn", 100}, {"cena_dol", 2.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on each pass, in both directions, so that the case with the second currency leading
        // does not change the ones after it.
        ctx().setValP(c.second ? -1 : 0);
        MemoryRow row;
        row.looseUnits = c.looseUnits;
        // The header's rate is 41 while the current rate is 40. The expected 80 / 40 = 2 for the
        // goods without a second-currency price holds only if the fill converts sale prices at the
        // current rate.
        PrihRecordFill(ctx(), header(c.level, 41, 77), c.goods, row);
        EXPECT_EQ(row.values.value(QStringLiteral("tovar_number")).toInt(), c.goods);
        EXPECT_EQ(row.values.value(QStringLiteral("nakl_number")).toInt(), 77);
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it)
            EXPECT_DOUBLE_EQ(row.values.value(it.key()).toDouble(), it.value()) << it.key().toStdString();
    }
}

TEST_P(IncomingLinesTest, FillKeepsPurchasePricesAndLeavesTheLineAloneForUnknownGoods)
{
    const int goods = addGoods(QStringLiteral("Goods"), {{QStringLiteral("cena_rozn_sprav"), 40}});
    MemoryRow row;
    // One purchase price is filled and the other is null. The fill must keep the first and turn
    // the second into a real 0.
    row.values = {{QStringLiteral("cena_zak"), 12.5}, {QStringLiteral("cena_zak_dol"), QVariant()}, {QStringLiteral("comment"), QStringLiteral("kept")}};
    PrihRecordFill(ctx(), header(), goods, row);
    EXPECT_DOUBLE_EQ(num(row, "cena_zak"), 12.5);
    EXPECT_FALSE(row.values.value(QStringLiteral("cena_zak_dol")).isNull());
    EXPECT_DOUBLE_EQ(num(row, "cena_zak_dol"), 0);
    EXPECT_EQ(row.values.value(QStringLiteral("comment")).toString(), QStringLiteral("kept"));

    MemoryRow untouched;
    untouched.values = {{QStringLiteral("kol"), 3}};
    // This number lies beyond the single card added here, so no goods are found.
    PrihRecordFill(ctx(), header(), goods + 100, untouched);
    // The whole map is compared: even the goods and document numbers, which a successful fill
    // writes, must not appear.
    EXPECT_EQ(untouched.values, (QVariantMap{{QStringLiteral("kol"), 3}}));
}

TEST_P(IncomingLinesTest, TypedCodesFindGoodsByArticleWeightCodeOrBarcodePrefix)
{
    // This article is also the beginning of the barcode 4600123456789 below, so typing 4600 fits
    // two goods and tests the order of the search.
    const int byArticle = addGoods(QStringLiteral("By article"), {{QStringLiteral("articul"), QStringLiteral("4600")}});
    const int quoted = addGoods(QStringLiteral("Quoted"), {{QStringLiteral("articul"), QStringLiteral("O'Neil")}});
    const int byBarcode = addGoods(QStringLiteral("By barcode"));
    const int weighed = addGoods(QStringLiteral("Weighed"));
    const int percent = addGoods(QStringLiteral("Percent"));
    const int barcodeRow = addBarcode(byBarcode, QStringLiteral("4600123456789"));
    // The stored weight code has zeros after its first seven digits. The typed 2512345015009
    // shares 2512345 with it, and the next five digits, 01500, are the weight in thousandths: 1.5.
    // The closing 9 does not enter the weight.
    const int weightRow = addBarcode(weighed, QStringLiteral("2512345000000"));
    const int percentRow = addBarcode(percent, QStringLiteral("77%1"));
    // A second barcode starting with 77. If "%" or "_" worked as SQL wildcards, "77%" would fit
    // this row as well as 77%1, and "7_0" would find it.
    addBarcode(byBarcode, QStringLiteral("770001"));

    // codeRow separates the outcomes: the row number for a barcode, -1 for goods found by article,
    // where no barcode row is involved, and 0 when nothing was found or the code was refused.
    struct Case {
        const char* code;
        CodeMatch match;
        int goods;
        int codeRow;
        double weight;
    };
    const QList<Case> cases{
        {"  4600 ", CodeMatch::Article, byArticle, -1, 0},           // an article wins over a barcode prefix
        {"O'Neil", CodeMatch::Article, quoted, -1, 0},               // a quote is a value, not SQL
        {"O'Ne", CodeMatch::NotFound, 0, 0, 0},                      // articles match whole
        {"46001234", CodeMatch::Barcode, byBarcode, barcodeRow, 0},  // a barcode prefix
        {"2512345015009", CodeMatch::WeightBarcode, weighed, weightRow, 1.5},
        {"251234501500", CodeMatch::Refused, 0, 0, 0},               // a weight code is 13 characters
        {"2599999015000", CodeMatch::Refused, 0, 0, 0},              // a weight code without its goods
        {"77%", CodeMatch::Barcode, percent, percentRow, 0},         // "%" matches itself only
        {"7_0", CodeMatch::NotFound, 0, 0, 0},                       // "_" matches itself only
        {"%", CodeMatch::NotFound, 0, 0, 0},
        {"   ", CodeMatch::Refused, 0, 0, 0},
        {"999", CodeMatch::NotFound, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const FoundCode found = findLineCode(ctx(), QString::fromUtf8(c.code));
        EXPECT_EQ(found.match, c.match);
        EXPECT_EQ(found.tovarNumber, c.goods);
        EXPECT_EQ(found.tovarCodeNumber, c.codeRow);
        EXPECT_DOUBLE_EQ(found.weight, c.weight);
    }

    MemoryRow row;
    // Applying a found code must carry three things into the row: the barcode row, the document
    // number from the header, and the weight as the quantity.
    applyLineCode(ctx(), header(1, 40, 5), findLineCode(ctx(), QStringLiteral("2512345015009")), row);
    EXPECT_EQ(row.values.value(QStringLiteral("tovar_code_number")).toInt(), weightRow);
    EXPECT_EQ(row.values.value(QStringLiteral("nakl_number")).toInt(), 5);
    EXPECT_DOUBLE_EQ(num(row, "kol"), 1.5);
}

TEST_P(IncomingLinesTest, AChangedCellRecomputesItsTwinsAndTheSalePrices)
{
    // This card has a rounding mode but no markup rule, so its sale price follows only the
    // document's markup. In mode 3 the result is a whole number: 10.37 x 1.25 = 12.9625 becomes
    // 13.
    const int noRule = addGoods(QStringLiteral("No rule"), {{QStringLiteral("round_to1"), 3}});
    // The fixed amount is added before the percentage: (100 + 5) x 1.2 = 126. In the second
    // currency its own amount is used: (2 + 0.5) x 1.2 = 3. The opposite order would give 125 and
    // 2.9.
    const int ruled = addGoods(QStringLiteral("Ruled"), {{QStringLiteral("discount_markup"), 1}, {QStringLiteral("discount_calc_on1"), 1},
                                                         {QStringLiteral("discount_percent1"), 0.2}, {QStringLiteral("fixed_markup1"), 5},
                                                         {QStringLiteral("fixed_markup1_dol"), 0.5}, {QStringLiteral("round_to1"), 1}});
    // The percentage is there but discount_markup is not, so a new purchase price must leave the
    // sale price alone.
    const int ruleOff = addGoods(QStringLiteral("Rule without discount_markup"),
                                 {{QStringLiteral("discount_calc_on1"), 1}, {QStringLiteral("discount_percent1"), 0.2}});
    const int negativeRule = addGoods(QStringLiteral("Negative rule"), {{QStringLiteral("discount_markup"), 1}, {QStringLiteral("discount_calc_on1"), 1},
                                                                        {QStringLiteral("discount_percent1"), -0.1}});
    using V = QVariantMap;
    // field names the cell that was changed, and row already holds its new value, as it does when
    // recalculateLine() is called.
    struct Case {
        const char* name;
        const char* field;
        V row;
        bool looseUnits;
        double docMarkUp;
        V expected;
    };
    // The quantity cases use packs of 12: 25 becomes 2 packs and 1 loose unit, and 3 packs with 4
    // loose units become 40. Without loose units the same 3 packs give 36, while a typed quantity
    // of 25 stays 25 although only 2 packs are shown. A negative loose count is set to 0 before
    // the total is taken.
    const QList<Case> cases{
        {"quantity into packs", "kol", {{"kol", 25}, {"kol_in_pak", 12}}, true, 0, {{"kol_pak", 2.0}, {"kol_add", 1.0}, {"kol", 25}}},
        {"quantity, loose units hidden", "kol", {{"kol", 25}, {"kol_in_pak", 12}}, false, 0, {{"kol_pak", 2.0}, {"kol_add", 0.0}, {"kol", 25}}},
        {"packs with loose units", "kol_pak", {{"kol_pak", 3}, {"kol_in_pak", 12}, {"kol_add", 4}}, true, 0, {{"kol", 40.0}}},
        {"packs, loose units hidden", "kol_pak", {{"kol_pak", 3}, {"kol_in_pak", 12}, {"kol_add", 4}}, false, 0, {{"kol", 36.0}, {"kol_add", 0.0}}},
        {"negative loose units", "kol_add", {{"kol_add", -2}, {"kol_pak", 3}, {"kol_in_pak", 12}}, true, 0, {{"kol_add", 0.0}, {"kol", 36.0}}},
        {"cleared price", "cena_rozn", {{"cena_rozn", QVariant()}, {"cena_dol", 9}}, true, 0, {{"cena_rozn", 0.0}, {"cena_dol", 0.0}}},
        {"sale price", "cena_rozn", {{"cena_rozn", 100}}, true, 0, {{"cena_dol", 2.5}}},
        {"second-currency sale price", "cena_dol", {{"cena_dol", 3}}, true, 0, {{"cena_rozn", 120.0}}},
        {"document markup without card rules", "cena_zak", {{"tovar_number", noRule}, {"cena_zak", 80}}, true, 0.25,
         {{"cena_zak_dol", 1.6}, {"cena_rozn", 100.0}, {"cena_dol", 2.5}}},
        {"document markup rounds by the card", "cena_zak", {{"tovar_number", noRule}, {"cena_zak", 10.37}}, true, 0.25,
         {{"cena_rozn", 13.0}, {"cena_dol", 0.325}}},
        {"card rule with its fixed amount", "cena_zak", {{"tovar_number", ruled}, {"cena_zak", 100}}, true, 0,
         {{"cena_zak_dol", 2.0}, {"cena_rozn", 126.0}, {"cena_dol", 3.15}}},
        {"card rule in the second currency adds the second-currency amount", "cena_zak_dol", {{"tovar_number", ruled}, {"cena_zak_dol", 2}},
         true, 0, {{"cena_zak", 100.0}, {"cena_dol", 3.0}, {"cena_rozn", 120.0}}},
        {"no discount_markup: sale prices stay", "cena_zak", {{"tovar_number", ruleOff}, {"cena_zak", 100}, {"cena_rozn", 7}}, true, 0,
         {{"cena_rozn", 7}, {"cena_zak_dol", 2.0}}},
        {"a negative card markup never reprices", "cena_zak", {{"tovar_number", negativeRule}, {"cena_zak", 100}, {"cena_rozn", 7}}, true, 0,
         {{"cena_rozn", 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryRow row;
        row.looseUnits = c.looseUnits;
        for (auto it = c.row.cbegin(); it != c.row.cend(); ++it)
            row.values[it.key()] = it.value();
        // The document's rate is 50 and the current rate 40. Purchase prices convert at the first,
        // 80 / 50 = 1.6, and sale prices at the second, 100 / 40 = 2.5. Swapping the two rates
        // would break the expected pairs.
        recalculateLine(ctx(), header(1, 50), c.docMarkUp, QString::fromLatin1(c.field), row);
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it)
            EXPECT_NEAR(row.values.value(it.key()).toDouble(), it.value().toDouble(), 1e-9) << it.key().toStdString();
    }
}

TEST_P(IncomingLinesTest, ARateChangeConvertsEveryPurchasePriceAndNoSalePrice)
{
    const int doc = addDoc({{QStringLiteral("nakl_type"), 1}, {QStringLiteral("point1_number"), shop}});
    // The prices agree at a rate of 40: 100 / 40 = 2.5 and 130 / 40 = 3.25. After the change to 41
    // only the purchase pair may move.
    const int line = addLine({{QStringLiteral("nakl_number"), doc}, {QStringLiteral("cena_zak"), 100}, {QStringLiteral("cena_zak_dol"), 2.5},
                              {QStringLiteral("cena_rozn"), 130}, {QStringLiteral("cena_dol"), 3.25}});
    struct Case {
        const char* name;
        bool second;
        bool round;
        double zak;
        double zakDol;
    };
    // The leading price is the starting point: 2.5 x 41 = 102.5. With the home currency leading
    // and rounding on, 100 / 41 = 2.439 becomes 2.44, and the home price is then taken from that:
    // 2.44 x 41 = 100.04. Without rounding the home price stays 100.
    const QList<Case> cases{
        {"second currency leads, rounded", true, true, 102.5, 2.5},
        {"home currency leads, rounded", false, true, 100.04, 2.44},
        {"home currency leads", false, false, 100, 100.0 / 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes its result to the database, so the starting prices are put back first.
        // The line set is opened after this and after the settings, so it reads the restored
        // prices.
        db().execute(QStringLiteral("update list set cena_zak = 100, cena_zak_dol = 2.5 where list_number = ?"), {line});
        ctx().setValP(c.second ? -1 : 0);
        SetORVParam(ctx(), QStringLiteral("kurs_cena_round"), ParamBool, c.round);
        auto lines = openIncomingLines(ctx(), doc);
        convertPurchasePrices(ctx(), *lines, 41);
        EXPECT_NEAR(scalar(QStringLiteral("select cena_zak from list where list_number = ?"), {line}).toDouble(), c.zak, 1e-9);
        EXPECT_NEAR(scalar(QStringLiteral("select cena_zak_dol from list where list_number = ?"), {line}).toDouble(), c.zakDol, 1e-9);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select cena_rozn from list where list_number = ?"), {line}).toDouble(), 130);
    }
    // A rate other than 40 and 41 shows where the result comes from: a null or zero document rate
    // gives the current 33, while a document's own 41 is kept.
    setRate(33);
    EXPECT_DOUBLE_EQ(effectiveRate(ctx(), QVariant()), 33);
    EXPECT_DOUBLE_EQ(effectiveRate(ctx(), 0), 33);
    EXPECT_DOUBLE_EQ(effectiveRate(ctx(), 41), 41);
}

TEST_P(IncomingLinesTest, MarkupPricingWritesEveryLineOfAnOpenPurchaseInvoiceOnly)
{
    // The two cards differ only in rounding, and the lines for them share the same purchase
    // prices, so differences in the results come from the card.
    const int units = addGoods(QStringLiteral("Rounded to units"), {{QStringLiteral("round_to1"), 3}});
    const int cents = addGoods(QStringLiteral("Rounded to cents"), {{QStringLiteral("round_to1"), 1}});
    auto makeDoc = [&](int type, bool approved) {
        const int doc = addDoc({{QStringLiteral("nakl_type"), type}, {QStringLiteral("utv"), approved ? 1 : 0}, {QStringLiteral("point1_number"), shop}});
        // Sale prices start at 1, a value that no markup here produces, so an untouched line is
        // easy to tell. The order in which the lines are added is the order of the expected lists.
        addLine({{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), units}, {QStringLiteral("cena_zak"), 10.37},
                 {QStringLiteral("cena_zak_dol"), 2}, {QStringLiteral("cena_rozn"), 1}, {QStringLiteral("cena_dol"), 1}});
        addLine({{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), cents}, {QStringLiteral("cena_zak"), 10.37},
                 {QStringLiteral("cena_zak_dol"), 2}, {QStringLiteral("cena_rozn"), 1}, {QStringLiteral("cena_dol"), 1}});
        // No card has the number 9999 in this test. Such a line must still be priced, without
        // rounding.
        addLine({{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), 9999}, {QStringLiteral("cena_zak"), 10},
                 {QStringLiteral("cena_zak_dol"), 2}, {QStringLiteral("cena_rozn"), 1}, {QStringLiteral("cena_dol"), 1}});
        return doc;
    };
    auto prices = [&](int doc, const char* column) {
        QList<double> out;
        // A column name cannot be a bound parameter, so it is put into the text, while the
        // document number is bound. The sort by list_number keeps the prices in the order the
        // lines were added.
        auto rs = OpenRecordset(db(), QStringLiteral("select %1 from list where nakl_number = ? order by list_number").arg(QLatin1String(column)), {doc});
        for (; !rs->eof(); rs->moveNext())
            out << rs->value(0).toDouble();
        return out;
    };
    auto run = [&](int doc, int type, double markup) {
        // The type is given twice, in the document row and in this header, and the caller must
        // pass the same one to both.
        IncomingHeader h = header(1, 40, doc);
        h.naklType = type;
        auto lines = openIncomingLines(ctx(), doc);
        return SetMarkUp(ctx(), h, *lines, markup);
    };

    const int home = makeDoc(1, false);
    ASSERT_TRUE(run(home, 1, 0.25));
    // 10.37 x 1.25 = 12.9625: whole units, cents, and a goods item without a card unrounded.
    expectPrices(prices(home, "cena_rozn"), {13, 12.96, 12.5});
    // The second-currency price comes from the rounded sale price, 13 / 40, not from 12.9625 / 40.
    expectPrices(prices(home, "cena_dol"), {13.0 / 40, 12.96 / 40, 12.5 / 40});

    // Now the second currency leads: 2 x 1.1 = 2.2, which is 2 in whole units and stays 2.2
    // otherwise. Home prices follow at the current rate: 2 x 40 = 80 and 2.2 x 40 = 88.
    ctx().setValP(-1);
    const int second = makeDoc(16, false);
    ASSERT_TRUE(run(second, 16, 0.1));
    expectPrices(prices(second, "cena_dol"), {2, 2.2, 2.2});
    expectPrices(prices(second, "cena_rozn"), {80, 88, 2.2 * 40});

    // Back to the leading currency of the first run, so that the approved document differs from it
    // only in utv.
    ctx().setValP(0);
    const int approved = makeDoc(1, true);
    const int sales = makeDoc(0, false);
    // A refusal is reported by the return value, and the prices read below must still be the
    // starting 1.
    EXPECT_FALSE(run(approved, 1, 0.25));
    EXPECT_FALSE(run(sales, 0, 0.25));
    expectPrices(prices(approved, "cena_rozn"), {1, 1, 1});
    expectPrices(prices(sales, "cena_rozn"), {1, 1, 1});
}

TEST_P(IncomingLinesTest, DeletedLinesGoTogetherOrNotAtAll)
{
    const int doc = addDoc({{QStringLiteral("nakl_type"), 1}});
    const int a = addLine({{QStringLiteral("nakl_number"), doc}});
    const int b = addLine({{QStringLiteral("nakl_number"), doc}});
    const int c = addLine({{QStringLiteral("nakl_number"), doc}});
    {
        // Inside an enclosing transaction that is rolled back, nothing of the deletion stays.
        Transaction outer(db());
        // The deletion is visible inside the transaction at once, leaving 1 line of 3. No commit
        // follows, so leaving the block rolls it back.
        deleteLines(ctx(), {a, b});
        EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number = ?"), {doc}), 1);
    }
    EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number = ?"), {doc}), 3);
    // With no transaction around it the deletion must last. The first and last lines are removed,
    // so the one that remains is known by its number.
    deleteLines(ctx(), {a, c});
    EXPECT_EQ(scalar(QStringLiteral("select list_number from list where nakl_number = ?"), {doc}).toInt(), b);
}

TEST_P(IncomingLinesTest, TheNamedQueriesOpenWithTheConditionsTheirCallersAppend)
{
    const int passing = insert(QStringLiteral("articl"), QStringLiteral("articl_number"), {{QStringLiteral("act_pass"), 1}});
    const int plain = insert(QStringLiteral("articl"), QStringLiteral("articl_number"), {{QStringLiteral("act_pass"), 0}});
    // The appended condition uses >=, so a payment approved on this very day must be found and one
    // from the day before must not.
    const QDateTime cutoff = day(2024, 5, 10);
    // Everything except the article, the paid sum and the approval date is the same for each
    // payment, so these three decide which ones are found.
    auto payment = [&](int articl, double paid, const QDateTime& approved) {
        return addDoc({{QStringLiteral("nakl_type"), 5}, {QStringLiteral("utv"), 1}, {QStringLiteral("point1_number"), shop},
                       {QStringLiteral("point2_number"), supplier}, {QStringLiteral("articl_number"), articl},
                       {QStringLiteral("sum_opl"), paid}, {QStringLiteral("date_utv"), approved}, {QStringLiteral("doc_number"), 7}});
    };
    // Each of these two passes by a different half of the condition: the first has a paid sum on
    // an article without the mark, the second has the mark and nothing paid.
    const int paidPlain = payment(plain, 10, day(2024, 5, 11));
    const int passed = payment(passing, 0, day(2024, 5, 10));
    payment(plain, 0, day(2024, 5, 11));     // nothing paid on an article without the pass mark
    payment(passing, 5, day(2024, 5, 9));    // before the cutoff day
    // The condition is glued to the end of the named query, so that query must not end in a where
    // or order by of its own. It must also expose the columns used here under names that need no
    // table prefix.
    auto bundle = OpenRecordset(db(), GetSql(ctx(), QStringLiteral("BundleNaklPrihodQuery")) +
                                          QStringLiteral(" where (point2_number=?)and(utv<>0)and((sum_opl>0)and(act_pass=0) or (act_pass<>0))"
                                                         "and(date_utv>=?)and(nakl_type=?) order by nakl_number"),
                                {supplier, cutoff, 5});
    QList<int> found;
    for (; !bundle->eof(); bundle->moveNext()) {
        found << bundle->value(QStringLiteral("nakl_number")).toInt();
        // receiver and doc_number must be columns of the named query's result, since its readers
        // ask for them by name.
        EXPECT_FALSE(bundle->value(QStringLiteral("receiver")).toString().isEmpty());
        EXPECT_EQ(bundle->value(QStringLiteral("doc_number")).toInt(), 7);
    }
    EXPECT_EQ(found, (QList<int>{paidPlain, passed}));

    // The line set: written to table list, the joined and computed columns read only.
    const int goods = addGoods(QStringLiteral("Goods"), {{QStringLiteral("articul"), QStringLiteral("A-1")}});
    const int doc = addDoc({{QStringLiteral("nakl_type"), 1}});
    const int line = addLine({{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), goods}, {QStringLiteral("kol"), 2},
                              {QStringLiteral("cena_zak"), 3}});
    // A line of another document number, which the opened set must leave out; otherwise the count
    // below would be 2.
    addLine({{QStringLiteral("nakl_number"), doc + 1}});
    auto lines = openIncomingLines(ctx(), doc);
    // Fatal, because the reads that follow need a current record.
    ASSERT_EQ(lines->recordCount(), 1);
    EXPECT_EQ(lines->fieldName(0), QStringLiteral("list_number"));
    EXPECT_EQ(lines->value(QStringLiteral("articul")).toString(), QStringLiteral("A-1"));
    // A computed column: quantity 2 x purchase price 3 = 6.
    EXPECT_DOUBLE_EQ(lines->value(QStringLiteral("summa_zak")).toDouble(), 6);
    // The new quantity reaches the table only with update(), and the check after it reads the
    // table itself, not the line set.
    lines->setValue(QStringLiteral("kol"), 4);
    lines->update();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select kol from list where list_number = ?"), {line}).toDouble(), 4);
    // tovar_name comes from the joined goods card. Setting it must already throw, before any
    // update(), so an edit of a line cannot rename the goods.
    EXPECT_THROW(lines->setValue(QStringLiteral("tovar_name"), QStringLiteral("x")), Error);
}

ORV_ON_BOTH_ENGINES(IncomingLinesTest);

} // namespace
} // namespace orv::test
