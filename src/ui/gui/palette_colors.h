#pragma once
#include <QColor>
#include <QPalette>

#include "ui/color_work.h"

namespace orv {

// The system colours as the screen's palette gives them.
class PaletteColors : public SystemColors {
public:
    explicit PaletteColors(QPalette palette);
    WinColor sysColor(int index) const override;

private:
    QPalette m_palette;
};

QColor toQColor(WinColor color);
WinColor toWinColor(const QColor& color);

} // namespace orv
