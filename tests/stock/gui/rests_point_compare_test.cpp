#include "common/sheets/xlsx_writer.h"
#include "lang/translate.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/flex_grid.h"
#include "platform/report/gui/pdf_pages.h"
#include "stock/comparison_fixture.h"
#include "stock/gui/rests_point_compare.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace orv::test {
namespace {

class RestsPointCompareTest : public ComparisonFixture {
protected:
    std::unique_ptr<RestsPointCompare> open(int variant)
    {
        auto w = std::make_unique<RestsPointCompare>(ctx());
        w->resize(1200, 600);
        w->LoadData(comparisonSourceOf(reportSql()), variant);
        return w;
    }
    static int columnOf(const FlexGrid& g, const QString& heading, int row = 0)
    {
        for (int c = 0; c < g.cols(); ++c)
            if (g.text(row, c) == heading)
                return c;
        return -1;
    }
    static int rowOf(const FlexGrid& g, const QString& goods, int col)
    {
        for (int r = 0; r < g.rows(); ++r)
            if (g.text(r, col) == goods)
                return r;
        return -1;
    }
    QString tw(const char* word) { return TranslateWord(ctx(), QLatin1String(word), QStringLiteral("RestsPointCompare"), QStringLiteral("VSFlexGrid1")); }
};

TEST_P(RestsPointCompareTest, QuantitiesByDepartmentWithTotalsHiddenZerosAndTips)
{
    auto w = open(0);
    const FlexGrid& g = *w->grid();
    ASSERT_EQ(w->headerRows(), 1);
    const int oneil = columnOf(g, QStringLiteral("O'Neil's")), north = columnOf(g, QStringLiteral("North"));
    ASSERT_GT(oneil, 0);
    // Grand total first, then Drinks' subtotal above its rows.
    EXPECT_EQ(g.text(1, 1), tw("Grand Total"));
    EXPECT_EQ(g.text(1, north), QStringLiteral("13"));   // tea 5 + 4, the orphan item 4, the hammer 0
    const int goods = columnOf(g, tw("tovar_name"));
    const int tea = rowOf(g, QStringLiteral("Green tea"), goods);
    ASSERT_GT(tea, 1);
    EXPECT_EQ(g.text(tea, oneil), QStringLiteral("2"));
    EXPECT_EQ(g.text(tea, north), QStringLiteral("9"));
    const int cola = rowOf(g, QStringLiteral("Cola"), goods);
    EXPECT_EQ(g.cellForeColor(cola, oneil), QColor(Qt::white));
    // The tip gives the sale price of the goods item there; none over headings and totals.
    EXPECT_TRUE(w->cellTip(tea, oneil).startsWith(tw("Sale Price") + QStringLiteral(": ")));
    EXPECT_EQ(w->cellTip(0, oneil), QString());
    EXPECT_EQ(w->cellTip(1, oneil), QString());

    // No such variant: told once, nothing built.
    ui().clear();
    auto refused = open(5);
    EXPECT_EQ(refused->grid()->rows(), 0);
    EXPECT_EQ(ui().messages.size(), 1);
}

TEST_P(RestsPointCompareTest, TheFullComparisonIsWrittenWithItsHeadingRowsAndPrinted)
{
    auto w = open(3);
    const FlexGrid& g = *w->grid();
    ASSERT_EQ(w->headerRows(), 3);
    if (const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS"); !shots.isEmpty()) {
        w->show();
        QTest::qWait(50);
        w->grab().save(shots + QStringLiteral("/full_comparison.png"));
    }
    // On screen too: the goods headings stand once over the three heading rows, a department
    // over its thirteen columns, a measure without a currency over two rows; cells under the
    // headings never merge.
    EXPECT_EQ(g.spanOfRow(0, 2), 3);
    EXPECT_EQ(g.spanOfRow(0, 3), 3);
    EXPECT_EQ(g.spanOfCol(0, 4), 13);
    EXPECT_EQ(g.spanOfRow(1, 4), 2);
    EXPECT_EQ(g.spanOfCol(1, 6), 2);
    for (int r = 3; r < g.rows(); ++r)
        for (int c = 1; c < g.cols(); ++c)
            EXPECT_EQ(g.spanOfRow(r, c) * g.spanOfCol(r, c), 1) << r << " " << c;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("compare.xlsx"));
    w->setSaveAsker([&](const QString&, const QString& suggested) {
        EXPECT_TRUE(suggested.endsWith(QStringLiteral(".xlsx")));
        return path;
    });
    ui().answers.enqueue(2);   // not opened
    w->FlexToXLS();
    const SheetContents sheet = readXlsxSheet(path);
    ASSERT_GE(sheet.rows.size(), 4);
    // Row 1 names each department once over its thirteen columns; row 2 the measure over its
    // currencies; row 3 the currencies; the goods headings fill the three rows.
    const int first = sheet.rows.at(0).indexOf(QStringLiteral("East"));
    ASSERT_EQ(first, 3);
    EXPECT_TRUE(sheet.merges.contains(SheetMerge{0, first, 0, first + 12}));
    EXPECT_TRUE(sheet.merges.contains(SheetMerge{0, 0, 2, 0}));
    EXPECT_TRUE(sheet.merges.contains(SheetMerge{1, first + 2, 1, first + 3}));   // purchase price over UAH and USD
    EXPECT_TRUE(sheet.merges.contains(SheetMerge{1, first + 1, 2, first + 1}));   // the quantity down two rows
    EXPECT_EQ(sheet.rows.at(2).at(first + 2), QStringLiteral("UAH"));
    EXPECT_EQ(sheet.rows.at(2).at(first + 3), QStringLiteral("USD"));
    EXPECT_TRUE(sheet.rows.at(0).contains(QStringLiteral("O'Neil's")));
    EXPECT_EQ(g.text(3, 1), sheet.rows.at(3).at(0));

    const QString pdf = dir.filePath(QStringLiteral("compare.pdf"));
    w->setPrinterAsker([&](QPrinter& printer) {
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    w->FlexPrint();
    // The thirteen columns of each department run over pages side by side, the goods beside
    // them on every page, every department named over its columns.
    const report::test::RenderedPdf printed = report::test::render(pdf);
    ASSERT_GE(printed.pages.size(), 2);
    for (const char* goods : {"Hammer", "Cola"})
        EXPECT_EQ(printed.words.count(QLatin1String(goods)), printed.pages.size()) << goods;
    for (const char* department : {"East", "North", "South"})
        EXPECT_TRUE(printed.words.contains(QLatin1String(department))) << department;
    EXPECT_TRUE(printed.words.contains(QStringLiteral("UAH")));
    const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
    for (int i = 0; !shots.isEmpty() && i < printed.pages.size(); ++i)
        printed.pages.at(i).save(shots + QStringLiteral("/full_comparison_page_%1.png").arg(i + 1));
}

ORV_ON_BOTH_ENGINES(RestsPointCompareTest);

} // namespace
} // namespace orv::test
