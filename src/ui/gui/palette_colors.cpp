#include "ui/gui/palette_colors.h"

namespace orv {

PaletteColors::PaletteColors(QPalette palette) : m_palette(std::move(palette)) {}

WinColor PaletteColors::sysColor(int index) const
{
    switch (SysColorIndex(index)) {
    case SysColorIndex::Window: return toWinColor(m_palette.color(QPalette::Base));
    case SysColorIndex::WindowText: return toWinColor(m_palette.color(QPalette::Text));
    case SysColorIndex::AppWorkspace: return toWinColor(m_palette.color(QPalette::Dark));
    case SysColorIndex::Highlight: return toWinColor(m_palette.color(QPalette::Highlight));
    case SysColorIndex::ButtonFace: return toWinColor(m_palette.color(QPalette::Button));
    }
    return toWinColor(m_palette.color(QPalette::Window));
}

QColor toQColor(WinColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

WinColor toWinColor(const QColor& color)
{
    return winRgb(color.red(), color.green(), color.blue());
}

} // namespace orv
