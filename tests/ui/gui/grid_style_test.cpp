/*
 * Runs GridInit on four controls in one window, a list grid, an editor grid, a drop-down and a
 * combo, and checks the properties each ends up with. Settings reach GridInit through ctx(): the
 * number format, the picture paths and the parameters stored with SetLocalParam. They take effect
 * at the next GridInit call, so a test stores first and initialises afterwards. The controls are
 * built anew for each test, but within a test they keep what earlier calls set.
 */
#include "ui/gui/grid_style.h"

#include "platform/grid/data_combo.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/palette_colors.h"
#include "workstation/local_params.h"
#include "lang/workstation_fixture.h"
#include "support/raises.h"

#include <QDialog>
#include <QImage>
#include <functional>

namespace orv::test {
namespace {

// One control of each kind the windows hold, with the columns GridInit looks at.
class GridInitTest : public LocalWorkstationTest {
protected:
    void SetUp() override
    {
        LocalWorkstationTest::SetUp();
        window.setObjectName(QStringLiteral("stock_list"));
        // The window is the parent and deletes the controls, so the fixture holds plain pointers.
        list = new DataGrid(&window);
        list->setObjectName(QStringLiteral("list"));
        editor = new DataGrid(&window);
        editor->setObjectName(QStringLiteral("lines"));
        // Apart from the object name, this style is what sets the editor grid apart from the list,
        // so it has to be in place before GridInit runs.
        editor->setMarqueeStyle(MarqueeStyle::FloatingEditor);
        dropDown = new DataDropDown(&window);
        dropDown->setObjectName(QStringLiteral("units"));
        combo = new DataCombo(&window);
        combo->setObjectName(QStringLiteral("groups"));
        for (DataGrid* g : {list, editor, dropDown->grid(), combo->grid()}) {
            // The tests address these columns by index, 0 to 3, so their order matters. The
            // drop-down and the combo keep theirs in an inner grid.
            g->addColumn(QStringLiteral("tovar_name"), QStringLiteral("Name"));
            g->addColumn(QStringLiteral("price"), QStringLiteral("Price"))->setNumberFormat(QStringLiteral("Standard"));
            g->addColumn(QStringLiteral("rest"), QStringLiteral("Rest"))->setNumberFormat(QStringLiteral("0.000"));
            g->addColumn(QStringLiteral("share"), QStringLiteral("Share"))->setNumberFormat(QStringLiteral("0.00%"));
        }
        // Differs from the three formats above, so a column that took it can be told from one that
        // kept its own.
        ctx().setNewValueFormat(QStringLiteral("#,##0.00"));
    }
    QList<GridControl> controls() { return {gridControl(*list), gridControl(*editor), gridControl(*dropDown), gridControl(*combo)}; }
    void initAll()
    {
        for (const GridControl& c : controls())
            GridInit(ctx(), c);
    }

    QDialog window;
    DataGrid* list = nullptr;
    DataGrid* editor = nullptr;
    DataDropDown* dropDown = nullptr;
    DataCombo* combo = nullptr;
};

// With no parameters stored: the defaults of each kind.
TEST_F(GridInitTest, DefaultsPerKind)
{
    initAll();
    const struct {
        const char* kind;
        DataGrid* grid;
        DividerStyle rowLines;
        bool emptyRows;
        bool framed;
    } cases[] = {
        {"list grid", list, DividerStyle::None, true, false},
        {"editor grid", editor, DividerStyle::LightGrayLine, false, false},
        {"drop-down", dropDown->grid(), DividerStyle::None, false, false},
        {"combo", combo->grid(), DividerStyle::None, false, true},
    };
    // Read from the palette, because the highlight colour depends on the platform and its theme.
    const QColor highlight = window.palette().color(QPalette::Highlight);
    for (const auto& c : cases) {
        EXPECT_EQ(c.grid->headLines(), 3) << c.kind;
        EXPECT_TRUE(c.grid->alternatingRowStyle()) << c.kind;
        EXPECT_EQ(c.grid->rowDividerStyle(), c.rowLines) << c.kind;
        EXPECT_EQ(c.grid->emptyRows(), c.emptyRows) << c.kind;
        // Comparing first turns the shape into a yes or no, so the combo passes with whatever
        // frame it has.
        EXPECT_EQ(c.grid->frameShape() != QFrame::NoFrame, c.framed) << c.kind;
        EXPECT_EQ(c.grid->font().family(), QStringLiteral("Arial")) << c.kind;
        EXPECT_EQ(c.grid->headingFont().family(), QStringLiteral("Arial")) << c.kind;
        EXPECT_TRUE(c.grid->fetchRowStyle()) << c.kind;
        EXPECT_FALSE(c.grid->column(0)->fetchStyle()) << c.kind;
        // Standard and plain decimal formats take the workstation's; a percentage keeps its own.
        EXPECT_EQ(c.grid->column(1)->numberFormat(), QStringLiteral("#,##0.00")) << c.kind;
        EXPECT_EQ(c.grid->column(2)->numberFormat(), QStringLiteral("#,##0.00")) << c.kind;
        EXPECT_EQ(c.grid->column(3)->numberFormat(), QStringLiteral("0.00%")) << c.kind;
        EXPECT_TRUE(c.grid->column(0)->buttonHeader()) << c.kind;
        // The alternate rows: a pale tint of the highlight colour.
        EXPECT_GT(c.grid->evenRowColor().lightness(), 200) << c.kind;
        EXPECT_NEAR(c.grid->evenRowColor().hue(), highlight.hue(), 8) << c.kind;   // the 0..240 hue scale rounds
        EXPECT_GT(c.grid->rowHeight(), c.grid->fontRowHeight()) << c.kind;
    }
    // The column lines of grids and drop-downs in the highlight colour; a combo's keep theirs.
    EXPECT_EQ(list->column(0)->dividerStyle(), DividerStyle::CustomColor);
    EXPECT_EQ(list->column(0)->dividerColor(), highlight);
    EXPECT_EQ(dropDown->grid()->column(0)->dividerColor(), highlight);
    EXPECT_EQ(combo->grid()->column(0)->dividerStyle(), DividerStyle::LightGrayLine);
    EXPECT_EQ(editor->directionAfterEnter(), EnterDirection::NextRow);
    EXPECT_TRUE(list->tabMovesBetweenColumns());
}

// Each parameter changes its property, on the kinds it is meant for and on no other.
TEST_F(GridInitTest, ParameterToPropertyPerKind)
{
    using Check = std::function<bool(DataGrid&)>;
    const struct {
        const char* key;
        const char* value;
        const char* designed;   // the default, stored again before the next case
        Check changed;
        // A control that has the changed value by default is listed too, as its check is true
        // either way. With HorizLinesGrids off, the list, the drop-down and the combo are here
        // because they have no row lines to begin with. EmptyRows takes two cases: "true" leaves
        // the editor without empty rows, "false" removes them from the list, which shows them by
        // default.
        QList<DataGrid*> kinds;   // the controls it changes; the others keep the default
    } cases[] = {
        {"HeadLines", "2", "3", [](DataGrid& g) { return g.headLines() == 2; }, {list, editor, dropDown->grid(), combo->grid()}},
        {"AlternatingRowStyling", "false", "true", [](DataGrid& g) { return !g.alternatingRowStyle(); },
         {list, editor, dropDown->grid(), combo->grid()}},
        {"GridFontName", "Courier", "Arial", [](DataGrid& g) { return g.font().family() == QLatin1String("Courier"); },
         {list, editor, dropDown->grid(), combo->grid()}},
        {"GridHeadFontBold", "true", "false", [](DataGrid& g) { return g.headingFont().bold(); }, {list, editor, dropDown->grid(), combo->grid()}},
        {"HorizLinesGrids", "false", "true", [](DataGrid& g) { return g.rowDividerStyle() == DividerStyle::None; }, {editor, list, dropDown->grid(), combo->grid()}},
        {"HorizLinesList", "true", "false", [](DataGrid& g) { return g.rowDividerStyle() == DividerStyle::CustomColor; },
         {list, dropDown->grid(), combo->grid()}},
        {"EmptyRows", "true", "false", [](DataGrid& g) { return g.emptyRows(); }, {list, dropDown->grid(), combo->grid()}},
        {"EmptyRows", "false", "true", [](DataGrid& g) { return !g.emptyRows(); }, {list, editor, dropDown->grid(), combo->grid()}},
        {"DirectionAfterEnter", "true", "false", [](DataGrid& g) { return g.directionAfterEnter() == EnterDirection::NextColumn; }, {editor}},
        {"TovarFetchStyle", "true", "false", [](DataGrid& g) { return g.column(0)->fetchStyle(); }, {list, editor, dropDown->grid(), combo->grid()}},
    };
    for (const auto& c : cases) {
        SetLocalParam(ctx(), QString::fromLatin1(c.key), QString::fromLatin1(c.value));
        initAll();
        // The check works in both directions: a control in kinds must show the changed value, one
        // outside it must not. For DirectionAfterEnter that means three of the four stay as they
        // were.
        for (DataGrid* g : {list, editor, dropDown->grid(), combo->grid()})
            EXPECT_EQ(c.changed(*g), c.kinds.contains(g)) << c.key << "=" << c.value << " on " << g->objectName().toStdString();
        // The same controls serve the next case, so the default is stored and applied again:
        // HeadLines goes 3, 2, 3. The parameter is not removed, so after the second EmptyRows case
        // it stays stored as "true".
        SetLocalParam(ctx(), QString::fromLatin1(c.key), QString::fromLatin1(c.designed));
        initAll();
    }
}

// The scheme's heading and footer pictures; a picture that cannot be read fails GridInit by
// name, the steps before it staying done.
TEST_F(GridInitTest, SchemePictures)
{
    const QString path = tempPath() + QStringLiteral("/head.png");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(path));
    ctx().gridPictures().HeaderPicturePath = path;
    ctx().gridPictures().FooterPicturePath = path;
    // Only the list goes through GridInit here. The editor stays untouched until the failing call
    // below, so its frame and heading lines show how far that call got.
    GridInit(ctx(), gridControl(*list));
    EXPECT_FALSE(list->headingBackground().isNull());
    EXPECT_FALSE(list->footerBackground().isNull());

    // The footer path still names the good file, so the heading picture alone causes the failure.
    ctx().gridPictures().HeaderPicturePath = tempPath() + QStringLiteral("/missing.png");
    // 2 differs from the default of 3 and serves as a marker: had GridInit gone on past the
    // pictures, the editor would have 2 heading lines.
    SetLocalParam(ctx(), QStringLiteral("HeadLines"), 2);
    EXPECT_TRUE(raisesIn(QStringLiteral("GridInit"), [&] { GridInit(ctx(), gridControl(*editor)); }));
    EXPECT_EQ(editor->frameShape(), QFrame::NoFrame);   // done before the picture
    EXPECT_NE(editor->headLines(), 2);                  // never reached
}

} // namespace
} // namespace orv::test
