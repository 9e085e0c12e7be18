#pragma once
#include <QObject>
#include <QNetworkReply>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "exchange/web/web_get.h"

class QNetworkAccessManager;

namespace orv {

// An HTTP GET that its caller starts and leaves: HttpGetValueAsync returns at once, and the
// answer comes later as answered(). The request starts 5 ms after the last call, so calls in
// quick succession make one request, for the last address. The program goes on running while
// the request is under way. The answer is the body, or, when the request failed (no answer,
// an HTTP status of 400 or more, a refused certificate, cancel()), the failure's description
// with no secret of the address in it.
class WebServiceAsync : public QObject {
    Q_OBJECT
public:
    explicit WebServiceAsync(QObject* parent = nullptr);
    ~WebServiceAsync() override;

    void HttpGetValueAsync(const QString& url);
    // Ends the request under way (answered() then tells it was cancelled) or forgets the one
    // about to start (no answered()).
    void cancel();
    bool busy() const { return m_timer.isActive() || m_reply; }

signals:
    void answered(const QString& response);

private:
    void start();
    void finished();

    QTimer m_timer;
    QString m_url;
    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    AnswerReader m_answer;
    bool m_cancelled = false;
};

} // namespace orv
