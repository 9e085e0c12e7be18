/*
 * Drives the program's main window with mouse clicks and key presses, and records what goes wrong.
 * walk() opens the planned window, lists the gestures possible in it and hands them as a queue to
 * process(), which makes sure the window is up, performs one gesture and queues reruns with other
 * answers. Boxes reach the robot through the host's callback, while menus and modal dialogs are
 * found by a timer that also fires inside their nested event loops. Both number their questions
 * through nextAnswer(), so the order of questions within a run must be repeatable. Faults go to
 * memory and to the trail.
 */
#include "shell/gui/every_gesture_robot.h"

#include "commands/ribbon/gui/ribbon_state.h"
#include "db/cursor.h"
#include "platform/grid/data_grid.h"
#include "platform/report/layout_xml.h"
#include "platform/report/report.h"
#include "platform/ribbon/application_menu.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/popup_menu.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_button_view.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"
#include "platform/ribbon/control_views.h"
#include "platform/ribbon/gallery_view.h"
#include "shell/gui/every_gesture_reading.h"
#include "shell/gui/main_window.h"
#include "shell/gui/ribbon_reach.h"
#include "shell/gui/shell_fixture.h"
#include "support/posting_invariants.h"
#include "windowkit/command_window_members.h"
#include "windowkit/window_registry.h"
#include "workstation/context.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDir>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <cstdio>

namespace orv::test::gesture {

namespace {

// While the robot itself works a menu, the watcher leaves the menus on screen alone.
class MenuHeld {
public:
    // The constructor raises a counter rather than setting a flag, because holds nest:
    // clickControl() may hold while the rightClick() or chooseInMenu() beneath it holds too. With
    // hold false the object does nothing, which is how chooseInMenu() runs when it answers for the
    // watcher.
    explicit MenuHeld(int& busy, bool hold = true) : m_busy(busy), m_held(hold)
    {
        if (m_held)
            ++m_busy;
    }
    ~MenuHeld() { release(); }
    MenuHeld(const MenuHeld&) = delete;
    MenuHeld& operator=(const MenuHeld&) = delete;
    // May be called early and again from the destructor: m_held is cleared the first time, so the
    // counter drops by one and not by two.
    void release()
    {
        if (m_held)
            --m_busy;
        m_held = false;
    }

private:
    // A reference to the robot's own counter, which therefore has to outlive the guard.
    int& m_busy;
    bool m_held;
};

// A gesture's questions are answered each way in turn; a gesture is made at most this often.
constexpr int kRunsOfAGesture = 10;
// A run asks no more than this before the robot refuses whatever it is asked.
constexpr int kQuestionsOfARun = 30;

// The tabs every window shares; of them, only "Actions" acts on the window in front.
constexpr int kMainTabs[] = {0, 5000, 5020, 5126};
constexpr int kActionsTab = 5040;
// The controls of the main tabs that act on what the window in front shows (the card of its
// current goods item); the rest open lists or make new records, whichever window is in front.
constexpr int kMainTabControlsOnTheWindow[] = {100};
// Quick access: the stock register opens a window; Approve and Roll back act on the window's
// document.
constexpr int kQuickAccessOpening = 103;
// Left out of the gestures collectRibbon() gathers, since it would end the program in the middle
// of a walk; exitProgram() clicks it on its own.
constexpr int kExit = 722;

// The buttons of a box in the order the robot answers: the one that refuses first, so the run
// that agrees comes after the books are still as they were.
QList<int> answersOf(int buttons)
{
    // The low four bits of a MsgBox style hold the button set, with the icon and default button
    // added above them. A question box with Yes and No is 32 + 4 = 36, and 36 % 16 = 4 selects
    // vbYesNo. The position in the returned list is the answer number used in the trail and in an
    // item's answers, so reordering a list changes what recorded numbers mean.
    switch (buttons % 16) {
    case vbOKCancel: return {vbCancel, vbOK};
    case vbAbortRetryIgnore: return {vbAbort, vbIgnore, vbRetry};
    case vbYesNoCancel: return {vbCancel, vbNo, vbYes};
    case vbYesNo: return {vbNo, vbYes};
    case vbRetryCancel: return {vbCancel, vbRetry};
    default: return {vbOK};
    }
}

// Pairs a key with the name its gesture label shows; the name must point to a string that outlives
// the table, as the literals below do.
struct NamedKey {
    QKeyCombination key;
    const char* name;
};

// The keys a clerk presses in a grid or a field.
const QList<NamedKey>& fieldKeys()
{
    // Built once and kept, because collect() stores the address of the returned list. These keys
    // are pressed in each view collectViews() finds and once more in the window as a whole.
    static const QList<NamedKey> keys{
        {QKeyCombination(Qt::Key_Return), "Enter"},        {QKeyCombination(Qt::Key_Escape), "Escape"},
        {QKeyCombination(Qt::Key_Tab), "Tab"},             {QKeyCombination(Qt::Key_F2), "F2"},
        {QKeyCombination(Qt::Key_F4), "F4"},               {QKeyCombination(Qt::Key_Insert), "Insert"},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_C), "Ctrl+C"}, {QKeyCombination(Qt::ControlModifier, Qt::Key_V), "Ctrl+V"},
        {QKeyCombination(Qt::Key_Delete), "Delete"},       {QKeyCombination(Qt::ControlModifier, Qt::Key_Delete), "Ctrl+Delete"},
    };
    return keys;
}

// The keys of the main window's bindings, pressed in the window in front.
const QList<NamedKey>& boundKeys()
{
    // Used for the window as a whole and not repeated for its views, since collectViews() takes
    // its keys from fieldKeys().
    static const QList<NamedKey> keys{
        {QKeyCombination(Qt::Key_F5), "F5"},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_P), "Ctrl+P"},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Return), "Ctrl+Enter"},
        {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Return), "Ctrl+Shift+Enter"},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_R), "Ctrl+R"},
    };
    return keys;
}

bool deletes(const NamedKey& k)
{
    // key() leaves the modifiers out, so Ctrl+Delete counts as well as Delete. Both get order 2
    // and come after the gestures that need the document.
    return k.key.key() == Qt::Key_Delete;
}

// The commands that change the state of the window's document or take it away: made after the
// others, so that those meet the document as it was opened.
int orderOf(int id)
{
    // The result is a sort key for collect(): 0 first, then 1, then 2, with the close box after
    // them at 3. Context menu entries pass through here too, and an entry without a ribbon control
    // comes with id 0 and so sorts first.
    switch (id) {
    case 52: case 53: case 64: case 333: case 334: return 1;   // approve, roll back, reserve
    case 54: case 5418: return 2;                               // delete
    default: return 0;
    }
}

QString escaped(QString text)
{
    // Keeps a trail record on one line with tabs as field separators. The backslash has to be
    // replaced first: done last, it would also double the backslashes just put in for tabs and
    // newlines, and a tab would come out as \\t instead of \t.
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\t'), QLatin1String("\\t")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

QString plain(QString caption)
{
    // Strips the keyboard mnemonics, so "&Open" reads "Open". chooseInMenu() applies it to both
    // captions it compares, which makes the match independent of where the mnemonic stands.
    return caption.remove(QLatin1Char('&'));
}

bool isOrInside(const QWidget* w, const QWidget* ancestor)
{
    // The widget itself counts as inside. A null widget gives false, which cleanUp() relies on
    // when the walked window is already gone.
    for (; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

// The widest shown column of a table (a name or a number, never a drop-down's button column).
int widestColumn(const QAbstractItemView& view)
{
    const auto* table = qobject_cast<const QTableView*>(&view);
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    if (!view.model())
        return 0;
    // -1 means no column with a width has been met; it is turned into column 0 at the end, so the
    // result can be used as a column number even when nothing is shown. The strict comparison
    // below keeps the leftmost of equal columns: widths 40, 120, 120 give column 1.
    int widest = -1;
    int width = 0;
    for (int c = 0; c < view.model()->columnCount(view.rootIndex()); ++c) {
        // A view that is neither a table nor a tree, such as a plain list, counts as having column
        // 0 alone.
        const bool hidden = table ? table->isColumnHidden(c) : tree ? tree->isColumnHidden(c) : c > 0;
        const int w = table ? table->columnWidth(c) : tree ? tree->columnWidth(c) : view.sizeHintForColumn(c);
        if (!hidden && w > width) {
            widest = c;
            width = w;
        }
    }
    return std::max(widest, 0);
}

// A row of the view that is not its current one (the current one when it is the only row).
QModelIndex otherRow(const QAbstractItemView& view)
{
    QAbstractItemModel* model = view.model();
    if (!model)
        return {};
    const int column = widestColumn(view);
    const QModelIndex current = view.currentIndex();
    if (const auto* tree = qobject_cast<const QTreeView*>(&view)) {
        // In a tree the neighbour is the next row on view, whatever its level; at the bottom it is
        // the row above, and without a current row the first one at the top.
        QModelIndex below = current.isValid() ? tree->indexBelow(current) : QModelIndex();
        if (!below.isValid() && current.isValid())
            below = tree->indexAbove(current);
        if (!below.isValid())
            below = model->index(0, 0, view.rootIndex());
        // A child level may have fewer columns than the level the width was measured on, so the
        // column is capped at the last one of the row's own parent; past it, sibling() would give
        // an invalid index.
        return below.isValid() ? below.sibling(below.row(), std::min(column, model->columnCount(below.parent()) - 1)) : below;
    }
    const int rows = model->rowCount(view.rootIndex());
    if (rows == 0)
        return {};
    // Steps to the next row and wraps at the end: with row 4 current of 5, (4 + 1) % 5 gives row
    // 0. With no current row it takes row 1, or row 0 when that is the only one. The remainder is
    // safe from a zero divisor because an empty model returned above.
    const int row = current.isValid() ? (current.row() + 1) % rows : (rows > 1 ? 1 : 0);
    return model->index(row, column, view.rootIndex());
}

QPoint pointOf(QAbstractItemView& view, const QModelIndex& index)
{
    // An invalid index stands for an empty view, and its centre is still a useful place to click,
    // for example to get the context menu of an empty grid.
    if (!index.isValid())
        return view.viewport()->rect().center();
    // Scrolling comes before the rectangle is read, because visualRect() depends on the scroll
    // position and a row out of sight would give a point outside the viewport.
    view.scrollTo(index);
    return view.visualRect(index).center();
}

} // namespace

// ---- the trail ----

Trail::Trail(const QString& path) : m_file(path)
{
    // Opens for appending, so an existing trail at the same path is continued and not replaced.
    // The times in gesture records count from here. If the file does not open, line() drops the
    // records and the walk goes on without a trail.
    m_clock.start();
    m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

void Trail::line(const QString& text)
{
    if (!m_file.isOpen())
        return;
    m_file.write(text.toUtf8() + '\n');
    // Flushed after each record, so that if the process dies during a gesture, the last G record
    // on disk names that gesture.
    m_file.flush();
}

void Trail::window(int index, const QString& label)
{
    line(QStringLiteral("W\t%1\t%2").arg(index).arg(escaped(label)));
}

void Trail::gesture(const QString& what, int window, int gesture)
{
    // Written before the gesture is made. The fields are the text, the milliseconds since the
    // trail was opened, the window's index and the gesture's position in the sorted list.
    line(QStringLiteral("G\t%1\t%2\t%3\t%4").arg(escaped(what)).arg(m_clock.elapsed()).arg(window).arg(gesture));
}

void Trail::fault(const Fault& f)
{
    // The three texts go in with a single arg() call, which replaces its markers in one pass, so a
    // percent sign and digit inside a caption or message stay as they are.
    line(QStringLiteral("F\t%1\t%2\t%3").arg(escaped(f.window), escaped(f.gesture), escaped(f.seen)));
}

void Trail::question(const QString& what, int answer, int choices)
{
    // The answer counts from zero: 1/3 means the second of three choices was given.
    line(QStringLiteral("Q\t%1\t%2/%3").arg(escaped(what)).arg(answer).arg(choices));
}

void Trail::ended(int actions, bool byDesign)
{
    line(QStringLiteral("E\t%1\t%2").arg(actions).arg(byDesign ? 1 : 0));
}

void Trail::windowDone(int index, int actions)
{
    // walk() writes this as its last step, so a W record with no D record after it marks a window
    // whose walk was cut short.
    line(QStringLiteral("D\t%1\t%2").arg(index).arg(actions));
}

// ---- widget paths ----

WidgetPath WidgetPath::of(QWidget* root, QWidget* widget)
{
    // Describes a widget by name, class and position instead of by pointer, because a window
    // closed and opened again has new widgets. Climbing from the widget and prepending leaves the
    // steps in order from the root down.
    WidgetPath path;
    for (QWidget* w = widget; w && w != root; w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        // The top was reached without meeting the root, so the widget is not inside it. The empty
        // path returned here is also the path of the root itself, and find() resolves it to the
        // root.
        if (!parent)
            return {};
        Step s{w->objectName(), QString::fromLatin1(w->metaObject()->className()), 0};
        // Counts the earlier siblings of the same name and class. The third unnamed QToolButton of
        // a tool bar gets index 2. find() repeats this count with the same test, so the two loops
        // have to change together.
        for (QObject* sibling : parent->children()) {
            if (sibling == w)
                break;
            if (auto* sw = qobject_cast<QWidget*>(sibling); sw && sw->objectName() == s.name && QLatin1String(sw->metaObject()->className()) == s.className)
                ++s.index;
        }
        path.steps.prepend(s);
    }
    return path;
}

QWidget* WidgetPath::find(QWidget* root) const
{
    // An empty path returns the root. A step without a match leaves null, and the next turn of the
    // loop, or the return at the end, passes it on to the caller.
    QWidget* at = root;
    for (const Step& s : steps) {
        if (!at)
            return nullptr;
        QWidget* next = nullptr;
        int index = 0;
        for (QObject* child : at->children()) {
            auto* cw = qobject_cast<QWidget*>(child);
            if (!cw || cw->objectName() != s.name || QLatin1String(cw->metaObject()->className()) != s.className)
                continue;
            // The index is compared before it is raised, so index 0 takes the first child that
            // matches.
            if (index++ == s.index) {
                next = cw;
                break;
            }
        }
        at = next;
    }
    return at;
}

QString WidgetPath::text() const
{
    // Names starting with qt_ are those Qt gives its own inner widgets, such as
    // qt_scrollarea_viewport, so the search moves outwards to a name the window's own code has
    // set.
    if (steps.isEmpty())
        return QStringLiteral("the window");
    // The last named step names it for a reader; its class when nothing on the way has a name.
    for (auto it = steps.crbegin(); it != steps.crend(); ++it)
        if (!it->name.isEmpty() && !it->name.startsWith(QLatin1String("qt_")))
            return it->name;
    return steps.constLast().className;
}

// ---- the robot ----

Robot::Robot(MainWindow& main, RecordingHost& host, Context& ctx, BoxReading& reading, Trail& trail, const QString& scratch)
    : m_main(main), m_host(host), m_ctx(ctx), m_reading(reading), m_trail(trail), m_scratch(scratch)
{
    // Sample files for the file dialogs: scratchFile() picks one by the extensions in a dialog's
    // filter, so a new kind of file to open needs a sample here.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    picture.save(m_scratch + QStringLiteral("/picture.png"));
    picture.save(m_scratch + QStringLiteral("/picture.jpg"));
    picture.save(m_scratch + QStringLiteral("/picture.bmp"));
    // QFile::copy() does not overwrite, so a sheet.xls already in the scratch folder stays.
    QFile::copy(QDir::cleanPath(QStringLiteral(ORV_TEST_DATA_DIR "/../import/fixtures/price_sheet.xls")), m_scratch + QStringLiteral("/sheet.xls"));
    // A layout for the dialogs that open one (a user would pick an XML file the filter shows).
    report::saveLayout(report::Report(QStringLiteral("Gestures")), m_scratch + QStringLiteral("/layout.xml"));
    // notes.txt has a second use: scratchFile() falls back to it when no file fits the filter.
    for (const char* name : {"notes.txt", "notes.csv"}) {
        QFile f(m_scratch + QLatin1Char('/') + QLatin1String(name));
        if (f.open(QIODevice::WriteOnly))
            f.write("1;Bread;2\n");
    }
    // The host calls this while the program waits for the box's result, so boxes are answered on
    // the spot and do not pass through the watcher. The text is cut to 80 characters for the
    // trail.
    m_host.answer = [this](const MessageRequest& box) { return answerBox(box.buttons, QStringLiteral("box %1 %2").arg(box.number).arg(box.text.left(80))); };
    // The timer also fires inside the event loops that menus and modal dialogs run, which is the
    // way the robot gets control while a gesture's call is still blocked in one of them.
    QObject::connect(&m_watch, &QTimer::timeout, [this] {
        // A menu or drop-down a gesture opened and the robot does not hold itself (a button's
        // menu, a grid's drop-down): answered like a question, each entry in turn.
        if (QWidget* popup = QApplication::activePopupWidget(); popup && m_menuBusy == 0 && !m_answering.contains(popup)) {
            // Marks the pop-up as taken. The timer keeps firing while it is being answered,
            // because the answer itself runs events, and without the mark it would be answered a
            // second time.
            m_answering.insert(popup);
            // Answering is put off to a separate shot so that this handler can return. The answer
            // may open a further dialog with its own loop, and the watch timer has to be free to
            // fire there.
            QTimer::singleShot(0, [this, popup, guard = QPointer<QWidget>(popup)] {
                if (guard)
                    answerPopup(guard);
                // The pointer serves here as a key and is not followed, since the widget may be
                // gone. The entry still has to go: a later widget at the same address would
                // otherwise be passed over.
                m_answering.remove(popup);
            });
            // A pop-up goes before any modal dialog, as it takes the input of whatever lies
            // beneath it; the dialog is met on a later tick.
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == &m_main || m_answering.contains(modal))
            return;
        // The window being walked, and the dialogs on the way to it: the walk is their user.
        if (modal->objectName().compare(m_plan.name, Qt::CaseInsensitive) == 0 || m_plan.through.contains(modal->objectName(), Qt::CaseInsensitive))
            return;
        m_answering.insert(modal);
        QTimer::singleShot(0, [this, modal, guard = QPointer<QWidget>(modal)] {
            if (guard)
                answerModal(guard);
            m_answering.remove(modal);
        });
    });
    m_watch.start(15);
}

Robot::~Robot()
{
    // The timer's handler and the host's callback both hold a pointer to this robot, so both are
    // shut off before it goes.
    m_watch.stop();
    m_host.answer = {};
}

void Robot::fault(const QString& gesture, const QString& seen)
{
    // Uses the label of the current plan, so m_plan must be set before a fault is raised;
    // exitProgram() sets up a plan for that reason. The trail gets the fault at once and keeps it
    // even if the process ends badly.
    const Fault f{m_plan.label, gesture, seen};
    m_faults << f;
    m_trail.fault(f);
}

void Robot::settle()
{
    // Runs events until none are left, with a limit of three seconds so that a window that keeps
    // posting new ones cannot hold the walk. Widgets may be deleted in here, which is why callers
    // keep a QPointer across it or look the widget up again.
    QElapsedTimer spent;
    spent.start();
    while (spent.elapsed() < 3000) {
        QCoreApplication::sendPostedEvents();
        // An ordinary round of events may leave deleteLater() objects waiting for an outer loop.
        // Sending their deletion explicitly gets old widgets out of the way before a path is
        // looked up among their siblings.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents))
            break;
    }
}

QWidget* Robot::shownWindow(const QString& name) const
{
    // Names are compared without regard to case. The search goes from the main window to the
    // active dialog, the workspace and the other top-level windows. For a workspace window the
    // result is the inner widget, and callers reach its frame through parentWidget().
    if (name.compare(m_main.objectName(), Qt::CaseInsensitive) == 0)
        return &m_main;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->objectName().compare(name, Qt::CaseInsensitive) == 0)
        return modal;
    for (QMdiSubWindow* sub : m_main.mdiArea()->subWindowList())
        if (sub->isVisible() && sub->widget() && sub->widget()->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return sub->widget();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != &m_main && top->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return top;
    return nullptr;
}

QWidget* Robot::root() const
{
    // Null once the window has been destroyed; act() and collectViews() check for that before they
    // use it.
    return m_shown.data();
}

// ---- the user's ways ----

bool Robot::clickRibbon(int id)
{
    // Runs before the visible and enabled flags are read below, so the state they show has been
    // brought up to date first.
    if (m_main.controlState())
        m_main.controlState()->MenuUpdate();
    ribbon::RibbonBar& ribbon = *m_main.ribbonBar();
    QList<ribbon::RibbonControl*> all;
    for (ribbon::RibbonTab* tab : ribbon.tabs())
        if (tab->isVisible())
            for (ribbon::RibbonGroup* group : tab->groups())
                if (group->isVisible()) {
                    collectControls(*group, all);
                    if (group->isOptionButtonVisible())
                        all << group->optionButton();
                }
    collectControls(*ribbon.quickAccessControls(), all);
    collectControls(*ribbon.controls(), all);
    if (ribbon.systemButton())
        collectControls(*ribbon.systemButton()->commandBar(), all);
    // The same id may stand in several places. The first one that can be clicked wins, in the
    // order tabs, quick access, the ribbon's own controls and the application menu; a disabled
    // copy does not stop the search.
    for (ribbon::RibbonControl* c : all)
        if (c->id() == id && c->isVisible() && c->isEnabled() && c->isExecutable())
            return clickControl(c);
    return wayIn(QStringLiteral("no enabled control sends %1").arg(id));
}

namespace {

// The control whose sub-bar is the bar, among the ribbon's.
ribbon::RibbonControl* openerOf(ribbon::RibbonBar& ribbon, const ribbon::CommandBar* bar)
{
    // Hidden tabs and groups are searched as well, unlike in clickRibbon(): the question here is
    // who owns the bar, not whether it can be clicked now.
    QList<ribbon::RibbonControl*> all;
    for (ribbon::RibbonTab* tab : ribbon.tabs())
        for (ribbon::RibbonGroup* group : tab->groups())
            collectControls(*group, all);
    collectControls(*ribbon.quickAccessControls(), all);
    collectControls(*ribbon.controls(), all);
    // The test for a null bar matters, because a control without a sub-bar returns null too and
    // would otherwise be taken for the opener.
    for (ribbon::RibbonControl* c : all)
        if (c->commandBarIfAny() == bar && bar)
            return c;
    return nullptr;
}

ribbon::RibbonTab* tabOf(ribbon::RibbonBar& ribbon, const ribbon::CommandBar* bar)
{
    // Null for a bar that is not a tab's group, such as quick access; selectTabOf() then leaves
    // the selected tab alone.
    for (ribbon::RibbonTab* tab : ribbon.tabs())
        for (ribbon::RibbonGroup* group : tab->groups())
            if (group == bar)
                return tab;
    return nullptr;
}

} // namespace

void Robot::selectTabOf(const ribbon::CommandBar* bar)
{
    ribbon::RibbonBar& ribbon = *m_main.ribbonBar();
    if (ribbon::RibbonTab* tab = tabOf(ribbon, bar); tab && tab != ribbon.selectedTab()) {
        const QRect caption = ribbon.tabRect(tab);
        // A tab whose caption has no area on screen cannot be clicked and is selected directly
        // below, as is one whose click had no effect.
        if (!caption.isEmpty())
            QTest::mouseClick(&ribbon, Qt::LeftButton, Qt::NoModifier, caption.center());
        if (tab != ribbon.selectedTab())
            ribbon.setSelectedTab(tab);
    }
    // The layout and one round of events come before the caller asks for the control's view, so
    // that the newly chosen tab has its views in place.
    ribbon.recalcLayout();
    QApplication::processEvents();
}

// Works together with clickControl() by mutual recursion. To click an entry in a pop-up,
// clickControl() calls this for the opener, which calls clickControl() again for the opener
// itself; an opener that sits in another pop-up is therefore reached from the outermost one
// inwards.
bool Robot::openControl(ribbon::RibbonControl* control, bool byKey)
{
    // A split button opens its menu from its arrow; the other pop-ups from anywhere on them.
    if (control->kind() != ribbon::ControlKind::SplitButton)
        return clickControl(control, byKey);
    ribbon::RibbonBar& ribbon = *m_main.ribbonBar();
    if (openerOf(ribbon, control->parentBar()))
        return clickControl(control, byKey);   // a split button inside a menu opens as an entry
    selectTabOf(control->parentBar());
    auto* view = qobject_cast<ribbon::RibbonButtonView*>(ribbon.widgetOf(control));
    if (!view || !view->isVisible() || !view->isEnabled() || view->arrowRect().isEmpty())
        return false;
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, view->arrowRect().center());
    return true;
}

bool Robot::clickControl(ribbon::RibbonControl* control, bool byKey)
{
    ribbon::RibbonBar& ribbon = *m_main.ribbonBar();
    ribbon::CommandBar* bar = control->parentBar();
    // Choosing a tab runs events that may delete the control. The guard detects that, and the
    // description is built now so that a failure can still name the control afterwards.
    const QPointer<ribbon::RibbonControl> guard(control);
    const QString what = QStringLiteral("control %1 \"%2\"").arg(control->id()).arg(plain(control->caption()));
    // An entry of a pop-up's menu: the pop-up opened as a click opens it, the entry chosen.
    if (ribbon::RibbonControl* opener = openerOf(ribbon, bar); opener && opener != control) {
        // Without the hold the watcher would take the opening pop-up for a question and answer it.
        MenuHeld held(m_menuBusy);
        if (!opener->isEnabled() || !openControl(opener, byKey))
            return wayIn(what + QStringLiteral(": its pop-up did not open"));
        (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 1000);
        auto* menu = qobject_cast<ribbon::PopupMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return wayIn(what + QStringLiteral(": its pop-up shows no menu"));
        for (QAction* a : menu->actions())
            if (ribbon::PopupMenu::controlOf(a) == control) {
                // chooseInMenu() takes its own hold and drops it just before the final click. With
                // this one still in place the counter would go 1, 2, 1 and not reach 0, and a menu
                // opened by the entry's command would go unanswered.
                held.release();
                return chooseInMenu(menu, {a->text()}, byKey);
            }
        menu->close();
        return wayIn(what + QStringLiteral(": its pop-up's menu does not list it"));
    }
    // The application menu: opened from the system button, the entry clicked.
    if (ribbon.systemButton() && bar == ribbon.systemButton()->commandBar()) {
        // Held while the entry is looked up, and released before the click so that the watcher can
        // answer whatever the entry opens.
        MenuHeld held(m_menuBusy);
        ribbon::ApplicationMenu* menu = ribbon.showSystemMenu();
        if (!menu)
            return wayIn(QStringLiteral("the application menu did not open"));
        (void)QTest::qWaitForWindowExposed(menu, 1000);
        QWidget* entry = menu->widgetOf(control);
        if (!entry || !entry->isEnabled()) {
            menu->close();
            return wayIn(what + QStringLiteral(": the application menu does not show it enabled"));
        }
        held.release();
        QTest::mouseClick(entry, Qt::LeftButton, Qt::NoModifier, QPoint(entry->width() / 3, entry->height() / 2));
        return true;
    }
    // A control of a tab: the tab chosen by a click on its caption, the control's view clicked.
    selectTabOf(bar);
    // The tab's selection has just run events, so the control must be checked before it is used
    // again.
    if (!guard)
        return wayIn(what + QStringLiteral(": gone when its tab was chosen"));
    QWidget* view = ribbon.widgetOf(control);
    if (!view || !view->isVisible() || !view->isEnabled())
        return wayIn(what + QStringLiteral(": the ribbon does not show it (%1)").arg(!view ? "no view" : !view->isVisible() ? "hidden" : "disabled"));
    switch (control->kind()) {
    case ribbon::ControlKind::ComboBox:
        if (auto* combo = view->findChild<QComboBox*>()) {
            // Down moves to the next item; an editable box also gets Enter, which confirms the
            // text now in its field.
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Down);
            if (combo->isEditable())
                QTest::keyClick(combo, Qt::Key_Return);
            return true;
        }
        return false;
    case ribbon::ControlKind::Edit:
        if (auto* edit = view->findChild<QLineEdit*>()) {
            // Selecting the old text first makes the typed 12 replace it instead of being added to
            // it.
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("12"));
            QTest::keyClick(edit, Qt::Key_Return);
            return true;
        }
        return false;
    case ribbon::ControlKind::Gallery:
        if (auto* gallery = qobject_cast<ribbon::GalleryView*>(view)) {
            // Takes the second item when it has an area on screen, else the first. An empty
            // rectangle for both means nothing can be clicked, and the gesture is not counted as
            // made.
            const QRect item = gallery->itemRect(1).isEmpty() ? gallery->itemRect(0) : gallery->itemRect(1);
            if (item.isEmpty())
                return false;
            QTest::mouseClick(gallery, Qt::LeftButton, Qt::NoModifier, item.center());
            return true;
        }
        return false;
    default:
        break;
    }
    QPoint at = view->rect().center();
    // A split button runs its command from its own part, not from its arrow.
    if (auto* button = qobject_cast<ribbon::RibbonButtonView*>(view); button && !button->arrowRect().isEmpty()) {
        const QRect arrow = button->arrowRect();
        // Decides from the arrow's top edge whether it lies below the button or beside it. In a
        // view 40 wide and 60 high with the arrow from y = 40, 40 > 20, so the click goes to (20,
        // 20). With the arrow at x = 48, y = 0 in a view 24 high, it goes to (24, 12).
        at = arrow.top() > view->height() / 3 ? QPoint(view->width() / 2, arrow.top() / 2) : QPoint(arrow.left() / 2, view->height() / 2);
    }
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

bool Robot::chooseInMenu(QMenu* menu, const QStringList& path, bool byKey, bool answering)
{
    // The robot holds the menu while it finds its way down; the entry's command may open a
    // menu of its own, which is then the watcher's to answer.
    MenuHeld held(m_menuBusy, !answering);
    // Guarded because opening a sub-menu runs events that may delete the menu. An empty path
    // passes the loop untouched and returns true with nothing chosen.
    QPointer<QMenu> at(menu);
    // answerPopup() closes a menu on this list without treating it as a question. A menu being
    // answered is left off, because it is one.
    if (!answering)
        m_ownMenus << menu;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!at)
            return false;
        // The search does not stop at the first match, so of several visible entries with the same
        // caption the last is taken.
        QAction* found = nullptr;
        for (QAction* a : at->actions())
            if (!a->isSeparator() && a->isVisible() && plain(a->text()) == plain(path[i]))
                found = a;
        if (!found || !found->isEnabled()) {
            // The active pop-up is the innermost one, so closing it repeatedly takes down the
            // whole chain of open menus. One left open would swallow the clicks of the next
            // gesture.
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            return false;
        }
        const QPoint centre = at->actionGeometry(found).center();
        if (i + 1 < path.size()) {
            // A sub-menu opens as the user opens it: the keyboard's Right, or the mouse on it.
            at->setActiveAction(found);
            if (byKey)
                QTest::keyClick(at, Qt::Key_Right);
            else
                QTest::mouseClick(at, Qt::LeftButton, Qt::NoModifier, centre);
            QMenu* sub = found->menu();
            (void)QTest::qWaitFor([&] { return sub && sub->isVisible(); }, 1000);
            // The sub-menu has a second to appear. If it does not, the attempt fails, since the
            // next caption would be looked for in a menu the user cannot see.
            if (!sub || !sub->isVisible()) {
                while (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
                return false;
            }
            at = sub;
            if (!answering)
                m_ownMenus << sub;
            continue;
        }
        // Dropped before the key or click, because the command may run its own menu inside that
        // very call and the watcher has to be free to answer it.
        held.release();
        if (byKey) {
            at->setActiveAction(found);
            QTest::keyClick(at, Qt::Key_Return);
        } else {
            QTest::mouseMove(at, centre);
            QTest::mouseClick(at, Qt::LeftButton, Qt::NoModifier, centre);
        }
    }
    return true;
}

QMenu* Robot::rightClick(QAbstractItemView& view)
{
    // The hold ends on return while the menu is still up. A caller must therefore go straight on
    // to chooseInMenu() or hold the menus itself before events run, or the watcher closes this
    // one.
    MenuHeld held(m_menuBusy);
    // Aims at a row that is not current, if there is one, so the right click also has to move the
    // selection.
    const QModelIndex target = otherRow(view);
    const QPoint at = pointOf(view, target);
    QWidget* surface = view.viewport();
    QTest::mousePress(surface, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(surface, Qt::RightButton, Qt::NoModifier, at);
    // The request for a context menu is sent only if the press and release have brought nothing up
    // within 300 ms; sent in any case, it could open a second menu.
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 300)) {
        // What the desktop sends after a right click, for a view that answers it rather than
        // the button.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, surface->mapToGlobal(at));
        QApplication::sendEvent(surface, &request);
        (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 700);
    }
    // Null if nothing came up, or if what came up is not a menu; both callers treat that as a view
    // without a context menu.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu)
        m_ownMenus << menu;
    return menu;
}

bool Robot::openFromJournal(int document, bool byEnter, int listCommand)
{
    // The journal lists the documents of the department the clerk works at.
    if (m_department > 0)
        m_ctx.setActivePointNumber(m_department);
    if (!clickRibbon(listCommand))
        return wayIn(QStringLiteral("no enabled control sends %1").arg(listCommand));
    QWidget* journal = nullptr;
    // The condition also stores the window it finds, so the pointer is set when the wait succeeds.
    if (!QTest::qWaitFor([&] { return (journal = shownWindow(QStringLiteral("nakl_list"))) != nullptr; }, 10000))
        return wayIn(QStringLiteral("the journal did not open"));
    // The journal reads its period off the window's thread; its progress pane shows meanwhile.
    (void)QTest::qWaitFor([&] { return !m_main.paneProgress() || !m_main.paneProgress()->isVisible(); }, 20000);
    auto* grid = journal->findChild<DataGrid*>(QStringLiteral("list_nakl"));
    if (!grid || !grid->model())
        return wayIn(QStringLiteral("the journal has no grid of documents"));
    // The row is found by the document's number, since its position may change with what earlier
    // gestures did to the books.
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        if (grid->fieldValue(r, QStringLiteral("nakl_number")).toInt() != document)
            continue;
        const QModelIndex cell = grid->model()->index(r, widestColumn(*grid));
        if (byEnter) {
            // The click makes the row current, and settle() lets the grid take that in before
            // Enter is sent to it.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, pointOf(*grid, cell));
            settle();
            QTest::keyClick(grid, Qt::Key_Return);
        } else {
            doubleClick(*grid, cell);
        }
        settle();
        // True says that the row was found and opened by hand, not that the document's window is
        // up; reopen() waits for the window itself.
        return true;
    }
    return wayIn(QStringLiteral("document %1 is not among the journal's %2 rows (department %3)")
                     .arg(document)
                     .arg(grid->model()->rowCount())
                     .arg(m_ctx.activePointNumber()));
}

void Robot::doubleClick(QAbstractItemView& view, const QModelIndex& cell)
{
    // The window sees the first click of a double click before the second one comes, as it
    // does from a hand on the mouse.
    const QPoint at = pointOf(view, cell);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    settle();
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

bool Robot::wayIn(const QString& failure)
{
    // Stores the reason and returns false, so a failing step can end with a single return
    // statement. walk() and process() add the text to a fault when a window cannot be opened.
    m_wayIn = failure;
    return false;
}

void Robot::whenShown(const QString& name, std::function<void(QWidget*)> act)
{
    // Meant to be set up before a call that blocks in a modal dialog: this returns at once and the
    // timer fires inside the dialog's loop. The timer and clock live on the heap for that reason,
    // and the handler disposes of both, whether the dialog came or the ten seconds ran out.
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, clock, name, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool up = modal && modal->objectName().compare(name, Qt::CaseInsensitive) == 0;
        if (!up && clock->elapsed() < 10000)
            return;
        // Stopped before the action runs, because the action may process events, and another tick
        // would then read the clock deleted here. On a timeout the action is not called.
        poll->stop();
        poll->deleteLater();
        delete clock;
        if (up)
            act(modal);
    });
    poll->start();
}

// ---- walking a window ----

bool Robot::reopen()
{
    // While this is set, boxes raised by closing windows are answered without saving and are not
    // counted as questions.
    m_cleaning = true;
    closeOthers();
    if (QWidget* left = shownWindow(m_plan.name)) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(left->parentWidget()))
            frame->close();
        settle();
    }
    // Cleared before the window is opened, because questions on the way in are to be answered and
    // recorded in the usual manner.
    m_cleaning = false;
    // May not return until a modal dialog has closed. By then the timer set up in walk() has
    // walked the dialog and set m_modal, so there is no window left to wait for.
    const bool opened = m_plan.open && m_plan.open(*this);
    if (m_modal)
        return true;   // walked from inside its own loop while it was open
    settle();
    QWidget* w = nullptr;
    // A dialog that came up modally while it was waited for has been walked from inside its loop.
    (void)QTest::qWaitFor([&] { return m_modal || (w = shownWindow(m_plan.name)) != nullptr; }, opened ? 5000 : 0);
    if (m_modal)
        return true;
    if (!w) {
        QStringList shown;
        for (QMdiSubWindow* sub : m_main.mdiArea()->subWindowList())
            if (sub->isVisible() && sub->widget())
                shown << sub->widget()->objectName();
        if (QWidget* modal = QApplication::activeModalWidget())
            shown << QStringLiteral("modal ") + modal->objectName();
        return wayIn(QStringLiteral("%1 shown instead").arg(shown.isEmpty() ? QStringLiteral("nothing") : shown.join(QStringLiteral(", "))));
    }
    // Only a workspace window has a frame; the main window and free dialogs stay at their own
    // size.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        frame->showMaximized();
        m_main.mdiArea()->setActiveSubWindow(frame);
    }
    m_shown = w;
    settle();
    return true;
}

bool Robot::ensureShown()
{
    // A window of the right name that shows another document counts as not shown. A gesture may
    // have moved it to a different one, and the next gesture would then act on the wrong document.
    QWidget* w = shownWindow(m_plan.name);
    if (w && m_plan.document > 0) {
        ProgramWindow* loaded = m_main.windows().loaded(m_plan.name);
        auto* doc = dynamic_cast<ShowsDocument*>(loaded);
        if (!doc || doc->headerNaklNumber() != m_plan.document)
            w = nullptr;
    }
    // From inside a dialog's own loop the dialog cannot be opened again. False makes process()
    // return with its queue intact, and walk() opens the dialog for the rest.
    if (!w)
        return !m_modal && reopen();
    m_shown = w;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()); frame && m_main.mdiArea()->activeSubWindow() != frame) {
        m_main.mdiArea()->setActiveSubWindow(frame);
        settle();
    }
    return true;
}

void Robot::closeOthers()
{
    // Behind a dialog the workspace takes no clicks: its windows (the one that opened the
    // dialog among them) stay as they are.
    if (m_modal && shownWindow(m_plan.name))
        return;
    // Up to three rounds, since closing one window may bring up another. The limit also ends the
    // attempt when a window refuses to close.
    for (int round = 0; round < 3; ++round) {
        bool closed = false;
        for (QMdiSubWindow* sub : m_main.mdiArea()->subWindowList())
            if (sub->isVisible() && sub->widget() != m_shown.data()) {
                sub->close();
                closed = true;
            }
        if (!closed)
            break;
        settle();
    }
}

void Robot::cleanUp()
{
    // Boxes raised by the closing are answered without saving and add no questions; the flag is
    // cleared again at the end, so an early return added here would have to clear it too.
    m_cleaning = true;
    for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i) {
        QApplication::activePopupWidget()->close();
        settle();
    }
    // Closes the free windows a gesture left open. The window holding the walked widget is spared,
    // as are menus, tool tips and pop-ups, and the active modal dialog, which may be the one whose
    // loop this code is running in.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != &m_main && top != m_shown.data() && top->isWindow() && !qobject_cast<QMenu*>(top) &&
            top->windowType() != Qt::ToolTip && top->windowType() != Qt::Popup && !isOrInside(m_shown.data(), top) && top != QApplication::activeModalWidget())
            top->close();
    closeOthers();
    settle();
    m_cleaning = false;
}

void Robot::revealPages(QWidget* widget)
{
    // Prepending puts the outermost widget first. With tabs inside tabs, the outer page has to
    // come forward before the inner tab bar can be clicked.
    QList<QWidget*> chain;
    for (QWidget* w = widget; w && w != m_shown.data(); w = w->parentWidget())
        chain.prepend(w);
    for (QWidget* w : chain) {
        // A QTabWidget keeps its pages in an inner QStackedWidget, so a page is recognised by a
        // stack as its parent and a tab widget as its grandparent.
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (!tabs || tabs->currentWidget() == w)
            continue;
        const int index = tabs->indexOf(w);
        if (index < 0 || !tabs->isTabEnabled(index) || !tabs->isTabVisible(index))
            continue;
        // The page's tab clicked, as the user brings a page forward.
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
        settle();
    }
}

namespace {

// The views, buttons and fields a user reaches in the window, every page of its tabs brought
// forward in turn.
struct Reachable {
    QList<QAbstractItemView*> views;
    QList<QAbstractButton*> buttons;
};

bool usable(const QWidget* w, const QWidget* root)
{
    // Asks about visibility relative to the root, and then turns down the inner parts of other
    // controls: the list of a combo box, the corner button of a table, the scroll buttons of a tab
    // bar. The root itself is not tested, so a root of one of these classes does not rule out its
    // children.
    if (!w->isVisibleTo(root))
        return false;
    for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QScrollBar*>(p) || qobject_cast<const QMenu*>(p))
            return false;
    return true;
}

} // namespace

void Robot::collect(bool everything)
{
    // Positions in this list are the gesture numbers: queue items hold them, the trail records
    // them and walk() takes its skip as one. They refer to the list after sorting, so the order of
    // collecting must stay repeatable.
    m_gestures.clear();
    // While a dialog is up, the ribbon behind it takes no clicks.
    if (!m_modal)
        collectRibbon(everything);
    collectViews();
    // The window's own keys, right after it opened: what has the keyboard then gets them.
    for (const QList<NamedKey>* keys : {&fieldKeys(), &boundKeys()})
        for (const NamedKey& k : *keys) {
            // A key without a target path goes to whatever has the focus when act() runs.
            Gesture g;
            g.kind = Gesture::Kind::Key;
            g.key = k.key;
            g.label = QStringLiteral("key %1 in the window").arg(QLatin1String(k.name));
            g.order = deletes(k) ? 2 : 0;
            m_gestures << g;
        }
    if (qobject_cast<QMdiSubWindow*>(root() ? root()->parentWidget() : nullptr)) {
        Gesture close;
        close.kind = Gesture::Kind::CloseBox;
        close.label = QStringLiteral("the close box");
        // The highest order, so the window is closed after its other gestures have been made.
        close.order = 3;
        m_gestures << close;
    }
    // A stable sort keeps gestures of equal order as they were collected: ribbon, views and
    // buttons, then the window's keys.
    std::stable_sort(m_gestures.begin(), m_gestures.end(), [](const Gesture& a, const Gesture& b) { return a.order < b.order; });
}

void Robot::collectRibbon(bool everything)
{
    if (m_main.controlState())
        m_main.controlState()->MenuUpdate();
    ribbon::RibbonBar& ribbon = *m_main.ribbonBar();
    QList<ribbon::RibbonControl*> controls;
    for (ribbon::RibbonTab* tab : ribbon.tabs()) {
        if (!tab->isVisible())
            continue;
        // Marks the tabs whose controls do the same whichever window is in front. Unless
        // everything is asked for, such a tab adds only the controls listed as acting on the
        // window.
        const bool mainTab = std::find(std::begin(kMainTabs), std::end(kMainTabs), tab->id()) != std::end(kMainTabs) && tab->id() != kActionsTab;
        for (ribbon::RibbonGroup* group : tab->groups()) {
            if (!group->isVisible())
                continue;
            QList<ribbon::RibbonControl*> inGroup;
            collectControls(*group, inGroup);
            if (group->isOptionButtonVisible())
                inGroup << group->optionButton();
            for (ribbon::RibbonControl* c : inGroup)
                if (everything || !mainTab ||
                    std::find(std::begin(kMainTabControlsOnTheWindow), std::end(kMainTabControlsOnTheWindow), c->id()) != std::end(kMainTabControlsOnTheWindow))
                    controls << c;
        }
    }
    {
        QList<ribbon::RibbonControl*> quick;
        collectControls(*ribbon.quickAccessControls(), quick);
        for (ribbon::RibbonControl* c : quick)
            if (everything || c->id() != kQuickAccessOpening)
                controls << c;
    }
    if (everything) {
        collectControls(*ribbon.controls(), controls);
        if (ribbon.systemButton())
            collectControls(*ribbon.systemButton()->commandBar(), controls);
    }
    // One gesture per id, as clickRibbon() finds the control again by its id and a second copy
    // would repeat the same command.
    QSet<int> seen;
    for (ribbon::RibbonControl* c : controls) {
        // Whether the control is enabled is not asked here, because an earlier gesture may enable
        // it; clickRibbon() asks at the moment of the click. An id of zero or below is passed
        // over.
        if (c->id() <= 0 || c->id() == kExit || !c->isVisible() || !c->isExecutable() || seen.contains(c->id()))
            continue;
        seen << c->id();
        Gesture g;
        g.kind = Gesture::Kind::Ribbon;
        g.id = c->id();
        g.label = QStringLiteral("ribbon %1 \"%2\"").arg(c->id()).arg(plain(c->caption()));
        g.order = orderOf(c->id());
        m_gestures << g;
    }
}

void Robot::collectViews()
{
    QWidget* top = root();
    if (!top)
        return;
    const QSet<QString> walkedColumns = m_walkedColumns;
    QSet<QString> columnsHere;
    // Every page of every tab widget is brought forward in turn, so what stands on it is seen.
    QList<QPointer<QAbstractItemView>> views;
    QList<QPointer<QAbstractButton>> buttons;
    // In the main window, its ribbon is walked by its controls and its workspace holds the
    // other windows.
    const auto own = [&](QWidget* w) {
        return top != &m_main || (!isOrInside(w, m_main.ribbonBar()) && !isOrInside(w, m_main.mdiArea()));
    };
    // Called once for the pages now in front and again for each page brought forward. The
    // contains() tests keep a widget outside the tabs from being listed again. Of the buttons,
    // push buttons and tool buttons are taken, which leaves out check boxes and radio buttons.
    const auto take = [&] {
        for (QAbstractItemView* v : top->findChildren<QAbstractItemView*>())
            if (usable(v, top) && v->isVisible() && v->isEnabled() && own(v) && !views.contains(v))
                views << v;
        for (QAbstractButton* b : top->findChildren<QAbstractButton*>())
            if ((qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)) && usable(b, top) && b->isVisible() && own(b) && !buttons.contains(b))
                buttons << b;
    };
    take();
    for (QTabWidget* tabs : top->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                continue;
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            take();
        }
        // Goes back to the page that was in front, so collecting does not change how the window
        // looks to its first gesture.
        tabs->setCurrentIndex(was);
        QApplication::processEvents();
    }
    // Held by guarded pointers, since clicks and events for one view may delete another that is
    // still on the list.
    for (const QPointer<QAbstractItemView>& view : views) {
        if (!view)
            continue;
        const WidgetPath path = WidgetPath::of(top, view);
        const QString name = path.text();
        revealPages(view);
        // The context menu's entries, each one chosen in a menu opened afresh.
        MenuHeld held(m_menuBusy);
        // This menu is opened to read its entries and is closed again without a choice; act()
        // opens its own for each entry.
        if (QMenu* menu = rightClick(*view)) {
            int entry = 0;
            // A std::function so that it can call itself for sub-menus. The captions above are
            // passed by value, so entries of one level do not add to each other's path.
            std::function<void(QMenu*, QStringList)> list = [&](QMenu* m, QStringList above) {
                // Sub-menus are listed here without being shown, so a ribbon menu is asked to fill
                // itself before its actions are read.
                if (auto* filled = qobject_cast<ribbon::PopupMenu*>(m))
                    filled->fill();
                for (QAction* a : m->actions()) {
                    if (a->isSeparator() || !a->isVisible())
                        continue;
                    QStringList path = above;
                    path << a->text();
                    if (a->menu()) {
                        list(a->menu(), path);
                        continue;
                    }
                    const ribbon::RibbonControl* control = ribbon::PopupMenu::controlOf(a);
                    // The grid's columns, shown and hidden from its menu, are the same in every
                    // document the window shows: they are walked in its first walk only.
                    const bool column = control && control->id() >= 2000 && control->id() <= 2999;
                    if (column && walkedColumns.contains(m_plan.name + QLatin1Char('|') + name))
                        continue;
                    // Noted apart and merged after the loop. Added to m_walkedColumns' copy at
                    // once, the first column entry would make the rest of the same grid's columns
                    // look already walked.
                    if (column)
                        columnsHere << m_plan.name + QLatin1Char('|') + name;
                    Gesture g;
                    g.kind = Gesture::Kind::Menu;
                    // Worked out again because the local list of captions, also called path, hides
                    // the view's path of the outer scope.
                    g.target = WidgetPath::of(top, view);
                    g.menuPath = path;
                    // Entries alternate between mouse and keyboard: the first by click, the second
                    // by key, the third by click. Entries skipped above do not move the count.
                    g.byKey = entry++ % 2 == 1;
                    g.id = control ? control->id() : 0;
                    g.label = QStringLiteral("menu of %1: %2 (%3)").arg(name, plain(path.join(QStringLiteral(" > "))), g.byKey ? "key" : "click");
                    g.order = orderOf(g.id);
                    m_gestures << g;
                }
            };
            list(menu, {});
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            settle();
        }
        for (const NamedKey& k : fieldKeys()) {
            Gesture g;
            g.kind = Gesture::Kind::Key;
            g.target = path;
            g.key = k.key;
            g.label = QStringLiteral("key %1 in %2").arg(QLatin1String(k.name), name);
            g.order = deletes(k) ? 2 : 0;
            m_gestures << g;
        }
        Gesture twice;
        twice.kind = Gesture::Kind::DoubleClick;
        twice.target = path;
        twice.label = QStringLiteral("double-click in %1").arg(name);
        m_gestures << twice;
    }
    m_walkedColumns += columnsHere;
    for (const QPointer<QAbstractButton>& b : buttons) {
        if (!b)
            continue;
        Gesture g;
        g.kind = Gesture::Kind::Button;
        g.target = WidgetPath::of(top, b);
        g.label = QStringLiteral("button %1 \"%2\"").arg(b->objectName(), plain(b->text()));
        m_gestures << g;
    }
}

void Robot::walk(int index, const WindowPlan& plan, bool everything, int skip)
{
    m_window = index;
    // openFromJournal() goes back to this department before it looks for the document.
    m_department = m_ctx.activePointNumber();
    m_plan = plan;
    m_modal = false;
    m_shown = nullptr;
    m_gestures.clear();
    ++m_windows;
    m_trail.window(index, plan.label);
    m_windowStart = m_actions;
    // Only what is added to the error report after this point counts against the window;
    // readBoxes() compares with this size.
    m_reportSize = QFileInfo(m_ctx.paths().dataFile(QStringLiteral("report.txt"))).size();
    QList<Item> queue;
    bool collected = false;
    // Run once per walk, from inside a dialog's loop or after an ordinary window has opened. The
    // queue holds positions in m_gestures, so collecting again for a reopened dialog would upset
    // the items still waiting.
    const auto fill = [&] {
        collect(everything);
        for (int i = skip; i < m_gestures.size(); ++i)
            queue << Item{i, {}};
        collected = true;
    };
    for (int round = 0; round < 100; ++round) {
        // A dialog the way in shows modally runs its own loop: the walk is made from inside it,
        // until a gesture closes it; then it is opened again for the gestures left.
        bool entered = false;
        QTimer inside;
        inside.setInterval(20);
        // The handler captures locals by reference, which holds because the timer is itself a
        // local of this round and stops with it.
        QObject::connect(&inside, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (entered || !modal || modal->objectName().compare(m_plan.name, Qt::CaseInsensitive) != 0)
                return;
            // Set before process() runs, since process() handles events and another tick could
            // otherwise start a second walk of the same dialog.
            entered = true;
            m_modal = true;
            inside.stop();
            m_shown = modal;
            readBoxes(m_gesture);
            if (!collected)
                fill();
            process(queue);
            // The dialog has to be closed for the blocked call in reopen() to return. Escape is
            // tried first, and reject() ends a dialog that stays up in spite of it.
            if (QPointer<QWidget> still = shownWindow(m_plan.name)) {
                m_gesture = QStringLiteral("closing it with Escape");
                m_trail.gesture(m_plan.label + QStringLiteral(" | ") + m_gesture);
                QTest::keyClick(still, Qt::Key_Escape);
                settle();
                if (still && still->isVisible())
                    if (auto* d = qobject_cast<QDialog*>(still.data()))
                        d->reject();
                readBoxes(m_gesture);
            }
        });
        inside.start();
        m_gesture = round == 0 ? QStringLiteral("opening it") : QStringLiteral("opening it again");
        m_trail.gesture(plan.label + QStringLiteral(" | ") + m_gesture);
        m_host.messages.clear();
        m_wayIn.clear();
        bool opened = false;
        try {
            opened = reopen();
        } catch (const ProgramTerminated& end) {
            // A program that ends in order (every window unloaded) does so by its design, after
            // it said why; one that ends at once (a lost link) does not.
            if (end.exitCode != 0)
                fault(m_gesture, QStringLiteral("the program ended (code %1)").arg(end.exitCode));
            // Thrown on to the caller with a mark for an orderly end, that is, exit code 0. The
            // steps after the loop, the D record among them, are skipped.
            throw ProgramEnded{m_gesture, end.exitCode == 0};
        }
        inside.stop();
        // The dialog was walked from inside. Gestures still queued mean that one of them closed
        // it, so the next round opens it again.
        if (entered) {
            if (queue.isEmpty())
                break;
            continue;
        }
        QStringList told;
        for (const MessageRequest& m : m_host.messages)
            told << QString::number(m.number);
        // Adds the numbers of the boxes shown on the way, which often explain why a window stayed
        // shut. It is done before readBoxes(), which empties the list.
        if (!opened && !told.isEmpty())
            m_wayIn += QStringLiteral(" (boxes %1)").arg(told.join(QLatin1Char(' ')));
        readBoxes(m_gesture);
        if (!opened) {
            fault(m_gesture, (round == 0 ? QStringLiteral("the window did not open") : QStringLiteral("the window could not be opened again")) +
                                 (m_wayIn.isEmpty() ? QString() : QStringLiteral(": ") + m_wayIn));
            break;
        }
        if (!collected)
            fill();
        process(queue);
        // One round is enough for an ordinary window, because process() opens it again by itself
        // whenever a gesture has closed it.
        break;
    }
    cleanUp();
    checkBooks(QStringLiteral("after the window"));
    m_trail.windowDone(index, m_actions - m_windowStart);
}

void Robot::process(QList<Item>& queue)
{
    // Counts the runs of each gesture during this call, to limit how many further branches it may
    // add.
    QHash<int, int> runs;
    while (!queue.isEmpty()) {
        m_wayIn.clear();
        if (!ensureShown()) {
            if (m_modal)
                return;
            // A gesture took the window's document away (a deletion, a roll-back that deletes
            // its act): the window's walk ends with it.
            if (m_plan.document > 0 &&
                m_ctx.mainConnection().scalar(QStringLiteral("select count(*) from nakl where nakl_number = ?"), {m_plan.document}).toInt() == 0) {
                // Noted in the trail and not as a fault: the remaining gestures have nothing left
                // to act on, so the queue is emptied.
                m_trail.gesture(m_plan.label + QStringLiteral(" | its document is gone"));
                queue.clear();
                return;
            }
            fault(m_gestures.value(queue.first().gesture).label, QStringLiteral("the window could not be opened again for it") +
                                                                     (m_wayIn.isEmpty() ? QString() : QStringLiteral(": ") + m_wayIn));
            queue.clear();
            return;
        }
        // Taken off the queue before it is performed, so a gesture that closes the dialog is not
        // made again after the dialog is reopened.
        const Item item = queue.takeFirst();
        perform(item);
        if (++runs[item.gesture] >= kRunsOfAGesture)
            continue;
        // Every question the run met past those it was given an answer for: each other answer
        // in turn, the questions before it answered as this run answered them.
        QList<Item> branches;
        // Starts after the answers this run was given, because their alternatives were queued by
        // the run before. A run with no answers that meets one question of 2 choices and one of 3
        // adds [1], [0,1] and [0,2]; the run [1] then looks for new questions from the second one
        // on.
        for (qsizetype i = item.answers.size(); i < m_questions.size() && i < kQuestionsOfARun; ++i)
            for (int b = 1; b < m_questions[i].choices; ++b) {
                QList<int> answers = item.answers;
                // Filled up with 0, the answer nextAnswer() gives past the end of the list, so the
                // branch repeats this run up to the question it changes.
                while (answers.size() < i)
                    answers << 0;
                answers << b;
                branches << Item{item.gesture, answers};
            }
        // Prepended from last to first, which leaves them at the head of the queue in their own
        // order, before the next gesture.
        for (qsizetype i = branches.size() - 1; i >= 0; --i)
            queue.prepend(branches[i]);
    }
}

void Robot::perform(const Item& item)
{
    const Gesture& g = m_gestures[item.gesture];
    // Answers and questions are matched by position, so the questions must be emptied here, after
    // the window was opened and before the gesture asks its first one.
    m_answers = item.answers;
    m_questions.clear();
    m_ownMenus.removeAll(nullptr);
    QStringList given;
    for (int a : item.answers)
        given << QString::number(a);
    m_gesture = item.answers.isEmpty() ? g.label : g.label + QStringLiteral(" [answers %1]").arg(given.join(QLatin1Char(',')));
    m_trail.gesture(m_plan.label + QStringLiteral(" | ") + m_gesture, m_window, item.gesture);
    if (qEnvironmentVariableIsSet("ORV_GESTURE_ECHO"))
        std::fprintf(stderr, "GESTURE %s\n", qPrintable(m_gesture));
    // Set before the gesture starts, so the age of this time tells how long the current gesture
    // has been running.
    m_beat.store(QDateTime::currentMSecsSinceEpoch());
    m_host.messages.clear();
    bool acted = false;
    try {
        acted = act(g);
        // Inside the try block because the program may end from an event handled here and not in
        // the gesture's own call.
        settle();
    } catch (const ProgramTerminated& end) {
        // Read before the exception is passed on, so that a box shown just before the end is still
        // checked.
        readBoxes(m_gesture);
        // A program that ends in order (a reserve copy made, a connection saved) does so by its
        // design; one that ends at once (a lost link) does not.
        if (end.exitCode != 0)
            fault(m_gesture, QStringLiteral("the program ended (code %1)").arg(end.exitCode));
        throw ProgramEnded{m_gesture, end.exitCode == 0};
    }
    readBoxes(m_gesture);
    // A gesture that could not be made, because its target was gone or disabled, is not counted;
    // it is not a fault either.
    if (acted)
        ++m_actions;
    try {
        // A try block of its own, so that an end during the closing is reported as such and not as
        // the gesture's doing.
        cleanUp();
    } catch (const ProgramTerminated& end) {
        if (end.exitCode != 0)
            fault(m_gesture, QStringLiteral("the program ended while the robot closed what the gesture opened (code %1)").arg(end.exitCode));
        throw ProgramEnded{m_gesture, end.exitCode == 0};
    }
    readBoxes(m_gesture + QStringLiteral(" (closing what it opened)"));
    // Looking for the gesture that broke the books: ORV_GESTURE_BOOKS=each checks after each.
    if (qEnvironmentVariableIsSet("ORV_GESTURE_BOOKS"))
        checkBooks(m_gesture);
}

bool Robot::act(const Gesture& g)
{
    // Returns false when the gesture cannot be made in the window as it now stands. Targets are
    // found afresh by path, since the window may have been reopened since they were collected.
    QWidget* top = root();
    if (!top)
        return false;
    switch (g.kind) {
    case Gesture::Kind::Ribbon:
        return clickRibbon(g.id);
    case Gesture::Kind::Menu: {
        auto* view = qobject_cast<QAbstractItemView*>(g.target.find(top));
        if (!view)
            return false;
        revealPages(view);
        QMenu* menu = rightClick(*view);
        if (!menu)
            return false;
        if (!chooseInMenu(menu, g.menuPath, g.byKey))
            return false;
        // A column shown or hidden is shown as it was again, by the same entry.
        if (g.id >= 2000 && g.id <= 2999) {
            settle();
            if (QMenu* again = rightClick(*view))
                chooseInMenu(again, g.menuPath, g.byKey);
        }
        return true;
    }
    case Gesture::Kind::Button: {
        auto* button = qobject_cast<QAbstractButton*>(g.target.find(top));
        if (!button)
            return false;
        revealPages(button);
        if (!button->isVisible() || !button->isEnabled())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    case Gesture::Kind::Key: {
        // An empty path marks a key for the window as a whole, so find() is not asked: it would
        // return the root and make the root the target.
        QWidget* target = g.target.steps.isEmpty() ? nullptr : g.target.find(top);
        if (!g.target.steps.isEmpty()) {
            if (!target)
                return false;
            revealPages(target);
            if (!target->isVisible() || !target->isEnabled())
                return false;
            if (auto* view = qobject_cast<QAbstractItemView*>(target)) {
                // A click on another row gives the view the focus and a current cell before the
                // key is sent.
                const QModelIndex cell = otherRow(*view);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, pointOf(*view, cell));
                settle();
            } else {
                target->setFocus(Qt::MouseFocusReason);
            }
        }
        // The key goes to the widget with the focus, not to the target, because the click may have
        // opened an editor inside the view. The window itself gets it when nothing has the focus.
        QWidget* to = QApplication::focusWidget();
        if (!to)
            to = top;
        QTest::keyClick(to, g.key.key(), g.key.keyboardModifiers());
        return true;
    }
    case Gesture::Kind::DoubleClick: {
        auto* view = qobject_cast<QAbstractItemView*>(g.target.find(top));
        if (!view)
            return false;
        revealPages(view);
        if (!view->isVisible())
            return false;
        // An empty view has no row to open; without this check pointOf() would fall back to the
        // centre and the gesture would count as made.
        const QModelIndex cell = otherRow(*view);
        if (!cell.isValid())
            return false;
        doubleClick(*view, cell);
        return true;
    }
    case Gesture::Kind::CloseBox:
        closeWithBox();
        return true;
    }
    return false;
}

void Robot::closeWithBox()
{
    auto* frame = m_shown ? qobject_cast<QMdiSubWindow*>(m_shown->parentWidget()) : nullptr;
    if (!frame) {
        if (m_shown)
            m_shown->close();
        return;
    }
    // The workspace shows its windows as tabs: the close box is the tab's own button.
    QMdiArea* area = m_main.mdiArea();
    if (auto* tabs = area->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The tabs follow the order in which the windows were created, so the frame's tab is found
        // by its position in a list of that order. If the frame is not in it, -1 leads to the
        // plain close below.
        const int index = int(area->subWindowList(QMdiArea::CreationOrder).indexOf(frame));
        // Which side of a tab carries the close button depends on the style, so both are tried.
        for (const QTabBar::ButtonPosition side : {QTabBar::RightSide, QTabBar::LeftSide})
            if (QWidget* box = index >= 0 ? tabs->tabButton(index, side) : nullptr; box && box->isVisible()) {
                QTest::mouseClick(box, Qt::LeftButton);
                return;
            }
    }
    frame->close();
}

// ---- answering ----

int Robot::answerBox(int buttons, const QString& what)
{
    const QList<int> choices = answersOf(buttons);
    // Prefers No, then OK, then Ignore, since Cancel would usually keep the window open:
    // Yes/No/Cancel gets No, OK/Cancel gets OK. Retry/Cancel holds none of the three and gets its
    // first entry, Cancel.
    if (m_cleaning) {
        // Tidying up after a gesture: what is left open goes without being saved.
        for (int wanted : {vbNo, vbOK, vbIgnore})
            if (choices.contains(wanted))
                return wanted;
        return choices.first();
    }
    return choices.value(nextAnswer(what, int(choices.size())));
}

QString Robot::scratchFile(const QString& filter, bool forSaving)
{
    // Takes the extensions out of a filter: "Pictures (*.png *.jpg)" gives png and jpg. A bare *.*
    // gives nothing, as the pattern wants letters or digits after the point.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    QStringList extensions;
    for (auto m = pattern.globalMatch(filter); m.hasNext();)
        extensions << m.next().captured(1).toLower();
    // The counter gives each save a new name, so a second save does not hit the file of the first.
    // Without an extension in the filter the name ends in txt.
    if (forSaving)
        return m_scratch + QStringLiteral("/saved%1.%2").arg(++m_saved).arg(extensions.value(0, QStringLiteral("txt")));
    // The filter's order decides: the first extension with a file in the folder wins. Files saved
    // by earlier gestures lie there too and may be picked.
    for (const QString& ext : extensions)
        for (const QFileInfo& f : QDir(m_scratch).entryInfoList(QDir::Files))
            if (f.suffix().toLower() == ext)
                return f.absoluteFilePath();
    return m_scratch + QStringLiteral("/notes.txt");
}

int Robot::nextAnswer(const QString& what, int choices)
{
    if (m_cleaning)
        return 0;
    // The question's position in this run picks its answer. With answers [1], the first question
    // gets 1 and the second gets 0. From position 30 on the answer is 0, and min() keeps a number
    // within range when a rerun meets a question with fewer choices.
    const int k = int(m_questions.size());
    m_questions << Question{what, choices};
    const int answer = k >= kQuestionsOfARun ? 0 : std::min(m_answers.value(k, 0), choices - 1);
    m_trail.question(what, answer, choices);
    return answer;
}

void Robot::answerPopup(QWidget* popup)
{
    const QPointer<QWidget> guard(popup);
    // A menu the robot opened itself, still up after its entry was chosen: closed, no question.
    for (QObject* o = popup; o; o = o->parent())
        if (auto* menu = qobject_cast<QMenu*>(o); menu && m_ownMenus.contains(menu)) {
            popup->close();
            return;
        }
    const QString what = QString::fromLatin1(popup->metaObject()->className());
    if (auto* menu = qobject_cast<QMenu*>(popup)) {
        if (auto* filled = qobject_cast<ribbon::PopupMenu*>(menu))
            filled->fill();
        QList<QAction*> entries;
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->isVisible() && a->isEnabled() && !a->menu())
                entries << a;
        QStringList captions;
        for (QAction* a : entries.mid(0, 3))
            captions << plain(a->text());
        // One choice more than there are entries: 0 closes the menu, and choice k takes entry k -
        // 1. With four entries there are five choices, and choice 4 takes entries[3].
        const int choice = nextAnswer(what + QStringLiteral(" menu (%1...)").arg(captions.join(QStringLiteral(", "))), 1 + int(entries.size()));
        if (choice == 0)
            menu->close();
        else
            chooseInMenu(menu, {entries[choice - 1]->text()}, choice % 2 == 0, true);
    } else {
        // A drop-down: left with Escape, or its current row taken with Enter.
        const int choice = nextAnswer(what, 2);
        QWidget* focus = popup->focusWidget() ? popup->focusWidget() : popup;
        QTest::keyClick(focus, choice == 0 ? Qt::Key_Escape : Qt::Key_Return);
    }
    // The entry or key may have destroyed the pop-up, hence the guard. It is closed here only if
    // it is still the innermost one.
    settle();
    if (guard && guard->isVisible() && QApplication::activePopupWidget() == guard.data())
        guard->close();
}

void Robot::answerModal(QWidget* modal)
{
    const QPointer<QWidget> guard(modal);
    const QString what = QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char(' ') + modal->windowTitle();
    if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        // Recorded with a single choice, so the dialog appears in the trail but leads to no
        // further runs.
        nextAnswer(what, 1);
        const bool folder = files->fileMode() == QFileDialog::Directory;
        const QString path = folder ? m_scratch : scratchFile(files->nameFilters().join(QStringLiteral(";;")), files->acceptMode() == QFileDialog::AcceptSave);
        chooseFile(files, path);
        // accept() is protected in QFileDialog but public in QDialog, so the call goes through the
        // base class and still reaches the override.
        static_cast<QDialog*>(files)->accept();
        settle();
        // A dialog that refuses the file stays open, and its loop would hold up the gesture, so it
        // is rejected.
        if (guard && guard->isVisible())
            static_cast<QDialog*>(files)->reject();
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        const QList<QAbstractButton*> buttons = box->buttons();
        // At least one choice even for a box without buttons, because nextAnswer() limits the
        // answer to choices - 1, which must not fall below 0.
        const int choice = nextAnswer(what, std::max<int>(1, int(buttons.size())));
        if (!buttons.isEmpty())
            QTest::mouseClick(buttons.value(choice), Qt::LeftButton);
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        // A dialog is left with Escape first, then taken with Enter.
        const int choice = nextAnswer(what, 2);
        QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(focus, choice == 0 ? Qt::Key_Escape : Qt::Key_Return);
        settle();
        // Rejected only while it is still the active dialog. If another has come up over it, that
        // one belongs to the watcher and has to be answered first.
        if (guard && guard->isVisible() && QApplication::activeModalWidget() == guard.data())
            dialog->reject();
        return;
    }
    modal->close();
}

void Robot::readBoxes(const QString& gesture)
{
    for (const MessageRequest& box : m_host.messages)
        for (const QString& seen : m_reading.faultsOf(box))
            fault(gesture, QStringLiteral("box %1: %2").arg(box.number).arg(seen));
    // Emptied once read, so the boxes are not reported again under the next gesture.
    m_host.messages.clear();
    QFile report(m_ctx.paths().dataFile(QStringLiteral("report.txt")));
    const qint64 size = report.size();
    // The file grows as errors are written, so only the part beyond the size seen last is new. A
    // missing file has size 0 and passes without a fault.
    if (size > m_reportSize && report.open(QIODevice::ReadOnly)) {
        report.seek(m_reportSize);
        const QString added = QString::fromUtf8(report.readAll()).simplified();
        fault(gesture, QStringLiteral("an error was reported: ") + added.left(400));
    }
    // Taken over even when the file has become smaller, so later additions are measured from its
    // present end.
    m_reportSize = size;
}

void Robot::checkBooks(const QString& after)
{
    QStringList breaches = postingInvariantBreaches(m_ctx);
    // Adds a check of its own to the shared invariants: lines of the list table whose document no
    // longer exists, as a deletion that left its lines behind would produce.
    Cursor lines = m_ctx.mainConnection().query(
        QStringLiteral("select l.list_number, l.nakl_number from list l where not exists (select 1 from nakl n where n.nakl_number = l.nakl_number)"
                       " order by l.list_number"));
    while (lines.next())
        breaches << QStringLiteral("line %1 names document %2, which is not there").arg(lines.value(0).toInt()).arg(lines.value(1).toInt());
    // A breach is told once, after the window (or the gesture) that made it.
    for (const QString& breach : breaches)
        if (!m_breaches.contains(breach))
            fault(after, QStringLiteral("the books: ") + breach);
    // Replaced by the present set and not added to, so a breach that goes away and comes back
    // later is told again.
    m_breaches = QSet<QString>(breaches.begin(), breaches.end());
}

void Robot::exitProgram()
{
    // A plan without a way to open anything: it supplies the label for faults and a name for the
    // watcher to compare dialogs with.
    m_plan = WindowPlan{QStringLiteral("orv"), QStringLiteral("the program's end"), {}, {}, 0};
    m_gesture = QStringLiteral("Exit from the application menu");
    m_trail.gesture(m_plan.label + QStringLiteral(" | ") + m_gesture);
    cleanUp();
    m_host.messages.clear();
    ribbon::RibbonBar& ribbon = *m_main.ribbonBar();
    ribbon::RibbonControl* exit = ribbon.systemButton() ? ribbon.systemButton()->commandBar()->findControl(kExit) : nullptr;
    if (!exit) {
        fault(m_gesture, QStringLiteral("the application menu has no Exit"));
        return;
    }
    // Boxes on the way out are answered without saving and add no questions. It is set after
    // cleanUp(), which clears the same flag when it finishes.
    m_cleaning = true;
    try {
        clickControl(exit);
        settle();
        // Reached only if neither the click nor the events after it ended the program; the
        // expected course is the exception caught below, whatever its exit code.
        fault(m_gesture, QStringLiteral("the program did not end"));
    } catch (const ProgramTerminated&) {
    }
    m_cleaning = false;
    readBoxes(m_gesture);
}

} // namespace orv::test::gesture
