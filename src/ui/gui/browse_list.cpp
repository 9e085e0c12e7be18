#include "ui/gui/browse_list.h"

#include "lang/gui/form_translation.h"
#include "platform/grid/child_grid.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/grid/grid_footer.h"
#include "ui/gui/grid_columns.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/grid_navigator.h"
#include "ui/gui/grid_requery.h"
#include "ui/gui/grid_style.h"
#include "ui/gui/palette_colors.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "db/best_effort.h"
#include "workstation/local_setting.h"

#include <QVBoxLayout>

namespace orv {

namespace {

// The details take this share of the list's height.
constexpr int kDetailShare = 3;

} // namespace

BrowseListPane addBrowseListPane(QWidget* parent)
{
    BrowseListPane pane;
    pane.client = new QWidget(parent);
    auto* layout = new QVBoxLayout(pane.client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pane.grid = new DataGrid(pane.client);
    pane.frame = new QWidget(pane.client);
    pane.frame->setObjectName(QStringLiteral("CommandBarsFrame1"));
    layout->addWidget(pane.grid, 1);
    layout->addWidget(pane.frame);
    return pane;
}

void setUpBrowseGrid(DataGrid& grid, const QString& name)
{
    grid.setObjectName(name);
    grid.setMarqueeStyle(MarqueeStyle::HighlightRow);
    grid.setMultiSelect(MultiSelect::Extended);
    grid.setAllowUpdate(false);
    grid.setAllowAddNew(false);
    grid.setAllowDelete(false);
    grid.setFetchRowStyle(true);
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
}

DataGrid* addDetailGrid(QWidget* window, const QString& name, const QString& title)
{
    auto* details = new DataGrid(window);
    details->setObjectName(name);
    details->setWindowTitle(title);
    details->setMarqueeStyle(MarqueeStyle::HighlightRow);
    details->setAllowUpdate(false);
    details->setMultiSelect(MultiSelect::None);
    return details;
}

void fitDetailGrid(ChildGridLink& link, const QWidget* window, int narrowerTwips)
{
    link.setChildShare(toPixels(window, narrowerTwips), kDetailShare);
}

// Display-only steps (BestEffort): restoring a place in the list, painting a row, the look of a
// grid.
void dressDetailGrid(Context& ctx, QWidget* window, DataGrid& details, const QString& formName, const std::function<void()>& own)
{
    BestEffort([&] { LoadGridColumns(ctx, window, gridControl(details), QString()); });
    BestEffort([&] { GridInit(ctx, gridControl(details)); });
    if (own)
        BestEffort(own);
    BestEffort([&] { trans_RowSource(ctx, &details, formName, details.objectName()); });
}

void startNavigator(Context& ctx, GridNavigator& navigator, DataGrid& grid, QWidget* frame, const QString& formName, int defaultColumn)
{
    const QString prefix = formName + QLatin1Char('!') + grid.objectName();
    navigator.NavigatorCreate(&grid, frame);
    navigator.setSortingReverse(setting::read(ctx, setting::SortingReverse(prefix)));
    navigator.setSortingColumn(setting::read(ctx, setting::SortingColumn.withDefault(prefix, defaultColumn)));
}

void storeNavigatorSort(Context& ctx, const GridNavigator& navigator, const QString& formName, const QString& gridName)
{
    const QString prefix = formName + QLatin1Char('!') + gridName;
    setting::write(ctx, setting::SortingColumn(prefix), navigator.sortingColumn());
    setting::write(ctx, setting::SortingReverse(prefix), navigator.sortingReverse());
}

void bindReadRows(DataGrid& grid, ChildGridLink& link, RecordsetPtr rows, RecordsetPtr& shown, RecordsetPtr& clone)
{
    rows->setFilter(GetMyFilter(grid));
    RecordsetPtr copy = rows->clone();
    link.close();
    grid.setDataSource(rows.get());
    shown = std::move(rows);
    clone = std::move(copy);
}

bool showTotalsFooter(Context& ctx, DataGrid& grid)
{
    if (!setting::read(ctx, setting::GridBottomLine)) {
        grid.setColumnFooters(false);
        return false;
    }
    grid.setColumnFooters(true);
    QPalette look = grid.footerWidget()->palette();
    look.setColor(QPalette::ButtonText, toQColor(LikeBlue(PaletteColors(grid.palette()))));
    grid.footerWidget()->setPalette(look);
    return true;
}

void setFooterText(DataGrid& grid, const char* field, const QString& text)
{
    if (GridColumn* c = grid.columnByField(QString::fromLatin1(field)))
        c->setFooterText(text);
}

} // namespace orv
