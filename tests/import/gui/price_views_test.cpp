#include "common/settings/currency.h"
#include "lang/translate.h"
#include "import/gui/price_comparison_window.h"
#include "import/gui/price_history_window.h"
#include "import/import_fixture.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/flex_grid.h"
#include "platform/grid/grid_column.h"
#include "workstation/local_params.h"

#include <QLabel>

namespace orv::test {
namespace {

// The supplier price views on the milk and the bread of two suppliers and one whose rows are
// all older than a year.
class PriceViewsTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_bread = goods(QStringLiteral("Хлеб"), {});
        for (const char* name : {"Alpha", "Beta", "Old"})
            m_suppliers << insert(QStringLiteral("point"), QStringLiteral("point_number"), {{"name_point", name}, {"post", 1}});
    }
    void price(int supplier, int tovar, double national, double dol, const QDateTime& date, const char* extName = "")
    {
        insert(QStringLiteral("price_import_jrn"), QStringLiteral("price_import_jrn_number"),
               {{"point_number", m_suppliers[supplier]}, {"tovar_number", tovar}, {"cena_price1", national}, {"cena_price1_dol", dol},
                {"tovar_last_update_date", date}, {"ext_tovar_name", QString::fromUtf8(extName)}, {"tovar_present", 1}});
    }
    static QDateTime daysAgo(int days) { return QDateTime(QDate::currentDate().addDays(-days), QTime(10, 0)); }
    // A row of the grid as its texts joined by "|".
    static QString rowText(const FlexGrid& g, int row)
    {
        QStringList cells;
        for (int c = 0; c < g.cols(); ++c)
            cells << g.text(row, c);
        return cells.join(QLatin1Char('|'));
    }

    QList<int> m_suppliers;
    int m_bread = 0;
};

// Each goods item once, in the order chosen, with each supplier's latest price and date; the
// best price of each currency on the highlight colour, the other lowest national price italic,
// the newest date bold, a zero price out of sight; equal neighbours merged.
TEST_P(PriceViewsTest, TheComparisonSetsTheSuppliersLatestPricesSideBySide)
{
    price(0, m_milk, 30, 0.75, daysAgo(20));
    price(0, m_milk, 25, 0.60, daysAgo(400));   // older: not the latest
    price(1, m_milk, 30, 0.80, daysAgo(10));
    price(1, m_bread, 0, 0.30, daysAgo(5));
    price(2, m_milk, 1, 0.01, daysAgo(500));    // no row within the year: no column
    PriceComparisonWindow w(ctx(), {m_milk, m_bread, m_milk});
    // The caption in the interface's language (English here).
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Supplier Price Comparison"));
    const FlexGrid& g = *w.grid();
    ASSERT_EQ(g.cols(), 3 + 2 * 2);
    ASSERT_EQ(g.rows(), 2 + 2 * 2 + 1);
    const auto date = [](int days, int col) {
        const QString blanks(col, QLatin1Char(' '));
        return blanks + daysAgo(days).toString(QStringLiteral("dd-MM-yyyy")) + blanks;
    };
    const QString dash3 = QStringLiteral("   ---   ");
    EXPECT_EQ(g.text(0, 3), QStringLiteral("Alpha"));
    EXPECT_EQ(g.text(0, 5), QStringLiteral("Beta"));
    EXPECT_EQ(g.text(1, 4), QStringLiteral("USD"));
    EXPECT_EQ(rowText(g, 2), QStringLiteral("1 |%1|  Молоко 1 л|30.00|0.75|30.00|0.80").arg(m_milk));
    EXPECT_EQ(rowText(g, 3), QStringLiteral("1 |%1|  Молоко 1 л|%2|%2|%3|%3").arg(m_milk).arg(date(20, 3), date(10, 5)));
    EXPECT_EQ(rowText(g, 4), QStringLiteral("2 |%1|  Хлеб|X|X |0.00|0.30").arg(m_bread));
    EXPECT_EQ(rowText(g, 5), QStringLiteral("2 |%1|  Хлеб|%2|%2|%3|%3").arg(m_bread).arg(dash3, date(5, 5)));
    EXPECT_EQ(rowText(g, 6), QStringLiteral("|||%1|%1|%2|%2").arg(m_suppliers[0]).arg(m_suppliers[1]));
    EXPECT_TRUE(g.isRowHidden(6));

    const QColor highlight = w.palette().color(QPalette::Highlight);
    // Milk: both 30, Beta's newer one is the best; Alpha's stays italic. Alpha is cheapest in USD.
    EXPECT_EQ(g.cellBackColor(2, 5), highlight);
    EXPECT_TRUE(g.hasMark(2, 3, FlexItalic));
    EXPECT_EQ(g.cellBackColor(2, 4), highlight);
    EXPECT_NE(g.cellBackColor(2, 6), highlight);
    EXPECT_TRUE(g.hasMark(3, 5, FlexBold) && g.hasMark(3, 6, FlexBold));
    EXPECT_FALSE(g.hasMark(3, 3, FlexBold));
    // Bread: the zero price is written in the background colour and is not the best.
    EXPECT_EQ(g.cellForeColor(4, 5), g.gridBackColor());
    EXPECT_NE(g.cellBackColor(4, 5), highlight);
    EXPECT_EQ(g.cellBackColor(4, 6), highlight);
    // A supplier's name spans its pair, a goods item's name its two rows.
    EXPECT_EQ(g.spanOfCol(0, 3), 2);
    EXPECT_EQ(g.spanOfCol(3, 5), 2);
    EXPECT_EQ(g.spanOfRow(2, 2), 2);
}

// The history of the current goods item: every price of suppliers still in the books, sorted
// by the supplier at first, a second click on a heading the other way; the column sorted by is
// kept for the next opening.
TEST_P(PriceViewsTest, TheHistoryListsTheCurrentItemsPricesAndKeepsItsSortedColumn)
{
    price(1, m_milk, 31, 0.78, daysAgo(3), "Milk Beta");
    price(0, m_milk, 30, 0.75, daysAgo(20), "Milk Alpha");
    price(0, m_milk, 29, 0.74, daysAgo(30), "Milk Alpha old");
    price(0, m_bread, 12, 0.3, daysAgo(2), "Bread");
    const int gone = insert(QStringLiteral("point"), QStringLiteral("point_number"), {{"name_point", "Gone"}, {"post", 1}});
    insert(QStringLiteral("price_import_jrn"), QStringLiteral("price_import_jrn_number"),
           {{"point_number", gone}, {"tovar_number", m_milk}, {"cena_price1", 1}, {"tovar_last_update_date", daysAgo(1)}});
    db().execute(QStringLiteral("delete from point where point_number = ?"), {gone});

    const auto column = [](PriceHistoryWindow& w, int c) {
        QStringList out;
        for (int r = 0; r < w.grid()->recordRowCount(); ++r)
            out << w.grid()->fieldValue(r, w.grid()->column(c)->dataField()).toString();
        return out;
    };
    {
        PriceHistoryWindow w(ctx(), m_milk);
        EXPECT_EQ(w.caption(), QStringLiteral("History of the imported data from prices on good: Молоко 1 л"));
        ASSERT_EQ(w.grid()->columnCount(), 15);
        EXPECT_FALSE(w.grid()->column(0)->visible());
        EXPECT_EQ(w.grid()->column(4)->caption(), TranslateWord(ctx(), QStringLiteral("cena_rozn"), PriceHistoryWindow::kName, QStringLiteral("PrImportTDBGrid")) + QStringLiteral(", ") + MoneyName(ctx()));
        EXPECT_EQ(column(w, 2), (QStringList{"Milk Alpha", "Milk Alpha old", "Milk Beta"}));
        w.headClick(4);
        EXPECT_EQ(column(w, 4), (QStringList{"29", "30", "31"}));
        w.headClick(4);
        EXPECT_EQ(column(w, 4), (QStringList{"31", "30", "29"}));
        w.close();
    }
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("PriceImportHistory!PrImportTDBGrid.SortingColumn"), 1).toInt(), 4);
    PriceHistoryWindow again(ctx(), m_milk);
    EXPECT_EQ(column(again, 4), (QStringList{"29", "30", "31"}));
}

ORV_ON_BOTH_ENGINES(PriceViewsTest);

} // namespace
} // namespace orv::test
