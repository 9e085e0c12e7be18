#include "shell/gui/workspace_closing.h"

#include <QChildEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTimer>

namespace orv {

WorkspaceClosing::WorkspaceClosing(QMdiArea* area) : QObject(area), m_area(area)
{
    // Child windows are children of the viewport; each is watched from the moment it is added.
    area->viewport()->installEventFilter(this);
    for (QMdiSubWindow* sub : area->subWindowList())
        sub->installEventFilter(this);
    connect(area, &QMdiArea::subWindowActivated, this, [this] {
        if (!m_queued) {
            m_queued = true;
            QTimer::singleShot(0, this, &WorkspaceClosing::follow);
        }
    });
}

bool WorkspaceClosing::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded && m_area && watched == m_area->viewport()) {
        // Told while the child is still being made: what it is shows when it is shown.
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
            child->installEventFilter(this);
    } else if ((event->type() == QEvent::Hide || event->type() == QEvent::Show) && qobject_cast<QMdiSubWindow*>(watched) && !m_queued) {
        // After the workspace's own handling of the change.
        m_queued = true;
        QTimer::singleShot(0, this, &WorkspaceClosing::follow);
    }
    return QObject::eventFilter(watched, event);
}

void WorkspaceClosing::follow()
{
    m_queued = false;
    if (!m_area)
        return;
    const QList<QMdiSubWindow*> windows = m_area->subWindowList(QMdiArea::CreationOrder);
    // The tabs run in the workspace's creation order, kept when a tab is moved.
    if (m_area->viewMode() == QMdiArea::TabbedView)
        if (auto* tabs = m_area->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
            bool unplaced = false;
            bool changed = false;
            for (int i = 0; i < windows.size() && i < tabs->count(); ++i) {
                changed = changed || tabs->isTabVisible(i) != windows[i]->isVisible();
                tabs->setTabVisible(i, windows[i]->isVisible());
                unplaced = unplaced || (tabs->isTabVisible(i) && tabs->tabRect(i).isEmpty());
            }
            // A tab shown again while the bar already counted it as shown keeps no place of its
            // own, and a tab hidden keeps its place as a gap in the row, until the bar lays its
            // tabs out again, which setting a tab's text does.
            if (unplaced || changed)
                tabs->setTabText(0, tabs->tabText(0));
        }
    QMdiSubWindow* active = m_area->activeSubWindow();
    if (!active || active->isVisible())
        return;
    const QList<QMdiSubWindow*> history = m_area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.crbegin(); it != history.crend(); ++it)
        if ((*it)->isVisible()) {
            m_area->setActiveSubWindow(*it);
            return;
        }
    m_area->setActiveSubWindow(nullptr);
}

} // namespace orv
