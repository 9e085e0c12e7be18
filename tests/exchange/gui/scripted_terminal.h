#pragma once
// A data-collection terminal played by a test: a pair of connected pseudo-terminals (socat), the
// program opening one end, the test reading and writing the other line by line.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QStandardPaths>
#include <QString>
#include <QTest>

#include "exchange/terminal/terminal_protocol.h"

namespace orv::test {

class ScriptedTerminal {
public:
    ~ScriptedTerminal()
    {
        m_device.close();
        if (m_socat.state() != QProcess::NotRunning) {
            m_socat.terminate();
            m_socat.waitForFinished(5000);
        }
    }
    // Makes the pair in the folder; false without socat or when the pair does not come up. The
    // program's end is programEnd() afterwards.
    bool plugIn(const QString& folder)
    {
        const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
        if (socat.isEmpty())
            return false;
        m_programEnd = folder + QStringLiteral("/tcd-program");
        const QString deviceEnd = folder + QStringLiteral("/tcd-device");
        m_socat.start(socat, {QStringLiteral("pty,raw,echo=0,link=") + m_programEnd, QStringLiteral("pty,raw,echo=0,link=") + deviceEnd});
        if (!QTest::qWaitFor([&] { return QFile::exists(m_programEnd) && QFile::exists(deviceEnd); }, 10000))
            return false;
        m_device.setPortName(QFileInfo(deviceEnd).canonicalFilePath());
        return m_device.open(QIODevice::ReadWrite);
    }
    QString programEnd() const { return QFileInfo(m_programEnd).canonicalFilePath(); }
    QString error() const { return m_device.errorString(); }
    bool readsSomething(int ms) { return m_device.waitForReadyRead(ms); }

    // The next line the program sent, CR included; empty when none came.
    QByteArray nextLine()
    {
        const bool got = QTest::qWaitFor(
            [&] {
                if (m_device.bytesAvailable() > 0 || m_device.waitForReadyRead(10))
                    m_pending += m_device.readAll();
                return m_pending.contains('\r');
            },
            15000);
        if (!got)
            return {};
        const qsizetype end = m_pending.indexOf('\r');
        const QByteArray line = m_pending.left(end + 1);
        m_pending.remove(0, end + 1);
        return line;
    }
    void send(const QByteArray& bytes)
    {
        m_device.write(bytes);
        m_device.flush();
    }
    // A record as the terminal sends it: a lead character, the fields, the checksum (low byte
    // first), CR.
    static QByteArray record(const QByteArray& fields)
    {
        const QByteArray body = "#" + fields;
        return body + *tcd::checksum(body, tcd::Mode::Read) + '\r';
    }

private:
    QProcess m_socat;
    QString m_programEnd;
    QSerialPort m_device;
    QByteArray m_pending;
};

} // namespace orv::test
