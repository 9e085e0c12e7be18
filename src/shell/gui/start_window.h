#pragma once
#include <QDialog>
#include <memory>

#include "shell/command_line.h"
#include "shell/login.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace orv {

class Connection;
class Context;
class GuiUiHost;
class WindowRegistry;

// The start window "Start": the splash with its 20-line progress log, and the login. Shown
// modally by the main window's start-up. Once it has painted (200 ms after it is shown at the
// latest) it opens the main database
// (the connection dialog when that fails), refreshes the report list (not on a shop server),
// makes sure the database has an administrator, and then logs in automatically (a login on the
// command line, or a lone user without a password) or asks for a user name and password.
//
// It ends with one of the outcomes below; the start-up does what each asks. Closing the window
// without a login ends the program at once.
class StartWindow : public QDialog {
    Q_OBJECT
public:
    enum Outcome {
        EndAtOnce = QDialog::Rejected,  // no shut-down: nothing saved, no "End" in the journal
        LoggedIn = QDialog::Accepted,
        EndThroughUnloadAll = 2,        // a new connection string was saved
    };

    StartWindow(Context& ctx, GuiUiHost& host, const CommandLineLogin& commandLine, QWidget* owner = nullptr);
    ~StartWindow() override;

    // The dark splash of the black and aqua schemes.
    void setDarkSplash(bool dark);
    // How the window asks for a new password (by default a dialog that asks for it twice, with
    // stars); "" for Cancel.
    void setNewPasswordAsker(LoginAttempts::NewPasswordAsker asker) { m_askNewPassword = std::move(asker); }
    // The refresh of the user report list, run before the login (none until reports exist).
    void setReportListRefresh(std::function<void()> refresh) { m_refreshReports = std::move(refresh); }
    // Where the connection dialogs it opens are known by name while they are shown.
    void setWindowRegistry(WindowRegistry* windows) { m_windows = windows; }

    // One line at the bottom of the progress log; the oldest line leaves at the top.
    void LogUpdate(const QString& line);
    QString logText() const;

    // Ends the window so that the program ends through the orderly unload of every window.
    void endThroughUnloadAll();

    const LoginAttempts& attempts() const { return m_attempts; }
    bool connectionFailed() const { return m_connectionFailed; }

    static constexpr int kLogLines = 20;
    static constexpr int kStartDelayMs = 200;
    // The automatic press waits only for what the window has to paint first.
    static constexpr int kAutoLoginDelayMs = 0;

public slots:
    void StartTimer_Timer();
    void Timer1_Timer();
    void StartBtn_Click();
    void ChangePasswordBtn_Click();
    void btnChangeConnection_Click();

protected:
    void reject() override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void showLoginControls(bool keepLog);
    // Shows the connection dialog with a string; answers the button it ended with (Cancel when
    // closed by its frame) and the connection it opened.
    int runConnectionDialog(const QString& connectionString, std::unique_ptr<Connection>& opened);
    void afterConnectionDialog(int button, std::unique_ptr<Connection> opened);
    void finish(Outcome outcome);
    QString askNewPasswordInBox();

    Context& m_ctx;
    GuiUiHost& m_host;
    CommandLineLogin m_commandLine;
    LoginAttempts m_attempts;
    bool m_connectionFailed = false;
    bool m_dark = false;
    bool m_started = false;
    bool m_painted = false;
    bool m_finished = false;
    LoginAttempts::NewPasswordAsker m_askNewPassword;
    std::function<void()> m_refreshReports;
    WindowRegistry* m_windows = nullptr;

    QLabel* m_log;
    QLabel* m_startMsg;
    QLabel* m_label1;
    QLineEdit* m_userName;
    QLabel* m_label2;
    QLineEdit* m_password;
    QPushButton* m_startBtn;
    QPushButton* m_changePasswordBtn;
    QPushButton* m_changeConnectionBtn;
    QTimer* m_startTimer;
    QTimer* m_timer1;
};

} // namespace orv
