#include "workstation/news_program.h"

#include "db/error.h"
#include "workstation/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace orv {

namespace {

const QString kSection = QStringLiteral("TidewellSettings/");

// The name the news program gives its store: its folder and file name, with what a file name
// cannot hold replaced (the news program names it the same way).
QString storeName(const QString& programPath)
{
    const QFileInfo program(programPath);
    QString name = program.absolutePath() + QLatin1Char('/') + program.completeBaseName();
    return name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_')).replace(QLatin1Char(':'), QLatin1Char('_'));
}

} // namespace

QString newsProgramFile(const Paths& paths)
{
    return QDir(paths.path_to_prog()).filePath(QStringLiteral("Tidewell"));
}

QString newsProgramSetting(const Paths& paths, const QString& key, const QString& defaultValue)
{
    const QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tidewell"), storeName(newsProgramFile(paths)));
    return store.value(kSection + key, defaultValue).toString();
}

void setNewsProgramSetting(const Paths& paths, const QString& key, const QString& value)
{
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tidewell"), storeName(newsProgramFile(paths)));
    store.setValue(kSection + key, value);
    store.sync();
    if (store.status() != QSettings::NoError)
        throw errors::unspecified(QStringLiteral("The news program's settings %1 cannot be written.").arg(store.fileName()));
}

} // namespace orv
