#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace orv {

class Context;

// The one rule of every card and editor about typing that is not saved: the window asks before
// it closes with such typing (its close box, its Close button, another record opened in its
// place): Yes saves it, No closes without it, Cancel stays. Cancel and Escape close without
// asking and without the typing. Before the program ends, every window with typing is named in
// one question (MenuCompiler::settleUnsavedTyping); after that answer the windows go without
// asking again.
//
// Typing is what the user typed, ticked or chose in the window's controls since it last showed
// a record or saved (what the program sets itself does not count), and a row the user is
// typing in one of its grids; a window may add what else it holds.
class UnsavedWork : public QObject {
    Q_OBJECT
public:
    struct Steps {
        // Saves the typing without closing the window; false when refused or failed (the window
        // has said why and keeps the typing).
        std::function<bool()> save;
        // Drops what the window holds unsaved beyond its controls (a grid's row being typed);
        // may be left empty.
        std::function<void()> drop;
        // Typing the window knows of beyond its controls and grids; may be left empty.
        std::function<bool()> more;
        // Whether the controls' typing counts; off for an editor that stores its header as it
        // goes and asks only about its lines.
        bool watchControls = true;
        // Whether Escape that no control took closes the window as Cancel does (a card's);
        // a document editor keeps its own keys.
        bool escapeCancels = true;
    };

    // Watches `window` and the controls it holds now; lives as its child.
    UnsavedWork(Context& ctx, QWidget* window, Steps steps);

    // The watcher of a window, none when it has none.
    static UnsavedWork* of(const QWidget* window);

    bool hasTyping() const;
    // The window shows a record afresh, or saved it: nothing typed since.
    void markClean();
    // Closes the window (and its workspace frame) without its typing and without a question:
    // the Cancel button and Escape.
    void closeWithoutTyping();
    // The question before the program ends was answered for this window: its close asks no more.
    void settled();
    bool save();
    void drop();
    // What the questions name the window by.
    QString caption() const;

    // Watches the controls the window holds now (a page built later is added by calling again).
    void watchControls();
    // What the program put into a control for the user (typing taken back) counts as typed.
    void noteTyping() { typed(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void typed();
    bool gridTyping() const;
    // Asked as the window is about to close: whether it may.
    bool mayClose();

    Context& m_ctx;
    QPointer<QWidget> m_window;
    Steps m_steps;
    bool m_typed = false;
    bool m_closingWithout = false;
    bool m_settled = false;
};

// The window shows a record afresh or saved it (nothing without a watcher).
void markTypingClean(QWidget* window);
// Cancel: the window closes without its typing and without a question (and, without a watcher,
// simply closes with its frame).
void closeWithoutTyping(QWidget* window);

} // namespace orv
