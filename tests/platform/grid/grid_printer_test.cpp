#include "platform/grid/grid_copy.h"
#include "platform/grid/grid_printer.h"

#include "db/query_runner.h"
#include "platform/grid/data_grid.h"
#include "support/db_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <utility>

namespace orv::test {
namespace {

// Whether anything but white is drawn in the area.
bool inked(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

// Goods lines in a grid whose columns stand in another order than the recordset's, one of them
// hidden.
class GridPrintTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(isPostgres() ? QStringLiteral("create table line (line_number integer primary key, tovar_name varchar(20), kol integer, note varchar(20))")
                                  : QStringLiteral("create table line (line_number integer primary key, tovar_name text, kol integer, note text)"));
        for (int i = 1; i <= m_rows; ++i)
            db().execute(QStringLiteral("insert into line values (?, ?, ?, ?)"), {i, QStringLiteral("goods %1").arg(i), i * 2, QStringLiteral("n%1").arg(i)});
        rs = OpenRecordset(db(), QStringLiteral("select line_number, tovar_name, kol, note from line order by line_number"), {}, LockType::Optimistic);
        grid = std::make_unique<DataGrid>();
        grid->setMultiSelect(MultiSelect::Extended);
        grid->addColumn(QStringLiteral("line_number"), QStringLiteral("No."));
        grid->addColumn(QStringLiteral("kol"), QStringLiteral("Quantity"));
        grid->addColumn(QStringLiteral("note"), QStringLiteral("Note"))->setVisible(false);
        grid->addColumn(QStringLiteral("tovar_name"), QStringLiteral("Goods"));
        grid->setDataSource(rs.get());
        grid->resize(420, 200);
    }
    void TearDown() override
    {
        grid.reset();
        rs.reset();
        DbTest::TearDown();
    }
    const int m_rows = 120;
    RecordsetPtr rs;
    std::unique_ptr<DataGrid> grid;
};

TEST_P(GridPrintTest, TheCopyTakesTheKeyFirstThenTheVisibleColumnsForTheSelectedRowsInTheirOrder)
{
    grid->column(1)->setOrder(0);   // Quantity shown first
    for (int row : {4, 0, 2})
        grid->addSelBookmark(*grid->rowBookmark(row));
    const GridCopy copy = gridCopyOf(*grid, QStringLiteral("tovar_name"));
    EXPECT_EQ(GridCopyText(1, copy), QStringLiteral("PI\r\n"
                                                    "Goods\tQuantity\tNo.\t\r\n"
                                                    "goods 5\t10\t5\t\r\n"
                                                    "goods 1\t2\t1\t\r\n"
                                                    "goods 3\t6\t3\t\r\n"));
    // The last selected row is the current one.
    EXPECT_EQ(grid->row(), 2);
    // With no row selected, the current row; on the new-record row, nothing.
    grid->clearSelBookmarks();
    EXPECT_EQ(GridCopyText(1, gridCopyOf(*grid, QStringLiteral("tovar_name"))), QStringLiteral("PI\r\n"
                                                                                            "Goods\tQuantity\tNo.\t\r\n"
                                                                                            "goods 3\t6\t3\t\r\n"));
    grid->setAllowAddNew(true);
    grid->setRow(grid->recordRowCount());
    ASSERT_TRUE(grid->isAddNewRow(grid->row()));
    EXPECT_EQ(GridCopyText(1, gridCopyOf(*grid, QStringLiteral("tovar_name"))), QString());
}

TEST_P(GridPrintTest, TheHeaderCarriesTheCaptionAndThePeriodWhenThereIsOne)
{
    EXPECT_EQ(gridPageHeader(ctx(), QStringLiteral("nakl_list"), QStringLiteral("Documents"), QStringLiteral("list_nakl"), QStringLiteral("nakl_list"),
                             std::nullopt),
              QStringLiteral("Documents"));
    const QDate from(2024, 3, 1), to(2024, 3, 31);
    const QLocale& locale = ctx().systemLocale();
    EXPECT_EQ(gridPageHeader(ctx(), QStringLiteral("LogViewer"), QStringLiteral("Journal"), QStringLiteral("grid"), QStringLiteral("LogViewer"),
                             PrintPeriod{from, to})
                  .toStdString(),
              // The shipped English text of the word "To" is "to" (its general row).
              QStringLiteral("Journal\r\nReport Period From %1 to %2")
                  .arg(locale.toString(from, QLocale::ShortFormat), locale.toString(to, QLocale::ShortFormat))
                  .toStdString());
}

TEST_P(GridPrintTest, RowsRunOverNumberedPagesOfThePdf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // ORV_GRID_PRINT_SHOTS names a folder that keeps the PDFs and page images to look at.
    const QString shots = qEnvironmentVariable("ORV_GRID_PRINT_SHOTS");
    const QDir out(shots.isEmpty() ? dir.path() : shots);
    const QString header = QStringLiteral("Journal\r\nReport Period From 01.03.2024 To 31.03.2024");
    int pagesWithPeriod = 0;
    for (const auto& [name, text] : {std::pair{QStringLiteral("grid_period.pdf"), header}, std::pair{QStringLiteral("grid_caption.pdf"), QStringLiteral("Journal")}}) {
        SCOPED_TRACE(name.toStdString());
        QPdfWriter pdf(out.filePath(name));
        pdf.setResolution(96);
        setGridPageMargins(pdf);
        const int pages = printGrid(*grid, text, pdf);
        EXPECT_GE(pages, 2);
        // The second header line takes room from the rows, never more than a page's worth.
        if (pagesWithPeriod)
            EXPECT_LE(pages, pagesWithPeriod);
        else
            pagesWithPeriod = pages;
        EXPECT_GT(QFileInfo(out.filePath(name)).size(), 0);
    }

    // Each page drawn on an image of the page's size: the header, the rows and the footer; the
    // pages together hold every row once.
    QImage probe(794, 1123, QImage::Format_RGB32);
    const GridPrintLayout layout(*grid, header, probe);
    EXPECT_GE(layout.pageCount(), 2);
    for (int page = 0; page < layout.pageCount(); ++page) {
        QImage image(probe.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            layout.paintPage(painter, page);
        }
        // Something is drawn at the top (the header) and at the bottom (the page number).
        EXPECT_TRUE(inked(image, QRect(0, 0, image.width(), 20))) << page;
        EXPECT_TRUE(inked(image, QRect(0, image.height() - 20, image.width(), 20))) << page;
        if (!shots.isEmpty())
            image.save(QDir(shots).filePath(QStringLiteral("grid_page_%1.png").arg(page + 1)));
    }
    EXPECT_EQ(gridPageFooter(2), QStringLiteral("Page: 2"));
}

ORV_ON_BOTH_ENGINES(GridPrintTest);

} // namespace
} // namespace orv::test
