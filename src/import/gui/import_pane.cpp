/*
 * Builds the options pane and splitter that an import window starts from, then fills, collapses
 * and widens that pane, and also supplies the worksheet layout and the question for the workbook.
 * The steps pass one ImportPane along: makeImportPane creates the widgets, addImportMain puts the
 * window's own part second, and only then can setUpImportPane and fitImportPane work on both
 * sizes. Qt's parent links own the widgets, so the struct's pointers are good only while the
 * window lives.
 */
#include "import/gui/import_pane.h"

#include "lang/translate.h"
#include "platform/propertygrid/property_grid.h"
#include "ui/gui/grid_controls.h"
#include "workstation/context.h"
#include "workstation/gui/file_pickers.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

namespace {

// The row-number column's width and the heading row's height.
constexpr int kNumberColumnTwips = 480;
constexpr int kPaneWidth = 300;

} // namespace

// The window must not have a layout yet, since a widget takes only one. The options panel alone
// gets a stretch, so whatever is added below it keeps its own height.
ImportPane makeImportPane(QWidget& window)
{
    ImportPane p;
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    p.split = new QSplitter(Qt::Horizontal, &window);
    p.split->setObjectName(QStringLiteral("DockingPane1"));
    layout->addWidget(p.split);
    auto* pane = new QWidget(p.split);
    pane->setObjectName(QStringLiteral("Picture1"));
    p.paneLayout = new QVBoxLayout(pane);
    p.paneLayout->setContentsMargins(0, 0, 0, 0);
    p.title = new QLabel(pane);
    p.title->setObjectName(QStringLiteral("paneTitle"));
    p.paneLayout->addWidget(p.title);
    p.options = new PropertyGrid(pane);
    p.options->setObjectName(QStringLiteral("PG"));
    p.paneLayout->addWidget(p.options, 1);
    p.split->addWidget(pane);
    return p;
}

// Call it before setUpImportPane: the sizes set here would open a collapsed pane again. Only the
// main part, at index 1, has a stretch, so it takes the space when the window grows.
void addImportMain(const ImportPane& pane, QWidget* main)
{
    pane.split->addWidget(main);
    pane.split->setStretchFactor(1, 1);
    pane.split->setSizes({kPaneWidth, 700});
}

void fitImportPane(QSplitter& split, PropertyGrid& options)
{
    options.resizeColumnToContents(0);
    // The widest value as the view measures it (its own measure is protected in a tree view).
    const int values = static_cast<const QAbstractItemView&>(options).sizeHintForColumn(1);
    // Room for the scroll bar is counted even while none shows, so one that appears later does not
    // cover the values.
    const int needed = options.columnWidth(0) + values + 2 * options.frameWidth() +
                       options.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, options.verticalScrollBar());
    QList<int> sizes = split.sizes();
    if (sizes.size() < 2 || sizes[0] == 0 || sizes[0] >= needed)
        return;
    // The total stays the same: with 300 and 700 and 380 needed, the sizes become 380 and 620. The
    // floor of 1 keeps the main part's size positive when more is needed than both have.
    const int total = sizes[0] + sizes[1];
    sizes[1] = std::max(total - needed, 1);
    sizes[0] = needed;
    split.setSizes(sizes);
}

void setUpImportPane(Context& ctx, const ImportPane& pane, const QString& windowName)
{
    pane.title->setText(TranslateWord(ctx, QStringLiteral("Excel Import Wizard"), windowName, QStringLiteral("DockingPane1")));
    if (setting::read(ctx, setting::HidePane(windowName)))
        pane.split->setSizes({0, 1});
}

SheetLayout importSheetLayout(Context& ctx, const QWidget& window, int fixedRows, int fixedCols, bool autoSize)
{
    SheetLayout l;
    l.fixedRows = fixedRows;
    l.fixedCols = fixedCols;
    l.autoSize = autoSize;
    // 480 twips are a third of an inch; the window is passed for the conversion to pixels.
    l.numberColumnWidth = toPixels(&window, kNumberColumnTwips);
    l.headerHeight = toPixels(&window, kNumberColumnTwips);
    if (!ctx.gridPictures().HeaderPicturePath.isEmpty())
        l.headerPicture = QPixmap(ctx.gridPictures().HeaderPicturePath);
    return l;
}

QString WorkbookFileDialog::chooseFile(QWidget* owner, const QString& title, const QString& filter, const QString& fileName)
{
    return OpenFileDialog(owner, m_paths, title, QString(), fileName, filter);
}

QString chooseWorkbook(Context& ctx, QWidget* owner, WorkbookChooser& chooser, const QString& fileName)
{
    const QString title = TranslateWord(ctx, QStringLiteral("Open Microsoft Excel File"), QStringLiteral("orv"), QStringLiteral("FileDialog"));
    return chooser.chooseFile(owner, title, QStringLiteral("Microsoft Excel (*.xls)|*.xls"), fileName);
}

} // namespace orv
