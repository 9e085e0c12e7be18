/*
 * Switches an MDI area between a row of tabs and free child windows, and puts the ribbon's style
 * sheet on it. The area is held through a QPointer, so once it is destroyed setShown() only
 * records the flag and applyLook() does nothing.
 */
#include "platform/ribbon/tab_workspace.h"

#include <QMdiArea>
#include <QTabBar>

namespace orv::ribbon {

TabWorkspace::TabWorkspace(QMdiArea* area, QObject* parent) : QObject(parent), m_area(area)
{
}

QMdiArea* TabWorkspace::area() const
{
    return m_area.data();
}

void TabWorkspace::setShown(bool on)
{
    m_shown = on;
    if (!m_area)
        return;
    if (on) {
        // This comes first because QMdiArea creates its tab bar on entering the tabbed view, and
        // the loop below needs it.
        m_area->setViewMode(QMdiArea::TabbedView);
        m_area->setDocumentMode(true);
        m_area->setTabsClosable(true);
        m_area->setTabsMovable(true);
        m_area->setTabPosition(QTabWidget::North);
        m_area->setTabShape(QTabWidget::Rounded);
        // Tabs as wide as their titles, as in a browser, not stretched over the row.
        for (QTabBar* bar : m_area->findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly))
            bar->setExpanding(false);
    } else {
        m_area->setViewMode(QMdiArea::SubWindowView);
    }
}

void TabWorkspace::applyLook(Look look)
{
    if (m_area)
        m_area->setStyleSheet(workspaceStyleSheet(look));
}

} // namespace orv::ribbon
