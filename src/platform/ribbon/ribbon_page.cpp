#include "platform/ribbon/ribbon_page.h"

#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/control_views.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_group_view.h"
#include "platform/ribbon/ribbon_metrics.h"
#include "platform/ribbon/ribbon_tab.h"

#include <QHBoxLayout>
#include <QPainter>

namespace orv::ribbon {

RibbonPage::RibbonPage(RibbonBar* ribbon, RibbonTab* tab, QWidget* parent)
    : QWidget(parent), m_ribbon(ribbon), m_tab(tab)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(metrics::PageMargin + 1, metrics::PageMargin,
                               metrics::PageMargin, metrics::PageMargin + 2);
    layout->setSpacing(3);
    if (tab) {
        for (RibbonGroup* group : tab->groups()) {
            if (!group->isVisible())
                continue;
            auto* view = new RibbonGroupView(group, this);
            layout->addWidget(view, 0, Qt::AlignTop);
            m_groups.append(view);
        }
    }
    layout->addStretch(1);
    setFixedHeight(metrics::PageHeight);
}

QWidget* RibbonPage::widgetOf(const RibbonControl* control) const
{
    for (RibbonGroupView* group : m_groups) {
        if (QWidget* view = group->widgetOf(control))
            return view;
    }
    return nullptr;
}

void RibbonPage::releaseBorrowed()
{
    for (CustomView* view : findChildren<CustomView*>())
        view->release();
}

void RibbonPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const LookColors& c = lookColors(m_ribbon->look());
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, c.panelTop);
    gradient.setColorAt(0.75, c.panelBottom);
    gradient.setColorAt(1, c.panelBottom.lighter(104));
    painter.fillRect(rect(), gradient);
    painter.setPen(c.border);
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

} // namespace orv::ribbon
