#pragma once
#include <QList>

#include "maintenance/table_copy.h"

namespace orv {

class Connection;
class Context;

// The groups of tables the conversion of the main database to a server database offers.
enum class ConvertGroup { GoodsItems, ContractorsDepartments, Users, OtherDictionaries, Documents };
constexpr int ConvertGroupCount = 5;

// The options as the window shows them: each group ticked or not, offered or not.
struct ConvertChoice {
    bool checked[ConvertGroupCount] = {true, true, true, true, true};
    bool enabled[ConvertGroupCount] = {true, true, true, true, true};
    bool isChecked(ConvertGroup g) const { return checked[int(g)]; }
    bool isEnabled(ConvertGroup g) const { return enabled[int(g)]; }
};

// The rule that runs after every click on an option: documents are offered only with all four
// dictionary groups, users only with the contractors; an option no longer offered is unticked,
// and one offered again stays unticked until the user ticks it.
void applyOptionRule(ConvertChoice& choice);

// The tables the choice copies, referenced tables first, each with its mode. Discount rules
// without a client are left out of the copy (the main database is only read).
QList<TableCopyStep> conversionSteps(const ConvertChoice& choice);

// Copies the steps from the main connection into `target` as one run (see CopyRun): all or
// nothing. Returns the settlement rows the target refused. Raises on any other failure.
QStringList runConversion(Context& ctx, Connection& target, const QList<TableCopyStep>& steps);

} // namespace orv
