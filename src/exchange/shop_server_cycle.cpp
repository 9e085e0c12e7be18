/*
 * Runs the unattended import cycle from a timer handler that stops the timer, runs one tick and
 * arms the timer again. A tick lists the exchange folder anew before each kind of import, so
 * documents unpacked from an archive are imported in the same tick. The importers answer with an
 * ImportOutcome, and goOnAfter ends the run when one waits for the database. They share
 * m_databaseWait with the link check, so a wait begun at one place is known at the others until an
 * import succeeds.
 */
#include "exchange/shop_server_cycle.h"

#include "db/connection.h"
#include "exchange/cash_check/cash_check_import.h"
#include "exchange/exchange_errors.h"
#include "exchange/exchange_folder.h"
#include "exchange/ftp/file_transport.h"
#include "exchange/import_outcome.h"
#include "exchange/orvdoc/orvdoc_import.h"
#include "exchange/zip/unzip.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/error_report.h"
#include "session/main_connection.h"
#include "workstation/context.h"
#include "workstation/file_moves.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"
#include "workstation/uihost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

namespace orv {

namespace {

constexpr int kReplicationEvery = 100;
// The entries an exchange archive may hold; one that holds more is refused unopened.
constexpr qint64 kMaxArchiveEntries = 10000;

bool isExchangeDocumentName(const QString& name)
{
    // The whole ending counts: "A.ORVDOC" passes, "A.OrvDoc.zip" does not, so an archive inside an
    // archive is refused like any other foreign file.
    return name.endsWith(QLatin1String(".OrvDoc"), Qt::CaseInsensitive);
}

// Makes the subfolder unless the folder holds an entry of that name, file or folder.
void ensureSubfolder(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(name)))
        return;
    if (!dir.exists() || !dir.mkdir(name))
        throw fileAccessError(dir.filePath(name), QStringLiteral("the folder cannot be made (is the exchange folder %1 there?)").arg(folder));
}

} // namespace

ShopServerCycle::ShopServerCycle(Context& ctx, CycleTimer& timer, CycleSurroundings& surroundings)
    : m_ctx(ctx), m_timer(timer), m_surroundings(surroundings)
{
}

void ShopServerCycle::ServerCycleTimer_Timer()
{
    m_timer.stop();
    try {
        tick();
    } catch (const std::exception& e) {
        const ErrorInfo info = errorInfoOf(e);
        ShowMessage(m_ctx, Msg::FreeText, {}, vbOKOnly, QString::number(info.number) + QStringLiteral(": ") + info.description);
    }
    try {
        // A transfer that raised inside fetchByFtp leaves the busy state set, so it is cleared
        // here. A failure to clear it is swallowed, since it must not keep armAgain from running.
        m_ctx.ui.setBusy(false);
    } catch (const std::exception&) {
    }
    armAgain();
}

void ShopServerCycle::armAgain()
{
    try {
        m_timer.rearm();
        m_armingFails = false;
        return;
    } catch (const std::exception& e) {
        // Said once while it lasts: a log line every tick would bury the imports' own.
        if (!m_armingFails) {
            // Set before the message is tried, so a message that itself fails is not tried again
            // at the next tick. A later rearm that works clears the flag, and a new failure is
            // then said anew.
            m_armingFails = true;
            try {
                ShowMessage(m_ctx, Msg::ServerCycleIntervalUnread, {errorInfoOf(e).description});
            } catch (const std::exception&) {
            }
        }
    }
    m_timer.rearmWithDefault();
}

void ShopServerCycle::tick()
{
    // The count goes up only after the replication has returned: one that raises ends this tick
    // and is tried again at the next.
    if (m_ticks % kReplicationEvery == 0)
        m_surroundings.replicateCatalogue();
    ++m_ticks;

    const QString folder = exchangeFolder(m_ctx);
    ensureSubfolder(folder, kArchiveFolder);
    ensureSubfolder(folder, kErrorFolder);
    if (setting::read(m_ctx, setting::UseFtpTransport))
        fetchByFtp(folder);

    // Asked after the download, so files still arrive from the FTP server while the database is
    // away.
    if (!databaseAnswers())
        return;
    for (const QString& name : exchangeFiles(folder, QStringLiteral("*.GRR"))) {
        const ImportOutcome outcome = ImportCashCheckFile(m_ctx, exchangeFolder(m_ctx), name, &m_databaseWait);
        // Failed has to be tested here because goOnAfter stops for Waits alone; ImportOrvDocFiles
        // relies on that to go on past a failed document.
        if (!goOnAfter(outcome) || outcome == ImportOutcome::Failed)
            return;
    }
    UnzipOrvDocFiles(exchangeFiles(folder, QStringLiteral("*.OrvDoc.zip")));
    ImportOrvDocFiles(exchangeFiles(folder, QStringLiteral("*.OrvDoc")));
}

bool ShopServerCycle::databaseAnswers()
{
    Connection* main = m_ctx.mainConnectionIfAny();
    // Only a PostgreSQL link already known to be down is opened again. With no main connection, or
    // with another database, the imports go ahead and report what they meet through their outcome.
    if (!main || !main->isPostgres() || !main->linkIsDown())
        return true;
    QString why;
    if (ReopenLostMainConnection(m_ctx, why))
        return true;
    m_databaseWait.serverUnreachable(m_ctx, why);
    return false;
}

bool ShopServerCycle::goOnAfter(ImportOutcome outcome)
{
    if (outcome == ImportOutcome::Waits)
        return false;
    // Only an import that went through ends the wait; Failed lets the caller go on but leaves the
    // wait as it stands.
    if (outcome == ImportOutcome::Imported)
        m_databaseWait.over();
    return true;
}

void ShopServerCycle::fetchByFtp(const QString& folder)
{
    // The view is owned here and the transport borrows its pointer. Declared first, it is
    // destroyed last and outlives the transport.
    std::unique_ptr<TransportView> view = m_surroundings.transportView();
    FileTransport transport(m_ctx, view.get());
    transport.ReadSettings();
    transport.CopyDirection = FileTransport::Download;
    QString local = folder;
    transport.setLocalFolder(local);
    m_ctx.ui.setBusy(true);
    for (const char* mask : {"*.grr", "*.zip"}) {
        transport.FileMask = QLatin1String(mask);
        transport.CopyBulk(true, 0);
    }
    m_ctx.ui.setBusy(false);
}

void ShopServerCycle::UnzipOrvDocFiles(const QStringList& names)
{
    for (const QString& name : names)
        UnzipOrvDocFile(exchangeFolder(m_ctx), name);
}

void ShopServerCycle::UnzipOrvDocFile(const QString& folder, const QString& fileName)
{
    try {
        const QDir dir(folder);
        ClassUnZip unzip;
        unzip.setZipFile(dir.filePath(fileName));
        unzip.options().MaxEntries = kMaxArchiveEntries;
        // Each refusal below says its message, moves the archive away and returns. Without the
        // move the same archive would be listed and refused again at the next tick.
        const auto toErr = [&] { moveIntoSubfolder(folder, fileName, kErrorFolder); };
        const int listed = unzip.Directory();
        // Tested before the general case, so that the message carries the unzipper's own reason
        // instead of saying that there are no entries.
        if (listed == ClassUnZip::kTooManyEntries) {
            ShowMessage(m_ctx, Msg::ArchiveNotExtracted, {fileName, unzip.lastError(), errorFolderText(folder)});
            toErr();
            return;
        }
        if (listed != 0 || unzip.FileCount() == 0) {
            ShowMessage(m_ctx, Msg::ArchiveHasNoEntries, {fileName, errorFolderText(folder)});
            toErr();
            return;
        }
        QSet<QString> names;
        bool waits = false;
        // Entries are numbered from 1 up to and including FileCount.
        for (int i = 1; i <= unzip.FileCount(); ++i) {
            const QString name = unzip.FileName(i);
            // The exchange folder may be the data folder: an archive brings exchange documents
            // and nothing else, so that no file of the program's can be put there or replaced.
            if (!isExchangeDocumentName(name)) {
                ShowMessage(m_ctx, Msg::ArchiveHoldsOtherFile, {fileName, name, errorFolderText(folder)});
                toErr();
                return;
            }
            // Names are compared in lower case: "A.OrvDoc" and "a.orvdoc" would be one file where
            // the file system ignores case, and the second could not be moved in.
            if (names.contains(name.toLower())) {
                ShowMessage(m_ctx, Msg::ArchiveNamesRepeat, {fileName, name, errorFolderText(folder)});
                toErr();
                return;
            }
            names.insert(name.toLower());
            // An exchange document of that name still waits for its import: this one comes after it.
            if (!waits && QFileInfo::exists(dir.filePath(name))) {
                ShowMessage(m_ctx, Msg::ArchiveWaitsForName, {fileName, name});
                // The loop goes on after this, so that a foreign file or a repeated name further
                // down still sends the archive to the error folder now and not after the wait.
                waits = true;
            }
        }
        if (waits)
            return;
        // Extracted out of sight first, then each document moved in under its own name, never
        // over a file that is there.
        QTemporaryDir unpacked(dir.filePath(QStringLiteral(".unzip-XXXXXX")));
        // QTemporaryDir deletes its folder with whatever is left in it when it goes out of scope,
        // so the early returns and exceptions below need no cleaning up of their own.
        if (!unpacked.isValid())
            throw fileAccessError(dir.filePath(QStringLiteral(".unzip")), unpacked.errorString());
        unzip.setUnzipFolder(unpacked.path());
        if (!unzip.Unzip()) {
            ShowMessage(m_ctx, Msg::ArchiveNotExtracted, {fileName, unzip.lastError(), errorFolderText(folder)});
            toErr();
            return;
        }
        for (int i = 1; i <= unzip.FileCount(); ++i) {
            const QString name = unzip.FileName(i);
            // The names were free when the entries were checked, but a file may have arrived
            // during the extraction, so the move itself has to refuse to replace one.
            if (!moveWithoutReplacing(QDir(unpacked.path()).filePath(name), dir.filePath(name))) {
                ShowMessage(m_ctx, Msg::ArchiveNotExtracted,
                            {fileName, QStringLiteral("the file %1 came into the exchange folder meanwhile").arg(name), errorFolderText(folder)});
                toErr();
                return;
            }
        }
        // Deleted last: an exception before this point leaves the archive to be met again at the
        // next tick.
        QFile::remove(dir.filePath(fileName));
    } catch (const std::exception& e) {
        // Caught for each archive, so that one that raises does not keep the rest of the list from
        // being extracted.
        ReportError(m_ctx, QStringLiteral("UnzipOrvDocFile"), -1, e);
    }
}

bool ShopServerCycle::ImportOrvDocFiles(const QStringList& names)
{
    for (const QString& name : names)
        if (!goOnAfter(ImportOrvDocFile(m_ctx, exchangeFolder(m_ctx), name, &m_databaseWait)))
            return false;
    return true;
}

} // namespace orv
