#include "platform/ribbon/ribbon_page.h"

#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/control_views.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_group_view.h"
#include "platform/ribbon/ribbon_metrics.h"
#include "platform/ribbon/ribbon_tab.h"

#include <QPainter>

namespace orv::ribbon {

namespace {
constexpr int Spacing = 3;
constexpr int Left = metrics::PageMargin + 1;
} // namespace

RibbonPage::RibbonPage(RibbonBar* ribbon, RibbonTab* tab, QWidget* parent)
    : QWidget(parent), m_ribbon(ribbon), m_tab(tab)
{
    if (tab) {
        for (RibbonGroup* group : tab->groups()) {
            if (!group->isVisible())
                continue;
            auto* view = new RibbonGroupView(group, this);
            m_groups.append(view);
            m_fullWidths.append(view->width());
            m_reducedWidths.append(-1);
        }
    }
    setFixedHeight(metrics::PageHeight);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    fit();
}

void RibbonPage::fit()
{
    const int available = width() - Left - metrics::PageMargin;
    const int n = int(m_groups.size());
    auto total = [&](int reducedCount) {
        int sum = 0;
        for (int i = 0; i < n; ++i) {
            const bool reduced = i >= n - reducedCount;
            sum += (reduced ? m_reducedWidths.at(i) : m_fullWidths.at(i)) + (i ? Spacing : 0);
        }
        return sum;
    };
    int reducedCount = 0;
    while (available > 0 && reducedCount < n && total(reducedCount) > available) {
        const int next = n - reducedCount - 1;
        if (m_reducedWidths.at(next) < 0) {
            m_groups.at(next)->setReduced(true);
            m_reducedWidths[next] = m_groups.at(next)->width();
        }
        ++reducedCount;
    }
    int x = Left;
    for (int i = 0; i < n; ++i) {
        RibbonGroupView* view = m_groups.at(i);
        view->setReduced(i >= n - reducedCount);
        view->move(x, metrics::PageMargin);
        x += view->width() + Spacing;
    }
}

void RibbonPage::resizeEvent(QResizeEvent* event)
{
    fit();
    QWidget::resizeEvent(event);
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
    for (RibbonGroupView* group : m_groups)
        group->releaseBorrowed();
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
