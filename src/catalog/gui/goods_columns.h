#pragma once

namespace orv {

class Context;
class DataGrid;

// The goods grids of the catalogue: the selector's list and the goods list share the columns up
// to the pack size; the selector then shows the default quantity, the stock rest and the maker,
// the goods list the certificate, the maker and the customs code.
enum class GoodsGrid { Selector, GoodsList };

// Adds the grid's columns (caption keys, translated with the window) with their display: the
// two flags as check boxes, the prices in the standard number format.
void addGoodsColumns(DataGrid& grid, GoodsGrid kind);

// What is set after the window's translation: the goods kinds shown by name and the goods name
// cell painted in each item's own style (where the workstation asks for it).
void finishGoodsColumns(Context& ctx, DataGrid& grid);

} // namespace orv
