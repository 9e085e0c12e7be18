/*
 * Drives a workspace window to its end through the real widgets and then checks that the widget
 * object was deleted. closeWindow does the closing for each Closing value and flushes the pending
 * events. closeWindowWithoutTyping wraps it: it takes the expected question from typingQuestionOf,
 * queues the answer, closes, and compares the message numbers the host recorded during that
 * closing.
 */
#include "shell/gui/window_closing.h"

#include "shell/gui/main_window.h"
#include "lang/message_ids.h"
#include "shell/gui/shell_fixture.h"
#include "support/scripted_ui.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orv::test {

const QList<Closing>& everyClosing()
{
    static const QList<Closing> ways{Closing::CloseButton, Closing::CancelButton, Closing::CloseBox, Closing::AnotherRecord, Closing::ProgramExit};
    return ways;
}

const QList<Closing>& closingWithoutButtons()
{
    static const QList<Closing> ways{Closing::CloseBox, Closing::AnotherRecord, Closing::ProgramExit};
    return ways;
}

std::string closingName(Closing way)
{
    switch (way) {
    case Closing::CloseButton:
        return "Close button";
    case Closing::CancelButton:
        return "Cancel button";
    case Closing::CloseBox:
        return "close box";
    case Closing::AnotherRecord:
        return "another record";
    case Closing::ProgramExit:
        return "program exit";
    }
    return "?";
}

namespace {

// A failed ASSERT leaves only this function, so closeWindow goes on and also reports the window as
// still there.
void clickButton(QWidget& window, const char* name)
{
    auto* button = window.findChild<QPushButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

void closeWindow(MainWindow& main, QWidget* window, Closing way, const std::function<void()>& openAnother)
{
    ASSERT_NE(window, nullptr);
    // Becomes null when the widget is deleted, where the plain pointer would dangle.
    const QPointer<QWidget> closing(window);
    switch (way) {
    case Closing::CloseButton:
        clickButton(*window, "btnClose");
        break;
    case Closing::CancelButton:
        clickButton(*window, "btnCancel");
        break;
    case Closing::CloseBox: {
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ASSERT_NE(frame, nullptr) << "not a workspace window";
        frame->close();
        break;
    }
    case Closing::AnotherRecord:
        ASSERT_TRUE(openAnother) << "no way to another record";
        openAnother();
        break;
    case Closing::ProgramExit:
        // What closing the main window runs; the program's end is raised where the process
        // would end.
        EXPECT_THROW(main.closeProgram(), ProgramTerminated);
        break;
    }
    // Ordinary events go first, as they may be what calls deleteLater. Deferred deletes are then
    // sent explicitly, because processEvents called outside an event loop does not deliver them.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull()) << closingName(way) << " left the window";
}

int typingQuestionOf(Closing way)
{
    switch (way) {
    case Closing::CancelButton:
        return 0;
    case Closing::ProgramExit:
        return Msg::UnsavedTypingOnExit;
    default:
        return Msg::UnsavedTypingQuestion;
    }
}

void closeWindowWithoutTyping(MainWindow& main, RecordingHost& host, QWidget* window, Closing way, const std::function<void()>& openAnother)
{
    const int question = typingQuestionOf(way);
    // With 2 messages recorded earlier, mid(2) below leaves just those of this closing.
    const qsizetype before = host.messages.size();
    // Queued ahead because the question comes up inside closeWindow, before it returns.
    if (question)
        host.answers.enqueue(vbNo);
    closeWindow(main, window, way, openAnother);
    const QList<int> asked = host.numbers().mid(before);
    if (question) {
        // value(0) yields 0 when nothing was asked, which fails the comparison instead of reading
        // past the end.
        EXPECT_EQ(asked.value(0), question) << closingName(way);
    } else {
        EXPECT_FALSE(asked.contains(Msg::UnsavedTypingQuestion) || asked.contains(Msg::UnsavedTypingOnExit)) << closingName(way);
    }
}

} // namespace orv::test
