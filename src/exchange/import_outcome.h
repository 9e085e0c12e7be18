#pragma once
#include <QByteArray>
#include <QString>

namespace orv {

class Context;
class Error;
struct ErrorInfo;

// How the import of one file of the exchange folder ended.
enum class ImportOutcome {
    Imported,      // stored; the file is in "arh" (or kept in place when it could not be moved)
    Refused,       // said why; the file is in "err"
    LeftInPlace,   // the file could not be read now: tried again on the next cycle
    Waits,         // the database failed for a while (its link, a full disk, a deadlock): the
                   // file stays and is tried again on the next cycle, as are the files after it
    Failed,        // an unexpected error, reported; the file is in "err": the cycle ends here
};

// What the shop server says of imports that wait for the database: the first file that waits,
// once, and nothing more while the database keeps failing, however many files and cycles
// meet it; once an import goes through again, the next wait is told anew. The cycle holds one
// for its lifetime; an import called without one tells each wait.
class DatabaseWait {
public:
    // Tells that `fileName` waits for the database after `failure` (the error report takes the
    // engine's words), unless a wait has been told since the last import that went through.
    void waits(Context& ctx, const QString& procedure, const QString& fileName, const ErrorInfo& failure);
    // Tells that the server cannot be reached before any file is read (`reason`, the engine's
    // words, to the error report), unless a wait has been told already.
    void serverUnreachable(Context& ctx, const QString& reason);
    // An import went through: the next wait is told.
    void over() { m_told = false; }

private:
    bool m_told = false;
};

// The file's whole content. Raises 70 or 75 when it cannot be read: its access is denied, or
// another program still writes it (it holds a lock on the file).
QByteArray readExchangeFile(const QString& path);

// The folder a refusal message names: the exchange folder's "err".
QString errorFolderText(const QString& folder);

// Puts a refused file into "err" (numbered when its name is taken there). A file that cannot be
// moved stays where it is, which is said.
ImportOutcome refuseFile(Context& ctx, const QString& folder, const QString& fileName);

// The end of an import that failed with `error`. A passing failure of the database (a lost
// link, a full disk, a deadlock: passingDatabaseFailure) is no fault of the file: it stays for
// the next cycle, told through `wait` (at once without one), and the answer is Waits. Otherwise
// a refusal (9999), a malformed file or a file that cannot be read is logged as "number:
// description", anything else goes through the error report unless it has been reported
// already; the file then goes to "err", unless the error leaves it for the next cycle (70, 75).
ImportOutcome failImport(Context& ctx, const QString& procedure, const QString& folder, const QString& fileName, const Error& error,
                         bool reported = false, DatabaseWait* wait = nullptr);

} // namespace orv
