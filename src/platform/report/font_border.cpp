/*
 * Turns the stored font settings into a cached QFont and handles the four border sides together.
 */
#include "platform/report/font_border.h"

#include <cmath>

#include "platform/report/report_units.h"

namespace orv::report {

QFont ReportFont::toQFont() const
{
    if (m_qfont)
        return *m_qfont;
    QFont& f = m_qfont.emplace(m_family);
    // A point is 20 twips and a pixel here is one twip, so 10 points give 200 pixels; Qt takes no
    // pixel size below 1.
    f.setPixelSize(std::max(1, int(std::lround(m_size * kTwipsPerPoint))));
    f.setBold(m_bold);
    f.setItalic(m_italic);
    f.setUnderline(m_underline);
    f.setStrikeOut(m_strikethrough);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

void ReportBorder::setAllStyles(int style)
{
    for (int& s : m_style)
        s = style;
}

void ReportBorder::setAllColors(int color)
{
    for (int& c : m_color)
        c = color;
}

bool ReportBorder::any() const
{
    for (int s : m_style)
        if (s != Transparent)
            return true;
    return false;
}

} // namespace orv::report
