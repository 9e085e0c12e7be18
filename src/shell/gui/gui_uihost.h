#pragma once
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>

#include <functional>
#include <memory>

#include "workstation/uihost.h"

class QMainWindow;
class QLabel;
class QProgressBar;

namespace orv {

// The UI host of the real program: message boxes, the main window's status bar panes, the
// busy pointer, and what the error report reads of the open windows.
class GuiUiHost : public UiHost {
public:
    GuiUiHost();
    ~GuiUiHost() override;
    GuiUiHost(const GuiUiHost&) = delete;
    GuiUiHost& operator=(const GuiUiHost&) = delete;
    void attach(QMainWindow* mainWindow, QLabel* textPane, QProgressBar* progressPane);

    int showMessage(const MessageRequest& request) override;
    void setStatusText(const QString& text) override;
    void setProgressVisible(bool visible) override;
    void setProgressValue(int value) override;
    void setBusy(bool busy) override;
    void processEvents() override;
    void holdWindowPainting(bool hold) override;
    void beep() override;
    [[noreturn]] void terminate(int exitCode) override;
    bool waitForWork(const QString& text, const std::function<bool(int milliseconds)>& ended) override;
    void unloadAllAndQuit() override;

    bool startWindowLoaded() const override;
    void startLogUpdate(const QString& line) override;
    QString activeFormName() const override;
    QString activeControlName() const override;
    QList<WindowSnapshot> loadedWindows() const override;
    bool isWindowLoaded(const QObject* window) const override;

    // The start window registers its progress label here while it is shown.
    void setStartLog(QLabel* label) { m_startLog = label; }
    QLabel* startLogLabel() const { return m_startLog; }
    // The orderly end of the program (every window unloaded, then the end); without it the
    // program ends at once.
    void setUnloadAll(std::function<void()> unloadAll) { m_unloadAll = std::move(unloadAll); }
    // What runs as the process ends, however it ends (the databases closed); nothing it does
    // may stop the end.
    void setLastStep(std::function<void()> lastStep) { m_lastStep = std::move(lastStep); }
    // The length of one second of a self-closing box's life time; tests shorten it.
    void setTimedBoxSecond(int milliseconds) { m_msPerSecond = milliseconds; }

private:
    QPointer<QMainWindow> m_main;
    QPointer<QLabel> m_text;
    QPointer<QProgressBar> m_progress;
    QPointer<QLabel> m_startLog;
    int m_busyDepth = 0;
    int m_paintingHolds = 0;
    int m_msPerSecond = 1000;
    std::function<void()> m_unloadAll;
    std::function<void()> m_lastStep;
    // Tells the host of the user's keys and clicks (what the status bar says is then seen).
    std::unique_ptr<QObject> m_userInput;
};

} // namespace orv
