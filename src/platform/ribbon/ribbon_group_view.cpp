/*
 * Builds a child view for each visible control of a group, gives it a fixed place, and paints what
 * surrounds the views. The constructor runs build once, and setReduced discards the views and runs
 * it again, so layout happens at build time and paintEvent just reads the rectangles build left
 * behind. Views, separators and row frames are laid out from the left edge first and then shifted
 * together when the caption needs more width than the controls.
 */
#include "platform/ribbon/ribbon_group_view.h"

#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/control_views.h"
#include "platform/ribbon/ribbon_button_view.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_metrics.h"
#include "platform/ribbon/ribbon_paint.h"
#include "platform/ribbon/ribbon_tooltip.h"

#include <QLayout>
#include <QMouseEvent>
#include <QPainter>

namespace orv::ribbon {

namespace {

constexpr int ColumnGap = 2;
constexpr int SeparatorRoom = 7;
constexpr int RowGap = 3;
constexpr int OptionButtonSize = 15;

// The kinds that may be drawn large, and whose presence puts a frame around a compact row.
bool isButtonLike(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button:
    case ControlKind::Popup:
    case ControlKind::ButtonPopup:
    case ControlKind::SplitButton:
        return true;
    default:
        return false;
    }
}

// The small launcher in the corner of a group's caption.
class OptionButtonView : public QWidget {
public:
    OptionButtonView(RibbonControl* control, QWidget* parent) : QWidget(parent), m_control(control)
    {
        setFixedSize(OptionButtonSize, OptionButtonSize);
        setProperty("ribbonControl", QVariant::fromValue<QObject*>(control));
        // Makes Qt repaint the widget when the mouse enters or leaves, which the underMouse test
        // in paintEvent depends on.
        setAttribute(Qt::WA_Hover);
        // The watcher may ask for the control after it has been destroyed; the guarded pointer
        // then yields null instead of a dangling address.
        QPointer<RibbonControl> guard(control);
        new ToolTipWatcher(this, [guard](const QPoint&) { return guard.data(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_control)
            return;
        QPainter painter(this);
        const LookColors& c = lookColors(m_control->commandBars()->look());
        if (underMouse() && m_control->isEnabled())
            paint::highlight(painter, rect(), m_pressed ? paint::Highlight::Pressed
                                                        : paint::Highlight::Hover, c, 1.5);
        // An arrow pointing into the corner, under a corner mark.
        painter.setPen(c.groupCaptionText);
        // With a side of 15 the shaft runs from 6.5 to 10.5 on both axes and the arrow head has
        // its corner at 11.5.
        const int s = width();
        painter.drawLine(4, 4, 9, 4);
        painter.drawLine(4, 4, 4, 9);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawLine(QPointF(6.5, 6.5), QPointF(s - 4.5, s - 4.5));
        painter.setBrush(c.groupCaptionText);
        painter.drawPolygon(QPolygonF{QPointF(s - 3.5, s - 3.5), QPointF(s - 7.5, s - 3.5),
                                      QPointF(s - 3.5, s - 7.5)});
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            m_pressed = true;
            update();
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A release counts as a click only after a left press here and while still inside the
        // button. Releasing outside cancels it, but the pressed look is cleared either way.
        if (!m_pressed)
            return;
        m_pressed = false;
        update();
        if (rect().contains(event->position().toPoint()) && m_control)
            m_control->choose(this);
    }

private:
    QPointer<RibbonControl> m_control;
    bool m_pressed = false;
};

// A view's size once its style and layout apply (before it is shown they may not yet).
QSize settledSize(QWidget* view)
{
    // Polishing applies style and font, which size hints depend on. The children are polished too,
    // and before the layout is activated, because their hints feed the layout's own.
    view->ensurePolished();
    for (QWidget* child : view->findChildren<QWidget*>())
        child->ensurePolished();
    if (view->layout())
        view->layout()->activate();
    return view->sizeHint();
}

} // namespace

bool RibbonGroupView::showsLarge(const RibbonControl* control, const RibbonGroup* group,
                                 bool reduced)
{
    if (reduced || group->isControlsGrouping() || !isButtonLike(control->kind()))
        return false;
    // A button is drawn large when it has a picture made for large controls.
    const QList<int> sizes = control->commandBars()->icons().sizes(control->id());
    // Relies on the last size in the list being the largest. Sizes of 16 and 32 give a large
    // button, while 16 alone or an empty list gives a small one.
    return !sizes.isEmpty() && sizes.last() >= metrics::LargeIcon;
}

RibbonGroupView::RibbonGroupView(RibbonGroup* group, QWidget* parent)
    : QWidget(parent), m_group(group)
{
    build();
}

QWidget* RibbonGroupView::widgetOf(const RibbonControl* control) const
{
    // The option button's view is not in m_views, so it needs its own test.
    if (m_optionView && control == m_group->optionButton())
        return m_optionView;
    for (QWidget* view : m_views) {
        if (controlOfView(view) == control)
            return view;
    }
    return nullptr;
}

void RibbonGroupView::setReduced(bool on)
{
    if (m_reduced == on)
        return;
    // Set before build, which passes the flag to showsLarge.
    m_reduced = on;
    // Must come before the views are deleted: Qt deletes children with their parent, so a borrowed
    // window still inside a custom view would be destroyed with it.
    releaseBorrowed();
    for (QWidget* view : m_views) {
        // deleteLater waits for the event loop, so the old view is hidden now to keep it from
        // showing among the new ones.
        view->hide();
        view->deleteLater();
    }
    if (m_optionView) {
        m_optionView->hide();
        m_optionView->deleteLater();
        m_optionView = nullptr;
    }
    // build appends to these lists without clearing them. Stale entries would leave pointers to
    // deleted views and paint old separators and frames.
    m_views.clear();
    m_separators.clear();
    m_rowFrames.clear();
    build();
    // Children created under a parent that is already visible stay hidden until shown. After the
    // constructor this is not needed, as they appear along with the group view.
    for (QWidget* view : m_views)
        view->show();
    if (m_optionView)
        m_optionView->show();
    update();
}

void RibbonGroupView::releaseBorrowed()
{
    for (QWidget* view : m_views) {
        if (auto* custom = qobject_cast<CustomView*>(view))
            custom->release();
    }
}

void RibbonGroupView::build()
{
    using namespace metrics;
    const int top = GroupPadding;
    const int bodyBottom = top + GroupBodyHeight;
    // The left edge of the next column. A value above 4 later means that something has already
    // been placed.
    int x = 4;
    // Hidden controls are dropped before the layout, and their group breaks go with them: the
    // control after a hidden group starter gets no separator on its account.
    QList<RibbonControl*> visible;
    for (RibbonControl* control : m_group->controls()) {
        if (control->isVisible())
            visible.append(control);
    }

    auto separatorAt = [&](int at) {
        m_separators.append(QRect(at + SeparatorRoom / 2, top + 3, 1, GroupBodyHeight - 6));
    };

    if (m_group->isControlsGrouping()) {
        // Compact rows: a new row at each control that begins a group; three rows to a column.
        QList<QList<RibbonControl*>> rows;
        for (RibbonControl* control : visible) {
            // The first control opens a row even when it does not begin a group, so rows.last() is
            // valid below.
            if (rows.isEmpty() || control->beginGroup())
                rows.append(QList<RibbonControl*>());
            rows.last().append(control);
        }
        for (int first = 0; first < rows.size(); first += RowsPerColumn) {
            // The last column takes what remains: five rows give a column of three and one of two.
            // The shorter column is centred in the body height.
            const int count = qMin(RowsPerColumn, int(rows.size()) - first);
            const int used = count * SmallRowHeight + (count - 1) * RowGap;
            int y = top + (GroupBodyHeight - used) / 2;
            int columnWidth = 0;
            for (int r = first; r < first + count; ++r) {
                int rx = x;
                bool framed = false;
                for (RibbonControl* control : rows.at(r)) {
                    QWidget* view = createControlView(control, ViewPlace::GroupCompact, this);
                    const QSize size = settledSize(view);
                    view->setGeometry(rx, y, size.width(), SmallRowHeight);
                    m_views.append(view);
                    rx += size.width();
                    // One button-like control is enough to frame the whole row.
                    framed = framed || isButtonLike(control->kind());
                }
                if (framed)
                    m_rowFrames.append(QRect(x - 1, y - 1, rx - x + 2, SmallRowHeight + 2));
                columnWidth = qMax(columnWidth, rx - x);
                y += SmallRowHeight + RowGap;
            }
            x += columnWidth + 6;
        }
    } else {
        QList<RibbonControl*> column;
        bool columnBeginsGroup = false;
        // Places the collected small controls as one column, advances x past it and empties the
        // list. With nothing collected it does nothing, so it can be called before any break.
        auto flush = [&] {
            if (column.isEmpty())
                return;
            // No separator goes before the first column. Otherwise, a previous column ending at 48
            // leaves x at 50; the line is drawn at 51 and the new column starts at 57.
            if (columnBeginsGroup && x > 4) {
                separatorAt(x - ColumnGap);
                x += SeparatorRoom;
            }
            int width = 0;
            int y = top + 1;
            for (RibbonControl* control : column) {
                QWidget* view = createControlView(control, ViewPlace::GroupSmall, this);
                const QSize size = settledSize(view);
                view->setGeometry(x, y, size.width(), SmallRowHeight);
                m_views.append(view);
                width = qMax(width, size.width());
                y += SmallRowHeight;
            }
            x += width + ColumnGap;
            column.clear();
            columnBeginsGroup = false;
        };
        for (RibbonControl* control : visible) {
            const bool large = showsLarge(control, m_group, m_reduced);
            const bool fullHeight = large || control->kind() == ControlKind::Gallery;
            // The pending column must be placed before a full-height control, or that control
            // would take its position. Seven plain small controls split into columns of three,
            // three and one.
            if (fullHeight || control->beginGroup() || column.size() == RowsPerColumn)
                flush();
            if (fullHeight) {
                if (control->beginGroup() && x > 4) {
                    separatorAt(x - ColumnGap);
                    x += SeparatorRoom;
                }
                QWidget* view = createControlView(
                    control, large ? ViewPlace::GroupLarge : ViewPlace::GroupSmall, this);
                const QSize size = settledSize(view);
                // A view taller than the body is cut to its height, and a shorter one is centred
                // in it. A gallery comes this way too, though created for the small place.
                const int height = qMin(size.height(), GroupBodyHeight);
                view->setGeometry(x, top + (GroupBodyHeight - height) / 2, size.width(), height);
                m_views.append(view);
                x += size.width() + ColumnGap;
            } else {
                // A control that begins a group always flushes first, so it can only be the first
                // of its column.
                if (column.isEmpty())
                    columnBeginsGroup = control->beginGroup();
                column.append(control);
            }
        }
        // The last column is still pending when the loop ends; without this its controls would get
        // no views.
        flush();
    }

    // The caption (and option button) decide the width of a group with little in it.
    const QFontMetrics fm = fontMetrics();
    const bool option = m_group->isOptionButtonVisible();
    const int captionWidth = fm.horizontalAdvance(paint::displayText(m_group->caption())) + 14 +
                             (option ? OptionButtonSize + 4 : 0);
    // If x ends at 60 the controls need 62. A caption text of 80 with an option button needs 80 +
    // 14 + 19 = 113, so the group is 113 wide and its contents move right by 25.
    int width = qMax(x + 2, captionWidth);
    width = qMax(width, 40);
    if (width > x + 2) {
        // Centre the controls in a group wider than they are.
        const int shift = (width - (x + 2)) / 2;
        for (QWidget* view : m_views)
            view->move(view->pos() + QPoint(shift, 0));
        for (QRect& r : m_separators)
            r.translate(shift, 0);
        for (QRect& r : m_rowFrames)
            r.translate(shift, 0);
    }
    m_size = QSize(width, GroupHeight);
    if (option) {
        // Created after the shift because it is placed from the final right edge, not with the
        // controls.
        m_optionView = new OptionButtonView(m_group->optionButton(), this);
        m_optionView->move(width - OptionButtonSize - 2,
                           bodyBottom + 2 + (GroupCaptionHeight - OptionButtonSize) / 2);
    }
    setFixedSize(m_size);
}

void RibbonGroupView::paintEvent(QPaintEvent*)
{
    if (!m_group)
        return;
    using namespace metrics;
    QPainter painter(this);
    const LookColors& c = lookColors(m_group->commandBars()->look());
    const QRect all = rect();
    paint::roundedPanel(painter, all, c.groupTop, c.groupBottom, c.groupBorder, 3);
    // The caption band.
    const QRect caption(1, GroupPadding + GroupBodyHeight + 2, width() - 2, GroupCaptionHeight - 1);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c.groupCaptionBack);
    painter.drawRoundedRect(QRectF(caption).adjusted(0, 0, 0, 0), 2, 2);
    painter.restore();
    painter.setPen(c.groupCaptionText);
    // Half the button's room is taken from each side, not all from the right, so the caption stays
    // centred in the group. With the button, that is 4 + 8 = 12 pixels a side.
    const int reserve = m_optionView ? OptionButtonSize + 2 : 0;
    painter.drawText(caption.adjusted(4 + reserve / 2, 0, -4 - reserve / 2, 0), Qt::AlignCenter,
                     paint::displayText(m_group->caption()));

    painter.setPen(c.separator);
    for (const QRect& r : m_separators)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const QRect& r : m_rowFrames) {
        painter.setPen(c.groupBorder);
        painter.setBrush(QColor(255, 255, 255, 90));
        // The half-pixel inset puts the one-pixel outline on pixel centres, so antialiasing does
        // not smear it over two rows.
        painter.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    }
}

} // namespace orv::ribbon
