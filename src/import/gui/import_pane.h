#pragma once
#include <QString>

#include "platform/grid/flex_sheet.h"

class QLabel;
class QSplitter;
class QVBoxLayout;
class QWidget;

namespace orv {

class Context;
class Paths;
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
// After the options panel is built: its captions' column as wide as its captions, and the pane
// widened (never narrowed, nor opened when collapsed) so that the captions and the values show
// whole beside each other.
void fitImportPane(QSplitter& split, PropertyGrid& options);

// How an import window lays a worksheet out: the row-number column and the heading row of the
// program's size, the workstation's heading picture behind the headings.
SheetLayout importSheetLayout(Context& ctx, const QWidget& window, int fixedRows, int fixedCols, bool autoSize);

// How an import window asks for the workbook to open. `WorkbookFileDialog` shows the file
// dialog; tests answer in its place.
class WorkbookChooser {
public:
    virtual ~WorkbookChooser() = default;
    // The file to open under `title`, of the `filter` ("name|pattern"), starting at `fileName`;
    // "" when cancelled.
    virtual QString chooseFile(QWidget* owner, const QString& title, const QString& filter, const QString& fileName) = 0;
};

class WorkbookFileDialog final : public WorkbookChooser {
public:
    explicit WorkbookFileDialog(const Paths& paths) : m_paths(paths) {}
    QString chooseFile(QWidget* owner, const QString& title, const QString& filter, const QString& fileName) override;

private:
    const Paths& m_paths;
};

// Asks for the workbook to open through `chooser`: the path, "" when cancelled.
QString chooseWorkbook(Context& ctx, QWidget* owner, WorkbookChooser& chooser, const QString& fileName);

} // namespace orv
