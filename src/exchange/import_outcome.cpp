#include "exchange/import_outcome.h"

#include "db/error.h"
#include "exchange/exchange_errors.h"
#include "exchange/exchange_folder.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/error_report.h"
#include "workstation/context.h"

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

ImportOutcome failImport(Context& ctx, const QString& procedure, const QString& folder, const QString& fileName, const Error& error, bool reported)
{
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
    return n == ExchangeErrorNumber::Refused ? ImportOutcome::Refused : ImportOutcome::Failed;
}

} // namespace orv
