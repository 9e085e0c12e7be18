#pragma once
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// One news row of the news service, asked for over SOAP (the operation GetNewsRow3 with the row
// number and the language number) and read by position from the answer: 0 the id, 1 the name,
// 3 the date, 4 the content, 6 the kind. The answer of the last call that succeeded is kept; a
// call that fails (no service, a fault, an answer without the result) leaves it as it was and
// says nothing. newsLoaded() is emitted once per call, before it returns.
class NewsRow : public QObject {
    Q_OBJECT
public:
    // The service's address (scheme, host, port and the path of the service) and the namespace
    // of its operation.
    NewsRow(QUrl service, QString serviceNamespace, QObject* parent = nullptr);

    void GetNewsRow(int newsId, int langNumber);

    // The properties; nothing for a value that cannot be read (RowId and RowDate only).
    std::optional<int> RowId() const;
    QString RowName() const { return element(1); }
    std::optional<QDate> RowDate() const;
    QString NewsContent() const { return element(4); }
    int NewsType() const;

    bool hasAnswer() const { return m_answer.has_value(); }

    // The child elements' texts of the operation's result in a SOAP answer; nothing when the
    // answer is a fault or holds no result. Read without a DTD.
    static std::optional<QStringList> resultElements(const QByteArray& answer);
    // The request's envelope.
    static QByteArray envelope(const QString& serviceNamespace, int newsId, int langNumber);
    // A date from the first ten characters: year 1-4, month 6-7, day 9-10, rolled over the calendar.
    static std::optional<QDate> dateOf(const QString& text);

signals:
    void newsLoaded();

private:
    QString element(int position) const;

    QUrl m_service;
    QString m_namespace;
    std::optional<QStringList> m_answer;
};
