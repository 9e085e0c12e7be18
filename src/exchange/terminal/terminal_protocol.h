#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace orv {

// The line protocol of the CipherLab 8001 data-collection terminal. Lines end with CR; the
// commands are READ, CIPHER, ACK, NAK, OVER and FAIL; a record carries a two-character
// checksum. Everything here works on the bytes of the line (text becomes bytes through the
// exchange code page before it gets here).
namespace tcd {

inline constexpr char kCr = '\r';

// Which way the records go: the terminal sends (read) or receives (write).
enum class Mode { Read = 1, Write = 2 };

// The checksum of a line: the sum of its bytes as a signed 16-bit number, high byte H and
// low byte L, each 13 (CR) sent as 14; H then L for the records the workstation writes, L then
// H for those it reads. Nothing when the sum passes the 16-bit limit (such a line is refused).
std::optional<QByteArray> checksum(const QByteArray& text, Mode mode);

// The price as the terminal wants it: rounded half up to cents, a point as the separator, no
// trailing zeros and no 0 before the point (12.345 "12.35", 10 "10", 0.5 ".5").
QByteArray priceText(double price);

// The record of a goods line sent to the terminal: barcode;name;price;0, its checksum and CR
// (sending adds the second CR). Nothing when the trimmed barcode is not 8 to 13 characters.
std::optional<QByteArray> recordToTerminal(const QByteArray& barcode, const QByteArray& name, double price);

// The fields of a received record: the line without its first character and its two checksum
// characters, split at ";", each trimmed; at least one field.
QList<QByteArray> fields(const QByteArray& record);

// One goods line to send in write mode, as bytes of the exchange code page.
struct OutgoingRow {
    QByteArray barcode;
    QByteArray name;
    double price = 0;
};

// What the exchange needs of the serial port and of its reply timer.
struct Link {
    std::function<void(const QByteArray& bytes)> write;
    std::function<void()> close;
    std::function<void()> armTimer;
    std::function<void()> stopTimer;
    // Sends the terminal's answer to its ACK after the pause the terminal needs; the default
    // sends it at once.
    std::function<void(std::function<void()> send)> afterAckPause;
};

enum class State { Ready, AwaitingReply, Stalled, Finished, Failed, Stopped };

// The exchange with the terminal over one transfer, driven by the bytes received, the reply
// timer's ticks and the Stop button.
class Exchange {
public:
    // Where a good record of read mode goes: the first 13 characters of its barcode and its
    // quantity. A failure raises; the transfer then fails.
    using Store = std::function<void(const QByteArray& barcode, double quantity)>;

    Exchange(Mode mode, Link link, int repetitions);

    void setRows(QList<OutgoingRow> rows) { m_rows = std::move(rows); }
    void setStore(Store store) { m_store = std::move(store); }

    // Sends READ or CIPHER: the port is open by then.
    void start();
    void received(const QByteArray& bytes);
    void timerTick();
    // Stop: FAIL when a transfer is under way.
    void stop();

    State state() const { return m_state; }
    int records() const { return m_records; }
    int skipped() const { return m_skipped; }
    // Received records that passed the checksum but were not stored: too few fields, a
    // quantity that is no number.
    int refused() const { return m_refused; }
    int repetitions() const { return m_repetitions; }
    // Told after every record counted (read or sent or skipped).
    std::function<void()> progressed;

private:
    void send(const QByteArray& command);
    void finish(const QByteArray& last, State state);
    void line(const QByteArray& text);
    void readLine(const QByteArray& text);
    void writeLine(const QByteArray& text);
    void sendNextRow();

    Mode m_mode;
    Link m_link;
    int m_timeOut;
    State m_state = State::Ready;
    QByteArray m_buffer;
    QByteArray m_last;
    QByteArray m_previous;
    int m_repetitions = 0;
    int m_records = 0;
    int m_skipped = 0;
    int m_refused = 0;
    int m_row = 0;
    QList<OutgoingRow> m_rows;
    Store m_store;
};

} // namespace tcd
} // namespace orv
