#pragma once
#include <QColor>

namespace orv::report {

// Lengths of layouts are twips: 1440 to the inch, 20 to the point.
constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;
constexpr double kMmPerInch = 25.4;

inline double mmToTwips(double mm) { return mm / kMmPerInch * kTwipsPerInch; }
inline double twipsToMm(double twips) { return twips / kTwipsPerInch * kMmPerInch; }

// Colours are the layouts' 32-bit values: red + 256 x green + 65536 x blue.
constexpr int rgbValue(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }
constexpr int kWhite = rgbValue(255, 255, 255);
constexpr int kBlack = 0;

inline QColor colorOf(int value)
{
    const unsigned v = unsigned(value) & 0xFFFFFFu;
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}
inline int valueOf(const QColor& color) { return rgbValue(color.red(), color.green(), color.blue()); }

} // namespace orv::report
