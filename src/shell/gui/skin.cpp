#include "shell/gui/skin.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace orv {

namespace {

struct SkinColors {
    QColor window;
    QColor button;
    QColor highlight;
    QColor alternate;
};

SkinColors colorsOf(ColourScheme scheme)
{
    switch (scheme) {
    case ColourScheme::Black:
        return {QColor(0xe3, 0xe4, 0xe6), QColor(0xd7, 0xd9, 0xdc), QColor(0x4a, 0x4f, 0x57), QColor(0xf1, 0xf2, 0xf3)};
    case ColourScheme::Aqua:
        return {QColor(0xe2, 0xf1, 0xf0), QColor(0xd3, 0xea, 0xe8), QColor(0x1f, 0x8a, 0x84), QColor(0xf0, 0xf8, 0xf7)};
    case ColourScheme::Blue:
    case ColourScheme::Other:
        break;
    }
    return {QColor(0xdf, 0xe9, 0xf5), QColor(0xe4, 0xec, 0xf7), QColor(0x3d, 0x6e, 0xb5), QColor(0xf2, 0xf6, 0xfb)};
}

} // namespace

void applySkin(ColourScheme scheme)
{
    if (scheme == ColourScheme::Other)
        return;
    // A scheme changes only the colours: the style is set once. Setting it again would polish
    // every widget of every open window anew, which a clerk waits for on each change of scheme.
    const QString styleName = QStringLiteral("Fusion");
    if (QApplication::style()->name().compare(styleName, Qt::CaseInsensitive) != 0)
        if (QStyle* fusion = QStyleFactory::create(styleName))
            QApplication::setStyle(fusion);
    const SkinColors c = colorsOf(scheme);
    QPalette p = QApplication::style()->standardPalette();
    p.setColor(QPalette::Window, c.window);
    p.setColor(QPalette::Button, c.button);
    p.setColor(QPalette::Highlight, c.highlight);
    p.setColor(QPalette::AlternateBase, c.alternate);
    QApplication::setPalette(p);
}

} // namespace orv
