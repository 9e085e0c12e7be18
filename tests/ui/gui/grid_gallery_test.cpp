/*
 * Builds one window with a list grid, a line grid and a property grid over a small goods table,
 * checks a few texts and positions, and saves a picture of the window. The settings go into the
 * context first, then columns are added and GridInit is run, and only then are the recordsets
 * attached. Sorting, filter text and footers follow, and the window is shown last, because
 * visibility and geometry mean nothing before that. The test runs once per engine and names the
 * picture after it.
 */
#include "db/query_runner.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/filter_bar.h"
#include "platform/grid/grid_footer.h"
#include "platform/grid/grid_header.h"
#include "platform/propertygrid/property_grid.h"
#include "support/db_fixture.h"
#include "ui/gui/grid_columns.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/grid_style.h"
#include "ui/sort_text.h"
#include "workstation/local_params.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>

namespace orv::test {
namespace {

// The three kinds side by side as the windows use them: a list grid with its filter bar and a
// sorted heading, a line grid with a footer, a property grid. Grabbed to a picture (into
// ORV_GALLERY_DIR when it is set) for a person to look at.
class GridGallery : public DbTest {};

TEST_P(GridGallery, ListLineAndPropertyGridsDrawTheirParts)
{
    // The name column ignores letter case on both engines, through citext on PostgreSQL and a
    // nocase collation on the other.
    db().execute(isPostgres() ? QStringLiteral("create table goods (tovar_number integer primary key, tovar_name citext, kol double precision, price double precision)")
                              : QStringLiteral("create table goods (tovar_number integer primary key, tovar_name text collate nocase, kol real, price real)"));
    // Deliberately not in alphabetical order, so the sorted list differs from the order of
    // insertion. The apostrophe is harmless to the insert because names are passed as parameters.
    const QStringList names = {QStringLiteral("Milk 1 l"), QStringLiteral("Bread"), QStringLiteral("Salt 1 kg"), QStringLiteral("Sugar"),
                               QStringLiteral("Tea O'Neill"), QStringLiteral("Coffee beans")};
    // Row i gets key i + 1, quantity (i + 1) * 2.5 and price 10 + i: "Salt 1 kg", at i = 2,
    // becomes 3, 7.5 and 12.
    for (int i = 0; i < names.size(); ++i)
        db().execute(QStringLiteral("insert into goods values (?, ?, ?, ?)"), {i + 1, names.at(i), (i + 1) * 2.5, 10.0 + i});
    SetLocalParam(ctx(), QStringLiteral("HorizLinesList"), QStringLiteral("true"));
    // Set before the grids are initialised from the same context; the price 10 is later expected
    // to read "10.00".
    ctx().setNewValueFormat(QStringLiteral("#,##0.00"));

    QDialog window;
    window.setObjectName(QStringLiteral("gallery"));
    auto* list = new DataGrid(&window);
    list->setObjectName(QStringLiteral("list"));
    auto* lines = new DataGrid(&window);
    lines->setObjectName(QStringLiteral("lines"));
    lines->setMarqueeStyle(MarqueeStyle::FloatingEditor);
    // Both grids get the same four columns, so index 1 is the name and index 3 the price in
    // either. GridInit runs once the columns are there.
    for (DataGrid* g : {list, lines}) {
        g->addColumn(QStringLiteral("tovar_number"), QStringLiteral("No."))->setWidth(40);
        g->addColumn(QStringLiteral("tovar_name"), QStringLiteral("Goods item"))->setWidth(140);
        g->addColumn(QStringLiteral("kol"), QStringLiteral("Quantity"))->setNumberFormat(QStringLiteral("Standard"));
        g->addColumn(QStringLiteral("price"), QStringLiteral("Price"))->setNumberFormat(QStringLiteral("Standard"));
        GridInit(ctx(), gridControl(*g));
    }
    auto rows = OpenRecordset(db(), QStringLiteral("select * from goods"));
    // Takes keys 1 to 3, and with a lock that allows writing, as this grid edits in place.
    auto lineRows = OpenRecordset(db(), QStringLiteral("select * from goods where tovar_number <= 3"), {}, LockType::Optimistic);
    list->setDataSource(rows.get());
    lines->setDataSource(lineRows.get());
    list->setFilterBar(true);
    // The first row expected below does not depend on this text: "Bread" contains an "a" and is
    // also the first name of the whole list.
    list->setFilterText(1, QStringLiteral("a"));
    // Two separate steps: this one orders the recordset, the next marks the heading of column 1,
    // and GetSortingColumn reads that mark.
    SortReverse(*rows, QStringLiteral("tovar_name"));
    ListHeadClick(*list, 1, false);
    lines->setColumnFooters(true);
    lines->column(1)->setFooterText(QStringLiteral("Total"));
    // A fixed text that agrees with the three lines shown: 2.5 + 5 + 7.5 = 15.
    lines->column(2)->setFooterText(QStringLiteral("15.00"));

    auto* properties = new PropertyGrid(&window);
    // The category comes first, since the items below name it by its key "card".
    properties->addCategory(QStringLiteral("card"), QStringLiteral("Goods card"));
    properties->addText(QStringLiteral("card"), QStringLiteral("name"), QStringLiteral("Name"), QStringLiteral("Milk 1 l"));
    properties->addNumber(QStringLiteral("card"), QStringLiteral("price"), QStringLiteral("Price"), 10.5);
    properties->addDate(QStringLiteral("card"), QStringLiteral("made"), QStringLiteral("Made"), QDate(2024, 3, 1));
    // Each pair is a shown text and its value; the closing 2 is the value of "kg".
    properties->addList(QStringLiteral("card"), QStringLiteral("unit"), QStringLiteral("Unit"),
                        {{QStringLiteral("piece"), 1}, {QStringLiteral("kg"), 2}}, 2);
    properties->addCheck(QStringLiteral("card"), QStringLiteral("weighed"), QStringLiteral("Weighed"), true);
    properties->addButton(QStringLiteral("card"), QStringLiteral("picture"), QStringLiteral("Picture"), QStringLiteral("none"));

    auto* right = new QVBoxLayout;
    right->addWidget(lines, 1);
    right->addWidget(properties, 1);
    auto* layout = new QHBoxLayout(&window);
    // Stretch 3 against 2 gives the list about three fifths of the width; on the right the two
    // grids share the height equally.
    layout->addWidget(list, 3);
    layout->addLayout(right, 2);
    window.resize(900, 420);
    window.show();
    // The grab and the geometry checks need a window that is really on screen and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(list->cellText(0, 1), QStringLiteral("Bread"));   // sorted by name
    EXPECT_EQ(GetSortingColumn(*list), 1);
    EXPECT_EQ(lines->cellText(0, 3), QStringLiteral("10.00"));   // the workstation's number format
    const QImage picture = window.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    const QString folder = qEnvironmentVariableIsSet("ORV_GALLERY_DIR") ? qEnvironmentVariable("ORV_GALLERY_DIR") : tempPath();
    // The engine's name in the file name keeps the second run from overwriting the picture of the
    // first.
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/grid_gallery_%1.png").arg(engineName(engine()))));
    // The footer and the filter bar are drawn where the grids put them.
    EXPECT_TRUE(lines->footerWidget()->isVisible());
    EXPECT_TRUE(list->filterBarWidget()->isVisible());
    // Only top edges are compared, so the check does not hang on font or style heights: the bar
    // starts below the heading's top, and the footer starts inside the grid.
    EXPECT_GT(list->filterBarWidget()->geometry().top(), list->gridHeader()->geometry().top());
    EXPECT_LT(lines->footerWidget()->geometry().top(), lines->height());
}

ORV_ON_BOTH_ENGINES(GridGallery);

} // namespace
} // namespace orv::test
