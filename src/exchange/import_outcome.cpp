/*
 * Reads exchange files and decides what becomes of a file whose import failed. failImport is the
 * centre: it first asks whether the database is to blame, then logs or reports the error, and
 * lastly moves the file through refuseFile, whose result can change the outcome. DatabaseWait
 * carries one flag across files and cycles, shared by its two messages, so whichever is told first
 * silences the other until over() is called.
 */
#include "exchange/import_outcome.h"

#include "db/connection_string.h"
#include "db/error.h"
#include "exchange/exchange_errors.h"
#include "exchange/exchange_folder.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/error_report.h"
#include "workstation/context.h"
#include "workstation/report_file.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/file.h>

namespace orv {

QByteArray readExchangeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileAccessError(file);
    // A writer that holds its lock on the file has not finished it.
    if (::flock(file.handle(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        throw Error(ExchangeErrorNumber::PermissionDenied, QStringLiteral("%1: the file is locked by another program").arg(path));
    // The shared lock, once got, lasts until the file closes on return, so it covers the read. A
    // read that breaks off still returns the bytes it got, and only the error check below tells
    // them from the whole content.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw fileAccessError(file);
    return bytes;
}

QString errorFolderText(const QString& folder)
{
    return QDir::toNativeSeparators(QDir(folder).filePath(kErrorFolder));
}

ImportOutcome refuseFile(Context& ctx, const QString& folder, const QString& fileName)
{
    try {
        moveIntoSubfolder(folder, fileName, kErrorFolder);
        return ImportOutcome::Refused;
    } catch (const Error& e) {
        ShowMessage(ctx, Msg::FileKeptInExchangeFolder, {fileName, errorFolderText(folder), e.description()});
        return ImportOutcome::LeftInPlace;
    }
}

void DatabaseWait::waits(Context& ctx, const QString& procedure, const QString& fileName, const ErrorInfo& failure)
{
    if (m_told)
        return;
    m_told = true;
    AppendErrorReport(ctx, procedure, -1, failure);
    // The engine's words on a link that went away mean nothing to the user; they are in the
    // error report.
    if (failure.lostLink)
        ShowMessage(ctx, Msg::ImportWaitsForServerLink, {fileName});
    else
        ShowMessage(ctx, Msg::ImportWaitsForDatabase, {fileName, maskPasswords(failure.description)});
}

void DatabaseWait::serverUnreachable(Context& ctx, const QString& reason)
{
    if (m_told)
        return;
    m_told = true;
    AppendErrorReport(ctx, QStringLiteral("ServerCycleTimer_Timer"), -1,
                      ErrorInfo{ErrorNumber::Unspecified, maskPasswords(reason), QStringLiteral("orv3"), false, false, {}, {}, true});
    ShowMessage(ctx, Msg::ImportsWaitForServer);
}

ImportOutcome failImport(Context& ctx, const QString& procedure, const QString& folder, const QString& fileName, const Error& error, bool reported,
                         DatabaseWait* wait)
{
    // Asked before the error number is looked at, so that a lost link does not send the file to
    // the error folder.
    if (passingDatabaseFailure(error.info())) {
        DatabaseWait once;
        (wait ? *wait : once).waits(ctx, procedure, fileName, error.info());
        return ImportOutcome::Waits;
    }
    const int n = error.number();
    const bool known = n == ExchangeErrorNumber::Refused || n == ErrorNumber::TypeMismatch || n == ExchangeErrorNumber::InputPastEnd ||
                       leavesFileInPlace(n);
    if (known)
        ShowMessage(ctx, Msg::FreeText, {}, vbOKOnly, QString::number(n) + QStringLiteral(": ") + error.description());
    else if (!reported)
        ReportError(ctx, procedure, -1, error.info());
    if (leavesFileInPlace(n))
        return ImportOutcome::LeftInPlace;
    if (refuseFile(ctx, folder, fileName) != ImportOutcome::Refused)
        return ImportOutcome::LeftInPlace;
    // A file moved to the error folder after a type mismatch gives Failed, though its message was
    // the short one; 9999 alone gives Refused. Had the move failed, both would have returned
    // LeftInPlace above.
    return n == ExchangeErrorNumber::Refused ? ImportOutcome::Refused : ImportOutcome::Failed;
}

} // namespace orv
