#include "workstation/run_progress.h"
#include "support/working_state_probe.h"
#include "import/goods_run.h"

#include "db/round_trips.h"
#include "documents/document_creators.h"
#include "documents/injected_failure.h"
#include "import/import_fixture.h"
#include "lang/message_ids.h"

#include <QRegularExpression>

namespace orv::test {
namespace {

// The sheet's roles, one a column from the first on.
RoleColumns rolesInColumns(std::initializer_list<GoodsRole> inOrder)
{
    RoleColumns roles;
    int column = 1;
    for (GoodsRole role : inOrder)
        roles.setColumn(role, column++);
    return roles;
}

class GoodsRunTest : public ImportTest {
protected:
    // The price sheet's columns as the user picks them.
    static RoleColumns priceSheetRoles()
    {
        RoleColumns r;
        r.setColumn(GoodsRole::Category, 1);
        r.setColumn(GoodsRole::GoodsItem, 2);
        r.setColumn(GoodsRole::Unit, 3);
        r.setColumn(GoodsRole::Articul, 4);
        r.setColumn(GoodsRole::BarCode, 5);
        r.setColumn(GoodsRole::CenaZak, 6);
        r.setColumn(GoodsRole::Price1, 7);
        r.setColumn(GoodsRole::Quantity, 8);
        return r;
    }
    GoodsTable priceSheet() { return goodsTable(sheetRows(QStringLiteral("price_sheet.xls"), 3), priceSheetRoles()); }

    GoodsRunResult run(const GoodsTable& table, bool markup, bool invoice)
    {
        CreatorInvoices invoices(ctx(), m_windows);
        return runGoodsImport(ctx(), table, {markup, invoice}, invoices, [this](int row, const GoodsRowOutcome&) { told << row; });
    }
    static QStringList outcomes(const GoodsRunResult& result)
    {
        static const char* colours[] = {"", " (red)", " (green)"};
        QStringList out;
        for (const GoodsRowOutcome& o : result.rows)
            out << o.result.text + QLatin1String(colours[int(o.result.colour)]) + QStringLiteral(" / ") + o.message.text +
                       QLatin1String(colours[int(o.message.colour)]);
        return out;
    }
    Snapshot catalogue()
    {
        return watched({{QStringLiteral("kat"), {"kat_number", "kat_name", "top_kat", "ext_kat_name"}},
                        {QStringLiteral("izmer"), {"izmer_number", "izmer_name"}},
                        {QStringLiteral("tovar"),
                         {"tovar_number", "tovar_name", "kat_number", "izmer_number", "articul", "last_cena_opt", "last_cena_opt_dol",
                          "discount_markup", "cena_rozn_sprav", "cena_rozn_sprav_dol", "discount_calc_on1", "discount_percent1"}},
                        {QStringLiteral("tovar_code"), {"tovar_number", "tovar_bar_code"}},
                        {QStringLiteral("list"), {"nakl_number", "tovar_number", "kol", "cena_zak", "cena_zak_dol", "cena_rozn", "cena_dol"}},
                        {QStringLiteral("nakl"), {"nakl_number", "nakl_type", "utv", "sum_opt", "sum_opt_dol", "sum_rozn", "sum_dol"}}});
    }

    QList<int> told;
};

// The price sheet imported with each option: the exact rows it writes and what each row says.
TEST_P(GoodsRunTest, ThePriceSheetWithEachOption)
{
    const QString milkBefore = QStringLiteral(
        "-tovar: tovar_number=1|tovar_name=Молоко 1 л|izmer_number=1|kat_number=1|articul=NULL|cena_rozn_sprav=40.000000|"
        "cena_rozn_sprav_dol=1.000000|last_cena_opt=28.000000|last_cena_opt_dol=0.700000|discount_calc_on1=NULL|discount_percent1=NULL|"
        "discount_markup=NULL");
    const QStringList newRows = {
        "+izmer: izmer_number=2|izmer_name=пачка",
        "+izmer: izmer_number=3|izmer_name=кг",
        "+kat: kat_number=2|kat_name=Чай|top_kat=0|ext_kat_name=\\Чай",
    };
    const QStringList codes = {
        "+tovar_code: tovar_number=2|tovar_bar_code=4820000000035",
        "+tovar_code: tovar_number=2|tovar_bar_code=4820000000042",
        "+tovar_code: tovar_number=3|tovar_bar_code=4820000000059",
    };
    const QString goods = QStringLiteral("+tovar: tovar_number=%1|tovar_name=%2|izmer_number=%3|kat_number=%4|articul=%5|cena_rozn_sprav=%6|"
                                         "cena_rozn_sprav_dol=%7|last_cena_opt=%8|last_cena_opt_dol=%9|discount_calc_on1=%10|"
                                         "discount_percent1=%11|discount_markup=%12");
    const auto item = [&](int n, const char* name, int unit, int kat, const char* articul, const char* price, const char* priceDol,
                          const char* opt, const char* optDol, int calcOn, const char* percent, int markup) {
        return goods.arg(n).arg(QString::fromUtf8(name)).arg(unit).arg(kat).arg(QLatin1String(articul), QLatin1String(price),
                                                                                  QLatin1String(priceDol), QLatin1String(opt),
                                                                                  QLatin1String(optDol))
            .arg(calcOn)
            .arg(QLatin1String(percent))
            .arg(markup);
    };
    struct Case {
        const char* name;
        bool markup;
        bool invoice;
        QStringList diff;
    };
    const QList<Case> cases = {
        {"discount method with an invoice", false, true,
         newRows + codes +
             QStringList{
                 "+list: nakl_number=1|tovar_number=1|kol=10.000000|cena_zak=30.000000|cena_zak_dol=0.750000|cena_rozn=40.000000|cena_dol=1.000000",
                 "+list: nakl_number=1|tovar_number=2|kol=6.000000|cena_zak=25.500000|cena_zak_dol=0.637500|cena_rozn=35.000000|cena_dol=0.875000",
                 "+list: nakl_number=1|tovar_number=3|kol=5.000000|cena_zak=80.000000|cena_zak_dol=2.000000|cena_rozn=100.000000|cena_dol=2.500000",
                 "+list: nakl_number=1|tovar_number=4|kol=2.500000|cena_zak=300.000000|cena_zak_dol=7.500000|cena_rozn=420.000000|cena_dol=10.500000",
                 "+nakl: nakl_number=1|nakl_type=1|utv=0|sum_opt=1603.000000|sum_opt_dol=40.075000|sum_rozn=2160.000000|sum_dol=54.000000",
                 item(1, "Молоко 1 л", 1, 1, "NULL", "40.000000", "1.000000", "30.000000", "0.750000", 0, "0.000000", 0),
                 item(2, "Кефир 0,5 л", 1, 1, "K-05", "35.000000", "0.875000", "25.500000", "0.637500", 0, "0.000000", 0),
                 item(3, "O'Hara tea", 2, 2, "NULL", "100.000000", "2.500000", "80.000000", "2.000000", 0, "0.000000", 0),
                 item(4, "Сыр", 3, 2, "S-1", "420.000000", "10.500000", "300.000000", "7.500000", 0, "0.000000", 0),
                 milkBefore}},
        // The markup method switches each level's rule on where there is a purchase price, with
        // the rate that gives the level's price from it.
        {"markup method without an invoice", true, false,
         newRows + codes +
             QStringList{item(1, "Молоко 1 л", 1, 1, "NULL", "40.000000", "1.000000", "30.000000", "0.750000", 1, "0.333333", 1),
                         item(2, "Кефир 0,5 л", 1, 1, "K-05", "35.000000", "0.875000", "25.500000", "0.637500", 1, "0.372549", 1),
                         item(3, "O'Hara tea", 2, 2, "NULL", "100.000000", "2.500000", "80.000000", "2.000000", 1, "0.250000", 1),
                         item(4, "Сыр", 3, 2, "S-1", "420.000000", "10.500000", "300.000000", "7.500000", 1, "0.400000", 1), milkBefore}},
    };
    const QStringList said = {
        "Prices updated! / A goods item of this name exists (red)",  "Prices updated! / Barcode added! (green)",
        "Prices updated! / Barcode added! (green)",              "Prices updated! / Goods item added.",
        // The purchase price "n/a" is no 0: the row fails, and neither its item nor its category is made.
        "Failed! (red) / The goods name is empty (red)",         "Failed! (red) / Purchase Price \"n/a\" is no number (red)",
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on the catalogue as the fixture made it.
        TearDown();
        SetUp();
        told.clear();
        // Every row a repaint apart, so every row's line reaches the screen.
        ui().clockStep = RunProgress::kRepaintEveryMs;
        const Snapshot before = catalogue();
        const GoodsRunResult result = run(priceSheet(), c.markup, c.invoice);
        QStringList diff = snapshotDiff(before, catalogue());
        QStringList expected = c.diff;
        diff.sort();
        expected.sort();
        EXPECT_TEXTS(diff, expected);
        EXPECT_TEXTS(outcomes(result), said);
        EXPECT_EQ(told, (QList<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(result.invoice, c.invoice ? 1 : 0);
        EXPECT_EQ(recorded(ctx().state()).ActiveDocNumber, result.invoice);
        // The status bar counted the rows, the progress ended full and was put away.
        EXPECT_TRUE(ui().statusTexts.contains(QStringLiteral("Import from the Excel table Records done:3 All records: 6")));
        EXPECT_FALSE(ui().progressVisible);
        EXPECT_TRUE(ui().messages.isEmpty());
    }
}

// A row that the database refuses in the middle writes nothing of its own; the rows around it
// are committed.
TEST_P(GoodsRunTest, AFailingRowInTheMiddleLeavesNothingAndTheOthersStay)
{
    refuseUpdates(db(), QStringLiteral("tovar"), QStringLiteral("tovar_number"), m_milk);
    const RoleColumns roles = rolesInColumns({GoodsRole::Category, GoodsRole::GoodsItem, GoodsRole::BarCode, GoodsRole::CenaZak});
    const GoodsTable table = goodsTable({{"", "Чай", "Зелёный", "111", "10"}, {"", "", "Молоко 1 л", "222", "31"}, {"", "", "Чёрный", "222", "12"}},
                                        roles);
    const Snapshot before = catalogue();
    const GoodsRunResult result = run(table, false, true);
    ASSERT_EQ(result.rows.size(), 3);
    EXPECT_TRUE(result.rows[1].failed);
    EXPECT_EQ(result.rows[1].result.text, QStringLiteral("Failed!"));
    EXPECT_TRUE(result.rows[1].message.text.contains(QStringLiteral("refused for the test"))) << result.rows[1].message.text.toStdString();
    // The milk's barcode went with its row, so the next row that names it takes it.
    QStringList diff = snapshotDiff(before, catalogue());
    QStringList expected = {
        "+kat: kat_number=2|kat_name=Чай|top_kat=0|ext_kat_name=\\Чай",
        "+list: nakl_number=1|tovar_number=2|kol=0.000000|cena_zak=10.000000|cena_zak_dol=0.250000|cena_rozn=0.000000|cena_dol=0.000000",
        "+list: nakl_number=1|tovar_number=3|kol=0.000000|cena_zak=12.000000|cena_zak_dol=0.300000|cena_rozn=0.000000|cena_dol=0.000000",
        "+nakl: nakl_number=1|nakl_type=1|utv=0|sum_opt=0.000000|sum_opt_dol=0.000000|sum_rozn=0.000000|sum_dol=0.000000",
        "+tovar: tovar_number=2|tovar_name=Зелёный|izmer_number=1|kat_number=2|articul=NULL|cena_rozn_sprav=0.000000|"
        "cena_rozn_sprav_dol=0.000000|last_cena_opt=10.000000|last_cena_opt_dol=0.250000|discount_calc_on1=0|discount_percent1=0.000000|"
        "discount_markup=0",
        "+tovar: tovar_number=3|tovar_name=Чёрный|izmer_number=1|kat_number=2|articul=NULL|cena_rozn_sprav=0.000000|"
        "cena_rozn_sprav_dol=0.000000|last_cena_opt=12.000000|last_cena_opt_dol=0.300000|discount_calc_on1=0|discount_percent1=0.000000|"
        "discount_markup=0",
        "+tovar_code: tovar_number=2|tovar_bar_code=111",
        "+tovar_code: tovar_number=3|tovar_bar_code=222",
    };
    diff.sort();
    EXPECT_TEXTS(diff, expected);
}

// What one row does to the milk's card (bought at 28 and 0.7, sold at 40 and 1; rate 40).
TEST_P(GoodsRunTest, PricesOfAKnownItem)
{
    struct Case {
        const char* name;
        QList<GoodsRole> roles;
        QStringList cells;
        bool markup;
        QVariantMap before;
        QVariantMap after;
    };
    const QVariantMap none;
    const QList<Case> cases = {
        {"purchase price and its twin", {GoodsRole::CenaZak}, {"100"}, false, none, {{"last_cena_opt", 100}, {"last_cena_opt_dol", 2.5}}},
        {"the twin decides", {GoodsRole::CenaZak, GoodsRole::CenaZakDol}, {"100", "3"}, false, none, {{"last_cena_opt", 120}, {"last_cena_opt_dol", 3}}},
        {"a blank purchase price changes nothing", {GoodsRole::CenaZak}, {""}, false, none, {{"last_cena_opt", 28}, {"last_cena_opt_dol", 0.7}}},
        {"a blank level price leaves the level and its rule", {GoodsRole::CenaZak, GoodsRole::Price1}, {"80", ""}, true,
         {{"discount_calc_on1", 1}, {"discount_percent1", 0.1}},
         {{"cena_rozn_sprav", 40}, {"cena_rozn_sprav_dol", 1}, {"discount_calc_on1", 1}, {"discount_percent1", 0.1}, {"discount_markup", 1}}},
        {"markup: the rate gives the price", {GoodsRole::CenaZak, GoodsRole::Price1}, {"80", "100"}, true, none,
         {{"cena_rozn_sprav", 100}, {"cena_rozn_sprav_dol", 2.5}, {"discount_calc_on1", 1}, {"discount_percent1", 0.25}}},
        {"markup with a fixed amount", {GoodsRole::CenaZak, GoodsRole::Price1}, {"80", "110"}, true, {{"fixed_markup1", 20}},
         {{"discount_calc_on1", 1}, {"discount_percent1", 0.1}}},
        {"markup without a purchase price leaves the rule", {GoodsRole::CenaZak, GoodsRole::Price1}, {"0", "100"}, true, none,
         {{"cena_rozn_sprav", 100}, {"discount_calc_on1", 0}, {"discount_percent1", 0}}},
        {"markup on the twin alone switches the rule on", {GoodsRole::CenaZakDol, GoodsRole::PriceDol1}, {"0", "3"}, true,
         {{"discount_calc_on1", 0}, {"discount_percent1", 0.3}},
         {{"cena_rozn_sprav", 120}, {"cena_rozn_sprav_dol", 3}, {"discount_calc_on1", 1}, {"discount_percent1", 0.3}}},
        {"the level's twin decides", {GoodsRole::Price1, GoodsRole::PriceDol1}, {"100", "3"}, false, none,
         {{"cena_rozn_sprav", 120}, {"cena_rozn_sprav_dol", 3}}},
        {"discount method leaves the rule", {GoodsRole::CenaZak, GoodsRole::Price2}, {"50", "60"}, false, {{"discount_calc_on2", 1}},
         {{"cena_rozn2", 60}, {"cena_rozn2_dol", 1.5}, {"discount_calc_on2", 1}, {"discount_percent2", 0}, {"discount_markup", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("update tovar set last_cena_opt=28, last_cena_opt_dol=0.7, cena_rozn_sprav=40, cena_rozn_sprav_dol=1,"
                                    " cena_rozn2=0, cena_rozn2_dol=0, discount_calc_on1=0, discount_percent1=0, discount_calc_on2=0,"
                                    " discount_percent2=0, fixed_markup1=0 where tovar_number=?"),
                     {m_milk});
        for (auto it = c.before.cbegin(); it != c.before.cend(); ++it)
            db().execute(QStringLiteral("update tovar set %1=? where tovar_number=?").arg(it.key()), {it.value(), m_milk});
        RoleColumns roles;
        roles.setColumn(GoodsRole::Category, 1);
        roles.setColumn(GoodsRole::GoodsItem, 2);
        QStringList row{"", "", "Молоко 1 л"};
        for (int i = 0; i < c.roles.size(); ++i) {
            roles.setColumn(c.roles[i], 3 + i);
            row << c.cells[i];
        }
        const GoodsRunResult result = run(goodsTable({row}, roles), c.markup, false);
        EXPECT_EQ(result.rows.value(0).result.text, QStringLiteral("Prices updated!"));
        for (auto it = c.after.cbegin(); it != c.after.cend(); ++it)
            EXPECT_NEAR(field(QStringLiteral("tovar"), QStringLiteral("tovar_number"), m_milk, it.key()).toDouble(), it.value().toDouble(), 1e-9)
                << it.key().toStdString();
    }
}

// Without the right to edit the goods catalogue no item is added and a known one is left as it
// is. Without the right to edit purchase invoices the run goes on without one.
TEST_P(GoodsRunTest, RightsOfTheUser)
{
    db().execute(QStringLiteral("update \"user\" set tovar_sprav=0 where user_number=?"), {m_user});
    db().execute(QStringLiteral("update user_rights set \"01edit\"=0 where user_number=?"), {m_user});
    const GoodsRunResult result = run(priceSheet(), false, true);
    EXPECT_TRUE(result.invoiceRefused);
    EXPECT_EQ(result.invoice, 0);
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::NoRightPurchaseInvoices}));
    EXPECT_EQ(ui().messages.value(0).params, QStringList{QStringLiteral("Store")});
    EXPECT_EQ(outcomes(result).value(0), QStringLiteral("Failed! (red) / No right to change goods items (red)"));
    EXPECT_EQ(outcomes(result).value(1), QStringLiteral("Failed! (red) / No right to add goods items (red)"));
    EXPECT_EQ(field(QStringLiteral("tovar"), QStringLiteral("tovar_number"), m_milk, QStringLiteral("last_cena_opt")).toDouble(), 28);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from tovar")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from kat")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from nakl")).toInt(), 0);
}

// A number cell that is no price or quantity fails its row naming it: nothing is read as 0 and
// written over the milk's purchase price of 28, and no item is made.
TEST_P(GoodsRunTest, ACellThatIsNoNumberFailsItsRow)
{
    struct Case {
        GoodsRole role;
        QString cell;
        QString problem;
    };
    const QList<Case> cases{
        {GoodsRole::CenaZak, QStringLiteral("восемь"), QStringLiteral("is no number")},
        {GoodsRole::CenaZak, QStringLiteral("nan"), QStringLiteral("is no number")},
        {GoodsRole::CenaZak, QStringLiteral("-8"), QStringLiteral("is below zero")},
        {GoodsRole::CenaZakDol, QStringLiteral("1e400"), QStringLiteral("is not a finite number")},
        {GoodsRole::Price1, QStringLiteral("1e300"), QStringLiteral("is beyond 1000000000000")},
        {GoodsRole::PriceDol2, QStringLiteral("-0,5"), QStringLiteral("is below zero")},
        {GoodsRole::Quantity, QStringLiteral("много"), QStringLiteral("is no number")},
    };
    const RoleTexts texts = goodsRoleTexts(ctx(), QStringLiteral("TovarImport"), QStringLiteral("FlexExcel"),
                                           goodsImportPriceNames(ctx(), QStringLiteral("TovarImport"), QStringLiteral("FlexExcel")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.toStdString());
        RoleColumns roles;
        roles.setColumn(GoodsRole::Category, 1);
        roles.setColumn(GoodsRole::GoodsItem, 2);
        roles.setColumn(c.role, 3);
        const GoodsTable table = goodsTable({{"", "Молочные", "Молоко 1 л", c.cell}, {"", "", "Сливки", c.cell}}, roles);
        EXPECT_EQ(table.texts(QStringLiteral(".")).value(0).value(2), c.cell);
        const Snapshot before = catalogue();
        const GoodsRunResult result = run(table, false, true);
        const QString failed = QStringLiteral("Failed! (red) / %1 \"%2\" %3 (red)").arg(texts.name(c.role), c.cell, c.problem);
        EXPECT_EQ(outcomes(result), (QStringList{failed, failed}));
        // The invoice is made, with no line.
        QStringList diff = snapshotDiff(before, catalogue());
        EXPECT_EQ(diff.size(), 1) << diff.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(field(QStringLiteral("tovar"), QStringLiteral("tovar_number"), m_milk, QStringLiteral("last_cena_opt")).toDouble(), 28);
        db().execute(QStringLiteral("delete from nakl"));
    }
}

// Names are found whatever their letter case; a name twice in the sheet is made once and then
// known; a known item keeps its own category; an empty table still makes the invoice.
TEST_P(GoodsRunTest, NamesAndCategories)
{
    RoleColumns roles;
    roles.setColumn(GoodsRole::Category, 1);
    roles.setColumn(GoodsRole::GoodsItem, 2);
    const GoodsRunResult result =
        run(goodsTable({{"", "Бакалея", "МОЛОКО 1 Л"}, {"", "", "Соль"}, {"", "", "соль"}, {"", "", "  "}}, roles), false, false);
    EXPECT_TEXTS(outcomes(result), (QStringList{"Prices updated! / A goods item of this name exists (red)", "Prices updated! / Goods item added.",
                                                "Prices updated! / A goods item of this name exists (red)",
                                                "Failed! (red) / The goods name is empty (red)"}));
    EXPECT_EQ(field(QStringLiteral("tovar"), QStringLiteral("tovar_number"), m_milk, QStringLiteral("kat_number")).toInt(), m_dairy);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from tovar where tovar_name=?"), {QStringLiteral("Соль")}).toInt(), 1);

    const GoodsRunResult empty = run(goodsTable({}, roles), false, true);
    EXPECT_GT(empty.invoice, 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from list where nakl_number=?"), {empty.invoice}).toInt(), 0);
    EXPECT_EQ(docField(empty.invoice, QStringLiteral("sum_opt")).toDouble(), 0);
}

// A zero rate fails every row that divides by it, naming the reason.
TEST_P(GoodsRunTest, AZeroRateFailsTheRowsThatDivideByIt)
{
    setParam(QStringLiteral("current_kurs"), ParamDouble, 0.0);
    const RoleColumns roles = rolesInColumns({GoodsRole::Category, GoodsRole::GoodsItem, GoodsRole::CenaZak});
    const GoodsRunResult result = run(goodsTable({{"", "Чай", "Новый", "5"}, {"", "", "Другой", ""}}, roles), false, false);
    EXPECT_EQ(outcomes(result), (QStringList{"Failed! (red) / Division by zero (red)", "Prices updated! / Goods item added."}));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from tovar where tovar_name=?"), {QStringLiteral("Новый")}).toInt(), 0);
}

ORV_ON_BOTH_ENGINES(GoodsRunTest);

// A long sheet: new items (two rows name each), the known milk now and then, a barcode a row,
// an invoice line a row. `refused`, when given, is a known item whose card the database refuses.
class GoodsRunManyRows : public GoodsRunTest {
protected:
    static constexpr int kRows = 450;
    GoodsTable longSheet(int refusedRow = -1, int rowCount = kRows)
    {
        const RoleColumns roles = rolesInColumns({GoodsRole::Category, GoodsRole::GoodsItem, GoodsRole::BarCode, GoodsRole::CenaZak, GoodsRole::Price1, GoodsRole::Quantity});
        QList<QStringList> rows;
        for (int i = 0; i < rowCount; ++i) {
            QString name = i % 10 == 0 ? QStringLiteral("Молоко 1 л") : QStringLiteral("Чай %1").arg(i / 2);
            if (i == refusedRow)
                name = QStringLiteral("Отказ");
            rows << QStringList{QString(), QStringLiteral("Чай"), name, QStringLiteral("46%1").arg(i, 8, 10, QLatin1Char('0')),
                                QString::number(10 + i), QString::number(20 + i), QStringLiteral("1")};
        }
        return goodsTable(rows, roles);
    }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }
};

// Rows go in groups of a few statements each: the count of statements and round trips does not
// grow with the rows, and the result is what the rows one by one would write.
TEST_P(GoodsRunManyRows, GoInAFewStatementsAGroup)
{
    const GoodsTable table = longSheet();
    const quint64 trips = roundTrips(db());
    QStringList sent;
    db().traceStatements(&sent);
    const GoodsRunResult result = run(table, false, true);
    db().traceStatements(nullptr);
    const quint64 taken = roundTrips(db()) - trips;
    ASSERT_EQ(result.rows.size(), kRows);
    for (int i = 0; i < kRows; ++i)
        ASSERT_FALSE(result.rows[i].failed) << i << " " << result.rows[i].message.text.toStdString();
    EXPECT_EQ(told.size(), kRows);
    // 405 rows name 225 new items (every tenth row is the milk's), 45 name the milk.
    EXPECT_EQ(count(QStringLiteral("select count(*) from tovar where tovar_name like 'Чай %'")), 225);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tovar_code")), kRows + 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from list where nakl_number=1")), kRows);
    // Each item has the prices of its last row.
    EXPECT_EQ(db().scalar(QStringLiteral("select last_cena_opt from tovar where tovar_number=?"), {m_milk}).toDouble(), 10 + 440);
    EXPECT_EQ(db().scalar(QStringLiteral("select cena_rozn_sprav from tovar where tovar_name=?"), {QStringLiteral("Чай 224")}).toDouble(), 20 + 449);
    EXPECT_EQ(db().scalar(QStringLiteral("select sum(kol) from list where nakl_number=1")).toDouble(), kRows);
    // The rows go as one group, taking one statement of each kind for all its rows on the
    // server: the cards of its known items read and written, its new items written with their
    // prices, its barcodes and its invoice lines. The file database writes 250 rows a statement,
    // and a card by one statement an item (the milk is the one known item here).
    const struct {
        const char* head;
        int server;
        int file;
    } kinds[] = {
        {"SAVEPOINT orv_level_1", 3, 3},   // two of them the invoice's creation
        {"select tovar_number, last_cena_opt,", 1, 1},
        {"insert into \"tovar\" (", 1, 1},
        {"insert into \"kat\" (", 1, 1},   // the one new category, Чай
        {"insert into kat ", 0, 0},
        {"insert into \"izmer\" (", 0, 0},
        {"update \"tovar\" set", 1, 1},
        {"insert into \"tovar_code\"", 1, 2},
        {"insert into \"list\"", 1, 2},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(sent.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(QString::fromUtf8(k.head)))).size(),
                  db().isPostgres() ? k.server : k.file)
            << k.head;
    // Everything else of the run (the invoice, the settings, the catalogue's names) is read or
    // written once, not once a row.
    if (db().isPostgres()) {
        EXPECT_LE(taken, 60u) << sent.join(QLatin1Char('\n')).toStdString();
    }
}

// What a longer sheet costs more: a group of up to 1000 rows more takes seven statements on the
// server (a savepoint and its release, the known cards read and written, the new items,
// barcodes and invoice lines) in six round trips, the savepoint going with the group's first
// statement. The file database writes 250 rows a
// statement and reads the sheet's barcodes 200 at a time: the group of 1000 rows (500 new items,
// 1000 barcodes and lines) takes 2 + 1 + 1 + 2 + 4 + 4 statements, and 1000 more barcodes five
// reads more. Nothing is sent once a row.
TEST_P(GoodsRunManyRows, ALongerSheetCostsSevenStatementsAGroup)
{
    struct Cost {
        quint64 statements = 0;
        quint64 trips = 0;
    };
    const auto cost = [this](int rows) {
        TearDown();
        SetUp();
        const GoodsTable table = longSheet(-1, rows);
        const Cost before{db().statementsSent(), roundTrips(db())};
        const GoodsRunResult result = run(table, false, true);
        EXPECT_EQ(result.rows.size(), rows);
        EXPECT_EQ(count(QStringLiteral("select count(*) from list where nakl_number=1")), rows);
        return Cost{db().statementsSent() - before.statements, roundTrips(db()) - before.trips};
    };
    const Cost one = cost(450);
    const Cost two = cost(1450);
    EXPECT_EQ(two.statements - one.statements, db().isPostgres() ? 7u : 14u + 5u);
    if (db().isPostgres()) {
        EXPECT_EQ(two.trips - one.trips, 6u);
        // The transaction's BEGIN goes with another statement, and each group's savepoint with
        // the group's first statement; nothing else shares a round trip.
        EXPECT_LE(one.trips, one.statements - 2);
    }
}

// A group's new items that name new categories and units add each kind in one statement
// however many there are, each name once whatever its letter case; the columns of a new item
// that no row gives are the catalogue's defaults, and those without a default are 0.
TEST_P(GoodsRunManyRows, NewCategoriesAndUnitsGoInOneStatementAKind)
{
    const RoleColumns roles = rolesInColumns({GoodsRole::Category, GoodsRole::GoodsItem, GoodsRole::Unit, GoodsRole::BarCode, GoodsRole::CenaZak});
    QList<QStringList> rows;
    constexpr int kKinds = 40;
    for (int i = 0; i < 2 * kKinds; ++i) {
        const QString kat = QStringLiteral("Группа %1").arg(i % kKinds);
        const QString unit = QStringLiteral("Ед %1").arg(i % kKinds);
        rows << QStringList{QString(), i < kKinds ? kat : kat.toUpper(), QStringLiteral("Товар %1").arg(i), i < kKinds ? unit : unit.toLower(),
                            QStringLiteral("47%1").arg(i, 8, 10, QLatin1Char('0')), QString::number(5 + i)};
    }
    // A known category and unit are not made again.
    rows << QStringList{QString(), QStringLiteral("молочные"), QStringLiteral("Кефир"), QStringLiteral("ШТ"), QString(), QStringLiteral("9")};
    QStringList sent;
    db().traceStatements(&sent);
    const GoodsRunResult result = run(goodsTable(rows, roles), false, false);
    db().traceStatements(nullptr);
    ASSERT_EQ(result.rows.size(), rows.size());
    for (const GoodsRowOutcome& o : result.rows)
        ASSERT_FALSE(o.failed) << o.message.text.toStdString();
    const auto statements = [&](const char* head) {
        return sent.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(QString::fromUtf8(head)))).size();
    };
    EXPECT_EQ(statements("insert into \"kat\" ("), 1);
    EXPECT_EQ(statements("insert into \"izmer\" ("), 1);
    EXPECT_EQ(statements("insert into kat "), 0);
    EXPECT_EQ(statements("insert into izmer "), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from kat")), 1 + kKinds);
    EXPECT_EQ(count(QStringLiteral("select count(*) from izmer")), 1 + kKinds);
    EXPECT_EQ(count(QStringLiteral("select count(*) from kat where top_kat=0 and ext_kat_name = '\\' || kat_name")), 1 + kKinds);
    // Each item is in its row's category and unit, the second row of each name in the same.
    EXPECT_EQ(count(QStringLiteral("select count(*) from tovar t join kat k on k.kat_number=t.kat_number join izmer u on "
                                   "u.izmer_number=t.izmer_number where t.tovar_name like 'Товар %' and "
                                   "substr(k.kat_name, 8) = substr(u.izmer_name, 4) and "
                                   "cast(substr(k.kat_name, 8) as integer) = cast(substr(t.tovar_name, 7) as integer) % 40")),
              2 * kKinds);
    EXPECT_EQ(db().scalar(QStringLiteral("select kat_number from tovar where tovar_name=?"), {QStringLiteral("Кефир")}).toInt(), m_dairy);
    EXPECT_EQ(db().scalar(QStringLiteral("select izmer_number from tovar where tovar_name=?"), {QStringLiteral("Кефир")}).toInt(), m_unit);
    // What no row gave: the defaults, and 0 where a column has none.
    EXPECT_EQ(count(QStringLiteral("select count(*) from tovar where tovar_type=0 and tara=0 and cena_rozn2=0 and cena_rozn2_dol=0 and "
                                   "discount_calc_on2=0 and discount_percent2=0 and kol_default=1 and discount_limitation=1 and "
                                   "articul is null and tovar_name <> 'Молоко 1 л'")),
              2 * kKinds + 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tovar_code where closed=0 and chk_disable=0")), 2 * kKinds + 1);
}

// A row the database refuses in a long group fails alone: each other row is written once.
TEST_P(GoodsRunManyRows, ARowFailingInALongGroupFailsAlone)
{
    const int refused = goods(QStringLiteral("Отказ"), {{QStringLiteral("kat_number"), m_dairy}, {QStringLiteral("izmer_number"), m_unit}});
    refuseUpdates(db(), QStringLiteral("tovar"), QStringLiteral("tovar_number"), refused);
    const GoodsRunResult result = run(longSheet(301), false, true);
    ASSERT_EQ(result.rows.size(), kRows);
    for (int i = 0; i < kRows; ++i)
        ASSERT_EQ(result.rows[i].failed, i == 301) << i;
    EXPECT_TRUE(result.rows[301].message.text.contains(QStringLiteral("refused for the test"))) << result.rows[301].message.text.toStdString();
    // Row 301 named the refused item instead of "Чай 150", whose other row is the milk's.
    EXPECT_EQ(count(QStringLiteral("select count(*) from tovar where tovar_name like 'Чай %'")), 224);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tovar_code")), kRows);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tovar_code where tovar_bar_code='4600000301'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from list where nakl_number=1")), kRows - 1);
    EXPECT_EQ(count(QStringLiteral("select count(distinct tovar_bar_code) from tovar_code")), kRows);
}

ORV_ON_BOTH_ENGINES(GoodsRunManyRows);


} // namespace
} // namespace orv::test
