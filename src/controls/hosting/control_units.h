#pragma once
#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QScreen>
#include <QtGlobal>

#include <cmath>

// Sizes at the controls' interface are in twips (1/1440 inch); colours are 32-bit
// values holding red in the low byte, or a system colour index with the high bit set.
namespace control_units {

inline double twipsPerPixelX()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

inline double twipsPerPixelY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

inline int pixelsX(double twips) { return int(std::lround(twips / twipsPerPixelX())); }
inline int pixelsY(double twips) { return int(std::lround(twips / twipsPerPixelY())); }
inline double twipsX(int pixels) { return pixels * twipsPerPixelX(); }
inline double twipsY(int pixels) { return pixels * twipsPerPixelY(); }

constexpr quint32 SystemColourBit = 0x80000000u;
constexpr quint32 WindowBackground = SystemColourBit | 5;
constexpr quint32 WindowText = SystemColourBit | 8;
constexpr quint32 Highlight = SystemColourBit | 13;
constexpr quint32 HighlightText = SystemColourBit | 14;
constexpr quint32 ButtonFace = SystemColourBit | 15;
constexpr quint32 PureBlue = 0x00FF0000u;
constexpr quint32 PureRed = 0x000000FFu;

inline quint32 fromRgb(int red, int green, int blue)
{
    return quint32(red & 0xFF) | quint32(green & 0xFF) << 8 | quint32(blue & 0xFF) << 16;
}

// The screen colour a colour value stands for; system colours follow the desktop palette.
inline QColor toColor(quint32 value)
{
    if (!(value & SystemColourBit))
        return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    const QPalette palette = QApplication::palette();
    switch (value & 0xFF) {
    case 0: return palette.color(QPalette::Dark);              // scroll bar
    case 1: return palette.color(QPalette::Window);            // desktop
    case 2: return palette.color(QPalette::Highlight);         // active caption
    case 3: return palette.color(QPalette::Mid);               // inactive caption
    case 4: return palette.color(QPalette::Window);            // menu
    case 5: return palette.color(QPalette::Base);              // window background
    case 6: return palette.color(QPalette::Shadow);            // window frame
    case 7: return palette.color(QPalette::WindowText);        // menu text
    case 8: return palette.color(QPalette::Text);              // window text
    case 9: return palette.color(QPalette::HighlightedText);   // caption text
    case 10: return palette.color(QPalette::Mid);              // active border
    case 11: return palette.color(QPalette::Mid);              // inactive border
    case 12: return palette.color(QPalette::Dark);             // application workspace
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);           // button face
    case 16: return palette.color(QPalette::Dark);             // button shadow
    case 17: return palette.color(QPalette::Disabled, QPalette::Text); // grey text
    case 18: return palette.color(QPalette::ButtonText);
    case 19: return palette.color(QPalette::WindowText);       // inactive caption text
    case 20: return palette.color(QPalette::Light);            // button highlight
    case 21: return palette.color(QPalette::Shadow);           // 3D dark shadow
    case 22: return palette.color(QPalette::Midlight);         // 3D light
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    default: return palette.color(QPalette::Text);
    }
}

} // namespace control_units
