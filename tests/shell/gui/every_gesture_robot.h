#pragma once
// The gesture robot: opens a window of the assembled program the way a user opens it, makes every
// gesture the window offers (the ribbon's enabled controls, every entry of every context menu of
// its grids and trees, its buttons, the keys it binds, a double-click on a row), answers every
// question with each of its buttons in turn and every file dialog with a file of its own, closes
// the window with its close box, and notes what a user must never meet.
#include <QElapsedTimer>
#include <QFile>
#include <QKeyCombination>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

class QAbstractItemView;
class QModelIndex;
class QMdiSubWindow;
class QMenu;
class QAction;
class QWidget;

namespace orv {
class Context;
class MainWindow;
namespace ribbon {
class CommandBar;
class RibbonControl;
} // namespace ribbon
} // namespace orv

namespace orv::test {
class RecordingHost;
}

namespace orv::test::gesture {

class BoxReading;

struct Fault {
    QString window;
    QString gesture;
    QString seen;
};

// The robot's trail, one line a step, written through at once: the process that started the
// robot reads it after the robot's process ended, however it ended, so a crash leaves the
// window and the gesture that were running.
class Trail {
public:
    explicit Trail(const QString& path);
    void window(int index, const QString& label);
    // A step of the walk; `window` and `gesture` are the places a walk started again after it
    // resumes from (-1 when it is no gesture of the window's).
    void gesture(const QString& what, int window = -1, int gesture = -1);
    void fault(const Fault& f);
    void windowDone(int index, int actions);
    void question(const QString& what, int answer, int choices);
    // The program ended in the middle of a window: the actions of that window so far.
    void ended(int actions, bool byDesign);

private:
    void line(const QString& text);
    QFile m_file;
    QElapsedTimer m_clock;
};

// A widget found again in a window that was opened anew: the object names (or class and place)
// from the window down.
struct WidgetPath {
    struct Step {
        QString name;
        QString className;
        int index = 0;   // among the parent's children of that name and class
    };
    QList<Step> steps;
    static WidgetPath of(QWidget* root, QWidget* widget);
    QWidget* find(QWidget* root) const;
    QString text() const;
};

struct Gesture {
    enum class Kind { Ribbon, Menu, Button, Key, DoubleClick, CloseBox };
    Kind kind = Kind::Ribbon;
    QString label;
    int id = 0;             // a ribbon control's command
    WidgetPath target;      // the grid, tree, button or field it is made on
    QStringList menuPath;   // the entries from the context menu down to the one chosen
    QKeyCombination key;
    bool byKey = false;     // a menu entry chosen with the keyboard rather than a click
    int order = 0;          // gestures that change the document's state, or delete, come last
};

class Robot;

// A window to walk and the way a user opens it.
struct WindowPlan {
    QString name;    // its design name (the object name of its widget)
    QString label;   // as the trail and the faults name it
    std::function<bool(Robot&)> open;
    QStringList through;  // the dialogs the way in passes (left to the opener, not answered)
    int document = 0;     // the document a document window shows
};

class Robot {
public:
    Robot(MainWindow& main, RecordingHost& host, Context& ctx, BoxReading& reading, Trail& trail, const QString& scratch);
    ~Robot();
    Robot(const Robot&) = delete;
    Robot& operator=(const Robot&) = delete;

    // Opens the window, makes every gesture it offers, closes it with its close box and checks
    // the books. `everything` walks the controls of the main tabs too (the main window alone).
    // `skip`: the window's first gestures already made by a walk that ended in one of them.
    void walk(int index, const WindowPlan& plan, bool everything = false, int skip = 0);
    // Exit from the application menu, as the day ends.
    void exitProgram();

    // The user's ways into windows, for the plans.
    bool clickRibbon(int id);
    bool clickControl(ribbon::RibbonControl* control, bool byKey = false);
    // Opens the menu of a pop-up, button pop-up or split button as a click opens it.
    bool openControl(ribbon::RibbonControl* control, bool byKey = false);
    // The document opened from the list the command shows (the full document list unless told).
    bool openFromJournal(int document, bool byEnter, int listCommand = 30);
    // Chooses the entry at the end of the path of captions (`answering`: a menu the watcher
    // answers, which the robot does not hold).
    bool chooseInMenu(QMenu* menu, const QStringList& path, bool byKey, bool answering = false);
    // Runs `act` once, from inside its loop, when a modal dialog of that name is up: a way in
    // that passes through a dialog.
    void whenShown(const QString& name, std::function<void(QWidget*)> act);
    // A double click on the view's cell, as a hand on the mouse makes it.
    void doubleClick(QAbstractItemView& view, const QModelIndex& cell);
    // Right-clicks a row of the view that is not its current one; the menu that opened, if any.
    QMenu* rightClick(QAbstractItemView& view);
    // The shown window of the design name: a workspace window's widget or a modal dialog.
    QWidget* shownWindow(const QString& name) const;
    void settle();
    MainWindow& main() { return m_main; }
    Context& ctx() { return m_ctx; }

    // When the last gesture began (milliseconds since the epoch): what a watchdog looks at.
    qint64 lastBeat() const { return m_beat.load(); }
    int actions() const { return m_actions; }
    // The actions of the window under way.
    int windowActions() const { return m_actions - m_windowStart; }
    int windows() const { return m_windows; }
    const QList<Fault>& faults() const { return m_faults; }
    void fault(const QString& gesture, const QString& seen);
    // The books' invariants; each new breach a fault, told as found after `after`.
    void checkBooks(const QString& after);

private:
    struct Item {
        int gesture;
        QList<int> answers;
    };
    struct Question {
        QString what;
        int choices;
    };

    void selectTabOf(const ribbon::CommandBar* bar);
    bool reopen();
    // Notes why a way in failed, for the fault; answers false.
    bool wayIn(const QString& failure);
    bool ensureShown();
    QWidget* root() const;
    void collect(bool everything);
    void collectRibbon(bool everything);
    void collectViews();
    void process(QList<Item>& queue);
    void perform(const Item& item);
    bool act(const Gesture& g);
    void cleanUp();
    void closeOthers();
    void readBoxes(const QString& gesture);
    void revealPages(QWidget* widget);
    void answerModal(QWidget* modal);
    void answerPopup(QWidget* popup);
    // The answer of the run's next question of that many choices (0 the refusing one).
    int nextAnswer(const QString& what, int choices);
    int answerBox(int buttons, const QString& what);
    QString scratchFile(const QString& filter, bool forSaving);
    void closeWithBox();

    MainWindow& m_main;
    RecordingHost& m_host;
    Context& m_ctx;
    BoxReading& m_reading;
    Trail& m_trail;
    QString m_scratch;
    WindowPlan m_plan;
    QPointer<QWidget> m_shown;
    QList<Gesture> m_gestures;
    QList<int> m_answers;            // the answers of the run under way, question by question
    QList<Question> m_questions;     // what the run under way asked
    bool m_cleaning = false;         // questions while the robot tidies up are no gesture's
    bool m_modal = false;            // the window is a modal dialog, walked from inside its loop
    QTimer m_watch;
    QSet<QWidget*> m_answering;
    QString m_gesture;
    qint64 m_reportSize = 0;
    int m_actions = 0;
    int m_windowStart = 0;
    int m_windows = 0;
    int m_saved = 0;
    QList<Fault> m_faults;
    QSet<QString> m_breaches;
    QString m_wayIn;
    int m_window = -1;
    int m_department = 0;   // where the clerk works when the window's walk begins
    int m_menuBusy = 0;
    QList<QPointer<QMenu>> m_ownMenus;   // the menus the robot opened itself
    QSet<QString> m_walkedColumns;       // "window|grid" whose column entries were walked
    std::atomic<qint64> m_beat{0};
};

// Raised when a gesture ended the program: the run cannot go on in this process.
struct ProgramEnded {
    QString gesture;
    bool byDesign = false;
};

} // namespace orv::test::gesture
