/*
 * Paints one antialiased shape over the widget; the setters only store their values and call
 * update(), so a change shows at the next paintEvent.
 */
#include "orvfield/cell_shape.h"

#include <QPainter>

CellShape::CellShape(QWidget* parent) : QWidget(parent)
{
    // Clicks go through to the widget underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CellShape::setShape(int shape)
{
    shape_ = shape;
    update();
}

void CellShape::setColours(const QColor& fill, const QColor& border)
{
    fill_ = fill;
    border_ = border;
    update();
}

void CellShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border_, 1));
    painter.setBrush(fill_);
    // Half the pen width on each side keeps the outline inside the widget.
    QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (shape_ == Square || shape_ == Circle || shape_ == RoundedSquare) {
        const qreal side = std::min(area.width(), area.height());
        // An area of 40 by 30 becomes a centred one of 30 by 30.
        area = QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    }
    const qreal radius = std::min(area.width(), area.height()) / 4;
    switch (shape_) {
    case Oval:
    case Circle:
        painter.drawEllipse(area);
        break;
    case RoundedRectangle:
    case RoundedSquare:
        painter.drawRoundedRect(area, radius, radius);
        break;
    // Square lands here too, already cut to equal sides, as does an unknown number.
    default:
        painter.drawRect(area);
        break;
    }
}
