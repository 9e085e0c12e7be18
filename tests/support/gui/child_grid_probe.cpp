/*
 * Drives and inspects grids from outside, through simulated clicks, widget geometry and screen
 * pictures, keeping no state between calls.
 */
#include "support/gui/child_grid_probe.h"

#include "platform/grid/data_grid.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTest>

namespace orv::test {

void clickExpandMark(DataGrid& parent, int row)
{
    QHeaderView* marks = parent.verticalHeader();
    // The point is in viewport coordinates, two pixels below the row's top edge, so the row must
    // be scrolled into view.
    QTest::mouseClick(marks->viewport(), Qt::LeftButton, {}, QPoint(marks->width() / 2, marks->sectionViewportPosition(row) + 2));
}

int rowsShownWhole(const DataGrid& grid)
{
    int shown = 0;
    const int bottom = grid.viewport()->height();
    for (int r = 0; r < grid.recordRowCount(); ++r) {
        const int top = grid.rowViewportPosition(r);
        // With rows 20 high and a viewport of 50, tops 0 and 20 count; top 40 ends at 60 and does
        // not.
        if (top >= 0 && top + grid.rowHeight() <= bottom)
            ++shown;
    }
    return grid.isVisible() ? shown : 0;
}

QString dropCaption(const DataGrid& child)
{
    QWidget* drop = child.window();
    if (!drop || drop == &child)
        return {};
    // Geometry is relative to the parent, so the comparison needs the grid to be a direct child of
    // the window, as these labels are.
    for (const QLabel* label : drop->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->isVisible() && label->geometry().bottom() <= child.geometry().top())
            return label->text();
    return {};
}

void snapScreen(const QWidget& drop, const char* name)
{
    const QString dir = qEnvironmentVariable("ORV_TEST_SHOTS");
    if (dir.isEmpty() || !QTest::qWaitForWindowExposed(const_cast<QWidget*>(&drop)))
        return;
    // The server paints what the program sent it a moment later.
    QTest::qWait(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

} // namespace orv::test
