#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace orv::ribbon {

class RibbonBar;
class RibbonControl;
class RibbonGroupView;
class RibbonTab;

// The band under the tab row showing the groups of one tab, left to right.
class RibbonPage : public QWidget {
    Q_OBJECT
public:
    RibbonPage(RibbonBar* ribbon, RibbonTab* tab, QWidget* parent);

    RibbonTab* tab() const { return m_tab; }
    QWidget* widgetOf(const RibbonControl* control) const;
    // Gives borrowed windows (of custom controls) back before the page goes.
    void releaseBorrowed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RibbonBar* m_ribbon;
    QPointer<RibbonTab> m_tab;
    QList<RibbonGroupView*> m_groups;
};

} // namespace orv::ribbon
