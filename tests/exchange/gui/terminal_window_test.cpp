#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTest>

#include "exchange/gui/terminal_window.h"
#include "support/schema_fixture.h"
#include "workstation/local_params.h"

using namespace orv;
using namespace orv::test;

namespace {

// A record as the terminal sends it: a lead character, the fields, the checksum (low byte
// first), CR.
QByteArray terminalRecord(const QByteArray& fieldsText)
{
    const QByteArray body = "#" + fieldsText;
    return body + *tcd::checksum(body, tcd::Mode::Read) + '\r';
}

// A pair of connected pseudo-terminals (socat): the window opens one end, the test plays the
// terminal on the other.
class TerminalWindowTest : public SchemaTest {
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
        if (socat.isEmpty())
            GTEST_SKIP() << "socat is not installed";
        m_window = tempPath() + QStringLiteral("/tcd-window");
        m_device = tempPath() + QStringLiteral("/tcd-device");
        m_socat.start(socat, {QStringLiteral("pty,raw,echo=0,link=") + m_window, QStringLiteral("pty,raw,echo=0,link=") + m_device});
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(m_window) && QFile::exists(m_device); }, 10000));
        m_terminal.setPortName(QFileInfo(m_device).canonicalFilePath());
        ASSERT_TRUE(m_terminal.open(QIODevice::ReadWrite)) << m_terminal.errorString().toStdString();
        SetLocalParam(ctx(), QStringLiteral("TCDComPort"), QFileInfo(m_window).canonicalFilePath());
        // Replies come well inside the longest interval, so no command is repeated unasked.
        SetLocalParam(ctx(), QStringLiteral("TCDTimerInterval"), 2);  // 5000 ms
        SetLocalParam(ctx(), QStringLiteral("TCDTimeOut"), 1);        // 5 repetitions
    }
    void TearDown() override
    {
        m_terminal.close();
        if (m_socat.state() != QProcess::NotRunning) {
            m_socat.terminate();
            m_socat.waitForFinished(5000);
        }
        SchemaTest::TearDown();
    }
    // The next line the window sent, CR included; empty when none came.
    QByteArray nextLine()
    {
        const bool got = QTest::qWaitFor(
            [&] {
                if (m_terminal.bytesAvailable() > 0 || m_terminal.waitForReadyRead(10))
                    m_pending += m_terminal.readAll();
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
        m_terminal.write(bytes);
        m_terminal.flush();
    }

    QProcess m_socat;
    QString m_window;
    QString m_device;
    QSerialPort m_terminal;
    QByteArray m_pending;
};

TEST_P(TerminalWindowTest, ARecordsReadAreStoredByteForByte)
{
    QList<QPair<QByteArray, double>> stored;
    TerminalWindow w(ctx(), tcd::Mode::Read);
    w.setAckPause(0);
    w.setStore([&](const QByteArray& code, double kol) { stored << qMakePair(code, kol); });
    ASSERT_TRUE(w.cmdCommandRead()->isEnabled());
    ASSERT_FALSE(w.cmdStart()->isEnabled());
    w.cmdCommandRead()->click();
    EXPECT_EQ(nextLine(), "READ\r");
    send("ACK\r");
    EXPECT_EQ(nextLine(), "ACK\r");
    send(terminalRecord("4820000000011;Tea;;2.5"));
    EXPECT_EQ(nextLine(), "ACK\r");
    QByteArray damaged = terminalRecord("4820000000028;Cup;;1");
    damaged[4] = '9';
    send(damaged);
    EXPECT_EQ(nextLine(), "NAK\r");
    send(terminalRecord("4820000000028;Cup;;1"));
    EXPECT_EQ(nextLine(), "ACK\r");
    send("OVER\r");
    EXPECT_EQ(nextLine(), "OVER\r");
    EXPECT_EQ(w.state(), tcd::State::Finished);
    EXPECT_EQ(stored, (QList<QPair<QByteArray, double>>{{"4820000000011", 2.5}, {"4820000000028", 1}}));
    ASSERT_FALSE(ui().messages.isEmpty());
    EXPECT_TRUE(ui().messages.last().text.contains(QStringLiteral("2"))) << ui().messages.last().text.toStdString();
    EXPECT_FALSE(w.cmdCommandRead()->isEnabled());
}

TEST_P(TerminalWindowTest, RecordsWrittenAreRepeatedOnNakAndEndWithOver)
{
    TerminalWindow w(ctx(), tcd::Mode::Write);
    w.setRows({{"12345678", "Tea", 12.345}, {"1234567", "short", 1}, {"1234567890123", "Cup", 0.5}});
    w.cmdStart()->click();
    EXPECT_EQ(nextLine(), "CIPHER\r");
    send("ACK\r");
    const QByteArray first = nextLine();
    EXPECT_TRUE(first.startsWith("12345678;Tea;12.35;0")) << first.toStdString();
    EXPECT_EQ(nextLine(), "\r");  // each record ends with two CRs
    send("NAK\r");
    EXPECT_EQ(nextLine(), first);
    EXPECT_EQ(nextLine(), "\r");
    send("ACK\r");
    EXPECT_TRUE(nextLine().startsWith("1234567890123;Cup;.5;0"));
    EXPECT_EQ(nextLine(), "\r");
    send("ACK\r");
    EXPECT_EQ(nextLine(), "OVER\r");
    EXPECT_EQ(w.state(), tcd::State::Finished);
    ASSERT_FALSE(ui().messages.isEmpty());
    EXPECT_TRUE(ui().messages.last().text.endsWith(QStringLiteral(" 2"))) << ui().messages.last().text.toStdString();
}

TEST_P(TerminalWindowTest, SilenceIsRepeatedUntilFail)
{
    SetLocalParam(ctx(), QStringLiteral("TCDTimerInterval"), 0);  // 1000 ms
    SetLocalParam(ctx(), QStringLiteral("TCDTimeOut"), 0);        // 1 repetition
    TerminalWindow w(ctx(), tcd::Mode::Read);
    w.cmdCommandRead()->click();
    EXPECT_EQ(nextLine(), "READ\r");
    EXPECT_EQ(nextLine(), "READ\r");
    EXPECT_EQ(nextLine(), "FAIL\r");
    EXPECT_EQ(w.state(), tcd::State::Failed);
    ASSERT_FALSE(ui().messages.isEmpty());
    // The settings used are kept for the next time.
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("TCDTimeOut"), -1).toInt(), 0);
}

TEST_P(TerminalWindowTest, StopBeforeAnyTransferSendsNothing)
{
    TerminalWindow w(ctx(), tcd::Mode::Write);
    EXPECT_FALSE(w.cmdStart()->isEnabled());  // nothing to write
    w.cmdStop()->click();
    EXPECT_FALSE(w.cmdStop()->isEnabled());
    EXPECT_EQ(w.state(), tcd::State::Ready);
    EXPECT_FALSE(m_terminal.waitForReadyRead(200));
}

ORV_ON_BOTH_ENGINES(TerminalWindowTest);

} // namespace
