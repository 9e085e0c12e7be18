/*
 * Starts the Python server script, reads the port from the first line it prints and builds the
 * address from it. Port 0 marks a start that gave no port, and error() then holds the script's
 * error output. Check running() before using address(), which formats port 0 just the same.
 */
#pragma once
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "exchange/python_tool.h"

namespace orv::test {

// A pyftpdlib server on the loopback interface, started by the test and stopped with it
// (ftp_server.py beside this file: user "shop", password "secret").
class LoopbackFtpServer {
public:
    explicit LoopbackFtpServer(const QString& root, const QStringList& options = {})
    {
        // Kept apart, error output cannot end up in the line that is read as the port.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(systemPython(), QStringList{QDir::cleanPath(QStringLiteral(ORV_TEST_DATA_DIR "/../exchange/ftp_server.py")), QStringLiteral("--root"), root} + options);
        if (m_process.waitForReadyRead(20000))
            m_port = m_process.readLine().trimmed().toInt();
        if (m_port == 0)
            m_error = QString::fromUtf8(m_process.readAllStandardError());
    }
    ~LoopbackFtpServer() { stop(); }
    LoopbackFtpServer(const LoopbackFtpServer&) = delete;
    LoopbackFtpServer& operator=(const LoopbackFtpServer&) = delete;

    bool running() const { return m_port != 0 && m_process.state() == QProcess::Running; }
    QString error() const { return m_error; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            // Gives the killed process up to five seconds to end; a later call finds it NotRunning
            // and does nothing.
            m_process.waitForFinished(5000);
        }
    }

private:
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};

} // namespace orv::test
