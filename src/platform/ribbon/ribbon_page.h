#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "platform/ribbon/ribbon_tab.h"

namespace orv::ribbon {

class RibbonBar;
class RibbonControl;
class RibbonGroupView;

// The band under the tab row showing the groups of one tab, left to right. When they do
// not fit, groups are reduced from the right (their large controls drawn small) until they
// do; what still does not fit is cut off at the right edge.
class RibbonPage : public QWidget {
    Q_OBJECT
public:
    RibbonPage(RibbonBar* ribbon, RibbonTab* tab, QWidget* parent);

    RibbonTab* tab() const { return m_tab; }
    QWidget* widgetOf(const RibbonControl* control) const;
    const QList<RibbonGroupView*>& groupViews() const { return m_groups; }
    // Gives borrowed windows (of custom controls) back before the page goes.
    void releaseBorrowed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    RibbonBar* m_ribbon;
    QPointer<RibbonTab> m_tab;
    QList<RibbonGroupView*> m_groups;
    QList<int> m_fullWidths;
    QList<int> m_reducedWidths;  // -1 until measured
};

} // namespace orv::ribbon
