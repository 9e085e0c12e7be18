#pragma once
#include <QByteArray>
#include <QString>

namespace orv {

class Context;
class Error;

// How the import of one file of the exchange folder ended.
enum class ImportOutcome {
    Imported,      // stored; the file is in "arh" (or kept in place when it could not be moved)
    Refused,       // said why; the file is in "err"
    LeftInPlace,   // the file could not be read now: tried again on the next cycle
    Failed,        // an unexpected error, reported; the file is in "err": the cycle ends here
};

// The file's whole content. Raises 70 or 75 when it cannot be read: its access is denied, or
// another program still writes it (it holds a lock on the file).
QByteArray readExchangeFile(const QString& path);

// The folder a refusal message names: the exchange folder's "err".
QString errorFolderText(const QString& folder);

// Puts a refused file into "err" (numbered when its name is taken there). A file that cannot be
// moved stays where it is, which is said.
ImportOutcome refuseFile(Context& ctx, const QString& folder, const QString& fileName);

// The end of an import that failed with `error`: a refusal (9999), a malformed file or a file
// that cannot be read is logged as "number: description", anything else goes through the error
// report unless it has been reported already. The file then goes to "err", unless the error
// leaves it for the next cycle (70, 75).
ImportOutcome failImport(Context& ctx, const QString& procedure, const QString& folder, const QString& fileName, const Error& error,
                         bool reported = false);

} // namespace orv
