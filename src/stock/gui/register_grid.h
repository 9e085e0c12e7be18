#pragma once
#include <QColor>
#include <QString>

namespace orv {

class Context;
class DataGrid;
struct CellStyle;

// What the register's grid and the stock picker's list share: their columns, the quantity
// colours, the goods item's own look in the name column and the cell tips.

// Quantity colours of the stock grids: an empty batch steel blue, a negative one red.
inline const QColor kEmptyColour{88, 126, 184};
inline const QColor kNegativeColour{255, 0, 0};

// The columns over the register's rows: the batch (hidden), department, category path, goods,
// article, unit, supplier, quantity, goods type, tare, prices, comment, the reserve attributes
// (named and shown as the settings say), department (hidden), minimum and reserved quantity and
// producer; the picker adds the goods item's price levels, named as the settings name them.
void addRegisterColumns(Context& ctx, DataGrid& grid, bool priceLevels);

// The row's colour by its quantity; a row that cannot be read keeps the grid's look.
void styleRegisterRow(const DataGrid& grid, int row, CellStyle& style);
// The goods item's own font and colours in the name column.
void styleRegisterCell(const DataGrid& grid, int row, int column, CellStyle& style);
// The tip over a cell: the reservations of the batch over its reserved quantity (when above
// 0), the whole goods name over the name; "" for none or when it cannot be read.
QString registerCellTip(Context& ctx, const DataGrid& grid, int row, int column);
// The batch of a row; 0 for none.
int batchOfRow(const DataGrid& grid, int row);

} // namespace orv
