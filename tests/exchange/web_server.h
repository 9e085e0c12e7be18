#pragma once
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "exchange/python_tool.h"

namespace orv::test {

// One request the fake service received.
struct ReceivedRequest {
    QString path;  // with its query, as sent
    QJsonObject headers;
    QString body;  // what a POST sent
};

// A web service with fixed answers on the loopback interface (web_server.py beside this file),
// started by the test and stopped with it; over TLS with the given certificate and key.
class LoopbackWebServer {
public:
    explicit LoopbackWebServer(const QString& folder, const QString& cert = {}, const QString& key = {})
        : m_routes(folder + QStringLiteral("/routes.json")), m_log(folder + QStringLiteral("/requests.log")), m_tls(!cert.isEmpty())
    {
        writeRoutes();
        QStringList options{QStringLiteral("--routes"), m_routes, QStringLiteral("--log"), m_log};
        if (m_tls)
            options << QStringLiteral("--cert") << cert << QStringLiteral("--key") << key;
        m_process.start(systemPython(), QStringList{QDir::cleanPath(QStringLiteral(ORV_TEST_DATA_DIR "/../exchange/web_server.py"))} + options);
        if (m_process.waitForReadyRead(20000))
            m_port = m_process.readLine().trimmed().toInt();
        if (m_port == 0)
            m_error = QString::fromUtf8(m_process.readAllStandardError());
    }
    ~LoopbackWebServer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    LoopbackWebServer(const LoopbackWebServer&) = delete;
    LoopbackWebServer& operator=(const LoopbackWebServer&) = delete;

    bool running() const { return m_port != 0 && m_process.state() == QProcess::Running; }
    QString error() const { return m_error; }
    QString base() const { return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(m_port); }

    // The answer to a path (without its query).
    void answer(const QString& path, const QString& body, int status = 200, double delaySeconds = 0)
    {
        QJsonObject route;
        route.insert(QStringLiteral("status"), status);
        route.insert(QStringLiteral("body"), body);
        route.insert(QStringLiteral("delay"), delaySeconds);
        m_answers.insert(path, route);
        writeRoutes();
    }
    // An answer of `body` sent `times` times with its length announced, or, for times 0, sent
    // again and again without a length for as long as the client reads.
    void repeatedAnswer(const QString& path, const QString& body, int times)
    {
        QJsonObject route;
        route.insert(QStringLiteral("body"), body);
        if (times > 0)
            route.insert(QStringLiteral("repeat"), times);
        else
            route.insert(QStringLiteral("endless"), true);
        m_answers.insert(path, route);
        writeRoutes();
    }
    void clearAnswers()
    {
        m_answers = {};
        writeRoutes();
    }

    // The requests received so far, in order; the list starts again after each call.
    QList<ReceivedRequest> requests()
    {
        QList<ReceivedRequest> out;
        QFile f(m_log);
        if (!f.open(QIODevice::ReadWrite))
            return out;
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.trimmed().isEmpty())
                continue;
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            out << ReceivedRequest{o.value(QStringLiteral("path")).toString(), o.value(QStringLiteral("headers")).toObject(), o.value(QStringLiteral("body")).toString()};
        }
        f.resize(0);
        return out;
    }
    QStringList paths()
    {
        QStringList out;
        for (const ReceivedRequest& r : requests())
            out << r.path;
        return out;
    }

private:
    void writeRoutes()
    {
        QFile f(m_routes);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(QJsonDocument(m_answers).toJson());
    }

    QString m_routes;
    QString m_log;
    bool m_tls;
    QJsonObject m_answers;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};

} // namespace orv::test
