#pragma once
#include <QString>
#include <functional>

#include "platform/grid/flex_sheet.h"

class QLabel;
class QSplitter;
class QVBoxLayout;
class QWidget;

namespace orv {

class Context;
class PropertyGrid;

// The layout both import windows share: the options pane at the left (its title and the
// options panel "PG", more may be added below them), a splitter, and the window's own part at
// the right.
struct ImportPane {
    QSplitter* split = nullptr;
    QLabel* title = nullptr;
    PropertyGrid* options = nullptr;
    QVBoxLayout* paneLayout = nullptr;
};
ImportPane makeImportPane(QWidget& window);
// The pane's title, and the pane collapsed when the workstation says "<window>!HidePane".
void setUpImportPane(Context& ctx, const ImportPane& pane, const QString& windowName);
// Puts the window's own part at the right, beside the pane.
void addImportMain(const ImportPane& pane, QWidget* main);

// How an import window lays a worksheet out: the row-number column and the heading row of the
// program's size, the workstation's heading picture behind the headings.
SheetLayout importSheetLayout(Context& ctx, const QWidget& window, int fixedRows, int fixedCols, bool autoSize);

// Asks for the workbook to open, through `choose` when given, else the file dialog: the path,
// "" when cancelled.
using ChooseWorkbook = std::function<QString(const QString& title, const QString& filter, const QString& fileName)>;
QString chooseWorkbook(Context& ctx, QWidget* owner, const ChooseWorkbook& choose, const QString& fileName);

} // namespace orv
