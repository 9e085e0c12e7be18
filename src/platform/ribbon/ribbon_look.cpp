#include "platform/ribbon/ribbon_look.h"

namespace orv::ribbon {

namespace {

LookColors makeBlue()
{
    LookColors c;
    c.headerTop = QColor(0xE3, 0xED, 0xFA);
    c.headerBottom = QColor(0xC4, 0xDA, 0xF5);
    c.tabRow = QColor(0xBF, 0xDB, 0xFF);
    c.tabText = QColor(0x15, 0x42, 0x8B);
    c.selectedTabText = QColor(0x15, 0x42, 0x8B);
    c.selectedTabTop = QColor(0xF8, 0xFB, 0xFF);
    c.selectedTabBottom = QColor(0xE1, 0xEB, 0xF8);
    c.hoverTab = QColor(0xD9, 0xE8, 0xFB);
    c.panelTop = QColor(0xDF, 0xEA, 0xF8);
    c.panelBottom = QColor(0xC6, 0xDA, 0xF2);
    c.border = QColor(0x8D, 0xB2, 0xE3);
    c.groupTop = QColor(0xEC, 0xF3, 0xFC);
    c.groupBottom = QColor(0xD6, 0xE5, 0xF7);
    c.groupBorder = QColor(0xA9, 0xC4, 0xE7);
    c.groupCaptionBack = QColor(0xC5, 0xDA, 0xF2);
    c.groupCaptionText = QColor(0x3E, 0x6A, 0xAA);
    c.controlText = QColor(0x15, 0x42, 0x8B);
    c.disabledText = QColor(0x8D, 0x8D, 0x8D);
    c.separator = QColor(0xA9, 0xC4, 0xE7);
    c.hoverTop = QColor(0xFF, 0xF6, 0xCF);
    c.hoverBottom = QColor(0xFF, 0xD9, 0x6F);
    c.hoverBorder = QColor(0xDB, 0xCE, 0x99);
    c.pressedTop = QColor(0xFC, 0xC8, 0x7C);
    c.pressedBottom = QColor(0xFB, 0x9C, 0x4A);
    c.pressedBorder = QColor(0xC2, 0x97, 0x4B);
    c.orbTop = QColor(0x6E, 0x9C, 0xD8);
    c.orbBottom = QColor(0x1C, 0x4A, 0x8A);
    c.orbRing = QColor(0x9F, 0xBD, 0xE4);
    c.menuBack = QColor(0xFA, 0xFC, 0xFE);
    c.menuSide = QColor(0xE9, 0xEF, 0xF8);
    c.menuBorder = QColor(0x8D, 0xB2, 0xE3);
    c.workspaceBack = QColor(0xA4, 0xBD, 0xDC);
    return c;
}

LookColors makeBlack()
{
    LookColors c;
    c.headerTop = QColor(0x5E, 0x5E, 0x5E);
    c.headerBottom = QColor(0x3A, 0x3A, 0x3A);
    c.tabRow = QColor(0x35, 0x35, 0x35);
    c.tabText = QColor(0xFF, 0xFF, 0xFF);
    c.selectedTabText = QColor(0x10, 0x10, 0x10);
    c.selectedTabTop = QColor(0xF6, 0xF7, 0xF8);
    c.selectedTabBottom = QColor(0xE3, 0xE6, 0xEA);
    c.hoverTab = QColor(0x6C, 0x6C, 0x6C);
    c.panelTop = QColor(0xE4, 0xE7, 0xEB);
    c.panelBottom = QColor(0xC8, 0xCD, 0xD4);
    c.border = QColor(0x6E, 0x72, 0x78);
    c.groupTop = QColor(0xF3, 0xF4, 0xF6);
    c.groupBottom = QColor(0xDD, 0xE0, 0xE5);
    c.groupBorder = QColor(0xB0, 0xB5, 0xBC);
    c.groupCaptionBack = QColor(0xC6, 0xCA, 0xD1);
    c.groupCaptionText = QColor(0x46, 0x4C, 0x55);
    c.controlText = QColor(0x1A, 0x1A, 0x1A);
    c.disabledText = QColor(0x8D, 0x8D, 0x8D);
    c.separator = QColor(0xB0, 0xB5, 0xBC);
    c.hoverTop = QColor(0xFF, 0xF6, 0xCF);
    c.hoverBottom = QColor(0xFF, 0xD9, 0x6F);
    c.hoverBorder = QColor(0xDB, 0xCE, 0x99);
    c.pressedTop = QColor(0xFC, 0xC8, 0x7C);
    c.pressedBottom = QColor(0xFB, 0x9C, 0x4A);
    c.pressedBorder = QColor(0xC2, 0x97, 0x4B);
    c.orbTop = QColor(0x7A, 0x7A, 0x7A);
    c.orbBottom = QColor(0x14, 0x14, 0x14);
    c.orbRing = QColor(0xA0, 0xA0, 0xA0);
    c.menuBack = QColor(0xFA, 0xFA, 0xFA);
    c.menuSide = QColor(0xE8, 0xE9, 0xEB);
    c.menuBorder = QColor(0x6E, 0x72, 0x78);
    c.workspaceBack = QColor(0x55, 0x58, 0x5C);
    return c;
}

LookColors makeAqua()
{
    LookColors c;
    c.headerTop = QColor(0xE6, 0xF2, 0xF5);
    c.headerBottom = QColor(0xC6, 0xE0, 0xE8);
    c.tabRow = QColor(0xC2, 0xDE, 0xE7);
    c.tabText = QColor(0x1C, 0x55, 0x69);
    c.selectedTabText = QColor(0x1C, 0x55, 0x69);
    c.selectedTabTop = QColor(0xF8, 0xFC, 0xFD);
    c.selectedTabBottom = QColor(0xE0, 0xEF, 0xF3);
    c.hoverTab = QColor(0xDA, 0xEC, 0xF1);
    c.panelTop = QColor(0xDF, 0xEE, 0xF2);
    c.panelBottom = QColor(0xC3, 0xDD, 0xE6);
    c.border = QColor(0x86, 0xB4, 0xC4);
    c.groupTop = QColor(0xEC, 0xF6, 0xF8);
    c.groupBottom = QColor(0xD4, 0xE8, 0xEE);
    c.groupBorder = QColor(0xA2, 0xC8, 0xD4);
    c.groupCaptionBack = QColor(0xC0, 0xDC, 0xE5);
    c.groupCaptionText = QColor(0x2C, 0x69, 0x7E);
    c.controlText = QColor(0x1C, 0x4D, 0x5E);
    c.disabledText = QColor(0x8D, 0x8D, 0x8D);
    c.separator = QColor(0xA2, 0xC8, 0xD4);
    c.hoverTop = QColor(0xFF, 0xF6, 0xCF);
    c.hoverBottom = QColor(0xFF, 0xD9, 0x6F);
    c.hoverBorder = QColor(0xDB, 0xCE, 0x99);
    c.pressedTop = QColor(0xFC, 0xC8, 0x7C);
    c.pressedBottom = QColor(0xFB, 0x9C, 0x4A);
    c.pressedBorder = QColor(0xC2, 0x97, 0x4B);
    c.orbTop = QColor(0x5C, 0xB4, 0xCB);
    c.orbBottom = QColor(0x13, 0x66, 0x7F);
    c.orbRing = QColor(0x9C, 0xCC, 0xDA);
    c.menuBack = QColor(0xFA, 0xFD, 0xFE);
    c.menuSide = QColor(0xE6, 0xF1, 0xF4);
    c.menuBorder = QColor(0x86, 0xB4, 0xC4);
    c.workspaceBack = QColor(0x98, 0xC3, 0xD1);
    return c;
}

QString hex(const QColor& color)
{
    return color.name(QColor::HexRgb);
}

} // namespace

const LookColors& lookColors(Look look)
{
    static const LookColors blue = makeBlue();
    static const LookColors black = makeBlack();
    static const LookColors aqua = makeAqua();
    switch (look) {
    case Look::Black: return black;
    case Look::Aqua: return aqua;
    case Look::Blue: break;
    }
    return blue;
}

QString lookName(Look look)
{
    switch (look) {
    case Look::Black: return QStringLiteral("Black");
    case Look::Aqua: return QStringLiteral("Aqua");
    case Look::Blue: break;
    }
    return QStringLiteral("Blue");
}

QString ribbonStyleSheet(Look look)
{
    const LookColors& c = lookColors(look);
    return QStringLiteral(
               "QLineEdit, QComboBox { background: #ffffff; color: #000000;"
               " border: 1px solid %1; border-radius: 0px; padding: 1px 3px; min-height: 16px; }"
               "QLineEdit:hover, QComboBox:hover, QLineEdit:focus, QComboBox:focus { border: 1px solid %2; }"
               "QLineEdit:disabled, QComboBox:disabled { background: %3; color: %4; }"
               "QComboBox::drop-down { border: none; width: 14px; }"
               "QComboBox QAbstractItemView { background: #ffffff; color: #000000;"
               " selection-background-color: %5; selection-color: #000000; border: 1px solid %6; }"
               "QMenu { background: %7; border: 1px solid %6; padding: 2px; color: #000000; }"
               "QMenu::item { padding: 4px 22px 4px 28px; border: 1px solid transparent; }"
               "QMenu::item:selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
               " stop:0 %8, stop:1 %5); border: 1px solid %2; }"
               "QMenu::item:disabled { color: %4; }"
               "QMenu::separator { height: 1px; background: %9; margin: 2px 2px 2px 28px; }"
               "QMenu::icon { padding-left: 4px; }")
        .arg(hex(c.groupBorder), hex(c.hoverBorder), hex(c.groupBottom), hex(c.disabledText),
             hex(c.hoverBottom), hex(c.menuBorder), hex(c.menuBack), hex(c.hoverTop),
             hex(c.separator));
}

QString workspaceStyleSheet(Look look)
{
    const LookColors& c = lookColors(look);
    return QStringLiteral(
               "QMdiArea { background: %1; }"
               "QMdiArea QTabBar { background: %2; }"
               "QMdiArea QTabBar::tab { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
               " stop:0 %3, stop:1 %4); color: %5; border: 1px solid %6; border-bottom: none;"
               " padding: 3px 10px; margin-right: 1px; }"
               "QMdiArea QTabBar::tab:selected { background: #ffffff; color: #000000; }"
               "QMdiArea QTabBar::tab:hover:!selected { background: qlineargradient(x1:0, y1:0,"
               " x2:0, y2:1, stop:0 %7, stop:1 %8); }")
        .arg(hex(c.workspaceBack), hex(c.panelBottom), hex(c.groupTop), hex(c.groupBottom),
             hex(c.controlText), hex(c.border), hex(c.hoverTop), hex(c.hoverBottom));
}

QColor contextTabColor(ContextColor color)
{
    switch (color) {
    case ContextColor::Blue: return QColor(0x7E, 0xA9, 0xE4);
    case ContextColor::Yellow: return QColor(0xF6, 0xCB, 0x4E);
    case ContextColor::Green: return QColor(0x93, 0xC8, 0x5C);
    case ContextColor::Red: return QColor(0xEE, 0x83, 0x83);
    case ContextColor::Purple: return QColor(0xB6, 0x95, 0xDD);
    case ContextColor::Cyan: return QColor(0x6C, 0xCF, 0xE0);
    case ContextColor::Orange: return QColor(0xF5, 0xA1, 0x52);
    case ContextColor::None: break;
    }
    return {};
}

} // namespace orv::ribbon
