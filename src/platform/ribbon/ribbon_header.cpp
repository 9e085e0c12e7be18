/*
 * Keeps child views for the system button, the quick-access controls and the tab-row controls, and
 * paints the tabs and context headers itself. rebuild recreates the control views and then calls
 * placeTabs, which positions them and records a rectangle for each shown tab in m_places.
 * Painting, hit testing and tabRect read that list, so a changed caption or tab visibility alters
 * the rectangles only once placeTabs runs again, through rebuild or a resize. The mouse handlers
 * find the tab under the pointer and leave selecting, opening and minimizing to the ribbon bar.
 */
#include "platform/ribbon/ribbon_header.h"

#include "platform/ribbon/application_menu.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/control_views.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_metrics.h"
#include "platform/ribbon/ribbon_paint.h"
#include "platform/ribbon/ribbon_tab.h"
#include "platform/ribbon/ribbon_tooltip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace orv::ribbon {

namespace {

constexpr int ProductLogoId = 721;
constexpr int TabPadding = 12;
constexpr int TabGap = 2;
// Room a context header keeps at each side of its caption (its text is drawn 4 pixels in
// from a rectangle one pixel wider than the tabs at each side).
constexpr int ContextCaptionPadding = 5;

// The round system button that opens the application menu.
class SystemButtonView : public QWidget {
public:
    SystemButtonView(RibbonControl* control, RibbonHeader* header)
        : QWidget(header), m_control(control), m_header(header)
    {
        setFixedSize(metrics::OrbSize, metrics::OrbSize);
        // Gives a repaint on mouse enter and leave, so the hover glow follows the pointer.
        setAttribute(Qt::WA_Hover);
        setProperty("ribbonControl", QVariant::fromValue<QObject*>(control));
        // The button shows no text, so assistive tools need a name to announce.
        setAccessibleName(QStringLiteral("System Button"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const LookColors& c = lookColors(m_control->commandBars()->look());
        const QRectF outer = QRectF(rect()).adjusted(1, 1, -1, -1);
        // The ring, the glassy body, and a highlight over its upper half.
        painter.setPen(QPen(c.orbRing.darker(130), 1));
        painter.setBrush(c.orbRing);
        painter.drawEllipse(outer);
        const QRectF body = outer.adjusted(2.5, 2.5, -2.5, -2.5);
        // The glow is centred below the middle of the body, by 35% of its height, so the lightest
        // spot sits low and the rim darkens towards the bottom colour.
        QRadialGradient glow(body.center() + QPointF(0, body.height() * 0.35), body.width() * 0.7);
        QColor bottom = c.orbBottom;
        QColor top = c.orbTop;
        // Hovering lightens the upper colour and turns the centre of the glow amber; the stops
        // further out are set the same way for both states.
        if (underMouse()) {
            top = top.lighter(118);
            glow.setColorAt(0, QColor(0xFF, 0xD0, 0x60));
        } else {
            glow.setColorAt(0, top.lighter(135));
        }
        glow.setColorAt(0.55, top);
        glow.setColorAt(1, bottom);
        painter.setPen(QPen(bottom.darker(140), 1));
        painter.setBrush(glow);
        painter.drawEllipse(body);
        QLinearGradient shine(body.topLeft(), QPointF(body.left(), body.center().y()));
        shine.setColorAt(0, QColor(255, 255, 255, 190));
        shine.setColorAt(1, QColor(255, 255, 255, 30));
        painter.setPen(Qt::NoPen);
        painter.setBrush(shine);
        painter.drawEllipse(QRectF(body.left() + 3, body.top() + 1.5, body.width() - 6,
                                   body.height() * 0.52));
        // The picture is requested at 20 pixels, hence the offset of 10 that centres it. Without a
        // picture the button stays bare.
        const QPixmap logo = m_control->commandBars()->icons().picture(ProductLogoId, 20);
        if (!logo.isNull())
            painter.drawPixmap(QPointF(body.center().x() - 10, body.center().y() - 10), logo);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // The menu opens on the press, not on the release.
        if (event->button() == Qt::LeftButton)
            m_header->showSystemMenu();
    }

private:
    RibbonControl* m_control;
    RibbonHeader* m_header;
};

// Consecutive shown tabs with the same context caption and colour share one header.
struct ContextSpan {
    QString caption;
    QColor color;
    QRect rect;
};

} // namespace

RibbonHeader::RibbonHeader(RibbonBar* ribbon) : QWidget(ribbon), m_ribbon(ribbon)
{
    setFixedHeight(metrics::HeaderHeight);
    // Without tracking, Qt sends move events only while a button is held, and tabs would not light
    // up on hover.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RibbonHeader::rebuild()
{
    for (QWidget* view : m_quickViews + m_rowViews) {
        // Deletion waits for the event loop, so the old views are hidden at once to keep them from
        // overlapping their replacements.
        view->hide();
        view->deleteLater();
    }
    m_quickViews.clear();
    m_rowViews.clear();
    // The system button's view survives a rebuild; it is dropped or created only when the ribbon
    // loses or gains its button. The plain pointer must be reset here, since widgetOf and
    // placeTabs test it.
    if (m_orb && !m_ribbon->systemButton()) {
        m_orb->deleteLater();
        m_orb = nullptr;
    }
    if (!m_orb && m_ribbon->systemButton()) {
        m_orb = new SystemButtonView(m_ribbon->systemButton(), this);
        m_orb->show();
    }
    for (RibbonControl* control : m_ribbon->quickAccessControls()->controls()) {
        if (!control->isVisible())
            continue;
        QWidget* view = createControlView(control, ViewPlace::Toolbar, this);
        // The header may already be visible, and a child added then stays hidden until shown.
        view->show();
        m_quickViews.append(view);
    }
    for (RibbonControl* control : m_ribbon->controls()->controls()) {
        if (!control->isVisible())
            continue;
        QWidget* view = createControlView(control, ViewPlace::Toolbar, this);
        view->show();
        m_rowViews.append(view);
    }
    // Has to follow the creation of the views, because it gives them their geometry.
    placeTabs();
    update();
}

void RibbonHeader::placeTabs()
{
    using namespace metrics;
    if (m_orb)
        m_orb->move(6, (HeaderHeight - OrbSize) / 2 - 1);

    // The quick-access controls start after the system button, or near the left edge without one,
    // and follow each other with no gap.
    int x = m_orb ? OrbSize + 14 : 8;
    for (QWidget* view : m_quickViews) {
        const QSize size = view->sizeHint();
        view->setGeometry(x, 2, size.width(), SmallRowHeight);
        x += size.width();
    }

    m_places.clear();
    const QFontMetrics fm = fontMetrics();
    // Hidden tabs are removed before runs are formed, so one lying between two tabs of the same
    // context does not split their header.
    QList<RibbonTab*> shown;
    for (RibbonTab* tab : m_ribbon->tabs()) {
        if (tab->isVisible())
            shown.append(tab);
    }
    int tabX = m_orb ? TabsLeft + 4 : 6;
    for (qsizetype first = 0; first < shown.size();) {
        // A run of tabs under one context header (a tab without one is a run of its own).
        qsizetype end = first + 1;
        const QString context = shown.at(first)->contextCaption();
        if (!context.isEmpty()) {
            // Both caption and colour must match the first tab of the run. Equal contexts
            // separated by another tab form separate runs.
            while (end < shown.size() && shown.at(end)->contextCaption() == context &&
                   shown.at(end)->contextColor() == shown.at(first)->contextColor())
                ++end;
        }
        QList<int> widths;
        int runWidth = 0;
        for (qsizetype i = first; i < end; ++i) {
            widths.append(fm.horizontalAdvance(paint::displayText(shown.at(i)->caption())) + 2 * TabPadding);
            // Counts the gaps between the tabs of the run but not the one after the last, so it
            // equals the width the header will cover.
            runWidth += widths.last() + (i > first ? TabGap : 0);
        }
        // The header's caption must fit over its tabs whatever the font: the last tab of
        // the run takes what is missing.
        if (!context.isEmpty()) {
            // Tab texts of 30 and 40 give widths of 54 and 64, a run of 54 + 2 + 64 = 120. A
            // context text of 130 needs 140, so the last tab grows to 84.
            const int needed = fm.horizontalAdvance(paint::displayText(context)) + 2 * ContextCaptionPadding;
            if (needed > runWidth)
                widths.last() += needed - runWidth;
        }
        for (qsizetype i = first; i < end; ++i) {
            const int w = widths.at(i - first);
            m_places.append({shown.at(i), QRect(tabX, TitleRowHeight + 1, w, TabRowHeight - 1)});
            tabX += w + TabGap;
        }
        first = end;
    }

    // Tab-row controls: the right-aligned ones from the right end, the others after the tabs.
    int right = width() - 4;
    // Goes backwards so that the controls still read in list order from left to right. In a header
    // 400 wide, a last control of width 50 is placed at 346 and the one before it ends 2 pixels
    // further left.
    for (int i = int(m_rowViews.size()) - 1; i >= 0; --i) {
        RibbonControl* control = controlOfView(m_rowViews.at(i));
        if (!control || !control->isRightAligned())
            continue;
        const QSize size = m_rowViews.at(i)->sizeHint();
        right -= size.width();
        m_rowViews.at(i)->setGeometry(right, TitleRowHeight + 1, size.width(), SmallRowHeight);
        right -= 2;
    }
    // tabX already includes the gap after the last tab, so these controls start 8 pixels past it.
    int left = tabX + 6;
    for (QWidget* view : m_rowViews) {
        RibbonControl* control = controlOfView(view);
        if (!control || control->isRightAligned())
            continue;
        const QSize size = view->sizeHint();
        view->setGeometry(left, TitleRowHeight + 1, size.width(), SmallRowHeight);
        left += size.width() + 2;
    }
}

QWidget* RibbonHeader::widgetOf(const RibbonControl* control) const
{
    // The system button's view is in neither list and is tested first. A control without a view
    // here, such as a hidden one, gives null.
    if (m_orb && control == m_ribbon->systemButton())
        return m_orb;
    for (QWidget* view : m_quickViews + m_rowViews) {
        if (controlOfView(view) == control)
            return view;
    }
    return nullptr;
}

QRect RibbonHeader::tabRect(const RibbonTab* tab) const
{
    for (const TabPlace& place : m_places) {
        if (place.tab == tab)
            return place.rect;
    }
    // A tab that was not shown at the last placement has no entry and gets an empty rectangle.
    return {};
}

RibbonTab* RibbonHeader::tabAt(const QPoint& pos) const
{
    for (const TabPlace& place : m_places) {
        // The guarded pointer is null once a tab has been destroyed, so a leftover rectangle no
        // longer answers for it. Positions in the gaps between tabs match nothing.
        if (place.tab && place.rect.contains(pos))
            return place.tab;
    }
    return nullptr;
}

void RibbonHeader::resizeEvent(QResizeEvent* event)
{
    // Right-aligned controls are placed from the header's width, so a resize moves them.
    placeTabs();
    QWidget::resizeEvent(event);
}

void RibbonHeader::mouseMoveEvent(QMouseEvent* event)
{
    RibbonTab* tab = tabAt(event->position().toPoint());
    // With tracking on, moves arrive constantly; a repaint is needed only when the pointer crosses
    // to another tab or off the tabs.
    if (tab != m_hoverTab) {
        m_hoverTab = tab;
        update();
    }
}

void RibbonHeader::leaveEvent(QEvent*)
{
    m_hoverTab = nullptr;
    update();
}

void RibbonHeader::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    RibbonTab* tab = tabAt(event->position().toPoint());
    if (!tab)
        return;
    // On a full ribbon a press just selects the tab. On a minimized one it opens the tab's page,
    // except that pressing the selected tab while its page is open closes it again.
    if (!m_ribbon->isMinimized())
        m_ribbon->setSelectedTab(tab);
    else if (m_ribbon->isPageOpen() && tab == m_ribbon->selectedTab())
        m_ribbon->closePage();
    else
        m_ribbon->openPage(tab);
}

void RibbonHeader::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press of a double click here instead of to mousePressEvent, so the
    // first press has already selected the tab or opened or closed its page. Double clicks beside
    // the tabs are ignored.
    if (event->button() == Qt::LeftButton && tabAt(event->position().toPoint()))
        m_ribbon->setMinimized(!m_ribbon->isMinimized());
}

ApplicationMenu* RibbonHeader::showSystemMenu()
{
    RibbonControl* button = m_ribbon->systemButton();
    // While a menu exists a further call returns it instead of opening a second one. The guarded
    // pointer becomes null when the menu is destroyed, which allows a new one. Without a system
    // button no menu is created.
    if (!button || m_menu)
        return m_menu;
    auto* menu = new ApplicationMenu(button->commandBar(), m_ribbon);
    // Stored before the menu pops up, so a call arriving meanwhile finds it.
    m_menu = menu;
    menu->popupAt(mapToGlobal(QPoint(2, metrics::HeaderHeight - 1)));
    return menu;
}

void RibbonHeader::paintEvent(QPaintEvent*)
{
    using namespace metrics;
    QPainter painter(this);
    const LookColors& c = lookColors(m_ribbon->look());

    // The two gradients meet in the same colour, headerBottom, so no edge shows between the title
    // row and the tab row.
    QLinearGradient title(0, 0, 0, TitleRowHeight);
    title.setColorAt(0, c.headerTop);
    title.setColorAt(1, c.headerBottom);
    painter.fillRect(QRect(0, 0, width(), TitleRowHeight), title);
    QLinearGradient row(0, TitleRowHeight, 0, HeaderHeight);
    row.setColorAt(0, c.headerBottom);
    row.setColorAt(1, c.tabRow);
    painter.fillRect(QRect(0, TitleRowHeight, width(), TabRowHeight), row);

    // The quick-access controls sit on a rounded strip of their own.
    if (!m_quickViews.isEmpty()) {
        // Quick-access views are laid out left to right, so the first and last of them bound the
        // strip, which is then widened by 5 pixels at both ends.
        const QRect strip = QRect(m_quickViews.first()->geometry().topLeft(),
                                  m_quickViews.last()->geometry().bottomRight())
                                .adjusted(-5, 0, 5, 0);
        QColor fill = c.headerBottom.lighter(106);
        fill.setAlpha(200);
        paint::roundedPanel(painter, strip, c.headerTop.lighter(104), fill, c.groupBorder, 4);
    }

    // Context headers over their tabs.
    QList<ContextSpan> spans;
    for (const TabPlace& place : m_places) {
        if (!place.tab || place.tab->contextCaption().isEmpty())
            continue;
        const QColor color = contextTabColor(place.tab->contextColor());
        // The 3 matches a TabGap of 2, as QRect::right() is the last pixel inside. A tab at 100
        // with width 50 has right() 149 and the next starts at 152, which just joins. A wider gap
        // would need a larger number here.
        if (!spans.isEmpty() && spans.last().caption == place.tab->contextCaption() &&
            spans.last().color == color && spans.last().rect.right() + 3 >= place.rect.left()) {
            spans.last().rect.setRight(place.rect.right());
        } else {
            spans.append({place.tab->contextCaption(), color, QRect(place.rect.left(), 0, place.rect.width(), HeaderHeight)});
        }
    }
    // Off for the straight one-pixel edges of the headers, and on again for the curved tabs.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const ContextSpan& span : spans) {
        // A context without a valid colour borrows the border colour.
        const QColor base = span.color.isValid() ? span.color : c.border;
        const QRect head(span.rect.left() - 1, 0, span.rect.width() + 2, TitleRowHeight);
        QLinearGradient g(head.topLeft(), head.bottomLeft());
        QColor strong = base;
        QColor soft = base.lighter(140);
        soft.setAlpha(170);
        g.setColorAt(0, strong);
        g.setColorAt(0.18, soft);
        g.setColorAt(1, QColor(soft.red(), soft.green(), soft.blue(), 110));
        painter.fillRect(head, g);
        QColor behind = base;
        behind.setAlpha(55);
        // A faint tint continues the header down behind its tabs. It has to be painted before
        // them, or it would cover their shapes and captions.
        painter.fillRect(QRect(head.left(), TitleRowHeight, head.width(), TabRowHeight), behind);
        painter.setPen(base.darker(125));
        painter.drawLine(head.left(), 0, head.left(), HeaderHeight - 1);
        painter.drawLine(head.right(), 0, head.right(), HeaderHeight - 1);
        painter.setPen(m_ribbon->look() == Look::Black ? QColor(Qt::white) : c.tabText);
        painter.drawText(head.adjusted(4, 3, -4, 0), Qt::AlignCenter, paint::displayText(span.caption));
    }

    // The line under the tab row, broken by the selected tab.
    const RibbonTab* selected = m_ribbon->selectedTab();
    // Drawn before the tabs, because the selected tab paints over its part of this line.
    painter.setPen(c.border);
    painter.drawLine(0, height() - 1, width(), height() - 1);

    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const TabPlace& place : m_places) {
        if (!place.tab)
            continue;
        const bool isSelected = place.tab == selected;
        const bool hover = place.tab == m_hoverTab && !isSelected;
        const QRectF r = QRectF(place.rect).adjusted(0.5, 0.5, -0.5, 0.5);
        QPainterPath path;
        // The path is left open at the bottom: filling closes it implicitly, but the pen draws no
        // line there.
        path.moveTo(r.bottomLeft());
        path.lineTo(r.left(), r.top() + 3);
        path.quadTo(r.topLeft(), QPointF(r.left() + 3, r.top()));
        path.lineTo(r.right() - 3, r.top());
        path.quadTo(r.topRight(), QPointF(r.right(), r.top() + 3));
        path.lineTo(r.bottomRight());
        const QColor context = contextTabColor(place.tab->contextColor());
        if (isSelected) {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            // The context colour shows in the upper half only. The lower stops are the same for
            // any selected tab and end in the panel colour of the band below.
            g.setColorAt(0, context.isValid() ? context.lighter(150) : c.selectedTabTop);
            g.setColorAt(0.5, c.selectedTabTop);
            g.setColorAt(1, c.panelTop);
            painter.setPen(QPen(context.isValid() ? context.darker(120) : c.border, 1));
            painter.setBrush(g);
            painter.drawPath(path);
            // Open at the bottom: the tab runs into the band of groups.
            painter.setPen(QPen(c.panelTop, 1));
            // At half a pixel above the lower edge this hits the pixel row of the border line. It
            // starts and ends one pixel inside, so the tab's side lines remain.
            painter.drawLine(QPointF(r.left() + 1, height() - 0.5), QPointF(r.right() - 1, height() - 0.5));
        } else if (hover) {
            QColor fill = c.hoverTab;
            fill.setAlpha(200);
            painter.setPen(QPen(c.border.lighter(115), 1));
            painter.setBrush(fill);
            painter.drawPath(path);
        }
        // Reached by plain tabs too, which get a caption but no shape of their own.
        painter.setPen(isSelected ? c.selectedTabText : c.tabText);
        painter.drawText(place.rect.adjusted(0, 1, 0, 0), Qt::AlignCenter,
                         paint::displayText(place.tab->caption()));
    }
}

} // namespace orv::ribbon
