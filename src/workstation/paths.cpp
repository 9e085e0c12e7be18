#include "workstation/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace orv {

namespace {
QString withoutTrailingSeparator(QString p)
{
    while (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))))
        p.chop(1);
    return p;
}
}

PathRoots PathRoots::fromPlatform()
{
    PathRoots r;
    r.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (r.documents.isEmpty())
        r.documents = QDir::homePath() + QStringLiteral("/Documents");
    r.programs = QStringLiteral("/opt");
    r.program = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    r.configuration = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return r;
}

QString Paths::SpecialFolderPath(int folder) const
{
    switch (folder) {
    case 5: return withoutTrailingSeparator(m_roots.documents);
    case 38: return withoutTrailingSeparator(m_roots.programs);
    default: return {};
    }
}

QString Paths::DefaultPath() const
{
    const QString program = withoutTrailingSeparator(path_to_prog());
    const QString standard = ProgramFilesPath() + QStringLiteral("/orv3");
    const QString base = MyDocumentsPath() + QStringLiteral("/ORV3DataBase");
    if (QString::compare(standard, program, Qt::CaseInsensitive) == 0)
        return base;
    QString mirror = program;
    mirror.remove(QLatin1Char(':'));
    mirror.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (mirror.startsWith(QLatin1Char('/')))
        mirror.remove(0, 1);
    return withoutTrailingSeparator(base + QStringLiteral("/CustomPath/") + mirror);
}

QString Paths::dataFile(const QString& name) const
{
    return DefaultPath() + QLatin1Char('/') + name;
}

QString Paths::configurationFolder() const
{
    const QString root = m_roots.configuration.isEmpty() ? withoutTrailingSeparator(m_roots.documents) + QStringLiteral("/.config")
                                                         : withoutTrailingSeparator(m_roots.configuration);
    return root + QStringLiteral("/orv3");
}

QString path_without_name(const QString& path)
{
    const int slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return slash < 0 ? QString() : path.left(slash + 1);
}

} // namespace orv
