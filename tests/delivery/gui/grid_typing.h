#pragma once
// Typing into a cell of a data grid as a user does: the first key opens the cell's editor, the
// rest goes into it and Enter leaves it. The grid's window must be active.
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace orv::test {

inline void typeIntoCell(DataGrid& grid, int row, const char* field, const QString& text)
{
    grid.setRow(row);
    grid.setCol(grid.columnByField(QLatin1String(field))->index());
    grid.setFocus();
    QTest::keyClicks(&grid, text.left(1));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << field;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Enter);
    QCoreApplication::processEvents();
}

} // namespace orv::test
