#include "maintenance/reserve_copy.h"
#include "maintenance/server_reserve_copy.h"

#include "db/connection.h"
#include "db/connection_string.h"
#include "db/error.h"
#include "db/sqlite_file_copy.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/guarded.h"
#include "session/main_connection.h"
#include "workstation/context.h"
#include "workstation/file_moves.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orv {

namespace {

const QString kDataRoot = QStringLiteral("ORV3DataBase");
// A file that is a main database holds the units of measure from its first day on.
const QString kMainTable = QStringLiteral("izmer");

QString translatedTitle(Context& ctx, const QString& word)
{
    return TranslateWord(ctx, word, QStringLiteral("orv"), QStringLiteral("FileDialog"));
}

// The working database file, or none when the main database is not a file.
QString workingFile(Context& ctx)
{
    Connection* main = ctx.mainConnectionIfAny();
    if (!main || main->type() != ConnectionTypeFile)
        return {};
    return GetParameterFromConnection(main->givenConnectionString(), QStringLiteral("Data Source"));
}

bool onServer(Context& ctx)
{
    Connection* main = ctx.mainConnectionIfAny();
    return main && main->isPostgres();
}

bool sameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// The copy is made beside the target and put in place whole, owner-only: it holds the books and
// the users' password hashes, wherever it is saved.
void copyIntoNewFile(const QString& from, const QString& to)
{
    replaceFileWhole(to, [&from](const QString& part) { copySqliteDatabase(from, part); });
}

bool reopenMain(Context& ctx, const QString& connectionString)
{
    QString cs = connectionString;
    return OpenDatabase(ctx, cs);
}

} // namespace

QString reserveCopyStamp(const QDateTime& at)
{
    return at.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
}

QString reserveCopyFolder(const Paths& paths)
{
    return QDir(paths.MyDocumentsPath()).filePath(kDataRoot + QStringLiteral("/Backup"));
}

QString keptDatabasePath(const Paths& paths, const QDateTime& at)
{
    return QDir(paths.MyDocumentsPath()).filePath(kDataRoot + QStringLiteral("/old_base_") + reserveCopyStamp(at) + QStringLiteral(".db"));
}

QString reserveCopyFilter()
{
    return QStringLiteral("ORV DataBase Reserve Copy(*.orvbk)|*.orvbk");
}

void removeStaleReserveCopyParts(Context& ctx)
{
    removeStaleParts(QDir(ctx.paths().MyDocumentsPath()).filePath(kDataRoot), {QStringLiteral("old_base_*.db.part")});
    QStringList folders{reserveCopyFolder(ctx.paths())};
    const QString chosen = setting::value(ctx, setting::BackupFolder).toString().trimmed();
    if (!chosen.isEmpty())
        folders << chosen;
    for (const QString& folder : folders)
        removeStaleParts(folder, {QStringLiteral("*.orvbk.part")});
}

bool SaveBaseArchSub(Context& ctx, ReserveCopyMode mode, ReserveCopyDialogs& dialogs)
{
    return guarded(ctx, QStringLiteral("SaveBaseArchSub"), false, [&] {
        // A database on a server is copied by the server's own tool, on command only.
        const QString database = workingFile(ctx);
        if (database.isEmpty())
            return mode == ReserveCopyMode::Command && onServer(ctx) && saveServerReserveCopy(ctx, dialogs);
        if (mode == ReserveCopyMode::OnExit) {
            if (!setting::read(ctx, setting::SaveDatabaseCopyOnExit))
                return false;
            if (ShowMessage(ctx, Msg::ReserveCopyOnExit, {}, vbYesNo | vbQuestion) != vbYes)
                return false;
        }
        const QString folder = reserveCopyFolder(ctx.paths());
        QDir().mkpath(folder);
        const QString proposed = QDir(folder).filePath(reserveCopyStamp(dialogs.now()) + QStringLiteral(".orvbk"));
        const QString chosen = dialogs.saveFile(translatedTitle(ctx, QStringLiteral("Save Reserve Database Copy")), proposed, reserveCopyFilter());
        if (chosen.isEmpty())
            return false;
        if (sameFile(chosen, database))
            throw errors::invalidArgument(QStringLiteral("The reserve copy cannot replace the working database %1.").arg(database));
        setting::write(ctx, setting::BackupFolder, path_without_name(chosen));
        copyIntoNewFile(database, chosen);
        if (mode == ReserveCopyMode::Command)
            ShowMessage(ctx, Msg::ReserveCopySaved, {QDir::toNativeSeparators(chosen)});
        return true;
    });
}

bool RestoreBaseArchSub(Context& ctx, ReserveCopyDialogs& dialogs)
{
    return guarded(ctx, QStringLiteral("RestoreBaseArchSub"), false, [&] {
        const QString database = workingFile(ctx);
        if (database.isEmpty())
            return onServer(ctx) && restoreServerReserveCopy(ctx, dialogs);
        const QVariant stored = setting::value(ctx, setting::BackupFolder);
        const QString folder = stored.isValid() ? stored.toString() : reserveCopyFolder(ctx.paths());
        const QString chosen = dialogs.openFile(translatedTitle(ctx, QStringLiteral("Restore Reserve Database From Copy")), folder,
                                                QStringLiteral("*.orvbk"), reserveCopyFilter());
        if (chosen.isEmpty())
            return false;
        QString why = sameFile(chosen, database) ? QStringLiteral("it is the working database itself") : QString();
        if (why.isEmpty())
            sqliteFileIsSound(chosen, kMainTable, &why);
        if (!why.isEmpty()) {
            // The reason in the user's words: the engine's own text is a base word of the word table.
            ShowMessage(ctx, Msg::ReserveCopyUnusable, {QDir::toNativeSeparators(chosen), TranslateWord(ctx, why)});
            return false;
        }
        const QDateTime now = dialogs.now();
        const QString kept = keptDatabasePath(ctx.paths(), now);
        if (ShowMessage(ctx, Msg::RestoreReplacesDatabase, {QDir::toNativeSeparators(chosen), QDir::toNativeSeparators(kept)},
                        vbOKCancel | vbExclamation) != vbOK)
            return false;
        QDir().mkpath(QFileInfo(kept).absolutePath());
        const QString connectionString = ctx.mainConnection().givenConnectionString();
        copyIntoNewFile(database, kept);
        ctx.setMainConnection(nullptr);
        QString failure;
        try {
            copySqliteDatabase(chosen, database);
            if (reopenMain(ctx, connectionString)) {
                ShowMessage(ctx, Msg::DatabaseRestored, {QDir::toNativeSeparators(chosen)});
                return true;
            }
            failure = QStringLiteral("the restored database does not open");
        } catch (const std::exception& e) {
            failure = errorInfoOf(e).description;
        }
        // The former database goes back, so the program never stays without one.
        ctx.setMainConnection(nullptr);
        copySqliteDatabase(kept, database);
        if (!reopenMain(ctx, connectionString))
            throw errors::unspecified(QStringLiteral("The former database %1 does not open again.").arg(database));
        ShowMessage(ctx, Msg::RestoreFailedOldDatabaseBack, {failure});
        return false;
    });
}

} // namespace orv
