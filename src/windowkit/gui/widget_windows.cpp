#include "windowkit/gui/widget_windows.h"
#include "windowkit/gui/unsaved_work.h"

#include "windowkit/window_registry.h"
#include "db/error.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QWidget>
#include <utility>

namespace orv {

AttachedWindow::AttachedWindow(WindowRegistry& registry, QWidget* widget, const QString& name, std::function<void()> unload)
    : QObject(widget), m_registry(registry), m_registryAlive(registry.lifetime()), m_widget(widget), m_name(name), m_unload(std::move(unload))
{
    m_registry.attach(this);
}

AttachedWindow::~AttachedWindow()
{
    // The widget may outlive the registry (the main window's own registry goes before its
    // children).
    if (!m_registryAlive.expired())
        m_registry.detach(this);
}

bool AttachedWindow::isLoaded() const
{
    return m_widget && !m_unloaded;
}

void AttachedWindow::showWindow()
{
    if (!m_widget)
        return;
    m_widget->show();
    m_widget->raise();
    m_widget->activateWindow();
}

void AttachedWindow::repaintWindow()
{
    if (m_widget)
        m_widget->repaint();
}

void AttachedWindow::unloadWindow()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (m_unload)
        m_unload();
    else if (m_widget)
        m_widget->close();
}

WidgetWindow::WidgetWindow(const QString& name, Maker make, QMdiArea* workspace)
    : m_name(name), m_make(std::move(make)), m_workspace(workspace)
{
}

RecordWindow::RecordWindow(const QString& name, RecordMaker make, QMdiArea* workspace)
    : WidgetWindow(name, [this, make = std::move(make)] { return make(m_record); }, workspace)
{
}

WidgetWindow::~WidgetWindow()
{
    delete m_sub.data();
    delete m_widget.data();
}

void WidgetWindow::make(bool inWorkspace)
{
    if (m_widget)
        return;
    QWidget* w = m_make();
    if (!w)
        throw errors::unspecified(QStringLiteral("The window %1 could not be made.").arg(m_name));
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (w->objectName().isEmpty())
        w->setObjectName(m_name);
    m_widget = w;
    if (inWorkspace && m_workspace) {
        m_sub = m_workspace->addSubWindow(w);
        m_sub->setAttribute(Qt::WA_DeleteOnClose);
    }
}

void WidgetWindow::showModal()
{
    make(false);
    if (m_sub) {
        showWindow();
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(m_widget.data())) {
        dialog->exec();
        return;
    }
    m_widget->setWindowModality(Qt::ApplicationModal);
    m_widget->show();
}

void WidgetWindow::showWindow()
{
    make(true);
    QWidget* frame = m_sub ? static_cast<QWidget*>(m_sub) : static_cast<QWidget*>(m_widget);
    frame->show();
    frame->raise();
    if (m_sub && m_workspace)
        m_workspace->setActiveSubWindow(m_sub);
    else
        frame->activateWindow();
}

void WidgetWindow::repaintWindow()
{
    if (m_widget)
        m_widget->repaint();
}

void WidgetWindow::unloadWindow()
{
    QWidget* frame = m_sub ? static_cast<QWidget*>(m_sub) : static_cast<QWidget*>(m_widget);
    // A window that closed is gone at once for the commands, though Qt deletes it only later:
    // a show right after the unload makes a new one.
    if (frame && frame->close()) {
        m_sub = nullptr;
        m_widget = nullptr;
    }
}

void WidgetWindow::applySkin()
{
    // The scheme is the application's style and palette; a new window is polished with them.
    if (m_widget) {
        m_widget->setPalette(QApplication::palette());
        m_widget->style()->polish(m_widget);
    }
}

bool WidgetWindow::hasUnsavedTyping() const
{
    const UnsavedWork* work = UnsavedWork::of(m_widget);
    return work && work->hasTyping();
}

QString WidgetWindow::typingCaption() const
{
    const UnsavedWork* work = UnsavedWork::of(m_widget);
    return work ? work->caption() : QString();
}

bool WidgetWindow::saveTyping()
{
    UnsavedWork* work = UnsavedWork::of(m_widget);
    return !work || work->save();
}

void WidgetWindow::dropTyping()
{
    if (UnsavedWork* work = UnsavedWork::of(m_widget)) {
        work->drop();
        work->settled();
    }
}

void WidgetWindow::LoadData()
{
    auto* loader = dynamic_cast<LoadsData*>(m_widget.data());
    if (!loader)
        throw errors::unspecified(QStringLiteral("The window %1 has no data load routine.").arg(m_name));
    loader->LoadData();
}

void closeWithFrame(QWidget* window)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame->close();
    else
        window->close();
}

void hideWithFrame(QWidget* window)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!frame) {
        window->hide();
        return;
    }
    // The activation goes on to the window shown active before this one while this one is still
    // shown: the workspace hands its maximized frame on with it, as it does when a frame closes,
    // so the tabbed view keeps its windows in their tabs. A hidden active frame would leave the
    // workspace with no active window, and the next one activated in a frame of its own.
    QMdiArea* area = frame->mdiArea();
    if (area && area->activeSubWindow() == frame) {
        const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = history.crbegin(); it != history.crend(); ++it)
            if (*it != frame && (*it)->isVisible()) {
                area->setActiveSubWindow(*it);
                break;
            }
    }
    frame->hide();
}

PickerWindow::PickerWindow(const QString& name, Maker make, QMdiArea* workspace) : m_name(name), m_make(std::move(make)), m_workspace(workspace) {}

PickerWindow::~PickerWindow() { delete m_dialog.data(); }

void PickerWindow::showModal()
{
    delete m_dialog.data();
    m_dialog = m_make(m_workspace ? m_workspace->window() : nullptr);
    if (!m_dialog)
        throw errors::unspecified(QStringLiteral("The window %1 could not be made.").arg(m_name));
    m_dialog->exec();
    if (m_dialog)
        closed(*m_dialog);
    delete m_dialog.data();
}

RecordPickerWindow::RecordPickerWindow(const QString& name, RecordMaker make, QMdiArea* workspace)
    : PickerWindow(name, [this, make = std::move(make)](QWidget* parent) { return make(parent, m_current); }, workspace)
{
}

std::optional<int> RecordPickerWindow::pickRecord(int current)
{
    m_current = current;
    m_chosen.reset();
    showModal();
    m_current = 0;
    return std::exchange(m_chosen, std::nullopt);
}

void RecordPickerWindow::closed(QDialog& dialog)
{
    if (auto* chooser = dynamic_cast<ChoosesRecord*>(&dialog))
        m_chosen = chooser->chosenRecord();
}

void PickerWindow::unloadWindow()
{
    if (m_dialog)
        m_dialog->reject();
}

} // namespace orv
