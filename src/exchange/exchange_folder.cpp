#include "exchange/exchange_folder.h"

#include "exchange/exchange_errors.h"
#include "workstation/file_moves.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"
#include "workstation/workstation.h"

#include <QDir>

namespace orv {

QString exchangeFolder(Workstation& workstation)
{
    QString folder = setting::read(workstation, setting::PathForImportCashChecks);
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

QStringList exchangeFiles(const QString& folder, const QString& pattern)
{
    QDir dir(folder);
    dir.setNameFilters({pattern});
    dir.setFilter(QDir::Files | QDir::Hidden);
    dir.setSorting(QDir::Name);
    return dir.entryList();
}

QString moveIntoSubfolder(const QString& folder, const QString& fileName, const QString& subfolder)
{
    const QDir target(QDir(folder).filePath(subfolder));
    const QString from = QDir(folder).filePath(fileName);
    QString name = fileName;
    try {
        for (int n = 1; !moveWithoutReplacing(from, target.filePath(name)); ++n)
            name = QStringLiteral("Copy%1_").arg(n) + fileName;
    } catch (const Error& e) {
        throw fileAccessError(from, e.description());
    }
    return name;
}

} // namespace orv
