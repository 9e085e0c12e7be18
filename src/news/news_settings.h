#pragma once
#include <QString>
#include <QUrl>
#include <optional>

// The news program's per-user settings, kept apart for each copy of the program (the store's
// name holds the program's folder): section TidewellSettings with LastReadedNews (the id of the
// last news row opened), and the deployment's NewsServiceAddress (the SOAP service),
// NewsServiceNamespace and NewsSiteAddress (where the page of a row is).
class NewsSettings {
public:
    explicit NewsSettings(const QString& programPath);
    // The name of the store of the program at that path.
    static QString storeName(const QString& programPath);

    // Nothing when the stored text is no number.
    std::optional<int> lastReadNews() const;
    void setLastReadNews(int rowId);

    QUrl serviceAddress() const;
    QString serviceNamespace() const;
    // The page of a news row: the site's address, "/News.aspx?newsId=" and the id.
    QUrl newsPage(int rowId) const;

private:
    QString value(const QString& key, const QString& fallback = {}) const;
    QString m_application;
};
