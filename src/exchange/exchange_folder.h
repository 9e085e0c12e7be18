#pragma once
#include <QString>
#include <QStringList>

namespace orv {

class Workstation;

// The exchange folder of the shop server: workstation parameter PathForImportCashChecks, the
// data folder unless set; without a trailing separator. Read afresh by every caller.
QString exchangeFolder(Workstation& workstation);

// Its subfolders: files imported, and files refused or failed.
inline const QString kArchiveFolder = QStringLiteral("arh");
inline const QString kErrorFolder = QStringLiteral("err");

// The files of `folder` itself whose names match the pattern, letter case ignored, in name
// order.
QStringList exchangeFiles(const QString& folder, const QString& pattern);

// Moves `fileName` of `folder` into its subfolder under its own name, or, when that is taken,
// under "Copy1_" + the name, "Copy2_" + the name, ...: an older file there is never replaced.
// The name it got. Raises when the file cannot be moved (70 when access is denied, else 75).
QString moveIntoSubfolder(const QString& folder, const QString& fileName, const QString& subfolder);

} // namespace orv
