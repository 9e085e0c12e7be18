#include "platform/ribbon/ribbon_paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace orv::ribbon::paint {

QString displayText(const QString& caption)
{
    QString text = caption;
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1), QLatin1Char('&'));
    return text;
}

void roundedPanel(QPainter& painter, const QRect& rect, const QColor& top, const QColor& bottom,
                  const QColor& border, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    const QRectF r = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(border.isValid() ? QPen(border, 1) : QPen(Qt::NoPen));
    painter.setBrush(gradient);
    painter.drawRoundedRect(r, radius, radius);
    painter.restore();
}

void highlight(QPainter& painter, const QRect& rect, Highlight state, const LookColors& c,
               qreal radius)
{
    switch (state) {
    case Highlight::None:
        return;
    case Highlight::Hover:
        roundedPanel(painter, rect, c.hoverTop, c.hoverBottom, c.hoverBorder, radius);
        break;
    case Highlight::Pressed:
        roundedPanel(painter, rect, c.pressedTop, c.pressedBottom, c.pressedBorder, radius);
        break;
    case Highlight::Checked:
        roundedPanel(painter, rect, c.hoverBottom, c.pressedTop, c.pressedBorder, radius);
        break;
    }
    // A soft inner light line, as on glassy buttons.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QColor light(255, 255, 255, 110);
    painter.setPen(QPen(light, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5), radius - 1, radius - 1);
    painter.restore();
}

void dropArrow(QPainter& painter, const QPoint& center, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const QPolygon triangle{QPoint(center.x() - 3, center.y() - 1), QPoint(center.x() + 3, center.y() - 1),
                            QPoint(center.x(), center.y() + 2)};
    painter.drawPolygon(triangle);
    painter.restore();
}

} // namespace orv::ribbon::paint
