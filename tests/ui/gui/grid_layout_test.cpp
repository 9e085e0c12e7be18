#include "ui/gui/grid_columns.h"
#include "ui/gui/window_layout.h"

#include "platform/grid/data_grid.h"
#include "ui/column_layout.h"
#include "ui/gui/grid_controls.h"
#include "workstation/local_params.h"
#include "lang/workstation_fixture.h"

#include <QDialog>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace orv::test {
namespace {

// The client list of a window as the program builds it anew at every opening: four columns
// (the last of an editor grid without caption, the selector) in their designed layout.
struct ClientWindow {
    explicit ClientWindow(bool editor = false)
    {
        window.setObjectName(QStringLiteral("cli_list"));
        grid = new DataGrid(&window);
        grid->setObjectName(QStringLiteral("list_client"));
        if (editor)
            grid->setMarqueeStyle(MarqueeStyle::FloatingEditor);
        for (const char* f : {"cli_number", "cli_name", "cli_phone"})
            grid->addColumn(QString::fromLatin1(f))->setWidth(80);
        grid->addColumn(QString(), editor ? QStringLiteral(" ") : QStringLiteral("Note"))->setWidth(60);
        if (editor)
            grid->column(3)->setCaption(QString());
    }
    QDialog window;
    DataGrid* grid = nullptr;
};

class ColumnLayoutTest : public LocalWorkstationTest {
protected:
    void save(ClientWindow& w) { SaveGridColumns(ctx(), &w.window, gridControl(*w.grid), QString()); }
    void load(ClientWindow& w) { LoadGridColumns(ctx(), &w.window, gridControl(*w.grid), QString()); }
    QStringList orderOf(const DataGrid& grid)
    {
        QStringList fields(grid.columnCount());
        for (int c = 0; c < grid.columnCount(); ++c)
            fields[grid.column(c)->order()] = grid.column(c)->dataField();
        return fields;
    }
};

// What the user did to the columns comes back at the next opening: order, width, a hidden
// column stays hidden.
TEST_F(ColumnLayoutTest, ColumnsComeBackAsTheyWereLeft)
{
    {
        ClientWindow w;
        w.grid->column(2)->setOrder(0);
        w.grid->column(1)->setWidth(123);
        w.grid->column(0)->setWidth(97);
        w.grid->column(0)->setVisible(false);
        save(w);
    }
    ClientWindow w;
    load(w);
    // A column stored hidden keeps its width: shown again it is as wide as it was, not 0 wide.
    EXPECT_EQ(w.grid->column(0)->width(), 97);
    w.grid->column(0)->setVisible(true);
    EXPECT_EQ(w.grid->column(0)->width(), 97);
    w.grid->column(0)->setVisible(false);
    EXPECT_EQ(orderOf(*w.grid), (QStringList{QStringLiteral("cli_phone"), QStringLiteral("cli_number"), QStringLiteral("cli_name"), QString()}));
    EXPECT_EQ(w.grid->column(1)->width(), 123);
    EXPECT_FALSE(w.grid->column(0)->visible());
    EXPECT_TRUE(w.grid->column(1)->visible());
    // Stored in twips under the window's and grid's names.
    EXPECT_EQ(readColumnLayout(ctx(), QStringLiteral("cli_list"), QString(), QStringLiteral("list_client"), 1).width,
              toTwips(w.grid, 123));
}

// What the user does with the mouse on the headings (a column dragged wider, a column dragged
// to the front) is what is stored and comes back.
TEST_F(ColumnLayoutTest, ColumnsMovedAndResizedByMouseComeBack)
{
    {
        ClientWindow w;
        w.window.resize(500, 200);
        w.grid->resize(480, 180);
        w.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
        QHeaderView* heading = w.grid->horizontalHeader();
        const int y = heading->height() / 2;
        // Widen cli_name by 50 pixels from its right edge.
        const int edge = heading->sectionViewportPosition(1) + heading->sectionSize(1) - 1;
        QTest::mousePress(heading->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
        QTest::mouseMove(heading->viewport(), QPoint(edge + 25, y));
        QTest::mouseMove(heading->viewport(), QPoint(edge + 50, y));
        QTest::mouseRelease(heading->viewport(), Qt::LeftButton, {}, QPoint(edge + 50, y));
        EXPECT_EQ(w.grid->column(1)->width(), 130);
        // Drag cli_phone's heading to the far left.
        const int from = heading->sectionViewportPosition(2) + heading->sectionSize(2) / 2;
        QTest::mousePress(heading->viewport(), Qt::LeftButton, {}, QPoint(from, y));
        for (int x = from - 20; x > 2; x -= 20)
            QTest::mouseMove(heading->viewport(), QPoint(x, y));
        QTest::mouseMove(heading->viewport(), QPoint(2, y));
        QTest::mouseRelease(heading->viewport(), Qt::LeftButton, {}, QPoint(2, y));
        EXPECT_EQ(w.grid->column(2)->order(), 0);
        save(w);
    }
    ClientWindow w;
    load(w);
    EXPECT_EQ(w.grid->column(1)->width(), 130);
    EXPECT_EQ(orderOf(*w.grid), (QStringList{QStringLiteral("cli_phone"), QStringLiteral("cli_number"), QStringLiteral("cli_name"), QString()}));
}

// A fractional stored width comes back rounded; a column with nothing stored (one added to the
// window later) keeps its design; with SaveGridStyle off nothing is restored but the layout is
// still stored.
TEST_F(ColumnLayoutTest, RoundedWidthsUnstoredColumnsAndSaveGridStyleOff)
{
    SetLocalParam(ctx(), QStringLiteral("cli_list>>list_client>>Column000001>>Width"), QStringLiteral("1499.6"));
    {
        ClientWindow w;
        load(w);
        EXPECT_EQ(w.grid->column(1)->width(), toPixels(w.grid, 1500));
        EXPECT_EQ(w.grid->column(2)->width(), 80);
        EXPECT_EQ(w.grid->column(2)->order(), 2);
        EXPECT_TRUE(w.grid->column(2)->visible());
    }
    SetLocalParam(ctx(), QStringLiteral("SaveGridStyle"), QStringLiteral("false"));
    {
        ClientWindow w;
        load(w);
        EXPECT_EQ(w.grid->column(1)->width(), 80);
        w.grid->column(3)->setVisible(false);
        save(w);
    }
    EXPECT_EQ(readColumnLayout(ctx(), QStringLiteral("cli_list"), QString(), QStringLiteral("list_client"), 3).visible, false);
    ClientWindow w;
    load(w);
    EXPECT_TRUE(w.grid->column(3)->visible());
}

// An editor grid's selector column comes first at its fixed width whatever was stored.
TEST_F(ColumnLayoutTest, SelectorColumnFirst)
{
    {
        ClientWindow w(true);
        w.grid->column(3)->setOrder(2);
        w.grid->column(3)->setWidth(200);
        save(w);
    }
    ClientWindow w(true);
    load(w);
    EXPECT_EQ(w.grid->column(3)->order(), 0);
    EXPECT_EQ(w.grid->column(3)->width(), toPixels(w.grid, kSelectorColumnTwips));
    EXPECT_EQ(orderOf(*w.grid).mid(1), (QStringList{QStringLiteral("cli_number"), QStringLiteral("cli_name"), QStringLiteral("cli_phone")}));
}

// The sort marker: one column at a time, never on a column without caption, read back from the
// headings.
TEST_F(ColumnLayoutTest, SortMarker)
{
    ClientWindow w(true);
    DataGrid& g = *w.grid;
    EXPECT_EQ(GetSortingColumn(g), 0);
    ListHeadClick(g, 2, false);
    EXPECT_EQ(GetSortingColumn(g), 2);
    EXPECT_TRUE(g.column(2)->headingBold());
    ListHeadClick(g, 1, true);
    EXPECT_EQ(GetSortingColumn(g), 1);
    EXPECT_FALSE(g.column(2)->headingBold());
    EXPECT_TRUE(g.column(2)->headingPicture().isNull());
    EXPECT_EQ(g.column(1)->headingPicture().toImage(), sortMarkerPicture(true).toImage());
    ListHeadClick(g, 3, false);   // the selector has no caption: the marker stays
    EXPECT_EQ(GetSortingColumn(g), 1);
    ListHeadClick(g, -1, false);
    EXPECT_EQ(GetSortingColumn(g), 0);
    EXPECT_FALSE(g.column(1)->headingBold());
}

using WindowLayoutTest = LocalWorkstationTest;

// A dialog opens centred at the default size the first time, and where it was closed after
// that; closed maximised, it keeps what was stored; the grids' columns are stored with it.
TEST_F(WindowLayoutTest, ADialogReopensWhereItWasClosed)
{
    QRect closedAt;
    int widthTwips = 0;
    {
        ClientWindow w;
        w.window.show();
        LoadFormLayout(ctx(), &w.window);
        EXPECT_EQ(w.window.size(), QSize(toPixels(&w.window, 11730), toPixels(&w.window, 7095)));
        w.window.move(40, 30);
        w.window.resize(500, 320);
        w.grid->column(1)->setWidth(140);
        SaveFormLayout(ctx(), &w.window);
        closedAt = w.window.geometry();
        widthTwips = toTwips(&w.window, 500);
    }
    {
        ClientWindow w;
        w.window.show();
        LoadFormLayout(ctx(), &w.window);
        EXPECT_EQ(w.window.geometry(), closedAt);
        LoadGridColumns(ctx(), &w.window, gridControl(*w.grid), QString());
        EXPECT_EQ(w.grid->column(1)->width(), 140);
        w.window.showMaximized();
        SaveFormLayout(ctx(), &w.window);
    }
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("cli_list.Width"), 0).toInt(), widthTwips);
    ClientWindow w;
    w.window.show();
    LoadFormLayout(ctx(), &w.window);
    EXPECT_EQ(w.window.geometry(), closedAt);
}

// Child windows of the main window open maximised whatever is stored; the order kind's suffix
// keeps its own keys.
TEST_F(WindowLayoutTest, ChildWindowsOpenMaximisedAndTheSuffixKeepsItsOwnKeys)
{
    SetLocalParam(ctx(), QStringLiteral("nakl_list.Width"), 3000);
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    auto* child = new QWidget;
    child->setObjectName(QStringLiteral("nakl_list"));
    QMdiSubWindow* sub = area.addSubWindow(child);
    sub->show();
    LoadFormLayout(ctx(), child);
    EXPECT_TRUE(sub->isMaximized());
    SaveFormLayout(ctx(), child);
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("MDIChild.WindowsState"), -1).toInt(), 2);
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("nakl_list.Width"), 0).toInt(), 3000);

    QDialog order;
    order.setObjectName(QStringLiteral("Order"));
    order.show();
    order.resize(300, 200);
    SaveFormLayout(ctx(), &order, QStringLiteral("18"));
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("Order18.Width"), 0).toInt(), toTwips(&order, 300));
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("Order.Width"), 0).toInt(), 0);
}

} // namespace
} // namespace orv::test
