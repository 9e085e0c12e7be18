/*
 * Runs one exchange with a data collection terminal over a serial port and shows its progress.
 * startTransfer saves the settings, opens the port and creates the exchange, giving it callbacks
 * for the port and the timer. From then on arriving bytes and timer ticks are passed to the
 * exchange, and afterLine compares its state before and after each to notice the end. Rows to
 * send, or the store for what is read, are handed over at the start, so they must be set before
 * it.
 */
#include "exchange/gui/terminal_window.h"

#include "exchange/codec/code_page.h"
#include "lang/gui/form_translation.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/error_report.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString kForm = QStringLiteral("TCD");
// Settings keep the position in these lists, not the text, so inserting or reordering entries
// changes the meaning of values already saved. The texts are also converted with toInt and must
// stay plain numbers.
const QStringList kBauds{QStringLiteral("9600"),  QStringLiteral("14400"), QStringLiteral("19200"),  QStringLiteral("28800"),  QStringLiteral("38400"),
                         QStringLiteral("56000"), QStringLiteral("57600"), QStringLiteral("115200"), QStringLiteral("128000"), QStringLiteral("256000")};
// Milliseconds between timer ticks: "3000" makes the exchange wait three seconds.
const QStringList kIntervals{QStringLiteral("1000"), QStringLiteral("3000"), QStringLiteral("5000")};
// A count handed to the exchange, shown on the form as the call port count; it is not a time.
const QStringList kTimeOuts{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("10")};

// A position outside the list falls back to the first entry: with three entries, 3 or -1 selects
// entry 0.
QComboBox* pickList(QWidget* parent, const QString& name, const QStringList& entries, int position)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(entries);
    c->setCurrentIndex(position >= 0 && position < entries.size() ? position : 0);
    return c;
}

// A missing or non-numeric setting gives the key's fallback. A number is returned unchecked, since
// pickList deals with one that is out of range.
int storedPosition(Context& ctx, const setting::Key<setting::Store::Local, int>& key)
{
    bool ok = false;
    const int p = setting::value(ctx, key).toInt(&ok);
    return ok ? p : key.fallback;
}

} // namespace

TerminalWindow::TerminalWindow(Context& ctx, tcd::Mode mode, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_mode(mode), m_instruction(new QLabel(this)), m_timeOutLabel(new QLabel(QStringLiteral("Timeout :"), this)),
      m_record(new QLabel(QStringLiteral("Record :"), this)), m_bar(new QProgressBar(this)),
      m_write(new QPushButton(QStringLiteral("Write to terminal"), this)), m_read(new QPushButton(QStringLiteral("Read from terminal"), this)),
      m_stop(new QPushButton(QStringLiteral("Stop"), this))
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("TCD import, export main form"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* quit = new QPushButton(QStringLiteral("Quit"), this);
    quit->setObjectName(QStringLiteral("cmdQuit"));
    m_write->setObjectName(QStringLiteral("cmdStart"));
    m_read->setObjectName(QStringLiteral("cmdCommandRead"));
    m_stop->setObjectName(QStringLiteral("cmdStop"));
    m_instruction->setObjectName(QStringLiteral("Label_3"));
    m_timeOutLabel->setObjectName(QStringLiteral("lblTimeOut"));
    m_record->setObjectName(QStringLiteral("lblRecord"));
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("TabComSettings"));
    auto* general = new QWidget(tabs);
    auto* g = new QGridLayout(general);
    // The port is a device path: typed, or chosen from those the system lists.
    m_port = new QComboBox(general);
    m_port->setObjectName(QStringLiteral("cmbComPort"));
    m_port->setEditable(true);
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        m_port->addItem(info.systemLocation());
    const QVariant port = setting::value(ctx, setting::TerminalPort);
    // A saved port is shown even when the system does not list it now, for example while its
    // adapter is unplugged. Without a saved one the first listed port is offered, or an empty
    // field when there is none.
    m_port->setEditText(port.isValid() ? port.toString() : m_port->count() ? m_port->itemText(0) : QString());
    m_baud = pickList(general, QStringLiteral("cmbBaudRate"), kBauds, storedPosition(ctx, setting::TerminalBaudRate));
    m_model = pickList(general, QStringLiteral("cmbTCDModel"), {QStringLiteral("CipherLAB 8001L 2MB")}, storedPosition(ctx, setting::TerminalModel));
    g->addWidget(new QLabel(QStringLiteral("Number of COM :"), general), 0, 0);
    g->addWidget(m_port, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Baudrate of COM :"), general), 1, 0);
    g->addWidget(m_baud, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("TCD model :"), general), 2, 0);
    g->addWidget(m_model, 2, 1);
    tabs->addTab(general, QStringLiteral("General"));
    auto* more = new QWidget(tabs);
    auto* a = new QGridLayout(more);
    m_interval = pickList(more, QStringLiteral("cmbTimerInterval"), kIntervals, storedPosition(ctx, setting::TerminalTimerInterval));
    m_timeOut = pickList(more, QStringLiteral("cmbTimeOut"), kTimeOuts, storedPosition(ctx, setting::TerminalTimeOut));
    a->addWidget(new QLabel(QStringLiteral("Call port interval :"), more), 0, 0);
    a->addWidget(m_interval, 0, 1);
    a->addWidget(new QLabel(QStringLiteral("Call port count :"), more), 1, 0);
    a->addWidget(m_timeOut, 1, 1);
    tabs->addTab(more, QStringLiteral("Add settings"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("1. ") + QStringLiteral("Prepare TCD ready"), this));
    layout->addWidget(new QLabel(QStringLiteral("2. ") + QStringLiteral("Check COM settings"), this));
    auto* third = new QHBoxLayout;
    third->addWidget(new QLabel(QStringLiteral("3."), this));
    third->addWidget(m_instruction, 1);
    layout->addLayout(third);
    layout->addWidget(tabs);
    auto* counters = new QHBoxLayout;
    counters->addWidget(m_timeOutLabel);
    counters->addWidget(m_record);
    layout->addLayout(counters);
    layout->addWidget(m_bar);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_write, m_read, m_stop, quit})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    auto* status = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_panes[i] = new QLabel(this);
        m_panes[i]->setObjectName(QStringLiteral("TCDStatus%1").arg(i));
        m_panes[i]->setFrameShape(QFrame::StyledPanel);
        status->addWidget(m_panes[i], 1);
    }
    layout->addLayout(status);
    // Called once the widgets have their names and texts. Texts set after this point go through
    // word() instead.
    TranslateForm(ctx, this);

    // Each wait is armed separately by the exchange through its link; the timer does not repeat by
    // itself.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TerminalWindow::tick);
    connect(&m_serial, &QSerialPort::readyRead, this, &TerminalWindow::received);
    connect(m_write, &QPushButton::clicked, this, &TerminalWindow::startTransfer);
    connect(m_read, &QPushButton::clicked, this, &TerminalWindow::startTransfer);
    connect(m_stop, &QPushButton::clicked, this, &TerminalWindow::stopTransfer);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);

    const bool reading = mode == tcd::Mode::Read;
    // Only the button of the window's own mode can be pressed, although both are connected to
    // startTransfer.
    m_write->setEnabled(!reading);
    m_read->setEnabled(reading);
    (reading ? m_read : m_write)->setDefault(true);
    m_instruction->setText(word(reading ? QStringLiteral("Please, activate read mode on the terminal") : QStringLiteral("Please, activate write mode on the terminal")));
    m_panes[0]->setText(word(reading ? QStringLiteral("Reading") : QStringLiteral("Writing")));
    // Puts a writing window into its "Table is empty!" state until the caller supplies rows. It
    // has to follow the enabling of the buttons above, because it turns Write and Stop off again.
    if (!reading)
        setRows({});
}

TerminalWindow::~TerminalWindow()
{
    // Closing the window closes the port; nothing more goes to the terminal.
    m_timer.stop();
    if (m_serial.isOpen())
        m_serial.close();
}

QString TerminalWindow::word(const QString& text) const { return TranslateWord(m_ctx, text, kForm); }

// The rows are kept in either mode, but the panes, the bar and the buttons change only when
// writing. The bar's maximum becomes the number of rows, so one record moves it by one step.
void TerminalWindow::setRows(QList<tcd::OutgoingRow> rows)
{
    m_rows = std::move(rows);
    if (m_mode != tcd::Mode::Write)
        return;
    if (m_rows.isEmpty()) {
        m_panes[1]->setText(word(QStringLiteral("Table is empty!")));
        m_panes[1]->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        // Nothing to send and nothing to stop: only Quit is left.
        m_write->setEnabled(false);
        m_stop->setEnabled(false);
        return;
    }
    m_panes[1]->setStyleSheet(QString());
    m_panes[1]->setText(word(QStringLiteral("Total records :")) + QLatin1Char(' ') + QString::number(m_rows.size()));
    m_panes[2]->setText(word(QStringLiteral("Without barcode :")) + QStringLiteral(" 0"));
    m_bar->setMaximum(int(m_rows.size()));
    m_write->setEnabled(true);
    m_stop->setEnabled(true);
}

void TerminalWindow::saveSettings()
{
    // The four pick lists are saved by position, the port by its text.
    const QList<QPair<QString, QVariant>> values{{setting::TerminalBaudRate.name, m_baud->currentIndex()},
                                                 {setting::TerminalPort.name, m_port->currentText().trimmed()},
                                                 {setting::TerminalModel.name, m_model->currentIndex()},
                                                 {setting::TerminalTimeOut.name, m_timeOut->currentIndex()},
                                                 {setting::TerminalTimerInterval.name, m_interval->currentIndex()}};
    for (const auto& [key, value] : values) {
        try {
            setting::storeLocal(m_ctx, key, value);
        } catch (const std::exception& e) {
            // Each setting that cannot be written is named; the others are still tried.
            ShowMessage(m_ctx, Msg::TerminalSettingNotSaved, {key, QString::fromUtf8(e.what())});
        }
    }
}

void TerminalWindow::startTransfer()
{
    // The exchange is kept after its end, so one that has finished or failed also bars another
    // start, as does one still running.
    if (m_exchange && m_exchange->state() != tcd::State::Ready)
        return;
    // Saved before the checks and the opening, so the user's choices are kept even when the
    // transfer does not start.
    saveSettings();
    const QString device = m_port->currentText().trimmed();
    if (device.isEmpty()) {
        ShowMessage(m_ctx, Msg::TerminalPortNotChosen);
        return;
    }
    if (m_baud->currentIndex() < 0 || m_baud->currentText().toInt() <= 0) {
        ShowMessage(m_ctx, Msg::TerminalSpeedNotChosen);
        return;
    }
    m_serial.setPortName(device);
    m_serial.setBaudRate(m_baud->currentText().toInt());
    m_serial.setDataBits(QSerialPort::Data8);
    m_serial.setParity(QSerialPort::NoParity);
    m_serial.setStopBits(QSerialPort::OneStop);
    m_serial.setFlowControl(QSerialPort::NoFlowControl);
    // When the port does not open, no exchange has been created and the button is still enabled,
    // so the user can correct the port and press it again.
    if (!m_serial.open(QIODevice::ReadWrite)) {
        ShowMessage(m_ctx, Msg::FreeText, {}, vbOKOnly, word(QStringLiteral("The port could not be opened:")) + QLatin1Char(' ') + device + QStringLiteral(": ") + m_serial.errorString());
        return;
    }
    m_timer.setInterval(m_interval->currentText().toInt());
    // The link gives the exchange its access to the port and the timer. Its callbacks capture this
    // window, which owns the exchange.
    tcd::Link link;
    link.write = [this](const QByteArray& bytes) { m_serial.write(bytes); };
    link.close = [this] {
        // Closing drops bytes still waiting in the port's buffer, so they are first pushed on to
        // the system.
        m_serial.flush();
        m_serial.close();
    };
    link.armTimer = [this] { m_timer.start(); };
    link.stopTimer = [this] { m_timer.stop(); };
    link.afterAckPause = [this](std::function<void()> send) {
        QPointer<TerminalWindow> alive(this);
        // The pause is a timer rather than a sleep, so the window keeps painting and receiving
        // meanwhile.
        QTimer::singleShot(m_ackPause, this, [alive, send = std::move(send)] {
            if (alive)
                send();
        });
    };
    m_exchange = std::make_unique<tcd::Exchange>(m_mode, std::move(link), m_timeOut->currentText().toInt());
    m_exchange->setRows(m_rows);
    m_exchange->setStore(m_store);
    // Everything the exchange calls or needs is set before start(), which may already use it.
    m_exchange->progressed = [this] { progress(); };
    (m_mode == tcd::Mode::Read ? m_read : m_write)->setEnabled(false);
    // The port and the exchange have taken their values by now; a change made during the transfer
    // would have no effect on it.
    findChild<QTabWidget*>()->setEnabled(false);
    m_panes[0]->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m_exchange->start();
}

void TerminalWindow::progress()
{
    // Called by the exchange as it advances, to bring the counters and the bar up to date.
    const int n = m_exchange->records();
    m_record->setText(word(QStringLiteral("Record :")) + QString::number(n));
    if (m_mode == tcd::Mode::Write) {
        m_panes[2]->setText(word(QStringLiteral("Without barcode :")) + QLatin1Char(' ') + QString::number(m_exchange->skipped()));
    } else if (n > 0 && m_bar->maximum() > 0 && n % m_bar->maximum() == 0) {
        // The number of records to come is not known when reading, so the bar's range doubles each
        // time it is filled. From the default maximum of 100, record 100 raises it to 200 and the
        // bar falls back to half; record 200 raises it to 400.
        m_bar->setMaximum(m_bar->maximum() * 2);
    }
    // QProgressBar ignores a value above its maximum, so the count is cut to the maximum to show a
    // full bar instead.
    m_bar->setValue(std::min(n, m_bar->maximum()));
}

void TerminalWindow::received()
{
    // The port is emptied even when no exchange exists, so old bytes do not wait for a later read.
    const QByteArray bytes = m_serial.readAll();
    if (!m_exchange)
        return;
    // Taken before the bytes are handled, because afterLine recognises the end by the change of
    // state.
    const tcd::State before = m_exchange->state();
    try {
        m_exchange->received(bytes);
    } catch (const std::exception& e) {
        // Exceptions must not pass through Qt's event handling, so an error is reported here. The
        // state is still checked afterwards, as the exchange may have ended before the error.
        ReportError(m_ctx, QStringLiteral("DataFromCipherLAB8001"), -1, e);
    }
    afterLine(before);
}

void TerminalWindow::tick()
{
    if (!m_exchange)
        return;
    const tcd::State before = m_exchange->state();
    m_exchange->timerTick();
    // The repetition count is shown only while a reply is still awaited; a tick that ends the
    // exchange leaves the last number standing.
    if (m_exchange->state() == tcd::State::AwaitingReply)
        m_timeOutLabel->setText(word(QStringLiteral("Timeout :")) + QString::number(m_exchange->repetitions()));
    afterLine(before);
}

void TerminalWindow::afterLine(tcd::State before)
{
    const tcd::State now = m_exchange->state();
    // Only the step into Finished or Failed counts. Bytes or ticks that come later find the state
    // unchanged, so the closing messages appear once.
    if (now != before && (now == tcd::State::Finished || now == tcd::State::Failed))
        ended();
}

// Brings the window to rest and tells the outcome: a failure gets a single message, a success the
// number of records for its mode.
void TerminalWindow::ended()
{
    m_bar->setValue(m_bar->maximum());
    m_panes[0]->setStyleSheet(QString());
    m_stop->setEnabled(false);
    if (m_exchange->state() == tcd::State::Failed) {
        ShowMessage(m_ctx, Msg::FreeText, {}, vbOKOnly, word(QStringLiteral("Terminal not respond")));
        return;
    }
    if (m_mode == tcd::Mode::Write) {
        // The record count includes rows skipped for lack of a barcode: 10 records with 2 skipped
        // are reported as 8 sent.
        ShowMessage(m_ctx, Msg::TerminalRecordsSent, {m_exchange->records() - m_exchange->skipped()});
        return;
    }
    if (m_exchange->records() == 0)
        ShowMessage(m_ctx, Msg::TerminalNothingRead, {0});
    else
        ShowMessage(m_ctx, Msg::TerminalRecordsRead, {m_exchange->records()});
    // Told separately from the count above, and also when no record was read, so refused records
    // do not go unnoticed.
    if (m_exchange->refused() > 0)
        ShowMessage(m_ctx, Msg::FreeText, {}, vbOKOnly,
                    word(QStringLiteral("Records not taken (no quantity):")) + QLatin1Char(' ') + QString::number(m_exchange->refused()));
}

// Ends the work at the user's request. The state change does not pass through afterLine here, so
// no closing message appears, only "Terminated" in the first pane. Both start buttons go off, so
// another transfer needs a new window.
void TerminalWindow::stopTransfer()
{
    m_stop->setEnabled(false);
    m_write->setEnabled(false);
    m_read->setEnabled(false);
    m_panes[0]->setText(word(QStringLiteral("Terminated")));
    m_panes[0]->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // Stopped while the port is still open, since the exchange may use its link to close it. The
    // timer and the port are then shut here as well, which also covers Stop pressed before any
    // start; the isOpen check avoids closing the port twice.
    if (m_exchange)
        m_exchange->stop();
    m_timer.stop();
    if (m_serial.isOpen())
        m_serial.close();
}

} // namespace orv
