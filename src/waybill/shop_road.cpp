/*
 * Hands the cash-register file over to the fiscal printer's folder, checking source and folder
 * first and returning a problem as text, with an empty string for success.
 */
#include "waybill/shop_road.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

#include "db/error.h"
#include "workstation/file_moves.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"
#include "workstation/workstation.h"

namespace orv {

namespace {

const QString kCashRegisterFile = QStringLiteral("in_chk.txt");

} // namespace

QString fiscalPrinterFolder(Workstation& workstation)
{
    return setting::read(workstation, setting::PathToFiscalPrinter);
}

QString handOverCashRegisterFile(Workstation& workstation)
{
    const QString source = workstation.paths().dataFile(kCashRegisterFile);
    const QString folder = fiscalPrinterFolder(workstation);
    if (!QFileInfo::exists(source))
        return QStringLiteral("%1 does not exist").arg(QDir::toNativeSeparators(source));
    // The empty name is tested by itself because QDir takes an empty path as the current
    // directory.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QStringLiteral("the folder %1 does not exist").arg(QDir::toNativeSeparators(folder));
    const QString target = QDir(folder).filePath(kCashRegisterFile);
    // Canonical paths see through links and relative parts. A target that does not exist yet has
    // an empty canonical path, which cannot equal that of the existing source, so a first copy
    // goes ahead.
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return {};
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 cannot be read").arg(QDir::toNativeSeparators(source));
    // Replaces the old file in one step; the fiscal printer's program reads it.
    try {
        // A failed write is turned into the returned text; exceptions from the calls before this
        // block still reach the caller.
        replaceFileWhole(target, in.readAll(), FileAccess::Usual);
    } catch (const std::exception& e) {
        return errorInfoOf(e).description;   // the file and the system's reason
    }
    return {};
}

} // namespace orv
