/*
 * Plays both sides of the serial dialogue in one thread: the window is worked through its buttons,
 * while the test answers as the terminal and compares the lines it gets. Reading goes READ, ACK,
 * records, OVER; writing goes CIPHER, ACK, records, OVER. The port and timing settings are stored
 * before a window is built. Three of the tests cover cases in which nothing may reach the line.
 */
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTest>

#include "exchange/gui/scripted_terminal.h"
#include "exchange/gui/terminal_window.h"
#include "lang/message_ids.h"
#include "support/schema_fixture.h"
#include "workstation/local_params.h"

using namespace orv;
using namespace orv::test;

namespace {

// The window opens the program's end of a scripted terminal; the test plays the terminal.
class TerminalWindowTest : public SchemaTest {
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!m_terminal.plugIn(tempPath()))
            GTEST_SKIP() << "no pseudo-terminal pair (socat): " << m_terminal.error().toStdString();
        SetLocalParam(ctx(), QStringLiteral("TCDComPort"), m_terminal.programEnd());
        // Replies come well inside the longest interval, so no command is repeated unasked.
        SetLocalParam(ctx(), QStringLiteral("TCDTimerInterval"), 2);  // 5000 ms
        SetLocalParam(ctx(), QStringLiteral("TCDTimeOut"), 1);        // 5 repetitions
    }
    // Waiting here runs the event loop, which is what lets the window in the same thread send and
    // answer.
    QByteArray nextLine() { return m_terminal.nextLine(); }
    void send(const QByteArray& bytes) { m_terminal.send(bytes); }
    static QByteArray terminalRecord(const QByteArray& fields) { return ScriptedTerminal::record(fields); }

    ScriptedTerminal m_terminal;
};

TEST_P(TerminalWindowTest, ARecordsReadAreStoredByteForByte)
{
    // Declared before the window, whose store callback holds a reference to it.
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
    // Position 0 is the lead '#', so position 4 is the fourth digit of the code: 4820 becomes 4829
    // while the checksum stays that of the old bytes. The window must answer NAK and store
    // nothing, then take the record when it comes intact.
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
    EXPECT_EQ(ui().messages.last().number, Msg::TerminalRecordsRead);
    // Two, although three records came: the damaged one is not counted.
    EXPECT_EQ(ui().messages.last().params, QStringList{QStringLiteral("2")});
    EXPECT_FALSE(w.cmdCommandRead()->isEnabled());
}

TEST_P(TerminalWindowTest, RecordsWrittenAreRepeatedOnNakAndEndWithOver)
{
    TerminalWindow w(ctx(), tcd::Mode::Write);
    // The middle code has seven digits and is passed over; the others have 8 and 13 and go out.
    // The quantities show the number format: 12.345 is sent as 12.35, and 0.5 as .5 without the
    // leading zero.
    w.setRows({{"12345678", "Tea", 12.345}, {"1234567", "short", 1}, {"1234567890123", "Cup", 0.5}});
    w.cmdStart()->click();
    EXPECT_EQ(nextLine(), "CIPHER\r");
    send("ACK\r");
    const QByteArray first = nextLine();
    EXPECT_TRUE(first.startsWith("12345678;Tea;12.35;0")) << first.toStdString();
    // nextLine() cuts at the first CR, so the second comes back as a line of its own and has to be
    // read off before the next record is compared.
    EXPECT_EQ(nextLine(), "\r");  // each record ends with two CRs
    send("NAK\r");
    // The repeat must match the first sending byte for byte, checksum included.
    EXPECT_EQ(nextLine(), first);
    EXPECT_EQ(nextLine(), "\r");
    send("ACK\r");
    EXPECT_TRUE(nextLine().startsWith("1234567890123;Cup;.5;0"));
    EXPECT_EQ(nextLine(), "\r");
    send("ACK\r");
    EXPECT_EQ(nextLine(), "OVER\r");
    EXPECT_EQ(w.state(), tcd::State::Finished);
    ASSERT_FALSE(ui().messages.isEmpty());
    EXPECT_EQ(ui().messages.last().number, Msg::TerminalRecordsSent);
    EXPECT_EQ(ui().messages.last().params, QStringList{QStringLiteral("2")});
}

TEST_P(TerminalWindowTest, SilenceIsRepeatedUntilFail)
{
    // Overrides the fixture's values: one repetition after a second of silence gives READ, READ
    // and then FAIL. nextLine() waits up to 15 seconds, well beyond these intervals.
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
    w.setRows({tcd::OutgoingRow{"4820000000017", "Milk", 1.5}});
    ASSERT_TRUE(w.cmdStop()->isEnabled());
    QTest::mouseClick(w.cmdStop(), Qt::LeftButton);
    EXPECT_EQ(w.pane(0)->text(), QStringLiteral("Terminated"));
    // Only Quit is left.
    EXPECT_FALSE(w.cmdStop()->isEnabled());
    EXPECT_FALSE(w.cmdStart()->isEnabled());
    EXPECT_FALSE(w.cmdCommandRead()->isEnabled());
    EXPECT_EQ(w.state(), tcd::State::Ready);
    // Listens for 200 ms, in which a stray byte would show.
    EXPECT_FALSE(m_terminal.readsSomething(200));
}

// A document without a line to send says so and leaves only Quit.
TEST_P(TerminalWindowTest, AnEmptyListLeavesOnlyQuit)
{
    TerminalWindow w(ctx(), tcd::Mode::Write);
    // Passing the empty list is enough to change the panes and buttons; nothing is clicked.
    w.setRows({});
    EXPECT_EQ(w.pane(1)->text(), QStringLiteral("Table is empty!"));
    EXPECT_FALSE(w.cmdStart()->isEnabled());
    EXPECT_FALSE(w.cmdCommandRead()->isEnabled());
    EXPECT_FALSE(w.cmdStop()->isEnabled());
    EXPECT_TRUE(w.findChild<QPushButton*>(QStringLiteral("cmdQuit"))->isEnabled());
    EXPECT_FALSE(m_terminal.readsSomething(200));
}

TEST_P(TerminalWindowTest, AStartWithoutAPortSaysSoAndSendsNothing)
{
    TerminalWindow w(ctx(), tcd::Mode::Read);
    // The fixture has stored a working port, so the choice is emptied in the window itself.
    w.findChild<QComboBox*>(QStringLiteral("cmbComPort"))->setEditText(QString());
    w.cmdCommandRead()->click();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::TerminalPortNotChosen});
    EXPECT_EQ(w.state(), tcd::State::Ready);
    EXPECT_FALSE(m_terminal.readsSomething(200));
}

ORV_ON_BOTH_ENGINES(TerminalWindowTest);

} // namespace
