/*
 * Takes the program from a splash to a login inside one dialog. Showing the window arms a timer,
 * the first paint shortens it, and the timer's handler opens the database and chooses how to log
 * in. Automatic logins fill the same two fields a user would and press Start through a second
 * timer, so each login is read from those fields and judged by m_attempts. m_connectionFailed
 * records whether the database could be opened, and decides whether leaving the connection dialog
 * also ends this window. Login, connection dialog and closing all end in finish(), which lets only
 * the first outcome count.
 */
#include "shell/gui/start_window.h"

#include "db/connection.h"
#include "lang/gui/form_translation.h"
#include "lang/translate.h"
#include "session/guarded.h"
#include "session/main_connection.h"
#include "shell/gui/base_connector.h"
#include "shell/gui/gui_uihost.h"
#include "shell/gui/new_password_dialog.h"
#include "shell/gui/splash.h"
#include "shell/gui/star_echo.h"
#include "shell/login.h"
#include "workstation/context.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace orv {

namespace {

const QString kForm = QStringLiteral("Start");
constexpr QSize kClientSize(640, 475);
constexpr int kLeft = 30;
constexpr int kLoginWidth = 270;
constexpr int kLogFontPixels = 11;

// The parent owns the new label and deletes it, so the window keeps plain pointers and frees
// nothing.
QLabel* label(QWidget* parent, const QString& name, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

StartWindow::StartWindow(Context& ctx, GuiUiHost& host, const CommandLineLogin& commandLine, QWidget* owner)
    : QDialog(owner), m_ctx(ctx), m_host(host), m_commandLine(commandLine)
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Mervane"));
    // CustomizeWindowHint switches off the default frame buttons, so only the title and the close
    // button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientSize);
    setModal(true);

    m_startMsg = label(this, QStringLiteral("StartMsg"));
    m_startMsg->setGeometry(kLeft, 104, kClientSize.width() - 2 * kLeft, 22);
    QFont bold = m_startMsg->font();
    bold.setBold(true);
    m_startMsg->setFont(bold);

    m_log = label(this, QStringLiteral("Log"));
    // Starts at y = 130 and is 475 - 140 = 335 high, which leaves 10 pixels free at the bottom.
    // Twenty lines get about 16 pixels each, enough for the 11 pixel font.
    m_log->setGeometry(kLeft, 130, kClientSize.width() - 2 * kLeft, kClientSize.height() - 140);
    m_log->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = m_log->font();
    small.setPixelSize(kLogFontPixels);
    m_log->setFont(small);

    m_label1 = label(this, QStringLiteral("Label1"), QStringLiteral("User Name"));
    m_userName = new QLineEdit(this);
    m_userName->setObjectName(QStringLiteral("user_name"));
    m_label2 = label(this, QStringLiteral("Label2"), QStringLiteral("Password"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("Password"));
    echoStars(m_password);
    m_startBtn = button(this, QStringLiteral("StartBtn"), QStringLiteral("Start"));
    m_startBtn->setDefault(true);
    m_changePasswordBtn = button(this, QStringLiteral("ChangePasswordBtn"), QStringLiteral("Change Password"));
    m_changeConnectionBtn = button(this, QStringLiteral("btnChangeConnection"), QStringLiteral("Change Connection"));
    setTabOrder(m_userName, m_password);
    setTabOrder(m_password, m_startBtn);
    // Hidden explicitly, because child widgets made before the window is shown would otherwise
    // appear with it. showLoginControls() brings them up once a login has to be typed or can be
    // watched.
    for (QWidget* w : std::initializer_list<QWidget*>{m_label1, m_userName, m_label2, m_password, m_startBtn, m_changePasswordBtn, m_changeConnectionBtn})
        w->setVisible(false);

    // Both timers are single-shot: each start() gives one call of its handler, so the start-up
    // work and the automatic press don't repeat by themselves.
    m_startTimer = new QTimer(this);
    m_startTimer->setObjectName(QStringLiteral("StartTimer"));
    m_startTimer->setSingleShot(true);
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setSingleShot(true);
    connect(m_startTimer, &QTimer::timeout, this, &StartWindow::StartTimer_Timer);
    connect(m_timer1, &QTimer::timeout, this, &StartWindow::Timer1_Timer);
    connect(m_startBtn, &QPushButton::clicked, this, &StartWindow::StartBtn_Click);
    connect(m_changePasswordBtn, &QPushButton::clicked, this, &StartWindow::ChangePasswordBtn_Click);
    connect(m_changeConnectionBtn, &QPushButton::clicked, this, &StartWindow::btnChangeConnection_Click);

    // Comes last because it writes to the labels and hands the whole window to TranslateForm, so
    // the widgets have to exist by then.
    Form_Load();
}

StartWindow::~StartWindow()
{
    // The label dies with this window, so the host must not keep it. The check leaves alone a log
    // that the host has meanwhile been given by someone else; after finish() there is normally
    // nothing left to detach.
    if (m_host.startLogLabel() == m_log)
        m_host.setStartLog(nullptr);
}

void StartWindow::setDarkSplash(bool dark)
{
    // Kept for paintEvent(), which passes it to paintSplash() at every repaint. The palette below
    // only reaches the four labels that stand directly on the splash; the fields and buttons keep
    // their own colours.
    m_dark = dark;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, dark ? QColor(0xee, 0xee, 0xee) : QColor(0x10, 0x20, 0x30));
    for (QLabel* l : {m_log, m_startMsg, m_label1, m_label2})
        l->setPalette(p);
    update();
}

void StartWindow::Form_Load()
{
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        // 19 line breaks make 20 empty lines, so the log has its full height from the start and
        // the first message appears at the bottom instead of the top.
        m_log->setText(QString(kLogLines - 1, QLatin1Char('\n')));
        TranslateForm(m_ctx, this);
        m_startMsg->setText(TranslateWord(m_ctx, QStringLiteral("Loading..."), kForm, QStringLiteral("Startmmsg")));
    });
    // The progress of the work that follows (the schema upgrade among it) goes into the log.
    m_host.setStartLog(m_log);
}

void StartWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window paints first; the database work starts as soon as it has painted, or after a
    // moment when no paint comes.
    if (!m_started) {
        // Set once and not cleared, so hiding and showing the window again doesn't run the
        // start-up a second time.
        m_started = true;
        m_startTimer->start(kStartDelayMs);
    }
}

void StartWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paintSplash(painter, rect(), m_dark);
    QDialog::paintEvent(event);
    // Painted once: nothing is left to wait for.
    if (m_started && !m_painted) {
        // Restarting with 0 replaces the rest of the 200 ms wait. The handler still runs from the
        // event loop, after this paint is over, and not inside it. If the timer has already fired
        // it is no longer active, and the start-up isn't started twice.
        m_painted = true;
        if (m_startTimer->isActive())
            m_startTimer->start(0);
    }
}

void StartWindow::LogUpdate(const QString& line)
{
    guarded(m_ctx, QStringLiteral("LogUpdate"), [&] { m_host.startLogUpdate(line); });
}

QString StartWindow::logText() const
{
    return m_log->text();
}

void StartWindow::StartTimer_Timer()
{
    m_startTimer->stop();
    guarded(m_ctx, QStringLiteral("StartTimer_Timer"), [&] {
        QString connectionString;
        // Stays true for the life of the window after a failure. afterConnectionDialog() reads it
        // to tell a start without a database from a change of connection made at the login.
        m_connectionFailed = !OpenDatabase(m_ctx, connectionString);
        if (m_connectionFailed) {
            std::unique_ptr<Connection> opened;
            const int button = runConnectionDialog(connectionString, opened);
            afterConnectionDialog(button, std::move(opened));
            // Leaves the handler without a login: after a failed opening, saving a connection and
            // cancelling both end the window.
            return;
        }
        if (!m_ctx.shopServerMode()) {
            LogUpdate(TranslateWord(m_ctx, QStringLiteral("Update Report List..."), kForm, QStringLiteral("Log")));
            if (m_refreshReports)
                m_refreshReports();
        }
        // Done before the login mode is chosen, so that the choice is made with an administrator
        // in place.
        ensureAdministrator(m_ctx);
        const LoginChoice choice = chooseLoginMode(m_ctx, m_commandLine.login);
        switch (choice.mode) {
        case LoginMode::CommandLine:
            m_startMsg->setText(TranslateWord(m_ctx, QStringLiteral("Enter User Name and Password"), kForm, QStringLiteral("StartMsg")));
            // The controls are shown and filled although the press is automatic, so that a refused
            // login can be corrected by hand. The log stays visible beside them.
            showLoginControls(true);
            m_userName->setText(m_commandLine.login);
            m_password->setText(m_commandLine.password);
            m_timer1->start(kAutoLoginDelayMs);
            break;
        case LoginMode::SingleUser:
            // The name goes into the hidden field because StartBtn_Click() reads it from there.
            // The password field is left as it is, empty, and no controls are shown.
            m_userName->setText(choice.userName);
            // A delay of 0 doesn't press at once: the press comes when this handler has returned
            // to the event loop.
            m_timer1->start(kAutoLoginDelayMs);
            break;
        case LoginMode::Ask:
            m_startMsg->setText(TranslateWord(m_ctx, QStringLiteral("Enter User Name and Password"), kForm, QStringLiteral("Startmmsg")));
            showLoginControls(false);
            m_userName->setFocus();
            break;
        }
    });
}

void StartWindow::showLoginControls(bool keepLog)
{
    // Beside the log when it stays, else in the middle of the window.
    const int x = keepLog ? kClientSize.width() - kLeft - kLoginWidth : (kClientSize.width() - kLoginWidth) / 2;
    // Two buttons share the 270 pixels with a gap of 10: (270 - 10) / 2 = 130 each, the second
    // starting 140 to the right of x. With the log kept, x is 640 - 30 - 270 = 340; without it,
    // (640 - 270) / 2 = 185.
    const int half = (kLoginWidth - 10) / 2;
    m_label1->setGeometry(x, 140, kLoginWidth, 20);
    m_userName->setGeometry(x, 160, kLoginWidth, 26);
    m_label2->setGeometry(x, 196, kLoginWidth, 20);
    m_password->setGeometry(x, 216, kLoginWidth, 26);
    m_startBtn->setGeometry(x, 258, half, 30);
    m_changePasswordBtn->setGeometry(x + half + 10, 258, half, 30);
    m_changeConnectionBtn->setGeometry(x, 296, kLoginWidth, 30);
    for (QWidget* w : std::initializer_list<QWidget*>{m_label1, m_userName, m_label2, m_password, m_startBtn, m_changePasswordBtn, m_changeConnectionBtn})
        w->setVisible(true);
    // With x = 340 the log narrows to 340 - 30 - 10 = 300 pixels and ends 10 pixels before the
    // controls.
    if (keepLog)
        m_log->setFixedWidth(x - kLeft - 10);
    else
        m_log->setVisible(false);
}

void StartWindow::Timer1_Timer()
{
    m_timer1->stop();
    StartBtn_Click();
}

void StartWindow::StartBtn_Click()
{
    guarded(m_ctx, QStringLiteral("StartBtn_Click"), [&] {
        // Outcomes not named below leave the window open as it is, ready for another press.
        switch (m_attempts.pressStart(m_ctx, m_userName->text(), m_password->text())) {
        case LoginOutcome::LoggedIn:
            finish(LoggedIn);
            break;
        case LoginOutcome::ProgramEnds:
            finish(EndAtOnce);
            break;
        case LoginOutcome::WrongPassword:
            m_password->setFocus();
            break;
        default:
            break;
        }
    });
}

QString StartWindow::askNewPasswordInBox()
{
    NewPasswordDialog box(m_ctx, this);
    box.exec();
    return box.password();
}

void StartWindow::ChangePasswordBtn_Click()
{
    guarded(m_ctx, QStringLiteral("ChangePasswordBtn_Click"), [&] {
        QString password = m_password->text();
        // An asker set from outside takes precedence; the window's own dialog is the fallback.
        const auto ask = m_askNewPassword ? m_askNewPassword : [this] { return askNewPasswordInBox(); };
        switch (m_attempts.pressChangePassword(m_ctx, m_userName->text(), password, ask)) {
        case LoginOutcome::ProgramEnds:
            finish(EndAtOnce);
            break;
        case LoginOutcome::PasswordChanged:
            // The field takes the new password only after a successful change, so that the next
            // press of Start uses it.
            m_password->setText(password);
            break;
        default:
            break;
        }
    });
}

void StartWindow::btnChangeConnection_Click()
{
    guarded(m_ctx, QStringLiteral("btnChangeConnection_Click"), [&] {
        std::unique_ptr<Connection> opened;
        const int button = runConnectionDialog(AddPasswordToConnectionString(m_ctx.mainConnectionIfAny()), opened);
        // While the database is open, a cancelled dialog changes nothing here and the user is back
        // at the login.
        afterConnectionDialog(button, std::move(opened));
    });
}

int StartWindow::runConnectionDialog(const QString& connectionString, std::unique_ptr<Connection>& opened)
{
    BaseConnector bc(m_ctx, m_windows, this);
    // Cancel is the answer when the dialog closes without reporting a button. The callback writes
    // into this local and into the caller's pointer, which is sound because exec() returns before
    // either goes out of scope.
    int pressed = BaseConnector::Cancel;
    bc.setDialogButtonsPressed([&](int button, std::unique_ptr<Connection> connection) {
        pressed = button;
        opened = std::move(connection);
    });
    bc.setConnectionString(connectionString);
    // The server the books were moved to from here, while this workstation still works on its
    // file.
    bc.offerServer(guarded(m_ctx, QStringLiteral("MovedToServerConnectionString"), QString(), [&] { return MovedToServerConnectionString(m_ctx); }));
    bc.exec();
    return pressed;
}

// Owns the connection the dialog opened. Saving only borrows it, and it is destroyed on return
// whichever button was pressed.
void StartWindow::afterConnectionDialog(int button, std::unique_ptr<Connection> opened)
{
    if (button == BaseConnector::SaveConnection) {
        // Stores the string, tells the user, and asks for the orderly end of the program;
        // when it could not be stored, a start without a database still ends.
        SaveORVConnectionString(m_ctx, opened.get());
        // If the window has already ended through endThroughUnloadAll(), finish() ignores this
        // call and the orderly end stands.
        if (m_connectionFailed)
            finish(EndAtOnce);
        return;
    }
    if (m_connectionFailed)
        finish(EndAtOnce);
}

void StartWindow::endThroughUnloadAll()
{
    finish(EndThroughUnloadAll);
}

void StartWindow::finish(Outcome outcome)
{
    if (m_finished)
        return;
    // Set before done(), so a further call from a nested step or a late handler can't replace the
    // outcome.
    m_finished = true;
    // A timer still pending would otherwise open the database or press Start in a window that has
    // ended.
    m_startTimer->stop();
    m_timer1->stop();
    m_host.setStartLog(nullptr);
    done(outcome);
}

// Escape and the close button both arrive here. A user who is already active counts as logged in,
// so closing then doesn't end the program. done() doesn't call back into this method.
void StartWindow::reject()
{
    // Closed without a login: the program ends.
    finish(m_ctx.activeUser() > 0 ? LoggedIn : EndAtOnce);
}

} // namespace orv
