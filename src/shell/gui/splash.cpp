#include "shell/gui/splash.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRect>

namespace orv {

void paintSplash(QPainter& painter, const QRect& area, bool dark)
{
    painter.save();
    QLinearGradient ground(area.topLeft(), area.bottomRight());
    if (dark) {
        ground.setColorAt(0, QColor(0x1e, 0x23, 0x2c));
        ground.setColorAt(1, QColor(0x3a, 0x44, 0x55));
    } else {
        ground.setColorAt(0, QColor(0xe8, 0xf1, 0xfb));
        ground.setColorAt(1, QColor(0xb5, 0xcd, 0xea));
    }
    painter.fillRect(area, ground);

    // A band of the ribbon's blue across the top, with the product's name on it.
    const QRect band(area.left(), area.top(), area.width(), area.height() / 5);
    QLinearGradient bandGround(band.topLeft(), band.bottomLeft());
    bandGround.setColorAt(0, dark ? QColor(0x10, 0x14, 0x1a) : QColor(0x2b, 0x57, 0x97));
    bandGround.setColorAt(1, dark ? QColor(0x2a, 0x31, 0x3c) : QColor(0x5b, 0x8c, 0xcc));
    painter.fillRect(band, bandGround);

    painter.setRenderHint(QPainter::Antialiasing);
    QFont name = painter.font();
    name.setPointSize(26);
    name.setBold(true);
    painter.setFont(name);
    painter.setPen(Qt::white);
    painter.drawText(band.adjusted(24, 0, -24, -band.height() / 3), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Mervane"));
    QFont line = painter.font();
    line.setPointSize(10);
    line.setBold(false);
    painter.setFont(line);
    painter.setPen(QColor(255, 255, 255, 200));
    painter.drawText(band.adjusted(26, band.height() * 2 / 3 - 4, -24, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("QUONSEL ORV"));
    painter.restore();
}

} // namespace orv
