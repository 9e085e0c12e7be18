#pragma once
// The ways a user closes a workspace window, for tests that read the books once it is gone.
#include <QList>
#include <functional>
#include <string>

class QWidget;

namespace orv {
class MainWindow;
}

namespace orv::test {

class RecordingHost;

enum class Closing {
    CloseButton,     // the window's own Close button
    CancelButton,    // the window's own Cancel button
    CloseBox,        // the close box of its workspace frame
    AnotherRecord,   // the card opened for another record, which unloads the open one
    ProgramExit,     // the program ended as closing its main window ends it
};

// Every way, in the order above.
const QList<Closing>& everyClosing();
// The ways of a window without Close and Cancel buttons of its own.
const QList<Closing>& closingWithoutButtons();
std::string closingName(Closing way);

// Closes `window`, a workspace window of the program's main window, the way a user does it;
// `openAnother` does what the user does to open the card for another record (the list's row,
// its Edit) and serves Closing::AnotherRecord. Then Qt's deferred deletion runs: the window is
// gone (checked), and whatever its teardown did is in the books before the caller reads them.
void closeWindow(MainWindow& main, QWidget* window, Closing way, const std::function<void()>& openAnother = {});

// The question a window holding typing not saved asks as it closes that way: none for Cancel
// (which drops the typing), the one for all windows at the program's end, the window's own else.
int typingQuestionOf(Closing way);
// closeWindow for a window holding typing not saved, answering its question "No" (closing
// without the typing); checks that the question the way asks (typingQuestionOf) was the first
// box shown, and nothing was asked for Cancel.
void closeWindowWithoutTyping(MainWindow& main, RecordingHost& host, QWidget* window, Closing way, const std::function<void()>& openAnother = {});

} // namespace orv::test
