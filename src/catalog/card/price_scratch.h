#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include "catalog/card/price_table.h"
#include "db/recordset.h"

namespace orv {

class Context;

// The goods card's price levels as its grid shows and edits them: the workstation's scratch
// table tovar_price_tmp (in lp.db), one row a level, read in level order. The card's levels
// stay what the rules compute on; the table is written from them after every change.

// Empties the table, writes the fifteen levels into it, each under the name it is shown by, and
// answers its rows, updatable, in level order. Raises on failure.
RecordsetPtr writePriceScratch(Context& ctx, const PriceTable& prices, const QStringList& names);

// The table's column that shows a level's field.
QString priceScratchColumn(PriceColumn column);

// A value of the table's column taken into the level (a Null as 0, or as off for the rule
// switch).
void takePriceScratchValue(PriceLevel& level, PriceColumn column, const QVariant& value);

} // namespace orv
