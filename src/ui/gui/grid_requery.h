#pragma once
#include <QString>
#include <QVariantList>

#include "db/recordset.h"
#include "ui/grid_filter.h"

namespace orv {

class Connection;
class DataCombo;
class DataGrid;

// Reloads a list grid without losing the user's place: the recordset is opened anew with the
// statement and its bound values (updatable for an editor grid, read-only for a list grid),
// filtered ("0" or "" for none) and sorted, and bound to the grid in place of the caller's
// recordset. With the same sort as before, the grid shows the same first row and current row
// again (found by the key in the first field; a row that has gone puts the grid on the first
// row); with another sort it starts at the top. The leftmost column stays. Answers a read-only
// view of the new rows with the same filter and sort. Raises, naming GridReqv, when the rows
// cannot be read; the grid then keeps the recordset it had.
RecordsetPtr GridReqv(Connection& connection, DataGrid& grid, RecordsetPtr& recordset, const QString& sql, const QString& filter,
                      const QString& sort, const QVariantList& params = {});

// Reads a combo's rows again with the statement they were read with (and its bound values),
// keeping the combo's bound value; answers a clone of the new rows. Raises when they cannot be
// read.
RecordsetPtr GridRequery(DataCombo& combo, RecordsetPtr& recordset, const QVariantList& params = {});

// The recordset filter of the grid's filter bar; "" when the bar is hidden or the grid has no
// rows bound.
QString GetMyFilter(const DataGrid& grid, const FlagWords& words = {});

// Selects the grid's selected rows again in the same order and makes the last of them current.
void SelBksCorr(DataGrid& grid);

} // namespace orv
