#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace orv {

// Button sets and answers of the message boxes, in the numbering the stored code uses.
enum MsgButtons {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};
enum MsgAnswer { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// One message box as the core asks for it. `number` is the message number (0 for a free text
// or a plain box); `text` is what the user reads, already composed.
struct MessageRequest {
    int number = 0;
    QStringList params;
    int buttons = vbOKOnly;
    QString text;
    QString title;
    int timeoutSeconds = 0;  // more than 0: the box closes itself after this long
    int timeoutAnswer = 0;   // what a box that closed itself answers
    // Shown in a box that closes itself, counting down: "<seconds>" stands for the seconds left.
    QString countdownText;
};

// What a host answers for a box with a time-out that closed itself unanswered. The message
// routine gives its caller the request's timeoutAnswer and notes that nobody answered.
constexpr int kClosedUnanswered = -1;

// What the error report reads of the windows that are open.
struct GridColumnSnapshot {
    QString dataField;
    QString value;
    QString text;
};
struct ControlSnapshot {
    enum Kind { Other, OrvTextBox, TextBox, Grid };
    QString name;
    Kind kind = Other;
    QString value;        // ORVTextBox Value, or a text box's text
    bool isPassword = false;
    QList<GridColumnSnapshot> columns;
};
struct WindowSnapshot {
    QString name;
    QList<ControlSnapshot> controls;
};

// Everything the core does to the screen goes through this interface: the GUI implements it
// with real windows, tests with a scripted double. Core code never includes a widget header.
class UiHost {
public:
    virtual ~UiHost() = default;

    // Shows a message box and answers with one of MsgAnswer (0 when only OK was shown).
    virtual int showMessage(const MessageRequest& request) = 0;
    // Puts the text into the status bar's free-text pane; the program writes it through
    // writeStatusText.
    virtual void setStatusText(const QString& text) = 0;
    virtual void setProgressVisible(bool visible) = 0;
    virtual void setProgressValue(int value) = 0;
    virtual void setBusy(bool busy) = 0;
    // Lets the window paint and handle timers; user input stays out while a posting is open.
    virtual void processEvents() = 0;
    // While held (the holds nest), the windows the user works in keep what they show and are
    // drawn again only once the last hold is let go; the status bar and its progress pane are
    // drawn as before. A posting holds them while it runs: its passes draw their progress, and
    // what it changes is shown once, when the windows read it after the posting, not half-way.
    virtual void holdWindowPainting(bool hold) { (void)hold; }
    virtual void beep() = 0;
    // Ends the program at once: no shut-down sequence, nothing unloaded.
    [[noreturn]] virtual void terminate(int exitCode) = 0;
    // Unloads every window and ends the program in order (the windows' unload steps run).
    virtual void unloadAllAndQuit() { terminate(0); }

    // Waits for work that runs on another thread (a connect to a database), the windows painting
    // meanwhile and the user's input kept out. `ended(ms)` waits up to that many milliseconds for
    // the work to end and tells whether it has. A wait longer than a moment shows a box with
    // `text` and a Cancel button. True once the work has ended; false when the user cancelled
    // (the work goes on by itself and its result is dropped). This default waits to the end.
    virtual bool waitForWork(const QString& text, const std::function<bool(int milliseconds)>& ended);

    // The start window's progress label, while the start window is shown.
    virtual bool startWindowLoaded() const { return false; }
    virtual void startLogUpdate(const QString& line) { (void)line; }

    // What the error report prints of the open windows.
    virtual QString activeFormName() const { return {}; }
    virtual QString activeControlName() const { return {}; }
    virtual QList<WindowSnapshot> loadedWindows() const { return {}; }
    // Whether this window object is among the program's loaded windows (FormIsLoad); a host
    // without windows has none loaded.
    virtual bool isWindowLoaded(const QObject* window) const
    {
        (void)window;
        return false;
    }

    // Milliseconds of a clock that never goes back: what paces the repaints of a long run.
    virtual qint64 clockMs() const;

    // The status bar's free text as the program writes it (WriteStatusBarText): shown, and kept
    // with whether the user has acted since, so a window that shows a working text for a moment
    // can put back a text the user has not yet read.
    void writeStatusText(const QString& text);
    // The user pressed a key or a mouse button: what the status bar says has been seen.
    void userActed() { m_statusSeen = true; }
    // The text written last, as long as the user has not acted since; empty once seen.
    QString unseenStatusText() const { return m_statusSeen ? QString() : m_statusText; }
    const QString& writtenStatusText() const { return m_statusText; }

private:
    QString m_statusText;
    bool m_statusSeen = true;
};

// A host for runs without any screen (tools, benchmarks): boxes answer OK, nothing is shown.
class HeadlessUiHost : public UiHost {
public:
    int showMessage(const MessageRequest& request) override;
    void setStatusText(const QString& text) override { m_status = text; }
    void setProgressVisible(bool) override {}
    void setProgressValue(int) override {}
    void setBusy(bool) override {}
    void processEvents() override {}
    void beep() override {}
    [[noreturn]] void terminate(int exitCode) override;
    const QString& statusText() const { return m_status; }

private:
    QString m_status;
};

} // namespace orv
