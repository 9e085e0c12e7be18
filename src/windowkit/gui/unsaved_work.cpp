/*
 * Tracks whether a window holds typing that is not saved, and decides when it closes whether that
 * typing is saved, dropped or keeps the window open. Signals from the controls set one flag
 * through typed(), while grids and the window's own check are asked afresh by hasTyping(). A Close
 * event reaches eventFilter(), which leaves the decision to mayClose(). Cancel and Escape take
 * closeWithoutTyping() instead, which drops the typing first. markClean() must follow each load of
 * a record, or typing from the record before still counts.
 */
#include "windowkit/gui/unsaved_work.h"

#include "lang/message_ids.h"
#include "lang/messages.h"
#include "platform/grid/data_grid.h"
#include "windowkit/gui/widget_windows.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace orv {

namespace {

// A dynamic property set on each watched control, so that repeated calls of watchControls()
// connect only the controls added since.
constexpr char kWatched[] = "orvTypingWatched";

// Whether the user is at the widget: a change made while its window is being filled by the
// program does not count.
bool userAt(const QWidget* w)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == w || w->isAncestorOf(focus));
}

} // namespace

UnsavedWork::UnsavedWork(Context& ctx, QWidget* window, Steps steps) : QObject(window), m_ctx(ctx), m_window(window), m_steps(std::move(steps))
{
    // of() finds the watcher by this name among the window's direct children, so the name and the
    // parent must both stay as they are.
    setObjectName(QStringLiteral("UnsavedWork"));
    window->installEventFilter(this);
    watchControls();
}

UnsavedWork* UnsavedWork::of(const QWidget* window)
{
    return window ? window->findChild<UnsavedWork*>(QStringLiteral("UnsavedWork"), Qt::FindDirectChildrenOnly) : nullptr;
}

void UnsavedWork::watchControls()
{
    if (!m_window || !m_steps.watchControls)
        return;
    for (QWidget* w : m_window->findChildren<QWidget*>()) {
        if (w->property(kWatched).toBool())
            continue;
        // Set before the type is known, so a widget that matches no branch below is marked too and
        // not looked at again.
        w->setProperty(kWatched, true);
        // The signals the user's own edits raise, never the program's setText or setChecked.
        if (auto* line = qobject_cast<QLineEdit*>(w))
            connect(line, &QLineEdit::textEdited, this, &UnsavedWork::typed);
        else if (auto* box = qobject_cast<QComboBox*>(w))
            connect(box, &QComboBox::activated, this, &UnsavedWork::typed);
        else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable())
            connect(button, &QAbstractButton::clicked, this, &UnsavedWork::typed);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            connect(plain, &QPlainTextEdit::textChanged, this, [this, plain] {
                if (userAt(plain) && !plain->isReadOnly())
                    typed();
            });
        else if (auto* rich = qobject_cast<QTextEdit*>(w))
            connect(rich, &QTextEdit::textChanged, this, [this, rich] {
                if (userAt(rich) && !rich->isReadOnly())
                    typed();
            });
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            connect(spin, &QAbstractSpinBox::editingFinished, this, [this, spin] {
                if (spin->isWindowModified())
                    typed();
            });
        // A grid on a recordset tells its row being typed itself; a plain table counts the cells
        // the user changes there.
        else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && !qobject_cast<DataGrid*>(w) && view->model())
            connect(view->model(), &QAbstractItemModel::dataChanged, this, [this, view] {
                if (userAt(view) && view->editTriggers() != QAbstractItemView::NoEditTriggers)
                    typed();
            });
    }
}

void UnsavedWork::typed()
{
    m_typed = true;
}

bool UnsavedWork::gridTyping() const
{
    // The window pointer clears itself when the window is destroyed.
    if (!m_window)
        return false;
    for (const DataGrid* grid : m_window->findChildren<DataGrid*>())
        if (grid->editActive() || grid->rowChanged())
            return true;
    return false;
}

bool UnsavedWork::hasTyping() const
{
    if (m_settled || !m_window)
        return false;
    // The flag counts only while controls are watched: with watchControls off, noteTyping() still
    // sets it but it changes nothing here. Grids and the extra check count either way.
    return (m_steps.watchControls && m_typed) || gridTyping() || (m_steps.more && m_steps.more());
}

void UnsavedWork::markClean()
{
    m_typed = false;
    m_closingWithout = false;
    m_settled = false;
}

void UnsavedWork::settled()
{
    // From here hasTyping() answers false whatever is typed, until markClean() lifts it.
    m_settled = true;
}

bool UnsavedWork::save()
{
    // A missing save step counts as a refusal. The flags are then left alone, so the typing is
    // still known and the next close asks again.
    if (!m_steps.save || !m_steps.save())
        return false;
    markClean();
    return true;
}

void UnsavedWork::drop()
{
    if (m_steps.drop)
        m_steps.drop();
    for (DataGrid* grid : m_window ? m_window->findChildren<DataGrid*>() : QList<DataGrid*>{}) {
        // The open cell editor is cancelled before its row, and rowChanged() is asked only
        // afterwards, so a grid with both gives up both.
        if (grid->editActive())
            grid->cancelEdit();
        if (grid->rowChanged())
            grid->cancelRow();
    }
    m_typed = false;
}

QString UnsavedWork::caption() const
{
    if (!m_window)
        return {};
    // Inside the workspace the frame's title is preferred; an empty one falls back to the window's
    // own.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(m_window->parentWidget()); frame && !frame->windowTitle().isEmpty())
        return frame->windowTitle();
    return m_window->windowTitle();
}

void UnsavedWork::closeWithoutTyping()
{
    if (!m_window)
        return;
    // Set before closing because the Close event comes back through eventFilter() to mayClose(),
    // which would ask if the window's extra check still reported typing after drop().
    m_closingWithout = true;
    drop();
    closeWithFrame(m_window);
    if (m_window)
        m_closingWithout = false;
}

bool UnsavedWork::mayClose()
{
    if (m_closingWithout || !hasTyping())
        return true;
    switch (ShowMessage(m_ctx, Msg::UnsavedTypingQuestion, {caption()}, vbYesNoCancel | vbQuestion)) {
    case vbYes:
        // Closing depends on the save: if it fails, false goes back to eventFilter(), the event is
        // ignored and the window stays with its typing.
        return save();
    case vbCancel:
        return false;
    default:
        // Any answer other than Yes or Cancel lands here and loses the typing.
        drop();
        return true;
    }
}

bool UnsavedWork::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Close && !mayClose()) {
            // Ignoring the event makes QWidget::close() return false, which
            // WidgetWindow::unloadWindow() relies on to keep its pointers to a window that stayed
            // open.
            event->ignore();
            return true;
        }
        // Escape that no control of the window took is the window's Cancel.
        if (m_steps.escapeCancels && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            event->accept();
            closeWithoutTyping();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void markTypingClean(QWidget* window)
{
    if (UnsavedWork* work = UnsavedWork::of(window))
        work->markClean();
}

void closeWithoutTyping(QWidget* window)
{
    if (UnsavedWork* work = UnsavedWork::of(window))
        work->closeWithoutTyping();
    else
        closeWithFrame(window);
}

} // namespace orv
