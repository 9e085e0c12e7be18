#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace orv::ribbon {

class ApplicationMenu;
class RibbonBar;
class RibbonControl;
class RibbonTab;

// The top of the ribbon: the system button, the quick-access controls, the coloured
// headers of context tabs, the tab captions and the tab-row controls.
class RibbonHeader : public QWidget {
    Q_OBJECT
public:
    explicit RibbonHeader(RibbonBar* ribbon);

    void rebuild();
    QWidget* widgetOf(const RibbonControl* control) const;
    QRect tabRect(const RibbonTab* tab) const;
    ApplicationMenu* showSystemMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct TabPlace {
        QPointer<RibbonTab> tab;
        QRect rect;
    };
    void placeTabs();
    RibbonTab* tabAt(const QPoint& pos) const;

    RibbonBar* m_ribbon;
    QWidget* m_orb = nullptr;
    QList<QWidget*> m_quickViews;
    QList<QWidget*> m_rowViews;
    QList<TabPlace> m_places;
    QPointer<RibbonTab> m_hoverTab;
    QPointer<ApplicationMenu> m_menu;
};

} // namespace orv::ribbon
