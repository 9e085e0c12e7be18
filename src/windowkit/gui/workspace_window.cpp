/*
 * Turns the workspace's activation signal into paired entered() and left() calls for one window.
 * showWindow() connects the signal and also checks the active window itself, since the activation
 * may have come before the connection.
 */
#include "windowkit/gui/workspace_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace orv {

WorkspaceWindow::WorkspaceWindow(const QString& name, Maker make, QMdiArea* workspace)
    : WidgetWindow(name, std::move(make), workspace), m_workspace(workspace)
{
}

WorkspaceWindow::~WorkspaceWindow()
{
    // The connected lambda holds this object, and the base destructor deletes the frame, which can
    // still make the workspace signal.
    QObject::disconnect(m_connection);
}

QMdiSubWindow* WorkspaceWindow::frame() const
{
    return widget() ? qobject_cast<QMdiSubWindow*>(widget()->parentWidget()) : nullptr;
}

void WorkspaceWindow::showWindow()
{
    // A hidden window was left, whether or not the workspace said so.
    if (QMdiSubWindow* sub = frame(); sub && sub->isHidden())
        leave();
    WidgetWindow::showWindow();
    QMdiSubWindow* sub = frame();
    if (!sub || !m_workspace)
        return;
    if (!m_connection)
        m_connection = QObject::connect(m_workspace, &QMdiArea::subWindowActivated, widget(), [this](QMdiSubWindow* active) {
            if (active && active == frame())
                enter();
            else
                leave();
        });
    if (m_workspace->activeSubWindow() == sub)
        enter();
}

void WorkspaceWindow::enter()
{
    // A repeated activation of the same widget is ignored, but a new widget is entered even while
    // m_active is still true.
    if ((m_active && m_entered == widget()) || !widget())
        return;
    m_active = true;
    m_entered = widget();
    QTimer::singleShot(0, widget(), [this] {
        if (m_active && frame() && frame()->isVisible())
            entered();
    });
}

void WorkspaceWindow::leave()
{
    if (!m_active)
        return;
    m_active = false;
    if (widget() && m_entered == widget())
        left();
}

} // namespace orv
