#pragma once
// What a clerk's keyboard and mouse do in the window tests: a key or a text to the widget that
// has the keyboard, a click on a grid's cell, then the events it sets off run.
#include <QApplication>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"

namespace orv::test {

struct KeyboardSteps {
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr) << "nothing has the keyboard";
        QTest::keyClick(to, key, modifiers);
        settle();
    }
    static void type(const QString& text)
    {
        for (const QChar c : text) {
            QWidget* to = QApplication::focusWidget();
            ASSERT_NE(to, nullptr) << "nothing has the keyboard";
            QTest::keyClick(to, c.toLatin1());
        }
        settle();
    }
    // Clicks the middle of the grid's cell, scrolled into view, as the clerk does.
    static void clickCell(DataGrid& grid, int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        grid.scrollTo(grid.model()->index(row, column));
        const QPoint at(grid.columnViewportPosition(column) + grid.columnWidth(column) / 2, grid.rowViewportPosition(row) + grid.rowHeight() / 2);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, at);
        settle();
    }
    // The grid's column of the field, -1 when it has none.
    static int columnOf(const DataGrid& grid, const char* field)
    {
        const GridColumn* c = grid.columnByField(QLatin1String(field));
        return c ? grid.indexOf(c) : -1;
    }
};

} // namespace orv::test
