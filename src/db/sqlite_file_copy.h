#pragma once
#include <QString>
#include <QStringList>

namespace orv {

class Connection;

// Copies the database file `from` into the database file `to` through the engine's online
// backup, page by page in one pass: the copy is the state of one moment also while another
// connection writes to `from` or keeps changes in its write-ahead log, and `to` is replaced as
// a whole in one transaction of its own (a failure leaves it as it was). `to` is created when
// missing. Raises, naming both files, when either cannot be opened or the copy fails.
void copySqliteDatabase(const QString& from, const QString& to);

// The faults the engine's quick check of the connection's database lists, one a line (the
// check reads every page); none for a sound database. Raises when the check cannot run.
QStringList quickCheckFaults(Connection& c);

// Whether `file` opens as a database file, passes the engine's quick check and holds the table
// `requiredTable`; the reason otherwise. The file is opened read-only and never changed.
bool sqliteFileIsSound(const QString& file, const QString& requiredTable, QString* why);

} // namespace orv
