/*
 * Builds the exchange code's errors in one place; the functions return the error and leave the
 * throwing to the caller.
 */
#include "exchange/exchange_errors.h"

#include <QFileDevice>
#include <QFileInfo>

namespace orv {

Error subscriptOutOfRange()
{
    return Error(ExchangeErrorNumber::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

Error fileAccessError(const QString& path, const QString& reason)
{
    const QFileInfo info(path);
    // An existing file counts as denied when it cannot be read or its folder cannot be written. A
    // missing file gives FileAccess.
    const bool denied = info.exists() && !(info.isReadable() && QFileInfo(info.absolutePath()).isWritable());
    return Error(denied ? ExchangeErrorNumber::PermissionDenied : ExchangeErrorNumber::FileAccess, QStringLiteral("%1: %2").arg(path, reason));
}

Error fileAccessError(const QFileDevice& file)
{
    return fileAccessError(file.fileName(), file.errorString());
}

Error malformedValue(const QString& what)
{
    return Error(ErrorNumber::TypeMismatch, QStringLiteral("Type mismatch: ") + what);
}

Error fileCutShort(const QString& what)
{
    return Error(ExchangeErrorNumber::InputPastEnd, QStringLiteral("Input past end of file: ") + what);
}

Error refusedFile(const QString& reason)
{
    return Error(ExchangeErrorNumber::Refused, reason);
}

bool leavesFileInPlace(int errorNumber)
{
    // These are the two numbers fileAccessError can give, so a new outcome there has to be
    // considered here too.
    return errorNumber == ExchangeErrorNumber::PermissionDenied || errorNumber == ExchangeErrorNumber::FileAccess;
}

} // namespace orv
