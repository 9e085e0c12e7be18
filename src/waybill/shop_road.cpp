#include "waybill/shop_road.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "workstation/local_params.h"
#include "workstation/workstation.h"

namespace orv {

namespace {

const QString kCashRegisterFile = QStringLiteral("in_chk.txt");
const QString kPartSuffix = QStringLiteral(".part");

} // namespace

QString fiscalPrinterFolder(Workstation& workstation)
{
    return GetLocalParam(workstation, QStringLiteral("PathToFiscalPrinter"), workstation.paths().DefaultPath()).toString();
}

QString handOverCashRegisterFile(Workstation& workstation)
{
    const QString source = workstation.paths().dataFile(kCashRegisterFile);
    const QString folder = fiscalPrinterFolder(workstation);
    if (!QFileInfo::exists(source))
        return QStringLiteral("%1 does not exist").arg(QDir::toNativeSeparators(source));
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QStringLiteral("the folder %1 does not exist").arg(QDir::toNativeSeparators(folder));
    const QString target = QDir(folder).filePath(kCashRegisterFile);
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return {};
    const QString part = target + kPartSuffix;
    QFile::remove(part);
    if (!QFile::copy(source, part))
        return QStringLiteral("%1 cannot be written").arg(QDir::toNativeSeparators(part));
    // Replaces the old file in one step.
    std::error_code failed;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(part).toStdString()), std::filesystem::path(QFile::encodeName(target).toStdString()), failed);
    if (failed) {
        QFile::remove(part);
        return QStringLiteral("%1 cannot be replaced").arg(QDir::toNativeSeparators(target));
    }
    return {};
}

} // namespace orv
