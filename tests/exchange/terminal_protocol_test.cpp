/*
 * Tests a barcode terminal's serial protocol, from the checksum up to whole transfers, without a
 * port or a real clock. The first tests fix how checksum bytes, prices and semicolon-separated
 * records are built and taken apart. The transfer tests drive an Exchange by hand: start() sends
 * the command, received() feeds it bytes as the terminal would, and timerTick() stands for passing
 * time. FakeLink keeps what the Exchange wrote and the state of timer and port, so it has to be
 * created first and outlive the Exchange.
 */
#include <gtest/gtest.h>

#include "exchange/terminal/terminal_protocol.h"

namespace orv::test {
namespace {

using namespace orv::tcd;

TEST(TerminalChecksumTest, SumsTheBytesAndNeverSendsCr)
{
    struct Case {
        QByteArray text;
        Mode mode;
        QByteArray sum;
    };
    // 97 + 98 + 99 = 294 = 1 * 256 + 38, so "abc" gives the bytes 1 and 38 ("&"), high byte first
    // in Write mode and low byte first in Read mode. CR ends a message, which is why a checksum
    // byte of 13 goes out as 14.
    const QList<Case> cases{
        {"abc", Mode::Write, QByteArray("\x01&", 2)},
        {"abc", Mode::Read, QByteArray("&\x01", 2)},
        {"ddE", Mode::Write, QByteArray("\x01\x0e", 2)},  // low byte 13 sent as 14
        // A sum of 13 * 256 + 5: the high byte 13 sent as 14, the low byte still 5.
        {QByteArray(13, char(255)) + QByteArray(1, char(13 * 256 + 5 - 13 * 255)), Mode::Write, QByteArray("\x0e\x05", 2)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checksum(c.text, c.mode), std::optional<QByteArray>(c.sum)) << c.text.toHex().toStdString();
    // 200 * 200 = 40000 is above 32767, the top of a signed 16-bit number, though an unsigned one
    // would hold it.
    EXPECT_EQ(checksum(QByteArray(200, char(200)), Mode::Read), std::nullopt);  // past the 16-bit sum
}

TEST(TerminalRecordTest, RecordsCarryBarcodeNamePriceAndTheirChecksum)
{
    // Two decimals at most, with no trailing zeros and no zero before the point; the sign stays.
    const QList<QPair<double, QByteArray>> prices{{12.345, "12.35"}, {10, "10"}, {0.5, ".5"}, {7.1, "7.1"}, {0, "0"}, {-0.25, "-.25"}};
    for (const auto& [price, text] : prices)
        EXPECT_EQ(priceText(price), text) << price;

    // Semicolons in the name are not escaped, so this record would split into six fields, not
    // four.
    const QByteArray body = "12345678;Tea; with ; semicolon;12.35;0";
    EXPECT_EQ(recordToTerminal("12345678", "Tea; with ; semicolon", 12.345), body + *checksum(body, Mode::Write) + '\r');
    const QByteArray longName(50, 'n');
    EXPECT_TRUE(recordToTerminal("1234567890123", longName + "  ", 1)->startsWith("1234567890123;" + QByteArray(43, 'n') + ";1;0"));
    for (const QByteArray& bad : {QByteArray("1234567"), QByteArray("12345678901234"), QByteArray(), QByteArray("   ")})
        EXPECT_EQ(recordToTerminal(bad, "x", 1), std::nullopt) << bad.toStdString();
    EXPECT_TRUE(recordToTerminal(" 12345678 ", "x", 1).has_value());
}

TEST(TerminalRecordTest, FieldsDropTheFirstCharacterAndTheChecksum)
{
    // The lead character and the last two are cut off, then the rest is split at ";" and trimmed.
    // A CR must be gone by then, or it would be taken for a checksum byte.
    EXPECT_EQ(fields("#4820000000011 ; Tea ;x; 2.5 XY"), (QList<QByteArray>{"4820000000011", "Tea", "x", "2.5"}));
    EXPECT_EQ(fields("#a;b;XY"), (QList<QByteArray>{"a", "b", ""}));
    EXPECT_EQ(fields("#XY"), QList<QByteArray>{""});
}

// A scripted serial link: what was written, and the timer's and port's state.
struct FakeLink {
    QList<QByteArray> written;
    bool timerArmed = false;
    bool closed = false;
    Link link()
    {
        // The lambdas capture this, so a FakeLink must stay in place while an Exchange can still
        // use the link.
        return Link{[this](const QByteArray& b) { written << b; }, [this] { closed = true; }, [this] { timerArmed = true; },
                    [this] { timerArmed = false; }, {}};
    }
};

// A record as the terminal sends it: a lead character, the fields, the checksum, CR.
QByteArray terminalRecord(const QByteArray& fieldsText)
{
    const QByteArray body = "#" + fieldsText;
    // The lead character counts in the sum. The checksum is dereferenced unchecked, so the text
    // must be short enough to have one.
    return body + *checksum(body, Mode::Read) + '\r';
}

TEST(TerminalExchangeTest, AReadTransferStoresEachNewGoodRecordOnce)
{
    FakeLink port;
    QList<QPair<QByteArray, double>> stored;
    Exchange x(Mode::Read, port.link(), 5);
    x.setStore([&](const QByteArray& code, double kol) { stored << qMakePair(code, kol); });
    x.start();
    EXPECT_EQ(port.written, QList<QByteArray>{"READ\r"});
    EXPECT_TRUE(port.timerArmed);
    x.received("ACK\r");
    // The code is cut to 13 characters and the fourth field is the quantity, so this stores
    // 4820000000011 with 2.5.
    const QByteArray first = terminalRecord("48200000000112345678;Tea;;2.5");
    // The same record twice, split across pieces, then a damaged one and a short one.
    x.received(first.left(5));
    x.received(first.mid(5) + first);
    QByteArray damaged = terminalRecord("4820000000028;Sugar;;1");
    damaged[3] = 'X';
    x.received(damaged);
    x.received(terminalRecord("4820000000035;Salt"));
    x.received(terminalRecord("4820000000042;Salt;;3"));
    x.received("OVER\rOVER\r");
    // The first three ACKs answer the terminal's ACK, the record and its repeat. The short record
    // is acknowledged too, yet it is neither stored nor counted as refused.
    EXPECT_EQ(port.written, (QList<QByteArray>{"READ\r", "ACK\r", "ACK\r", "ACK\r", "NAK\r", "ACK\r", "ACK\r", "OVER\r"}));
    EXPECT_EQ(stored, (QList<QPair<QByteArray, double>>{{"4820000000011", 2.5}, {"4820000000042", 3}}));
    EXPECT_EQ(x.records(), 2);
    EXPECT_EQ(x.refused(), 1);
    EXPECT_EQ(x.state(), State::Finished);
    EXPECT_TRUE(port.closed);
    EXPECT_FALSE(port.timerArmed);
}

TEST(TerminalExchangeTest, AWriteTransferSkipsBadBarcodesAndEndsWithOver)
{
    FakeLink port;
    Exchange x(Mode::Write, port.link(), 5);
    x.setRows({{"1234567", "short", 1}, {"12345678", "Tea", 12.345}, {"", "none", 1}, {"1234567890123", "Cup", 0.5}});
    x.start();
    x.received("ACK\r");
    x.received("NAK\r");  // the record again
    x.received("ACK\r");
    x.received("ACK\r");
    ASSERT_EQ(port.written.size(), 5);
    EXPECT_EQ(port.written[0], "CIPHER\r");
    EXPECT_TRUE(port.written[1].startsWith("12345678;Tea;12.35;0"));
    // The record brings its own CR and sending adds another; neither can be a checksum byte.
    EXPECT_TRUE(port.written[1].endsWith("\r\r"));
    EXPECT_EQ(port.written[2], port.written[1]);
    EXPECT_TRUE(port.written[3].startsWith("1234567890123;Cup;.5;0"));
    EXPECT_EQ(port.written[4], "OVER\r");
    EXPECT_EQ(x.records() - x.skipped(), 2);
    EXPECT_EQ(x.state(), State::Finished);
}

TEST(TerminalExchangeTest, SilenceRepeatsTheCommandThenFails)
{
    FakeLink port;
    Exchange x(Mode::Read, port.link(), 1);
    x.start();
    // With an allowance of 1, the first silent tick repeats the command and the second gives up.
    x.timerTick();
    EXPECT_EQ(port.written, (QList<QByteArray>{"READ\r", "READ\r"}));
    x.timerTick();
    EXPECT_EQ(port.written.last(), "FAIL\r");
    EXPECT_EQ(x.state(), State::Failed);
    EXPECT_TRUE(port.closed);
    x.received("ACK\r");  // too late: nothing more is sent
    EXPECT_EQ(port.written.size(), 3);
}

TEST(TerminalExchangeTest, StopSendsFailOnlyWhileATransferRuns)
{
    FakeLink idle;
    Exchange before(Mode::Write, idle.link(), 5);
    before.stop();
    EXPECT_TRUE(idle.written.isEmpty());
    EXPECT_EQ(before.state(), State::Stopped);

    FakeLink busy;
    Exchange running(Mode::Write, busy.link(), 5);
    running.start();
    // An unknown answer stalls the transfer without ending it, so stop() still has to tell the
    // terminal.
    running.received("what?\r");
    EXPECT_EQ(running.state(), State::Stalled);
    running.stop();
    EXPECT_EQ(busy.written, (QList<QByteArray>{"CIPHER\r", "FAIL\r"}));
}

TEST(TerminalExchangeTest, AStoreThatFailsEndsTheTransfer)
{
    FakeLink port;
    Exchange x(Mode::Read, port.link(), 5);
    x.setStore([](const QByteArray&, double) { throw std::runtime_error("disk full"); });
    x.start();
    // The store's exception reaches the caller of received(), but the terminal is sent FAIL first.
    EXPECT_THROW(x.received(terminalRecord("4820000000011;Tea;;1")), std::runtime_error);
    EXPECT_EQ(x.state(), State::Failed);
    EXPECT_EQ(port.written.last(), "FAIL\r");
}

} // namespace
} // namespace orv::test
