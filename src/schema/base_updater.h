#pragma once
#include <QStringList>
#include <functional>

#include "db/error.h"
#include "schema/database_shape.h"
#include "schema/structure_probes.h"

namespace orv {

class Connection;
class Workstation;

// What one run of the upgrade did: every statement it executed that adds, fills or drops, and
// every item it looked up (a table, a column, an index, the text type, a server function) in
// the structure it read.
struct UpgradeTrace {
    QStringList statements;
    QStringList probes;
};

// Raised by the upgrade when the session's login may not change the books' structure (a
// workstation's login on the server, which is not the books' owner) and the books lack what
// the program cannot work without: which items, and the login. A start under the owner's
// login adds them.
class BooksLackWhatTheOwnerAdds : public Error {
public:
    BooksLackWhatTheOwnerAdds(const QString& login, const QStringList& missing);
    const QString& login() const { return m_login; }
    const QStringList& missing() const { return m_missing; }

private:
    QString m_login;
    QStringList m_missing;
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
    // What the server lets the session's login do to the books, as the structure's read found
    // it (on the server only).
    std::function<void(const BooksAccess&)> accessRead;
};

// Brings the main database on `connection` up to the current schema. Every connect reads the
// database's whole structure in one request of its catalogue and looks each column, table,
// index and server function of the definitions up in it, in the steps' order (telling
// `progress` of each); what is missing is added and filled, obsolete columns dropped, indexes
// made or made anew (one that fails is passed over and tried at the next connect), and on the
// server the books' functions made and the rights of the workstations' and the reports' roles
// put right (books_rights.h). A database that is current is left as it is after that one read.
// A failing step raises, named "base_updater" (or the migration it arose in); the steps done
// until then stay done, and the next run goes on from there. On a server database the run
// that changes something holds a lock that lets one workstation at a time upgrade. A login
// that may not change the books (not their owner) changes nothing: it raises
// BooksLackWhatTheOwnerAdds when a table, a column, the text type or a server function is
// missing, and goes on without a missing index. The workstation gives the clock for the
// columns that take its time and the local journal and report-list databases that two steps
// extend.
void base_updater(Workstation& workstation, Connection& connection, const SchemaProgress& progress = {},
                  UpgradeTrace* trace = nullptr);

} // namespace orv
