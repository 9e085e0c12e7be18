#pragma once
#include <QString>
#include <exception>
#include <functional>

#include "windowkit/gui/window_shell.h"
#include "db/recordset.h"

class QWidget;

namespace orv {

class ChildGridLink;
class Context;
class DataGrid;
class GridNavigator;

// The parts a browsing window builds its list of: a read-only grid over the navigator's bar,
// the grid of details that drops down from a row, the sort kept between runs and the footer
// of totals. The document journal and the stock register are made of them.

// What a browsing window asks of the main window: its shell, where the context menus are made
// and commands run as the ribbon runs them (Edit opens the current document in its window).
struct BrowseWindowServices {
    WindowShell* shell = &detachedShell();
};

// The list's side of the window: the grid over the frame the navigator's bar is put in.
struct BrowseListPane {
    QWidget* client = nullptr;
    DataGrid* grid = nullptr;
    QWidget* frame = nullptr;
};
BrowseListPane addBrowseListPane(QWidget* parent);

// A list the user reads and chooses rows of: rows highlighted whole, several chosen, nothing
// edited, each row styled as it is drawn, a context menu of the window's own.
void setUpBrowseGrid(DataGrid& grid, const QString& name);
// The grid of a row's details, dropping down from the list: one row chosen, nothing edited.
DataGrid* addDetailGrid(QWidget* window, const QString& name, const QString& title);
// The details drop down narrower than the list by the twips given and a third of its height,
// as the list is laid out when they open.
void fitDetailGrid(ChildGridLink& link, const QWidget* window, int narrowerTwips);
// The look of the details once their rows are in: stored columns, the grid's style, the
// window's own touches (`own`), the translated headings; what cannot be applied is passed over.
void dressDetailGrid(Context& ctx, QWidget* window, DataGrid& details, const QString& formName, const std::function<void()>& own = {});

// The navigator's bar under the list, sorting by the column and direction kept for the window
// ("<form>!<grid>.SortingColumn", "...SortingReverse"); and the two stored again.
void startNavigator(Context& ctx, GridNavigator& navigator, DataGrid& grid, QWidget* frame, const QString& formName, int defaultColumn);
void storeNavigatorSort(Context& ctx, const GridNavigator& navigator, const QString& formName, const QString& gridName);

// Binds rows just read: narrowed by the grid's filter bar, the details closed, a clone kept for
// the navigator.
void bindReadRows(DataGrid& grid, ChildGridLink& link, RecordsetPtr rows, RecordsetPtr& shown, RecordsetPtr& clone);

// The footer of totals when the workstation shows it ("GridBottomLine"), in blue; false when
// it is hidden and nothing is to be written into it.
bool showTotalsFooter(Context& ctx, DataGrid& grid);
void setFooterText(DataGrid& grid, const char* field, const QString& text);

} // namespace orv
