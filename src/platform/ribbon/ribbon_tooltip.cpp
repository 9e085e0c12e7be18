#include "platform/ribbon/ribbon_tooltip.h"

#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/icon_store.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_look.h"
#include "platform/ribbon/ribbon_paint.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace orv::ribbon {

QPointer<RibbonToolTip> RibbonToolTip::s_current;


ToolTipContent toolTipContent(const RibbonControl& control)
{
    ToolTipContent content;
    CommandBars* owner = control.commandBars();
    const ToolTipSettings settings = owner ? owner->toolTipSettings() : ToolTipSettings{};
    content.title = control.toolTipTitle().isEmpty() ? paint::displayText(control.caption()).trimmed()
                                                     : control.toolTipTitle();
    if (settings.showTitleAndDescription)
        content.description = control.description();
    if (settings.showPictures && owner)
        content.picture = owner->icons().naturalPicture(control.id() + ToolTipPictureOffset);
    return content;
}

RibbonToolTip::RibbonToolTip(const ToolTipContent& content, int margin, int maxWidth)
    : QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("RibbonToolTip"));
    setStyleSheet(QStringLiteral(
        "#RibbonToolTip { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff,"
        " stop:1 #e4e5f0); border: 1px solid #767676; }"
        "#RibbonToolTip QLabel { color: #4c4c4c; background: transparent; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(margin + 4, margin + 3, margin + 4, margin + 4);
    outer->setSpacing(5);

    m_title = new QLabel(content.title, this);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setWordWrap(true);
    m_title->setMaximumWidth(maxWidth + 64);
    outer->addWidget(m_title);
    m_title->setVisible(!content.title.isEmpty());

    auto* body = new QHBoxLayout;
    body->setSpacing(6);
    m_picture = new QLabel(this);
    m_picture->setPixmap(content.picture);
    m_picture->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_picture->setVisible(!content.picture.isNull());
    body->addWidget(m_picture, 0, Qt::AlignTop);
    m_description = new QLabel(content.description, this);
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_description->setVisible(!content.description.isEmpty());
    // Short descriptions keep their own width; long ones wrap at the tooltip width.
    const int textWidth = m_description->fontMetrics().horizontalAdvance(content.description);
    m_description->setFixedWidth(qMin(maxWidth, textWidth + 2));
    body->addWidget(m_description, 1, Qt::AlignTop);
    if (!content.picture.isNull() || !content.description.isEmpty())
        outer->addLayout(body);
    adjustSize();
}

void RibbonToolTip::showFor(const RibbonControl& control, const QPoint& globalPos)
{
    hideTip();
    const ToolTipContent content = toolTipContent(control);
    if (content.isEmpty())
        return;
    const ToolTipSettings settings =
        control.commandBars() ? control.commandBars()->toolTipSettings() : ToolTipSettings{};
    auto* tip = new RibbonToolTip(content, settings.margin, settings.maxWidth);
    QPoint pos = globalPos + QPoint(2, 20);
    if (QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        pos.setX(qMin(pos.x(), area.right() - tip->width()));
        if (pos.y() + tip->height() > area.bottom())
            pos.setY(globalPos.y() - tip->height() - 4);
    }
    tip->move(pos);
    tip->show();
    s_current = tip;
}

void RibbonToolTip::hideTip()
{
    if (s_current)
        s_current->close();
    s_current = nullptr;
}

RibbonToolTip* RibbonToolTip::current()
{
    return s_current;
}

QString RibbonToolTip::title() const
{
    return m_title->text();
}

QString RibbonToolTip::description() const
{
    return m_description->text();
}

bool RibbonToolTip::hasPicture() const
{
    return !m_picture->pixmap().isNull();
}

ToolTipWatcher::ToolTipWatcher(QWidget* widget, ControlAt controlAt)
    : QObject(widget), m_controlAt(std::move(controlAt))
{
    widget->installEventFilter(this);
    widget->setMouseTracking(true);
}

bool ToolTipWatcher::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        select(m_controlAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
        break;
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        if (RibbonControl* control = m_controlAt(help->pos()))
            RibbonToolTip::showFor(*control, help->globalPos());
        else
            RibbonToolTip::hideTip();
        return true;
    }
    case QEvent::Leave:
    case QEvent::Hide:
        select(nullptr);
        RibbonToolTip::hideTip();
        break;
    case QEvent::MouseButtonPress:
        RibbonToolTip::hideTip();
        break;
    default:
        break;
    }
    Q_UNUSED(watched);
    return false;
}

void ToolTipWatcher::select(RibbonControl* control)
{
    if (control == m_selected)
        return;
    CommandBars* owner = control ? control->commandBars()
                                 : (m_selected ? m_selected->commandBars() : nullptr);
    m_selected = control;
    if (owner)
        emit owner->controlSelected(control);
}

} // namespace orv::ribbon
