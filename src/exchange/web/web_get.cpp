/*
 * Makes blocking GET requests on top of Qt's asynchronous network classes and words their failures
 * without the secrets they carry. webGet starts the request, lets an AnswerReader collect the body
 * under a size limit, and waits in a local event loop until the reply finishes, is aborted or
 * times out. The cause is then taken from the reader, the cancel flag or replyFailure, in that
 * order. HttpGetValueZip adds the message to the user, and shownUrl masks addresses for display.
 */
#include "exchange/web/web_get.h"

#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrlQuery>

namespace orv {

namespace {

// Query items whose values are secrets: never shown, never logged.
bool secretItem(const QString& name)
{
    // Matches a part of the name in any case, so "ApiKey" and "access_token" both count.
    const QString n = name.toLower();
    return n.contains(QLatin1String("password")) || n.contains(QLatin1String("key")) || n.contains(QLatin1String("token")) ||
           n.contains(QLatin1String("secret"));
}

// The platform's error text may quote the address, query included: it is shown with the
// secrets taken out.
QString cleanedErrorText(QString text, const WebGetRequest& request)
{
    // Whole addresses go first, in both spellings: once a single value inside them was masked,
    // they would no longer match. Empty values are skipped below, since replacing an empty string
    // would put "***" between all characters.
    const QString shown = shownUrl(request.url);
    text.replace(request.url.toString(), shown);
    text.replace(QString::fromUtf8(request.url.toEncoded()), shown);
    const QUrlQuery query(request.url);
    for (const auto& item : query.queryItems(QUrl::FullyDecoded))
        if (secretItem(item.first) && !item.second.isEmpty())
            text.replace(item.second, QStringLiteral("***"));
    if (!request.password.isEmpty())
        text.replace(request.password, QStringLiteral("***"));
    return text;
}

} // namespace

void AnswerReader::follow(QNetworkReply* reply, QObject* context, qint64 limit)
{
    m_body.clear();
    m_limit = limit;
    m_tooLarge = false;
    const auto refuse = [this, reply] {
        // Set before abort, which can emit the reply's signals at once; the handlers and take must
        // already see the refusal.
        m_tooLarge = true;
        m_body.clear();
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, context, [reply, refuse, this] {
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && announced > m_limit && !m_tooLarge)
            refuse();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, context, [reply, refuse, this] {
        if (m_tooLarge)
            return;
        // Reads at most one byte past the limit, enough to prove the excess: with a limit of 10
        // and 8 bytes held, up to 3 are read, and 11 is refused.
        m_body += reply->read(std::max<qint64>(0, m_limit + 1 - m_body.size()));
        if (m_body.size() > m_limit)
            refuse();
    });
}

QByteArray AnswerReader::take(QNetworkReply& reply)
{
    // Fetches what no readyRead has delivered, under the same limit. An aborted reply is closed
    // and is not read again.
    if (!m_tooLarge && reply.isOpen()) {
        m_body += reply.read(std::max<qint64>(0, m_limit + 1 - m_body.size()));
        if (m_body.size() > m_limit || reply.bytesAvailable() > 0) {
            m_tooLarge = true;
            m_body.clear();
        }
    }
    return std::exchange(m_body, QByteArray());
}

QString AnswerReader::failure() const
{
    return m_tooLarge ? QStringLiteral("the answer is longer than %1 MB").arg(m_limit / (1024 * 1024)) : QString();
}

QByteArray basicAuthorization(const QString& login, const QString& password)
{
    // Login "a" with password "b" gives "Basic YTpi".
    return QByteArrayLiteral("Basic ") + (login + QLatin1Char(':') + password).toUtf8().toBase64();
}

QString shownUrl(const QUrl& url)
{
    QUrl shown = url;
    shown.setUserInfo(QString());
    if (shown.hasQuery()) {
        QUrlQuery query(shown);
        QUrlQuery cleaned;
        // Names and order are kept: "q=Kyiv&key=abc" is shown as "q=Kyiv&key=***".
        for (const auto& item : query.queryItems(QUrl::FullyDecoded))
            cleaned.addQueryItem(item.first, secretItem(item.first) && !item.second.isEmpty() ? QStringLiteral("***") : item.second);
        shown.setQuery(cleaned);
    }
    return shown.toString(QUrl::RemoveUserInfo);
}

WebGetResult webGet(const WebGetRequest& request, const std::function<bool()>& cancelled)
{
    WebGetResult result;
    if (!request.url.isValid() || request.url.scheme().isEmpty() || request.url.host().isEmpty()) {
        result.failure = QStringLiteral("the address is not a valid web address");
        return result;
    }
    QNetworkAccessManager manager;
    QNetworkRequest r(request.url);
    r.setRawHeader("Accept", request.contentType);
    r.setRawHeader("Content-type", request.contentType);
    if (!request.login.isEmpty())
        r.setRawHeader("Authorization", basicAuthorization(request.login, request.password));
    r.setTransferTimeout(int(request.timeout.count()));
    if (!request.extraCaCertificates.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(request.extraCaCertificates);
        r.setSslConfiguration(ssl);
    }
    QNetworkReply* reply = manager.get(r);
    // The loop is the context of all connections below and is destroyed before the manager, which
    // owns the reply. So no signal from the dying reply reaches the locals the handlers use.
    QEventLoop loop;
    AnswerReader answer;
    answer.follow(reply, &loop, request.maxAnswerBytes);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer poll;
    bool wasCancelled = false;
    if (cancelled) {
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!reply->isFinished() && cancelled()) {
                wasCancelled = true;
                reply->abort();
            }
        });
        poll.start(50);
    }
    // A reply that has already finished will not emit finished again, and the loop would never
    // quit. While it runs, other events are handled, so the calling code can be entered again.
    if (!reply->isFinished())
        loop.exec();
    poll.stop();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = answer.take(*reply);
    // Asked after take, which can still find the answer too large. Refusal and cancelling both
    // abort the reply, so replyFailure, asked first, would report them as a time-out.
    if (answer.tooLarge())
        result.failure = answer.failure();
    else if (wasCancelled)
        result.failure = QStringLiteral("the request was cancelled");
    else
        result.failure = replyFailure(*reply, request);
    // The body of an HTTP error is passed on too, so callers must go by ok() and not by whether
    // the body is empty.
    result.body = QString::fromUtf8(body);
    reply->deleteLater();
    return result;
}

QString replyFailure(QNetworkReply& reply, const WebGetRequest& request)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply.error() == QNetworkReply::OperationCanceledError)
        return QStringLiteral("no answer within %1 seconds").arg(request.timeout.count() / 1000);
    // Tested before the general error, which Qt also sets for such a status, to give the short
    // form "HTTP 404 Not Found"; without a reason phrase, trimmed drops the blank left over.
    if (status >= 400)
        return QStringLiteral("HTTP %1 %2").arg(status).arg(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()).trimmed();
    if (reply.error() != QNetworkReply::NoError)
        return cleanedErrorText(reply.errorString(), request);
    return {};
}

std::optional<QString> HttpGetValueZip(Context& ctx, const WebGetRequest& request)
{
    const WebGetResult answer = webGet(request);
    if (!answer.ok()) {
        ShowMessage(ctx, Msg::WebRequestFailed, {shownUrl(request.url), answer.failure});
        return std::nullopt;
    }
    // An empty body is still a value here; only a failure gives nullopt.
    return answer.body;
}

QList<QSslCertificate> certificatesFromFile(const QString& path)
{
    if (path.trimmed().isEmpty())
        return {};
    QFile f(path.trimmed());
    // A file that cannot be opened counts as one without certificates, and webGet then keeps the
    // default SSL configuration.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QSslCertificate::fromData(f.readAll(), QSsl::Pem);
}

void showServiceNotSet(Context& ctx, const QString& service, const QString& settingCaption)
{
    ShowMessage(ctx, Msg::WebServiceNotSet, {TranslateWord(ctx, service), TranslateWord(ctx, settingCaption)});
}

} // namespace orv
