#pragma once
#include <QPixmap>
#include <QString>

class QWidget;

namespace orv {

class Context;
class DataGrid;
class Recordset;
struct GridControl;

// Width of the selector column of editor grids, in twips.
inline constexpr double kSelectorColumnTwips = 374.7402;

// Restores the stored order, width and visibility of a grid's columns under the window's name
// and the layout name (nothing when the workstation keeps no grid styles); a column without
// stored keys keeps its design. An editor grid's selector column (the last, without caption)
// then comes first at its fixed width. A value that cannot be read or applied is passed over.
void LoadGridColumns(Context& ctx, QWidget* window, const GridControl& control, const QString& layoutName);
// Stores every column's order, width and visibility, whatever SaveGridStyle says. A value that
// cannot be stored is passed over.
void SaveGridColumns(Context& ctx, QWidget* window, const GridControl& control, const QString& layoutName);

// Moves the sort marker (bold heading and an ascending or descending picture) to the column;
// -1 only clears the markers; a column without caption changes nothing.
void ListHeadClick(DataGrid& grid, int column, bool descending);
// A heading click on a list that sorts without a navigator: the rows (and their clone, when
// given) sorted by the column's field, ascending, or descending when already ascending by it;
// the heading marked and the current row kept. Nothing on an empty list or an unbound column.
void sortByHeading(DataGrid& grid, Recordset& rows, Recordset* clone, int column);
// The first column whose heading carries the marker; 0 when none does.
int GetSortingColumn(const DataGrid& grid);
// The marker pictures.
QPixmap sortMarkerPicture(bool descending);

} // namespace orv
