#pragma once

namespace orv {

class Connection;
class Context;
class Workstation;

// The end of a run for the databases: a file database keeps what was committed in a
// write-ahead log beside it until the log is copied into the file, which the engine does when
// its last connection closes. Another connection still open to the file (a report's) keeps
// that from happening, and a program that ends without closing leaves the books in the log,
// so that a copy of the database file alone holds none of the day.

// Copies a file database's log into its file now, whatever other connections have it open
// and idle; nothing on a server or a closed connection. Best effort: false when the log could
// not be emptied (a reader in the middle of a read keeps the rest for later).
bool checkpointDatabase(Connection& connection);

// The workstation's local databases, each checkpointed: the parameters and the journal written
// at the end of a run are in their files.
void checkpointLocalDatabases(Workstation& workstation);

// Every database the program has open, the main one and the local ones, checkpointed and
// closed: the last thing before the process ends. Nothing raises.
void closeEveryDatabase(Context& ctx);

} // namespace orv
