#pragma once
#include <QStringList>
#include <functional>

#include "schema/structure_probes.h"

namespace orv {

class Connection;
class Error;
class Workstation;

// What one run of the upgrade did: every statement it executed that adds, fills or drops, and
// every presence probe it made (a table, a column, an index, the text type). Both empty after
// the run on a database whose recorded schema is current.
struct UpgradeTrace {
    QStringList statements;
    QStringList probes;
};

// What the upgrade tells the one who runs it, as it goes. The schema shows nothing itself: the
// start-up writes the progress on the start window in the interface language and reports the
// failures passed over. Each part may be left unset.
struct SchemaProgress {
    // The check of the database structure begins.
    std::function<void()> checkingStructure;
    // A presence probe (see FieldExists and TableExists).
    ProbeProgress probing;
    // A one-time data migration of the upgrade failed (ZadCalcNakl, WriteExtKatName; the error
    // names it). It changed nothing, and the run goes on without it, as it always has; the
    // caller reports it. Left unset, such a failure ends the run like any other.
    std::function<void(const Error&)> passedOver;
};

// Brings the main database on `connection` up to the current schema. A database whose recorded
// schema (see schema_version.h) is current is left as it is, without a probe; otherwise each
// column and table is probed and what is missing is added and filled, obsolete columns
// dropped, missing indexes created, and at the end the schema is recorded. A failing step
// raises, named "base_updater" (or the migration it arose in); the steps done until then stay
// done, and the next run goes on from there. On a server database the run holds a lock that
// lets one workstation at a time upgrade. The workstation gives the clock for the columns that
// take its time and the local journal and report-list databases that two steps extend.
void base_updater(Workstation& workstation, Connection& connection, const SchemaProgress& progress = {},
                  UpgradeTrace* trace = nullptr);

} // namespace orv
