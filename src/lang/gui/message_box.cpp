#include "lang/gui/message_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace orv {

namespace {

QMessageBox::StandardButtons buttonsOf(int code)
{
    switch (code % 16) {
    case vbOKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case vbAbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case vbYesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case vbYesNo: return QMessageBox::Yes | QMessageBox::No;
    case vbRetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconOf(int code)
{
    switch ((code / 16) % 8) {
    case 1: return QMessageBox::Critical;
    case 2: return QMessageBox::Question;
    case 3: return QMessageBox::Warning;
    case 4: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int answerOf(int standardButton)
{
    switch (standardButton) {
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Abort: return vbAbort;
    case QMessageBox::Retry: return vbRetry;
    case QMessageBox::Ignore: return vbIgnore;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return vbCancel;
    }
}

// Keeps a box without Cancel (and with more than OK) open against close requests and Escape,
// which Qt would otherwise answer with one of its buttons.
class StayOpen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// How a box with a time-out counts down: the text with "<seconds>" for the seconds left, shown
// under the message and renewed every second.
struct Countdown {
    QString text;
    int seconds = 0;
    int msPerSecond = 1000;
};

// Runs the box; `closedByItself` tells whether the time-out closed it.
int runBox(const QString& text, int buttons, const QString& title, QWidget* parent, int closeEveryMs, const Countdown& countdown = {},
           bool* closedByItself = nullptr)
{
    QMessageBox box(iconOf(buttons), title.isEmpty() ? QStringLiteral("ORV") : title, text, buttonsOf(buttons), parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    const QMessageBox::StandardButtons set = buttonsOf(buttons);
    const bool closable = set.testFlag(QMessageBox::Cancel) || set == QMessageBox::StandardButtons(QMessageBox::Ok);
    StayOpen stayOpen;
    if (closable)
        box.setEscapeButton(set.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::Ok);
    else
        box.installEventFilter(&stayOpen);

    bool timedOut = false;
    QTimer timer;
    if (closeEveryMs > 0) {
        QObject::connect(&timer, &QTimer::timeout, &box, [&box, &timedOut] {
            timedOut = true;
            box.close();
            // A box that stays open (it has no answer for a close) is not closed by itself.
            if (box.isVisible())
                timedOut = false;
        });
        timer.start(closeEveryMs);
    }
    // The seconds left, read off a clock rather than counted in ticks, so a busy moment never
    // shows more time than the box has: whole seconds, rounded up, the last one ending with the
    // close.
    QElapsedTimer clock;
    clock.start();
    QTimer ticker;
    const int second = std::max(countdown.msPerSecond, 1);
    const auto showLeft = [&] {
        const qint64 leftMs = qint64(countdown.seconds) * second - clock.elapsed();
        const qint64 left = std::max<qint64>(1, (leftMs + second - 1) / second);
        const QString text = QString(countdown.text).replace(QLatin1String("<seconds>"), QString::number(left));
        if (box.informativeText() != text)
            box.setInformativeText(text);
    };
    if (!countdown.text.isEmpty() && countdown.seconds > 0) {
        showLeft();
        QObject::connect(&ticker, &QTimer::timeout, &box, showLeft);
        ticker.start(std::max(second / 4, 1));
    }
    // The keyboard goes back to where the user was when the box asked, so that the next key
    // (a shortcut of the window) reaches it without a click.
    // A box that follows another one finds no focus in the program until the window is active
    // again: the keyboard then goes back to the control the asking window had it on.
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (!focus && parent)
        focus = parent->window()->focusWidget();
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    QApplication::restoreOverrideCursor();
    timer.stop();
    ticker.stop();
    if (focus && focus->isVisible()) {
        focus->activateWindow();
        focus->setFocus(Qt::OtherFocusReason);
    }
    // A box the time-out closed names its escape button as the one clicked: the flag tells.
    if (closedByItself)
        *closedByItself = timedOut;
    if (QAbstractButton* clicked = box.clickedButton())
        return answerOf(box.standardButton(clicked));
    return answerOf(result);
}

} // namespace

int TimedMsgBox(const QString& prompt, int seconds, int buttons, const QString& title, QWidget* parent, int msPerSecond)
{
    const qint64 ms = qint64(seconds == 0 ? 5 : seconds) * std::max(msPerSecond, 1);
    return runBox(prompt, buttons, title, parent, int(std::clamp<qint64>(ms, 1, std::numeric_limits<int>::max())));
}

int showMessageBox(const MessageRequest& request, QWidget* parent, int msPerSecond)
{
    if (request.timeoutSeconds <= 0)
        return runBox(request.text, request.buttons, request.title, parent, 0);
    const int second = std::max(msPerSecond, 1);
    const qint64 ms = qint64(request.timeoutSeconds) * second;
    bool closedByItself = false;
    const int answer = runBox(request.text, request.buttons, request.title, parent, int(std::clamp<qint64>(ms, 1, std::numeric_limits<int>::max())),
                              Countdown{request.countdownText, request.timeoutSeconds, second}, &closedByItself);
    return closedByItself ? kClosedUnanswered : answer;
}

} // namespace orv
