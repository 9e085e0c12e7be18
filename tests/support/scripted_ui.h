#pragma once
#include <QList>
#include <functional>
#include <QQueue>
#include <QString>
#include <stdexcept>

#include "workstation/uihost.h"

namespace orv::test {

// Raised where the program would end at once, so a test can see that it would have. It is
// deliberately not a std::exception: the procedures' own error handling must not catch it.
struct ProgramTerminated {
    explicit ProgramTerminated(int code) : exitCode(code) {}
    int exitCode;
};

// A UI host that records every message box and answers from a script.
class ScriptedUiHost : public UiHost {
public:
    QList<MessageRequest> messages;
    QList<QString> statusTexts;
    QStringList startLog;
    QQueue<int> answers;           // answers for boxes with more than an OK button; OK (1) when empty
    int failingBoxes = 0;          // the next this many boxes cannot be shown: they raise, unrecorded
    // Asked at every box: whether the session that shows it has a transaction open. The boxes
    // for which it answered true, by number.
    std::function<bool()> transactionOpen;
    QList<int> boxesInTransaction;
    // Called at every box once it is recorded, before it is answered: what the world does while
    // the user reads it.
    std::function<void(const MessageRequest&)> whileShown;
    // How often the program let pending events run (the windows paint then), so far and as each
    // box was shown.
    int eventPasses = 0;
    QList<int> eventPassesAtBox;
    int beeps = 0;
    bool busy = false;
    bool progressVisible = false;
    int progressValue = 0;
    int progressValues = 0;        // how often the pane's value was written
    // The clock that paces a long run's repaints: it stands still unless the test moves it,
    // by hand or by clockStep at every reading.
    mutable qint64 clock = 0;
    qint64 clockStep = 0;
    bool startWindow = false;
    QString activeForm;
    QString activeControl;
    QList<WindowSnapshot> windows;

    int showMessage(const MessageRequest& request) override
    {
        if (failingBoxes > 0) {
            --failingBoxes;
            throw std::runtime_error("the message box cannot be shown");
        }
        messages.push_back(request);
        eventPassesAtBox.push_back(eventPasses);
        if (transactionOpen && transactionOpen())
            boxesInTransaction.push_back(request.number);
        if (whileShown)
            whileShown(request);
        if (request.buttons % 16 == vbOKOnly)
            return vbOK;
        if (request.timeoutSeconds > 0 && answers.isEmpty())
            return request.timeoutAnswer;
        return answers.isEmpty() ? vbOK : answers.dequeue();
    }
    void setStatusText(const QString& text) override { statusTexts.push_back(text); }
    void setProgressVisible(bool v) override { progressVisible = v; }
    void setProgressValue(int v) override
    {
        progressValue = v;
        ++progressValues;
    }
    void setBusy(bool b) override { busy = b; }
    void processEvents() override { ++eventPasses; }
    qint64 clockMs() const override
    {
        clock += clockStep;
        return clock;
    }
    void beep() override { ++beeps; }
    [[noreturn]] void terminate(int exitCode) override { throw ProgramTerminated(exitCode); }
    bool startWindowLoaded() const override { return startWindow; }
    void startLogUpdate(const QString& line) override { startLog << line; }
    QString activeFormName() const override { return activeForm; }
    QString activeControlName() const override { return activeControl; }
    QList<WindowSnapshot> loadedWindows() const override { return windows; }

    // Message numbers shown so far, in order.
    QList<int> numbers() const
    {
        QList<int> out;
        for (const auto& m : messages)
            out << m.number;
        return out;
    }
    void clear()
    {
        messages.clear();
        eventPassesAtBox.clear();
        boxesInTransaction.clear();
        statusTexts.clear();
        startLog.clear();
    }
};

} // namespace orv::test
