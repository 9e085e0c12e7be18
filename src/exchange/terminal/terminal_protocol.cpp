/*
 * Builds and checks the lines exchanged with the terminal and runs the exchange as a state machine
 * driven from outside. Bytes enter through received, are cut into lines at CR and go to readLine
 * or writeLine by the mode. An answer leaves through send, which keeps it for repeating after a
 * NAK or a timer tick. finish closes the port and sets the end state, after which received bytes
 * and ticks are ignored until start is called again.
 */
#include "exchange/terminal/terminal_protocol.h"

#include "db/decimal_round.h"

#include <cmath>


namespace orv::tcd {

namespace {
constexpr int kBarcodeMin = 8;
constexpr int kBarcodeMax = 13;
constexpr int kNameLength = 43;
constexpr int kStoredBarcode = 13;
constexpr int kQuantityField = 4;
constexpr int kChecksumMax = 32767;

// CR ends a line, so a checksum byte of 13 would cut the record short.
char notCr(int byte) { return char(byte == 13 ? 14 : byte); }

bool isCommand(const QByteArray& text, const char* word) { return text == word; }
} // namespace

// A sum of 525 is 2 * 256 + 13, so the bytes are 2 and 13, and the 13 goes as 14: write mode gives
// 2, 14 and read mode 14, 2.
std::optional<QByteArray> checksum(const QByteArray& text, Mode mode)
{
    int sum = 0;
    for (char c : text) {
        sum += quint8(c);
        // Tested at each byte, so the sum cannot overflow however long the line is.
        if (sum > kChecksumMax)
            return std::nullopt;
    }
    const int high = sum / 256;
    const int low = sum - 256 * high;
    QByteArray out;
    if (mode == Mode::Write) {
        out.append(notCr(high));
        out.append(notCr(low));
    } else {
        out.append(notCr(low));
        out.append(notCr(high));
    }
    return out;
}

QByteArray priceText(double price)
{
    QByteArray text = QByteArray::number(roundCents(price), 'f', 2);
    // The test for a point protects whole numbers: "10.00" shrinks to "10." and then "10", where
    // it stops.
    while (text.contains('.') && (text.endsWith('0') || text.endsWith('.')))
        text.chop(1);
    if (text.startsWith("0."))
        text.remove(0, 1);
    else if (text.startsWith("-0."))
        text.remove(1, 1);
    if (text == "-0")
        text = "0";
    return text;
}

std::optional<QByteArray> recordToTerminal(const QByteArray& barcode, const QByteArray& name, double price)
{
    QByteArray code = barcode.trimmed();
    if (code.isEmpty())
        code = "0";
    if (code.size() < kBarcodeMin || code.size() > kBarcodeMax)
        return std::nullopt;
    const QByteArray text = code + ';' + name.left(kNameLength).trimmed() + ';' + priceText(price) + ";0";
    // A record of 8 to 13 + 43 + a price never reaches the checksum's limit.
    return text + checksum(text, Mode::Write).value_or(QByteArray("0")) + kCr;
}

QList<QByteArray> fields(const QByteArray& record)
{
    // "A12345678;n;0;7" and two checksum characters give "12345678", "n", "0" and "7". A record of
    // three characters or fewer gives one empty field, so the first field can be read without a
    // test.
    const QByteArray body = record.size() > 3 ? record.mid(1, record.size() - 3) : QByteArray();
    QList<QByteArray> out;
    for (const QByteArray& f : body.split(';'))
        out << f.trimmed();
    return out;
}

Exchange::Exchange(Mode mode, Link link, int repetitions) : m_mode(mode), m_link(std::move(link)), m_timeOut(repetitions)
{
    if (!m_link.afterAckPause)
        m_link.afterAckPause = [](std::function<void()> send) { send(); };
}

void Exchange::start()
{
    m_records = m_skipped = m_refused = m_repetitions = m_row = 0;
    m_buffer.clear();
    m_last.clear();
    m_link.stopTimer();
    send(m_mode == Mode::Read ? QByteArray("READ") : QByteArray("CIPHER"));
}

// The command is kept without its CR, because a repeat passes through here again and gets a new
// one.
void Exchange::send(const QByteArray& command)
{
    m_link.write(command + kCr);
    m_state = State::AwaitingReply;
    m_link.armTimer();
    m_last = command;
}

void Exchange::finish(const QByteArray& last, State state)
{
    if (!last.isEmpty())
        m_link.write(last + kCr);
    m_link.stopTimer();
    m_link.close();
    m_state = state;
}

void Exchange::received(const QByteArray& bytes)
{
    if (m_state != State::AwaitingReply && m_state != State::Stalled)
        return;
    // The terminal may say its last word twice in one piece: one end of the transfer.
    const QByteArray text = m_mode == Mode::Read && bytes == "OVER\rOVER\r" ? QByteArray("OVER\r") : bytes;
    // A line may arrive in pieces: "AC" waits in the buffer until "K" and CR complete it.
    for (char c : text) {
        m_buffer.append(c);
        if (c != kCr)
            continue;
        const QByteArray line = m_buffer.chopped(1);
        m_buffer.clear();
        // One piece may hold several lines; once a line has ended the transfer, those after it are
        // dropped.
        if (m_state != State::AwaitingReply && m_state != State::Stalled)
            return;
        this->line(line);
    }
}

void Exchange::line(const QByteArray& text)
{
    // The timer rests until send arms it again, so no repetition is counted during the pause after
    // an ACK or in a stall.
    m_link.stopTimer();
    if (m_mode == Mode::Read)
        readLine(text);
    else
        writeLine(text);
}

void Exchange::readLine(const QByteArray& text)
{
    if (isCommand(text, "ACK")) {
        m_repetitions = 0;
        m_link.afterAckPause([this] {
            // Stop may have come during the pause, and then nothing more is sent. The exchange
            // must outlive the pause, as the function handed over uses it.
            if (m_state == State::AwaitingReply)
                send("ACK");
        });
        return;
    }
    if (isCommand(text, "NAK")) {
        send(m_last);
        return;
    }
    if (isCommand(text, "OVER")) {
        finish("OVER", State::Finished);
        return;
    }
    // A record: its last two characters are the checksum of the rest.
    const QByteArray body = text.size() >= 3 ? text.chopped(2) : QByteArray();
    const std::optional<QByteArray> sum = body.isEmpty() ? std::nullopt : checksum(body, Mode::Read);
    if (!sum || *sum != text.right(2)) {
        send("NAK");
        return;
    }
    // A line equal to the one before is acknowledged again but not stored, so a record the
    // terminal repeats is not added twice.
    if (text != m_previous) {
        m_previous = text;
        const QList<QByteArray> f = fields(text);
        bool number = false;
        const double quantity = f.size() >= kQuantityField ? f[kQuantityField - 1].toDouble(&number) : 0;
        if (number && !f[0].isEmpty()) {
            try {
                m_store(f[0].left(kStoredBarcode), quantity);
            } catch (...) {
                // The terminal is told and the port closed before the failure goes on to the
                // caller.
                finish("FAIL", State::Failed);
                throw;
            }
            ++m_records;
        } else {
            ++m_refused;
        }
        if (progressed)
            progressed();
    }
    // A refused record is acknowledged as well, so that the terminal goes on to the next one.
    send("ACK");
}

void Exchange::writeLine(const QByteArray& text)
{
    if (isCommand(text, "ACK")) {
        m_repetitions = 0;
        sendNextRow();
        return;
    }
    if (isCommand(text, "NAK")) {
        send(m_last);
        return;
    }
    // An unknown answer neither repeats nor ends the transfer: it waits for another line or for
    // Stop.
    m_state = State::Stalled;
}

void Exchange::sendNextRow()
{
    // A row that makes no record gets no reply from the terminal, so the loop goes straight on to
    // the next. With no rows left, or none at all, the ACK is answered with OVER.
    while (m_row < m_rows.size()) {
        const OutgoingRow& row = m_rows[m_row++];
        ++m_records;
        const std::optional<QByteArray> record = recordToTerminal(row.barcode, row.name, row.price);
        if (!record)
            ++m_skipped;
        if (progressed)
            progressed();
        if (record) {
            // The record ends in CR and sending adds the second.
            send(*record);
            return;
        }
    }
    finish("OVER", State::Finished);
}

void Exchange::timerTick()
{
    if (m_state != State::AwaitingReply)
        return;
    m_link.stopTimer();
    // With a limit of 3, three ticks in a row without an ACK repeat the last command and the
    // fourth ends the transfer with FAIL.
    if (++m_repetitions > m_timeOut) {
        finish("FAIL", State::Failed);
        return;
    }
    send(m_last);
}

void Exchange::stop()
{
    const bool underWay = m_state == State::AwaitingReply || m_state == State::Stalled;
    finish(underWay ? QByteArray("FAIL") : QByteArray(), State::Stopped);
}

} // namespace orv::tcd
