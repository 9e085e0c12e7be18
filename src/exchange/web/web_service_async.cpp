#include "exchange/web/web_service_async.h"

#include "exchange/web/web_get.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace orv {

namespace {
constexpr int kStartDelayMs = 5;
constexpr int kTimeoutMs = 60000;
} // namespace

WebServiceAsync::WebServiceAsync(QObject* parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kStartDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &WebServiceAsync::start);
}

WebServiceAsync::~WebServiceAsync()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void WebServiceAsync::HttpGetValueAsync(const QString& url)
{
    m_timer.stop();
    m_url = url;
    m_timer.start();
}

void WebServiceAsync::cancel()
{
    m_timer.stop();
    if (m_reply) {
        m_cancelled = true;
        m_reply->abort();
    }
}

void WebServiceAsync::start()
{
    const QUrl url(m_url);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        emit answered(QStringLiteral("The address %1 is not a valid web address").arg(shownUrl(url)));
        return;
    }
    // A request still under way when the next one starts is ended: only the last one answers.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    QNetworkRequest r(url);
    r.setRawHeader("Accept", "application/json");
    r.setRawHeader("Content-type", "application/json");
    r.setTransferTimeout(kTimeoutMs);
    m_cancelled = false;
    m_reply = m_manager->get(r);
    m_answer.follow(m_reply, this, kMaxWebAnswerBytes);
    connect(m_reply, &QNetworkReply::finished, this, &WebServiceAsync::finished);
}

void WebServiceAsync::finished()
{
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    m_reply = nullptr;
    reply->deleteLater();
    WebGetRequest request;
    request.url = reply->url();
    request.timeout = std::chrono::milliseconds(kTimeoutMs);
    QString text;
    const QByteArray body = m_answer.take(*reply);
    if (m_cancelled) {
        text = QStringLiteral("The request to %1 was cancelled").arg(shownUrl(request.url));
    } else {
        const QString failure = m_answer.tooLarge() ? m_answer.failure() : replyFailure(*reply, request);
        text = failure.isEmpty() ? QString::fromUtf8(body) : QStringLiteral("The request to %1 failed: %2").arg(shownUrl(request.url), failure);
    }
    m_cancelled = false;
    emit answered(text);
}

} // namespace orv
