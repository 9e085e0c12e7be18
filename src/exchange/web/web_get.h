#pragma once
#include <QByteArray>
#include <QObject>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

class QNetworkReply;

namespace orv {

class Context;

// The longest answer a web service may give: more than any lookup or catalogue answer needs,
// little enough that reading it cannot exhaust the workstation's memory.
constexpr qint64 kMaxWebAnswerBytes = qint64(16) * 1024 * 1024;

// Reads the body of a reply as it arrives and ends the reply once the body (as the server
// announces it, or as it comes) is longer than the limit.
class AnswerReader {
public:
    // Follows `reply` while `context` lives.
    void follow(QNetworkReply* reply, QObject* context, qint64 limit);
    // The whole body once the reply has finished.
    QByteArray take(QNetworkReply& reply);
    bool tooLarge() const { return m_tooLarge; }
    // Why the answer was refused, when it was too large.
    QString failure() const;

private:
    QByteArray m_body;
    qint64 m_limit = kMaxWebAnswerBytes;
    bool m_tooLarge = false;
};

// One GET to a web service.
struct WebGetRequest {
    QUrl url;
    // Sent as both "Accept" and "Content-type".
    QByteArray contentType = QByteArrayLiteral("application/json");
    // Basic authentication when the login is not empty.
    QString login;
    QString password;
    // Certificates trusted besides the system's (a service with a certificate of its own);
    // every server certificate is verified either way.
    QList<QSslCertificate> extraCaCertificates;
    std::chrono::milliseconds timeout = std::chrono::seconds(60);
    // A longer answer is refused: the transfer ends as soon as it is known to be longer.
    qint64 maxAnswerBytes = kMaxWebAnswerBytes;
};

// What came back: the body, or why there is none.
struct WebGetResult {
    QString body;
    int status = 0;
    // Empty when the service answered with a status below 400.
    QString failure;
    bool ok() const { return failure.isEmpty(); }
};

// Makes the GET and waits for its end while the program's events keep being handled, so the
// windows paint and answer in the meantime. A transport failure, a refused certificate, an
// HTTP status of 400 or more, an answer longer than the request's limit, the time-out or
// `cancelled` answering true (asked now and then) is a failure. Never raises.
WebGetResult webGet(const WebGetRequest& request, const std::function<bool()>& cancelled = {});

// Why a finished reply brought no answer (an HTTP status of 400 or more counts as a failure), in
// words that carry no secret of the request; empty when it brought one.
QString replyFailure(QNetworkReply& reply, const WebGetRequest& request);

// The "Authorization" value of Basic authentication: "Basic " and the standard Base64 of the
// UTF-8 bytes of login ":" password, on one line.
QByteArray basicAuthorization(const QString& login, const QString& password);

// The address as it may be shown or logged: no user information, and the values of query items
// that carry a secret (a password, a key) replaced by "***".
QString shownUrl(const QUrl& url);

// The GET of the web lookups and the catalogue replication: the body, or nothing after a
// failure, which it has shown naming the address (as shownUrl writes it) and the cause.
std::optional<QString> HttpGetValueZip(Context& ctx, const WebGetRequest& request);

// Tells the user that a web service has no address: the service by its name and the setting by
// its caption in the settings window, both in the interface's language (base words).
void showServiceNotSet(Context& ctx, const QString& service, const QString& settingCaption);

// Reads certificates (PEM) from a file named by a setting; none when the name is empty or the
// file holds none.
QList<QSslCertificate> certificatesFromFile(const QString& path);

} // namespace orv
