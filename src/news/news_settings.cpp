/*
 * Turns the program's path into a store name once, in the constructor, and opens that store afresh
 * for each read or write, so the name is the only state kept between calls. The getters get their
 * text from value(), which adds the section and falls back to a default, and then make a number or
 * an address of it.
 */
#include "news_settings.h"

#include <QFileInfo>
#include <QSettings>

namespace {
const QString kSection = QStringLiteral("TidewellSettings");
} // namespace

NewsSettings::NewsSettings(const QString& programPath) : m_application(storeName(programPath)) {}

QString NewsSettings::storeName(const QString& programPath)
{
    // "C:/News/app.exe" gives "C__News_app": the colon and both slashes become underscores and the
    // last suffix goes.
    const QFileInfo program(programPath);
    // One store per copy: the folder and the program's name, with what a file name cannot hold replaced.
    QString name = program.absolutePath() + QLatin1Char('/') + program.completeBaseName();
    return name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_')).replace(QLatin1Char(':'), QLatin1Char('_'));
}

QString NewsSettings::value(const QString& key, const QString& fallback) const
{
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tidewell"), m_application);
    return store.value(kSection + QLatin1Char('/') + key, fallback).toString();
}

std::optional<int> NewsSettings::lastReadNews() const
{
    // With no key stored the text is "0", so a first run gives 0 and not nothing.
    const QString text = value(QStringLiteral("LastReadedNews"), QStringLiteral("0"));
    bool ok = false;
    const int id = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

void NewsSettings::setLastReadNews(int rowId)
{
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tidewell"), m_application);
    store.setValue(kSection + QStringLiteral("/LastReadedNews"), QString::number(rowId));
}

QUrl NewsSettings::serviceAddress() const { return QUrl(value(QStringLiteral("NewsServiceAddress")).trimmed()); }

QString NewsSettings::serviceNamespace() const { return value(QStringLiteral("NewsServiceNamespace"), QStringLiteral("http://tempuri.org/")); }

QUrl NewsSettings::newsPage(int rowId) const
{
    QString site = value(QStringLiteral("NewsSiteAddress")).trimmed();
    // An address stored with one slash or several at its end still gives a single one before
    // News.aspx.
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return QUrl(site + QStringLiteral("/News.aspx?newsId=") + QString::number(rowId));
}
