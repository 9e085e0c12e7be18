#pragma once
#include <QDialog>
#include <QSerialPort>
#include <QTimer>
#include <memory>

#include "exchange/terminal/terminal_protocol.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace orv {

class Context;

// The window "TCD" of the exchange with a CipherLab 8001 terminal on a serial port: in read
// mode the records scanned on the terminal go to the store it is given, in write mode the goods
// rows it is given go to the terminal. The port is a device path typed or chosen from the
// ports the system lists (TCDComPort), with the speed (TCDBaudRate), the reply interval
// (TCDTimerInterval) and the repetitions allowed without a reply (TCDTimeOut) kept as the
// positions in their lists. One transfer per opening; the window never waits on the port.
class TerminalWindow : public QDialog {
    Q_OBJECT
public:
    TerminalWindow(Context& ctx, tcd::Mode mode, QWidget* parent = nullptr);
    ~TerminalWindow() override;

    void setRows(QList<tcd::OutgoingRow> rows);
    void setStore(tcd::Exchange::Store store) { m_store = std::move(store); }
    // The pause before the answer to the terminal's ACK in read mode (two seconds).
    void setAckPause(int ms) { m_ackPause = ms; }

    QComboBox* cmbComPort() const { return m_port; }
    QComboBox* cmbBaudRate() const { return m_baud; }
    QComboBox* cmbTimerInterval() const { return m_interval; }
    QComboBox* cmbTimeOut() const { return m_timeOut; }
    QPushButton* cmdStart() const { return m_write; }
    QPushButton* cmdCommandRead() const { return m_read; }
    QPushButton* cmdStop() const { return m_stop; }
    QLabel* pane(int number) const { return m_panes[number]; }
    tcd::State state() const { return m_exchange ? m_exchange->state() : tcd::State::Ready; }
    int records() const { return m_exchange ? m_exchange->records() : 0; }

    void startTransfer();
    void stopTransfer();

private:
    QString word(const QString& text) const;
    void saveSettings();
    void received();
    void tick();
    void afterLine(tcd::State before);
    void ended();
    void progress();

    Context& m_ctx;
    tcd::Mode m_mode;
    QList<tcd::OutgoingRow> m_rows;
    tcd::Exchange::Store m_store;
    int m_ackPause = 2000;
    QSerialPort m_serial;
    QTimer m_timer;
    std::unique_ptr<tcd::Exchange> m_exchange;
    QComboBox* m_port;
    QComboBox* m_baud;
    QComboBox* m_model;
    QComboBox* m_interval;
    QComboBox* m_timeOut;
    QLabel* m_instruction;
    QLabel* m_timeOutLabel;
    QLabel* m_record;
    QProgressBar* m_bar;
    QPushButton* m_write;
    QPushButton* m_read;
    QPushButton* m_stop;
    QLabel* m_panes[3];
};

} // namespace orv
