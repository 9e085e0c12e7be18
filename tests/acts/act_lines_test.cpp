#include "acts/act_lines.h"

#include "db/query_runner.h"
#include "lang/message_ids.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "support/posting_fixture.h"

#include <optional>

using namespace orv;
using namespace orv::test;

namespace {

using S = ActColumnState;

// The columns each act type sets at load, whatever the stored layout says.
TEST(ActColumnsByType, EachTypeShowsItsOwnValues)
{
    struct Row {
        int column;
        S revaluation, correction, currency, purchase, other;
    };
    const Row rows[] = {
        {ActColumn::Kol, S::Locked, S::Locked, S::Locked, S::Locked, S::Unchanged},
        {ActColumn::KolAfter, S::Hidden, S::Shown, S::Hidden, S::Hidden, S::Unchanged},
        {ActColumn::Difference, S::Hidden, S::Shown, S::Hidden, S::Unchanged, S::Unchanged},
        {ActColumn::Party, S::Hidden, S::Shown, S::Hidden, S::Shown, S::Unchanged},
        {ActColumn::CenaRozn, S::Locked, S::Locked, S::Locked, S::Hidden, S::Unchanged},
        {ActColumn::CenaDolAfter, S::Shown, S::Hidden, S::Shown, S::Hidden, S::Unchanged},
        {ActColumn::CenaOpt, S::Hidden, S::Hidden, S::Hidden, S::Locked, S::Unchanged},
        {ActColumn::CenaOptDolAfter, S::Hidden, S::Hidden, S::Hidden, S::Shown, S::Unchanged},
        {ActColumn::GoodsName, S::Unchanged, S::Unchanged, S::Unchanged, S::Unchanged, S::Unchanged},
        {ActColumn::Summa, S::Unchanged, S::Unchanged, S::Unchanged, S::Unchanged, S::Unchanged},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(actLineColumns()[size_t(r.column)].caption);
        EXPECT_EQ(actColumnState(4, r.column), r.revaluation);
        EXPECT_EQ(actColumnState(5, r.column), r.correction);
        EXPECT_EQ(actColumnState(6, r.column), r.currency);
        EXPECT_EQ(actColumnState(14, r.column), r.purchase);
        EXPECT_EQ(actColumnState(0, r.column), r.other);
    }
    EXPECT_EQ(actCaptionWord(5), QStringLiteral("Correction No."));
    EXPECT_EQ(actCaptionWord(14), QStringLiteral("Purchase Revaluation No."));
    EXPECT_TRUE(actCaptionWord(1).isEmpty());
}

// The value change of one line, by type, and the footers over a selection: a correction's
// selection carries the same sign as its header's sum over the same lines.
TEST(ActValueChange, ByTypeAndOverASelection)
{
    const ActLineValues line{2.0, 5.0, 10.0, 0.4, 12.0, 0.5, 3.0, 0.1, 4.0, 0.2, -3.0};
    struct Case {
        int type;
        double summa, summaDol;
    };
    for (const Case& c : {Case{4, 4, 0.2}, Case{6, 4, 0.2}, Case{5, 30, 1.2}, Case{14, 2, 0.2}}) {
        SCOPED_TRACE(c.type);
        EXPECT_DOUBLE_EQ(*actLineValueChange(c.type, line, false), c.summa);
        EXPECT_DOUBLE_EQ(*actLineValueChange(c.type, line, true), c.summaDol);
    }
    ActLineValues missing = line;
    missing.cenaRoznAfter = QVariant();
    EXPECT_FALSE(actLineValueChange(4, missing, false).has_value());
    EXPECT_FALSE(actLineValueChange(1, line, false).has_value());

    const ActLineValues a{2.0, 2.0, 10.0, {}, 12.0, {}, {}, {}, {}, {}, {}};
    const ActLineValues b{1.0, 1.0, 5.0, {}, 4.0, {}, {}, {}, {}, {}, {}};
    const ActFooters r = actSelectionFooters(4, {a, b});
    EXPECT_TRUE(r.selection);
    EXPECT_DOUBLE_EQ(r.before, 25);
    EXPECT_DOUBLE_EQ(r.after, 28);
    EXPECT_DOUBLE_EQ(r.summa, 3);
    EXPECT_DOUBLE_EQ(r.kol, 3);

    // Counted 7 of 10 at 4 and 5 of 2 at 3: the act loses 12 and gains 9.
    const ActLineValues short1{10.0, 7.0, 4.0, 1.0, 4.0, 1.0, {}, {}, {}, {}, 3.0};
    const ActLineValues over{2.0, 5.0, 3.0, 0.5, 3.0, 0.5, {}, {}, {}, {}, -3.0};
    const ActFooters c = actSelectionFooters(5, {short1, over});
    EXPECT_DOUBLE_EQ(c.summa, -3);
    EXPECT_DOUBLE_EQ(c.summaDol, -1.5);
    EXPECT_DOUBLE_EQ(c.difference, 0);
    EXPECT_DOUBLE_EQ(c.before, c.after);
    // The difference is the lines' own, as the whole act's footer sums it: a line whose
    // difference was never written counts 0, whatever its quantities.
    const ActLineValues unwritten{-5.0, 0.0, 20.0, 20.0, 20.0, 20.0, {}, {}, {}, {}, {}};
    EXPECT_DOUBLE_EQ(actSelectionFooters(5, {short1, unwritten}).difference, 3);
    EXPECT_DOUBLE_EQ(c.after, 7 * 4 + 5 * 3);
}

// An act of the fixture's department with its lines opened as the window opens them.
class ActLinesTest : public PostingTest {
protected:
    int act(DocType type) { return document(type, {{QStringLiteral("point2_number"), m_department}}); }
    Recordset& newLine(int doc)
    {
        m_lines = openActLines(ctx(), doc);
        m_lines->addNew();
        m_lines->setValue(QStringLiteral("nakl_number"), doc);
        return *m_lines;
    }
    double num(const char* field) const { return m_lines->value(QLatin1String(field)).toDouble(); }

    RecordsetPtr m_lines;
};

// A typed code finds a batch of the act's department: the article first, then the beginning of a
// barcode, a weighed code by its item part; the text is a value and its pattern characters are
// characters.
TEST_P(ActLinesTest, ATypedCodeFindsABatchOfTheDepartment)
{
    const int other = department(QStringLiteral("Elsewhere"));
    const int tea = goods(QStringLiteral("Tea"), {{QStringLiteral("articul"), QStringLiteral("T-1")}});
    const int teaBatch = batch(tea, 3, 5, 0.2);
    batch(tea, 300, 5, 0.2, {{QStringLiteral("point_number"), other}});
    const int teaCode = insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
                               {{QStringLiteral("tovar_number"), tea}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4600001")}});
    const int cheese = goods(QStringLiteral("Cheese"));
    const int cheeseBatch = batch(cheese, 8, 10, 0.4);
    const int cheeseCode = insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
                                  {{QStringLiteral("tovar_number"), cheese}, {QStringLiteral("tovar_bar_code"), QStringLiteral("251234500000")}});
    const int odd = goods(QStringLiteral("Odd"), {{QStringLiteral("articul"), QStringLiteral("A'1")}});
    const int oddBatch = batch(odd, 2, 1, 1);
    const int oddCode = insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
                               {{QStringLiteral("tovar_number"), odd}, {QStringLiteral("tovar_bar_code"), QStringLiteral("9%_!7")}});
    // Another item whose barcode a wildcard would match.
    const int plain = goods(QStringLiteral("Plain"));
    batch(plain, 1, 1, 1);
    insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"), {{QStringLiteral("tovar_number"), plain}, {QStringLiteral("tovar_bar_code"), QStringLiteral("9xy!7")}});

    struct Case {
        const char* typed;
        int reestr;
        int code;
        std::optional<double> weight;
    };
    const Case cases[] = {
        {" T-1 ", teaBatch, -1, {}},                          // an article, at this department only
        {"4600001", teaBatch, teaCode, {}},
        {"46000", teaBatch, teaCode, {}},                     // the beginning of a barcode
        {"2512345012349", cheeseBatch, cheeseCode, 1.234},    // weighed: 1234 grams
        {"251234501234", 0, 0, {}},                           // 12 characters: too short to be weighed
        {"A'1", oddBatch, -1, {}},                            // a quote is a character
        {"9%_!", oddBatch, oddCode, {}},                      // so are the escape and the wildcards
        {"9_", 0, 0, {}},
        {"9%", oddBatch, oddCode, {}},
        {"%", 0, 0, {}},
        {"' or '1'='1", 0, 0, {}},
        {"   ", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<ActCodeMatch> found = findActCode(ctx(), m_department, QString::fromUtf8(c.typed));
        ASSERT_EQ(found.has_value(), c.reestr != 0);
        if (!found)
            continue;
        EXPECT_EQ(found->reestrNumber, c.reestr);
        EXPECT_EQ(found->tovarCodeNumber, c.code);
        EXPECT_GT(found->tovarNumber, 0);
        EXPECT_EQ(found->weight.has_value(), c.weight.has_value());
        if (c.weight) {
            EXPECT_DOUBLE_EQ(*found->weight, *c.weight);
        }
    }
}

// A line filled from a batch by act type: a revaluation changes nothing until a new price is
// typed, the other types count nothing after.
TEST_P(ActLinesTest, ALineFromABatchByType)
{
    const int tea = goods(QStringLiteral("Tea"));
    const int teaBatch = batch(tea, 12, 5, 0.2);
    struct Case {
        DocType type;
        double kolAfter;
        double newRest;
    };
    for (const Case& c : {Case{DocType::Revaluation, 12, 0}, Case{DocType::Correction, 0, 12}, Case{DocType::CurrencyRevaluation, 0, 12},
                          Case{DocType::PurchaseRevaluation, 0, 12}}) {
        SCOPED_TRACE(code(c.type));
        const int doc = act(c.type);
        Recordset& row = newLine(doc);
        row.setValue(QStringLiteral("new_rest"), 0.0);
        AktPerCenaFill(ctx(), code(c.type), row, teaBatch);
        EXPECT_EQ(row.value(QStringLiteral("tovar_number")).toInt(), tea);
        EXPECT_DOUBLE_EQ(num("kol"), 12);
        EXPECT_DOUBLE_EQ(num("kol_after"), c.kolAfter);
        EXPECT_DOUBLE_EQ(num("new_rest"), c.newRest);
        for (const char* f : {"cena_rozn", "cena_rozn_after"})
            EXPECT_DOUBLE_EQ(num(f), 5) << f;
        for (const char* f : {"cena_dol", "cena_dol_after"})
            EXPECT_DOUBLE_EQ(num(f), 0.2) << f;
        for (const char* f : {"cena_opt", "cena_opt_dol", "cena_opt_after", "cena_opt_dol_after"})
            EXPECT_DOUBLE_EQ(num(f), 0) << f;
        // A batch that is not there leaves the line as it was.
        AktPerCenaFill(ctx(), code(c.type), row, teaBatch + 1000);
        AktPerCenaFill(ctx(), code(c.type), row, 0);
        EXPECT_DOUBLE_EQ(num("kol"), 12);
    }
}

// A line filled from a party: its rest before and after, its purchase prices; the sale prices
// stay. A party that is not there leaves the line as it was.
TEST_P(ActLinesTest, ALineFromAParty)
{
    const int tea = goods(QStringLiteral("Tea"));
    const int teaBatch = batch(tea, 12, 5, 0.2);
    const int receipt = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}});
    const int party = line(receipt, tea, 10, 3.1,
                           {{QStringLiteral("reestr_number"), teaBatch}, {QStringLiteral("kol_current"), 4.0}, {QStringLiteral("cena_opt"), 3.1},
                            {QStringLiteral("cena_opt_dol"), 0.12}});
    const int doc = act(DocType::PurchaseRevaluation);
    Recordset& row = newLine(doc);
    AktPerCenaFill(ctx(), code(DocType::PurchaseRevaluation), row, teaBatch);
    PartyFill(ctx(), row, party);
    EXPECT_DOUBLE_EQ(num("kol"), 4);
    EXPECT_DOUBLE_EQ(num("kol_after"), 4);
    EXPECT_DOUBLE_EQ(num("new_rest"), 0);
    EXPECT_DOUBLE_EQ(num("cena_opt"), 3.1);
    EXPECT_DOUBLE_EQ(num("cena_opt_after"), 3.1);
    EXPECT_DOUBLE_EQ(num("cena_opt_dol"), 0.12);
    EXPECT_DOUBLE_EQ(num("cena_opt_dol_after"), 0.12);
    EXPECT_DOUBLE_EQ(num("cena_rozn"), 5);
    PartyFill(ctx(), row, party + 1000);
    PartyFill(ctx(), row, 0);
    EXPECT_DOUBLE_EQ(num("kol"), 4);
}

// New sale prices from a price level: the batch's own price (level 0) or the card's; in the
// second-currency mode the second-currency price is taken and the home price derived; a rate of
// 0 is refused with a message and the row keeps its prices.
TEST_P(ActLinesTest, PricesFromALevel)
{
    const int tea = goods(QStringLiteral("Tea"), {{QStringLiteral("cena_rozn_sprav"), 8.0}, {QStringLiteral("cena_rozn_sprav_dol"), 0.5},
                                                  {QStringLiteral("cena_rozn7"), 9.0}});
    const int teaBatch = batch(tea, 12, 5, 0.2);
    const int doc = act(DocType::Revaluation);
    setParam(QStringLiteral("current_kurs"), ParamDouble, 40.0);
    struct Case {
        bool secondCurrency;
        int level;
        double rozn, dol;
    };
    for (const Case& c : {Case{false, 0, 5, 5.0 / 40}, Case{false, 1, 8, 0.2}, Case{false, 7, 9, 9.0 / 40}, Case{true, 1, 20, 0.5},
                          Case{true, 7, 8, 0.2}}) {
        SCOPED_TRACE(c.level);
        setParam(QStringLiteral("val_p"), ParamBool, c.secondCurrency ? 1 : 0);
        Recordset& row = newLine(doc);
        row.setValue(QStringLiteral("reestr_number"), teaBatch);
        ASSERT_TRUE(actPricesFromLevel(ctx(), row, c.level));
        EXPECT_DOUBLE_EQ(num("cena_rozn_after"), c.rozn);
        EXPECT_DOUBLE_EQ(num("cena_dol_after"), c.dol);
    }
    setParam(QStringLiteral("current_kurs"), ParamDouble, 0.0);
    Recordset& row = newLine(doc);
    row.setValue(QStringLiteral("reestr_number"), teaBatch);
    row.setValue(QStringLiteral("cena_rozn_after"), 3.0);
    EXPECT_FALSE(actPricesFromLevel(ctx(), row, 1));
    EXPECT_DOUBLE_EQ(num("cena_rozn_after"), 3);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::CurrentRateNotPositive});
}

// A typed cell: prices give their twins at the current rate, the quantity after and the
// difference follow each other, an empty value is 0; a rate of 0 or less is refused with a
// message and leaves the twin as it was.
TEST_P(ActLinesTest, ATypedCellKeepsTheLineConsistent)
{
    const int doc = act(DocType::Correction);
    setParam(QStringLiteral("current_kurs"), ParamDouble, 2.0);
    struct Case {
        const char* field;
        QVariant typed;
        const char* follower;
        double expected;
    };
    const Case cases[] = {
        {"cena_rozn_after", 50.0, "cena_dol_after", 25},
        {"cena_dol_after", 30.0, "cena_rozn_after", 60},
        {"cena_opt_after", 7.0, "cena_opt_dol_after", 3.5},
        {"cena_opt_dol_after", 1.5, "cena_opt_after", 3},
        {"cena_rozn_after", QVariant(), "cena_dol_after", 0},
        {"kol_after", 7.0, "new_rest", 3},
        {"new_rest", 4.0, "kol_after", 6},
        {"kol_after", QVariant(), "new_rest", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Recordset& row = newLine(doc);
        row.setValue(QStringLiteral("kol"), 10.0);
        row.setValue(QLatin1String(c.field), c.typed);
        EXPECT_TRUE(actCellEdited(ctx(), row, QLatin1String(c.field)));
        EXPECT_DOUBLE_EQ(num(c.follower), c.expected);
        EXPECT_FALSE(row.value(QLatin1String(c.field)).isNull());
    }
    EXPECT_TRUE(ui().numbers().isEmpty());

    for (const double rate : {0.0, -1.0}) {
        setParam(QStringLiteral("current_kurs"), ParamDouble, rate);
        Recordset& row = newLine(doc);
        row.setValue(QStringLiteral("cena_dol_after"), 9.0);
        row.setValue(QStringLiteral("cena_rozn_after"), 50.0);
        EXPECT_FALSE(actCellEdited(ctx(), row, QStringLiteral("cena_rozn_after")));
        EXPECT_DOUBLE_EQ(num("cena_rozn_after"), 50);
        EXPECT_DOUBLE_EQ(num("cena_dol_after"), 9);
    }
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::CurrentRateNotPositive, Msg::CurrentRateNotPositive}));
}

// The act's sums and its footers over every stored line: a purchase revaluation keeps its own
// header fields; a correction shows its after values under the before columns.
TEST_P(ActLinesTest, SumsAndFootersOverTheStoredLines)
{
    const int tea = goods(QStringLiteral("Tea"));
    struct Case {
        DocType type;
        const char* field;
        double sum;
        double before;
    };
    // Two lines: 2 counted as 5, priced 10 to 12 (purchase 1 to 2); 3 counted as 1, priced 5 to 4
    // (purchase 4 to 6).
    for (const Case& c : {Case{DocType::Revaluation, "sum_rozn", 2 * 2 - 3, 2 * 10 + 3 * 5}, Case{DocType::Correction, "sum_rozn", 10 * 3 - 5 * 2, 5 * 12 + 1 * 4},
                          Case{DocType::PurchaseRevaluation, "sum_opt", 2 * 1 + 3 * 2, 2 * 10 + 3 * 5}}) {
        SCOPED_TRACE(code(c.type));
        const int doc = act(c.type);
        const auto add = [&](double kol, double kolAfter, double price, double priceAfter, double opt, double optAfter) {
            line(doc, tea, kol, price,
                 {{QStringLiteral("kol_after"), kolAfter}, {QStringLiteral("new_rest"), kol - kolAfter}, {QStringLiteral("cena_rozn"), price},
                  {QStringLiteral("cena_rozn_after"), priceAfter}, {QStringLiteral("cena_opt"), opt}, {QStringLiteral("cena_opt_after"), optAfter}});
        };
        add(2, 5, 10, 12, 1, 2);
        add(3, 1, 5, 4, 4, 6);
        const ActSums sums = actHeaderSums(ctx(), doc, code(c.type));
        EXPECT_EQ(sums.field, QLatin1String(c.field));
        EXPECT_NEAR(sums.value, c.sum, 1e-9);
        const ActFooters f = actDocumentFooters(ctx(), doc, code(c.type), 11.5, QVariant());
        EXPECT_FALSE(f.selection);
        EXPECT_DOUBLE_EQ(f.summa, 11.5);
        EXPECT_DOUBLE_EQ(f.summaDol, 0);
        EXPECT_DOUBLE_EQ(f.kol, 5);
        EXPECT_DOUBLE_EQ(f.kolAfter, 6);
        EXPECT_DOUBLE_EQ(f.difference, -1);
        EXPECT_NEAR(f.before, c.before, 1e-9);
    }
    // An act without lines shows zeros.
    const ActFooters empty = actDocumentFooters(ctx(), act(DocType::Revaluation), 4, QVariant(), QVariant());
    EXPECT_DOUBLE_EQ(empty.kol + empty.before + empty.after + empty.summa, 0);
}

ORV_ON_BOTH_ENGINES(ActLinesTest);

} // namespace
