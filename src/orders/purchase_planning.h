#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "lang/messages.h"

namespace orv {

class Context;

// How the quantities of a purchase order or a transfer query are planned.
struct PlanningParams {
    enum class Algorithm { BySales = 0, ByMinimum = 1 };
    enum class SalesScope { AllDepartments = 0, DepartmentGroup = 1, Department = 2 };
    Algorithm algorithm = Algorithm::BySales;
    QDate startSales;
    QDate endSales;
    QDate startPurchase;
    QDate endPurchase;
    double spareFactor = 1;
    int roundIndex = 0;               // the "Round To" list: off, 0.0001 ... 1000
    bool onlyThisSupplier = false;
    bool addAllGoods = false;         // every candidate of every period gets a line
    bool lastSupplyCompare = false;   // goods last supplied by someone else are left out
    bool transfersIncluded = false;   // transfer issues count as sales
    SalesScope salesScope = SalesScope::AllDepartments;
    QStringList categoryPatterns;     // LIKE patterns of the category paths; none: every category
};

// The order being planned (its department and its supplier, a department for a transfer query).
struct PlanningOrder {
    int naklNumber = 0;
    int naklType = 0;
    int pointNumber = 0;
    int supplierNumber = 0;
};

// The planned quantity rounded by the "Round To" step of that list index, to the nearest, an
// exact half to the even neighbour; index 0 and unknown indexes leave it as it is.
double roundPlanned(double quantity, int roundIndex);

// The message that says why the parameters cannot be planned with: a sales period or a purchase
// period that ends before it begins; none when they can. Both periods count their first and
// last day.
std::optional<MessageId> planningParamsFault(const PlanningParams& params);

// Plans the order's lines in one transaction, after the parameters were checked (a fault is
// shown and nothing changes): with no selection, once message 421 was answered OK, every line
// is replaced by a line per candidate goods item (the goods the department
// received in the sales period, from the supplier when asked, by category path and name) whose
// planned quantity is above 0 (every candidate with addAllGoods); with `selectedLines` (list
// numbers in the order they were selected, matched against the lines in their own order) only
// those lines are recomputed. Each line gets its quantity, the sales, the rest and, when
// something was sold, the average purchase price of the sales. The parameters are kept in the
// order's order_ext row. An approved order is left alone (false). A failure raises and leaves
// the order's lines and order_ext as they were. The caller recomputes the totals.
bool applyPurchasePlanning(Context& ctx, const PlanningOrder& order, const PlanningParams& params, const QList<int>& selectedLines,
                           bool looseUnitsShown);

// The parameters the order's order_ext row keeps; none (the defaults) when it has no row.
PlanningParams storedPlanningParams(Context& ctx, int naklNumber);

// The parameters of an order planned for the first time: the sales of the view period up to the
// business date, the week after it to purchase for, a spare factor of 1.5, the order's supplier
// only, the sales of the order's department.
PlanningParams defaultPlanningParams(const QDate& businessDate, int viewPeriodDays);

// The order's kept parameters; an order that has none gets its order_ext row with the defaults
// stored at once (so a later opening shows them even when the first one was cancelled).
PlanningParams openPlanningParams(Context& ctx, int naklNumber);

} // namespace orv
