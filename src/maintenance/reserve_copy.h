#pragma once
#include <QDateTime>
#include <QString>

namespace orv {

class Context;
class Paths;

// What the reserve copy asks of the screen, and the clock its file names are stamped with. The
// program's shows the file dialogs over the main window (maintenance/gui); tests answer in
// their place.
class ReserveCopyDialogs {
public:
    virtual ~ReserveCopyDialogs() = default;
    // The file to write the copy to, proposing `proposedFile`; "" when cancelled.
    virtual QString saveFile(const QString& title, const QString& proposedFile, const QString& filter) = 0;
    // The copy to restore from, starting in `folder` with `pattern`; "" when cancelled.
    virtual QString openFile(const QString& title, const QString& folder, const QString& pattern, const QString& filter) = 0;
    // The moment now.
    virtual QDateTime now() = 0;
};

// The offer when the program closes, and the command.
enum class ReserveCopyMode { OnExit = 0, Command = 2 };

// "2025-02-01_09-05-03": the stamp of reserve copy and kept database names.
QString reserveCopyStamp(const QDateTime& at);
// <documents>/ORV3DataBase/Backup, where copies are proposed.
QString reserveCopyFolder(const Paths& paths);
// <documents>/ORV3DataBase/old_base_<stamp>.db, the working database a restore replaced.
QString keptDatabasePath(const Paths& paths, const QDateTime& at);
// The file filter of both dialogs.
QString reserveCopyFilter();

// Removes what a reserve copy or a restore killed in its middle left behind: the unfinished
// copies ("*.orvbk.part" in the proposed folder and in the one last chosen, "old_base_*.db.part"
// beside the data folder) that nobody is writing now. A start-up step; raises when the
// workstation's parameters cannot be read.
void removeStaleReserveCopyParts(Context& ctx);

// Writes a reserve copy of the file database (the "*.orvbk" file is a database file itself)
// while the main connection stays open: the engine's online backup, so a copy taken while
// changes sit in the write-ahead log is consistent. On exit it asks first (message
// ReserveCopyOnExit) unless the workstation parameter SaveDataBaseCopyOnExit is off; the
// command ends with Msg::ReserveCopySaved, which also tells that the program closes now (the
// command ends it after a copy). The chosen folder is kept as PathToBackUp. False on a
// server database on exit (nothing shown), after a cancel or a No, and after a failure, which is
// reported as "SaveBaseArchSub"; the file chosen is replaced only by a complete copy, in one
// step, and is readable by its owner only. On command, books on the server are copied by the
// server's own tool instead (maintenance/server_reserve_copy.h).
bool SaveBaseArchSub(Context& ctx, ReserveCopyMode mode, ReserveCopyDialogs& dialogs);

// Puts a reserve copy chosen by the user in place of the working file database. The copy is
// checked first (a file that is no sound database changes nothing), the user confirms, the
// working database is kept as keptDatabasePath(), then the copy replaces it in one
// transaction and the main database opens again (schema brought up to date). When that
// fails, the kept database is put back and opened. True when the restored database is open;
// false after a cancel, a refusal or a failure (reported as "RestoreBaseArchSub"). Books on
// the server are restored by the server's own tool into a new database
// (maintenance/server_reserve_copy.h).
bool RestoreBaseArchSub(Context& ctx, ReserveCopyDialogs& dialogs);

} // namespace orv
