#include "ui/gui/grid_document_selection.h"

#include "platform/grid/data_grid.h"

namespace orv {

namespace {

int wholeOf(const DataGrid& grid, int row, const char* field)
{
    const QVariant v = grid.fieldValue(row, QString::fromLatin1(field));
    return v.isNull() ? 0 : v.toInt();
}

} // namespace

QList<QVariant> GridListSelection::selectedRows() const
{
    QList<QVariant> out;
    for (const DataGrid::Bookmark b : selectionGrid().selBookmarks())
        out << b;
    return out;
}

DocumentRow GridListSelection::rowAt(const QVariant& bookmark) const
{
    const DataGrid& grid = selectionGrid();
    const int row = grid.rowOfBookmark(bookmark.toInt());
    return {wholeOf(grid, row, "nakl_number"), wholeOf(grid, row, "nakl_type"), wholeOf(grid, row, "point1_number")};
}

QVariant GridListSelection::firstVisibleRow() const
{
    const auto first = selectionGrid().firstRow();
    return first ? QVariant(*first) : QVariant();
}

void GridListSelection::clearSelection() { selectionGrid().clearSelBookmarks(); }

void GridListSelection::addSelectedRow(const QVariant& bookmark) { selectionGrid().addSelBookmark(bookmark.toInt()); }

void GridListSelection::setFirstVisibleRow(const QVariant& bookmark)
{
    if (bookmark.isValid())
        selectionGrid().setFirstRow(bookmark.toInt());
}

void GridListSelection::setCurrentRow(const QVariant& bookmark) { selectionGrid().setBookmark(bookmark.toInt()); }

QList<int> GridDocumentSelection::selectedRows() const { return selectionGrid().selBookmarks(); }

int GridDocumentSelection::documentAt(int row) const
{
    const DataGrid& grid = selectionGrid();
    return wholeOf(grid, grid.rowOfBookmark(row), "nakl_number");
}

void GridDocumentSelection::setSelectedRows(const QList<int>& rows)
{
    DataGrid& grid = selectionGrid();
    grid.clearSelBookmarks();
    for (const int b : rows)
        grid.addSelBookmark(b);
}

int GridDocumentSelection::firstVisibleRow() const { return selectionGrid().firstRow().value_or(-1); }

void GridDocumentSelection::scrollTo(int firstVisibleRow)
{
    if (firstVisibleRow >= 0)
        selectionGrid().setFirstRow(firstVisibleRow);
}

void GridDocumentSelection::setCurrentRow(int row) { selectionGrid().setBookmark(row); }

} // namespace orv
