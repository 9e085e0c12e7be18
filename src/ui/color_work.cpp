/*
 * Converts colours to hue, lightness and saturation and back, so that a colour can keep its hue
 * while its lightness is set to suit the desktop's scheme. The derived colours all take one path:
 * ColorToHLS, a replaced lightness, then HLSToColor. The arithmetic is scaled to whole numbers
 * with half-unit offsets, so a round trip may shift a channel slightly.
 */
#include "ui/color_work.h"

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

constexpr int kHlsMax = 240;
constexpr int kRgbMax = 255;
constexpr int kLikeLightMin = 50;
constexpr int kLikeLightMax = 205;

// Nearest integer, halves to the even neighbour (the default floating-point rounding mode).
int roundEven(double v)
{
    return int(std::nearbyint(v));
}

} // namespace

// Expects a plain colour. A system colour constant is negative as a WinColor and has to be
// resolved through sysColor first.
Hls ColorToHLS(WinColor color)
{
    const int r = color % 256;
    const int g = (color / 256) % 256;
    const int b = color / 65536;
    const int cMax = std::max(std::max(r, g), b);
    const int cMin = std::min(std::min(r, g), b);
    Hls out;
    out.l = int(std::trunc((double(cMax + cMin) * kHlsMax + kRgbMax) / (2.0 * kRgbMax) + 0.5));
    // Greys leave here with hue and saturation 0, which also keeps the divisors below from being 0
    // for black and white. White leaves with lightness 241, before the clamp.
    if (cMax == cMin)
        return out;
    const double sum = cMax + cMin;
    const double rest = 2.0 * kRgbMax - cMax - cMin;
    if (out.l <= kHlsMax / 2)
        out.s = roundEven((double(cMax - cMin) * kHlsMax + sum / 2) / sum);
    else
        out.s = roundEven((double(cMax - cMin) * kHlsMax + rest / 2) / rest);
    const double d = cMax - cMin;
    const float rDelta = float((double(cMax - r) * (kHlsMax / 6) + d / 2) / d);
    const float gDelta = float((double(cMax - g) * (kHlsMax / 6) + d / 2) / d);
    const float bDelta = float((double(cMax - b) * (kHlsMax / 6) + d / 2) / d);
    if (r == cMax)
        out.h = roundEven(float(bDelta - gDelta));
    else if (g == cMax)
        out.h = roundEven(float(kHlsMax / 3 + rDelta - bDelta));
    else
        out.h = roundEven(float(2 * kHlsMax / 3 + gDelta - rDelta));
    // A red maximum with more blue than green gives a negative hue: magenta comes to 0.5 - 40.5 =
    // -40 and wraps to 200.
    if (out.h < 0)
        out.h += kHlsMax;
    if (out.h > kHlsMax)
        out.h -= kHlsMax;
    out.s = std::clamp(out.s, 0, kHlsMax);
    out.l = std::clamp(out.l, 0, kHlsMax);
    return out;
}

float HueToRGB(int n1, int n2, int& hue)
{
    if (hue < 0)
        hue += kHlsMax;
    else if (hue > kHlsMax)
        hue -= kHlsMax;
    // The channel rises from n1 to n2 over hues 0 to 40, stays at n2 up to 120, falls back until
    // 160 and is n1 from there on.
    if (hue < kHlsMax / 6)
        return float(n1 + (double(n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6));
    if (hue < kHlsMax / 2)
        return float(n2);
    if (hue < kHlsMax * 2 / 3)
        return float(n1 + (double(n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6));
    return float(n1);
}

WinColor HLSToColor(int h, int l, int s)
{
    int r = 0, g = 0, b = 0;
    if (s == 0) {
        r = g = b = roundEven(double(l) * kRgbMax / kHlsMax);
    } else {
        const int m2 = l <= kHlsMax / 2 ? roundEven((double(l) * (kHlsMax + s) + kHlsMax / 2) / kHlsMax)
                                        : roundEven(l + s - (double(l) * s + kHlsMax / 2) / kHlsMax);
        const int m1 = 2 * l - m2;
        // The hue is taken by value, so the wrapping in HueToRGB changes this copy and not the h
        // the other channels use.
        const auto channel = [&](int hue) { return roundEven((double(HueToRGB(m1, m2, hue)) * kRgbMax + kHlsMax / 2) / kHlsMax); };
        r = channel(h + kHlsMax / 3);
        g = channel(h);
        b = channel(h - kHlsMax / 3);
    }
    // Rounding can pass the top of the range: pure red has hue 0, lightness 121 and saturation
    // 240, and its red channel comes back as 256.
    r = std::clamp(r, 0, kRgbMax);
    g = std::clamp(g, 0, kRgbMax);
    b = std::clamp(b, 0, kRgbMax);
    return winRgb(r, g, b);
}

WinColor EvenRowColor(const SystemColors& system, int lightness)
{
    const Hls hls = ColorToHLS(system.sysColor(int(SysColorIndex::Highlight)));
    return HLSToColor(hls.h, lightness, hls.s);
}

int GetLuminance(WinColor color)
{
    return ColorToHLS(color).l & 0xFF;
}

WinColor LikeColor(const SystemColors& system, WinColor color, int systemColor)
{
    const Hls hls = ColorToHLS(color);
    // Black text has lightness 1 and is raised to 50; white has 241 and is lowered to 205. Without
    // these limits the result would be so near black or white that its hue would hardly show.
    const int light = std::clamp(ColorToHLS(system.sysColor(systemColor & 0xFF)).l, kLikeLightMin, kLikeLightMax);
    return HLSToColor(hls.h, light, hls.s);
}

namespace {
WinColor likeText(const SystemColors& system, WinColor color)
{
    return LikeColor(system, color, sysColorConstant(SysColorIndex::WindowText));
}
} // namespace

WinColor LikeBlue(const SystemColors& system) { return likeText(system, winRgb(0, 0, 255)); }
WinColor LikeGreen(const SystemColors& system) { return likeText(system, winRgb(0, 255, 0)); }
WinColor LikeYellow(const SystemColors& system) { return likeText(system, winRgb(255, 255, 0)); }
WinColor LikeRed(const SystemColors& system) { return likeText(system, winRgb(255, 0, 0)); }
WinColor LikeCyan(const SystemColors& system) { return likeText(system, winRgb(0, 255, 255)); }
WinColor LikeMagenta(const SystemColors& system) { return likeText(system, winRgb(255, 0, 255)); }

} // namespace orv
