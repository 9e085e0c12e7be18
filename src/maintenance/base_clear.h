#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace orv {

class Context;

// The groups of the clearing, each asked for on its own; the documents come first and are the
// condition of every other, the categories are asked only when the goods go.
enum class ClearStage { Documents, Goods, Categories, Routes, Parties, Articles };

// The statements of a stage, in the order they run.
QStringList clearStatements(ClearStage stage);

// What the clearing asks of the screen: the desktop's browser for the page that explains it.
struct BaseClearServices {
    std::function<void(const QString& address)> openPage;
};

// Empties the main database for a fresh start; administrators only (Msg::ClearForAdministratorsOnly).
// Offers the page that explains the clearing when the workstation parameter
// ClearDatabaseHelpPage names one, then asks, group by group in the order of ClearStage, which
// groups go (a Cancel of the documents question stops with nothing changed). The chosen
// statements, the deletion of the document number counters and the parameters clear_base
// (false) and DateOfLastFranchiseSynchro (1980-01-01, so the next replication fetches the
// whole catalogue) run in one transaction: a failure is reported as "BaseClear" and leaves the
// database as it was. After the commit the workstation is set to offer a reserve copy on exit,
// Msg::DatabaseCleared is shown and the program ends at once. False when refused or cancelled
// or after a failure.
bool BaseClear(Context& ctx, const BaseClearServices& services);

} // namespace orv
