/*
 * Saves a grid's selected rows, their document numbers and the scroll position, and selects the
 * rows again from their bookmarks.
 */
#include "ui/gui/grid_document_selection.h"

#include "platform/grid/data_grid.h"

namespace orv {

ChosenDocuments GridDocumentSelection::chosenDocuments() const
{
    const DataGrid& grid = selectionGrid();
    ChosenDocuments chosen;
    for (const DataGrid::Bookmark b : grid.selBookmarks()) {
        // A bookmark is not a row index, so it is converted before the cell is read.
        const QVariant v = grid.fieldValue(grid.rowOfBookmark(b), QStringLiteral("nakl_number"));
        chosen.documents << (v.isNull() ? 0 : v.toInt());
        chosen.rows << b;
    }
    if (const auto first = grid.firstRow())
        chosen.firstVisibleRow = *first;
    return chosen;
}

void GridDocumentSelection::restoreChoice(const ChosenDocuments& chosen)
{
    DataGrid& grid = selectionGrid();
    grid.clearSelBookmarks();
    for (const QVariant& row : chosen.rows)
        grid.addSelBookmark(row.toInt());
    if (chosen.firstVisibleRow.isValid())
        grid.setFirstRow(chosen.firstVisibleRow.toInt());
    // The first row selected becomes the current one; an empty choice leaves the cursor alone.
    if (!chosen.rows.isEmpty())
        grid.setBookmark(chosen.rows.first().toInt());
}

} // namespace orv
