#include "windowkit/gui/document_tools_gui.h"

#include "lang/workstation_fixture.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "windowkit/gui/active_grid.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace orv::test {
namespace {

// A workspace whose one child window holds two grids of three columns, the second its active one.
class WorkspaceGridViewTest : public LocalWorkstationTest {
protected:
    void SetUp() override
    {
        LocalWorkstationTest::SetUp();
        area.resize(800, 600);
        area.show();
        window = new QWidget;
        window->setObjectName(QStringLiteral("nakl_list"));
        for (const QString& name : {QStringLiteral("list_nakl"), QStringLiteral("list_lines")}) {
            auto* grid = new DataGrid(window);
            grid->setObjectName(name);
            for (const char* f : {"nakl_number", "nakl_date", "nakl_sum"})
                grid->addColumn(QString::fromLatin1(f));
            grids << grid;
        }
        QMdiSubWindow* sub = area.addSubWindow(window);
        sub->show();
        area.setActiveSubWindow(sub);
        setActiveGrid(ctx(), *window, QStringLiteral("list_lines"));
    }
    // Which columns of each grid are shown ("110": the third hidden).
    QStringList shown() const
    {
        QStringList marks;
        for (DataGrid* grid : grids) {
            QString m;
            for (int c = 0; c < grid->columnCount(); ++c)
                m += grid->column(c)->visible() ? QLatin1Char('1') : QLatin1Char('0');
            marks << m;
        }
        return marks;
    }
    QMdiArea area;
    QWidget* window = nullptr;
    QList<DataGrid*> grids;
};

TEST_F(WorkspaceGridViewTest, AColumnOfTheActiveGridIsShownAndHiddenInTurn)
{
    WorkspaceGridView view(ctx(), &area, &area);
    ASSERT_EQ(activeGrid(&area), grids.value(1));
    const struct {
        int column;
        QStringList shown;
    } turns[] = {
        {2, {QStringLiteral("111"), QStringLiteral("110")}},
        {0, {QStringLiteral("111"), QStringLiteral("010")}},
        {2, {QStringLiteral("111"), QStringLiteral("011")}},
        // A column the grid does not have is left alone.
        {3, {QStringLiteral("111"), QStringLiteral("011")}},
        {-1, {QStringLiteral("111"), QStringLiteral("011")}},
    };
    for (const auto& t : turns) {
        view.toggleColumn(t.column);
        EXPECT_EQ(shown(), t.shown) << t.column;
    }
    // Without an active grid nothing changes, nor does the preview show anything.
    withdrawActiveGrid(ctx(), *window, QStringLiteral("list_lines"));
    EXPECT_EQ(activeGrid(&area), nullptr);
    view.toggleColumn(1);
    view.preview();
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("111"), QStringLiteral("011")}));
}

} // namespace
} // namespace orv::test
