#pragma once
#include <QHash>
#include <optional>

#include "stock/register_query.h"

namespace orv {

class Context;
class Recordset;

// The average purchase price of what remains of a batch, in both currencies: over the document
// lines naming the batch (as theirs or as their second), the sum of what is left of each line
// times its purchase price, over what is left; 0 when nothing is left.
struct UnitCost {
    double local = 0;
    double second = 0;
};

// The unit costs of every batch the register's statement lists, in one read. Raises when the
// rows cannot be read.
QHash<int, UnitCost> remainingUnitCosts(Context& ctx, const RegisterQuery& batches);

// The inventory totals over the register's rows: quantity, number of batches, value at purchase
// prices (the remaining unit cost; a batch the costs do not name counts 0) and at sale prices, in
// both currencies; a Null quantity or price counts 0, negative quantities with their sign.
struct InventoryTotals {
    double kol = 0;
    int positions = 0;
    double summaOpt = 0;
    double summaOptDol = 0;
    double summaRozn = 0;
    double summaDol = 0;

    double profit() const { return summaRozn - summaOpt; }
    double profitDol() const { return summaDol - summaOptDol; }
    // The sale value over the purchase value, less 1; none unless the purchase value is above 0.
    std::optional<double> percProfit() const;
};

// Reads every row of the recordset whatever its filter (works on a clone without one).
InventoryTotals inventoryTotals(const Recordset& rows, const QHash<int, UnitCost>& costs);

} // namespace orv
