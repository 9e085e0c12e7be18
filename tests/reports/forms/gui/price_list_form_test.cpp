/*
 * Builds report 22 over a small stock of goods and checks the page items it produces by their
 * names: captions, stock column, prices, header, logo and page break. SetUp adds goods, prices and
 * the firm's parameters to what the inherited fixture holds, and the tests print through
 * priceList, varying the variant, the currency or the local parameters. The SQL test goes round
 * the printing and runs the stored query itself, and the last test compares whole pages with a
 * reviewed copy.
 */
#include <QImage>
#include <QTemporaryDir>

#include "platform/report/font_border.h"
#include "reports/forms/gui/printed_forms_fixture.h"
#include "reports/reviewed_page.h"

namespace orv::test {
namespace {

// The fixture's drinks (200 in stock each, over both departments) with five price levels in
// both currencies, and a second category of spices: salt with an empty batch, pepper with a
// batch gone below zero, sugar never stocked.
class PriceListFormTest : public PrintedFormsTest {
protected:
    void SetUp() override
    {
        PrintedFormsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so without this
        // check the inserts below would run on a fixture that was not prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        setParam(QStringLiteral("name_firm"), 0, QStringLiteral("Main Firm"));
        setParam(QStringLiteral("address"), 0, QStringLiteral("2 Market Sq"));
        setParam(QStringLiteral("telefon"), 0, QStringLiteral("555-02"));
        const int spices = insert(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), QStringLiteral("Spices")}});
        m_salt = goods(QStringLiteral("Salt"), {{QStringLiteral("kat_number"), spices}});
        m_pepper = goods(QStringLiteral("Pepper"), {{QStringLiteral("kat_number"), spices}});
        m_sugar = goods(QStringLiteral("Sugar"), {{QStringLiteral("kat_number"), spices}});
        // A batch of 0 gives salt a stock sum of 0, while sugar, with no batch at all, gets Null.
        // The SQL test tells the two apart; on the printed list both are blank.
        batch(m_salt, 0, 1, 0.1);
        batch(m_pepper, -5, 1, 0.1);
        // Without a where clause this prices the goods of the base fixture too. The ten values all
        // differ, so a price printed in the wrong column or currency shows up. Goods a test adds
        // later are not covered.
        db().execute(QStringLiteral("update tovar set kol_in_pak=6, cena_rozn_sprav=1, cena_rozn2=2, cena_rozn3=3, cena_rozn4=4, cena_rozn5=5,"
                                    " cena_rozn_sprav_dol=0.1, cena_rozn2_dol=0.2, cena_rozn3_dol=0.3, cena_rozn4_dol=0.4, cena_rozn5_dol=0.5"));
    }

    // The empty filter lets all goods in. Each test finishes reading one returned document before
    // it asks for the next.
    const report::ReportDocument& priceList(int variant, std::optional<bool> second = std::nullopt)
    {
        return print(22, QString(), variant, second);
    }

    int m_salt = 0, m_pepper = 0, m_sugar = 0;
};

// AvailableCaption is looked up even for variant 0, which has no such column: leftToRight leaves
// out a name that is not on the page, so nine names give eight texts there.
const QStringList kCaptions{"tovar_namelabel", "label70", "Label83", "c_rozn_label", "c_rozn2_label",
                            "c_rozn3_label",   "c_rozn4_label", "c_rozn5_label", "AvailableCaption"};

TEST_P(PriceListFormTest, TheVariantDecidesTheStockColumnWhatItShowsAndWhetherItsCellsHaveBorders)
{
    const QStringList priceCaptions{"Description", "Unit", "Per Pack", "Sale Price 1", "Sale Price 2", "Sale Price 3", "Sale Price 4", "Sale Price 5"};
    struct Case {
        int variant;
        QStringList stock;   // the stock column by row: Crate, Milk, Tea, Pepper, Salt, Sugar
        int border;          // the top border of a stock cell
    };
    // Pepper at -5, salt at 0 and sugar with no stock come out alike: their cells are there, hence
    // six entries, but hold an empty text in both variants that have the column.
    const Case cases[] = {
        {0, {}, 0},
        {1, {"Available", "Available", "Available", "", "", ""}, 0},
        {3, {"200", "200", "200", "", "", ""}, report::Solid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        const report::ReportDocument& list = priceList(c.variant);
        ASSERT_EQ(list.pages.size(), 1);
        EXPECT_EQ(leftToRight(list, kCaptions), c.stock.isEmpty() ? priceCaptions : priceCaptions + QStringList{"Available"});
        // Rows are ordered by category and then by name, not by insertion: pepper was added after
        // salt and is expected before it.
        EXPECT_EQ(textsOf(list, QStringLiteral("Field1")), (QStringList{"Drinks", "Spices"}));
        EXPECT_EQ(textsOf(list, QStringLiteral("tovar_name")), (QStringList{"Crate", "Milk", "Tea", "Pepper", "Salt", "Sugar"}));
        EXPECT_EQ(textsOf(list, QStringLiteral("Available")), c.stock);
        for (const report::DisplayItem* cell : list.pages.first().findAll(QStringLiteral("Available")))
            EXPECT_EQ(cell->border[0].style, c.border);
        // The grid: the first column closed on the left, the others sharing their neighbour's line.
        const report::DisplayItem* name = list.pages.first().find(QStringLiteral("tovar_name"));
        const report::DisplayItem* unit = list.pages.first().find(QStringLiteral("izmer_name"));
        ASSERT_TRUE(name && unit);
        // Index 3 is the left side. Only the name cell draws it; the unit cell leaves it to its
        // neighbour.
        EXPECT_EQ(name->border[3].style, report::Solid);
        EXPECT_EQ(unit->border[3].style, 0);
        EXPECT_EQ(unit->border[1].style, report::Solid);
    }
}

TEST_P(PriceListFormTest, TheHeaderNamesTheFirmOnceAndThePricesFollowTheRunsCurrency)
{
    const struct {
        bool second;
        QStringList prices;
    } cases[] = {{false, {"1.00", "2.00", "3.00", "4.00", "5.00"}}, {true, {"0.10", "0.20", "0.30", "0.40", "0.50"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        const report::ReportDocument& list = priceList(0, c.second);
        // Six rows carry these names, yet one text for each name is expected: that of the top row,
        // Crate.
        EXPECT_EQ(leftToRight(list, {"c_rozn", "c_rozn2", "c_rozn3", "c_rozn4", "c_rozn5"}), c.prices);
        EXPECT_EQ(leftToRight(list, {"tovar_name", "izmer_name", "Field2"}), (QStringList{"Crate", "pcs", "6"}));
        EXPECT_EQ(textOf(list, QStringLiteral("name_firm")), QStringLiteral("Main Firm"));
        EXPECT_EQ(textOf(list, QStringLiteral("address")), QStringLiteral("2 Market Sq"));
        EXPECT_EQ(textOf(list, QStringLiteral("telefon")), QStringLiteral("555-02"));
        // Only the year closing the text is compared, and it is one later than today's: with
        // today() in 2026 the date must end in 2027.
        EXPECT_TRUE(textOf(list, QStringLiteral("OnDate")).endsWith(QString::number(today().addYears(1).date().year())));
    }
    // Enough goods for a second page: the captions print once, on the first.
    for (int i = 0; i < 60; ++i)
        goods(QStringLiteral("Spice %1").arg(i, 2, 10, QLatin1Char('0')), {{QStringLiteral("kat_number"), field(QStringLiteral("tovar"), QStringLiteral("tovar_number"), m_salt, QStringLiteral("kat_number"))}});
    // The 60 added goods share salt's category, so the list has 6 + 60 = 66 rows.
    const report::ReportDocument& long_ = priceList(1);
    ASSERT_EQ(long_.pages.size(), 2);
    EXPECT_EQ(long_.pages.at(0).findAll(QStringLiteral("tovar_namelabel")).size(), 1);
    EXPECT_EQ(long_.pages.at(1).findAll(QStringLiteral("tovar_namelabel")).size(), 0);
    // A row lost or printed twice at the page break would change this sum.
    EXPECT_EQ(long_.pages.at(0).findAll(QStringLiteral("tovar_name")).size() + long_.pages.at(1).findAll(QStringLiteral("tovar_name")).size(), 66);
}

TEST_P(PriceListFormTest, TheLogoPrintsOnlyFromAReadablePictureWithTheSwitchOn)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("logo.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    // The first case meets every condition; each of the others takes away just one of them.
    const struct {
        const char* what;
        QVariant on;   // LogoTypeOn; invalid: unset
        QString path;
        bool logo;
    } cases[] = {
        {"a picture with the switch on", true, picture, true},
        {"the switch unset", QVariant(), picture, false},
        {"the switch on without a path", true, QString(), false},
        {"a missing file", true, dir.filePath(QStringLiteral("none.png")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both parameters are written in each pass, so no case inherits a value from the one
        // before.
        SetLocalParam(ctx(), QStringLiteral("LogoTypeOn"), c.on);
        SetLocalParam(ctx(), QStringLiteral("LogoTypePath"), c.path);
        const report::ReportDocument& list = priceList(0);
        const report::DisplayItem* logo = list.pages.isEmpty() ? nullptr : list.pages.first().find(QStringLiteral("Image1"));
        // A missing Image1 and an Image1 with a null image both count as no logo.
        EXPECT_EQ(logo && !logo->image.isNull(), c.logo);
        // Even a path to a missing file leaves the run without a message.
        EXPECT_EQ(said(), "");
    }
}

TEST_P(PriceListFormTest, ThePriceListSqlGivesTheSameRowsOnEveryEngine)
{
    const QString stored = scalarLocal(QStringLiteral("select sql_instruction from reports where report_number=?"), 22);
    const QString order = scalarLocal(QStringLiteral("select order_by from reports where report_number=?"), 22);
    // The stored query becomes a subselect, so order_by is applied to its result columns. The
    // query text is first converted to the dialect of the engine under test.
    Cursor q = db().query(QStringLiteral("select * from (") + ConvertSqlDialect(stored, engine()) + QStringLiteral(") Mysql order by ") + order);
    QStringList rows;
    while (q.next()) {
        QStringList row;
        // Null is spelled out because toString would turn it into an empty text. This keeps
        // Sugar's Null distinct from Salt's 0.
        for (const char* c : {"kat_name", "tovar_name", "izmer_name", "kol_in_pak", "c_rozn", "c_rozn5", "sum_kol"})
            row << (q.value(QLatin1String(c)).isNull() ? QStringLiteral("Null") : q.value(QLatin1String(c)).toString());
        rows << row.join(QLatin1Char('/'));
    }
    EXPECT_EQ(joined(rows), "Drinks/Crate/pcs/6/1/5/200 | Drinks/Milk/pcs/6/1/5/200 | Drinks/Tea/pcs/6/1/5/200 | Spices/Pepper/Null/6/1/5/-5 | "
                            "Spices/Salt/Null/6/1/5/0 | Spices/Sugar/Null/6/1/5/Null");
}

TEST_P(PriceListFormTest, TheListWithItsStockColumnPrintsAsItsReviewedPage)
{
    // This has to come before the print: the page carries the date, and the expected words hold 16
    // March 2027.
    printFormsOnReviewedDay(ctx());
    const report::test::RenderedPdf out = expectReviewedPages(priceList(3), QStringLiteral("price_list"), formPages());
    EXPECT_TRUE(report::test::inOrder(out.words, {"16", "March", "2027", "Main", "Firm", "2", "Market", "Sq", "555-02", "Description", "Available", "Drinks",
                                                  "Crate", "pcs", "6", "1.00", "5.00", "200", "Spices", "Pepper", "Salt", "Sugar"}));
}

ORV_ON_BOTH_ENGINES(PriceListFormTest);

} // namespace
} // namespace orv::test
