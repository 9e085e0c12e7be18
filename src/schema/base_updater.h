#pragma once
#include <QStringList>

namespace orv {

class Connection;
class Context;

// What one run of the upgrade changed: every statement it executed that adds, fills or drops
// (the probes are not listed). Empty after a run on a current database.
struct UpgradeTrace {
    QStringList statements;
};

// Brings the main database on `connection` up to the current schema by presence checks: the
// tables and columns that are missing are added and filled, obsolete columns dropped, missing
// indexes created. True when the schema is current; false after a reported failure (the
// steps done until then stay done, and the next run goes on from there). On a server database
// the run holds a lock that lets one workstation at a time upgrade.
bool base_updater(Context& ctx, Connection& connection);
bool base_updater(Context& ctx, Connection& connection, UpgradeTrace* trace);

} // namespace orv
