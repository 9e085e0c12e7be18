/*
 * Checks the conversions between Windows colours and hue, lightness and saturation, then the
 * colours derived from a scheme. Conversions are compared with fixed tables; derived colours come
 * from FixedColors, which takes the place of the system's colours so that results do not depend on
 * the desktop. Hue and saturation are whole numbers on a scale of 240, and lightness can reach
 * 241.
 */
#include "ui/color_work.h"

#include <gtest/gtest.h>

namespace orv::test {
namespace {

// A colour scheme a test sets: every system colour it does not name is black.
class FixedColors : public SystemColors {
public:
    // Open to change, so one test can move from black text to white or swap the highlight between
    // calls.
    WinColor highlight = winRgb(0, 120, 215);
    WinColor windowText = winRgb(0, 0, 0);
    WinColor window = winRgb(255, 255, 255);
    WinColor sysColor(int index) const override
    {
        switch (SysColorIndex(index)) {
        case SysColorIndex::Highlight: return highlight;
        case SysColorIndex::WindowText: return windowText;
        case SysColorIndex::Window: return window;
        default: return 0;
        }
    }
};

struct Rgb {
    int r, g, b;
};
Rgb channels(WinColor c)
{
    // Red sits in the lowest byte: 0xD77800 gives 0, 120, 215.
    return {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF};
}

TEST(ColorWork, HlsOfTheEdgeColours)
{
    // Pure colours lie 40 apart in hue, from red at 0 to magenta at 200. Greys have hue and
    // saturation 0, and black has lightness 1, not 0.
    const struct {
        const char* what;
        WinColor color;
        Hls hls;
    } cases[] = {
        {"black", winRgb(0, 0, 0), {0, 1, 0}},
        {"white", winRgb(255, 255, 255), {0, 241, 0}},
        {"grey", winRgb(128, 128, 128), {0, 121, 0}},
        {"dark grey", winRgb(7, 7, 7), {0, 7, 0}},
        {"red", winRgb(255, 0, 0), {0, 121, 240}},
        {"green", winRgb(0, 255, 0), {80, 121, 240}},
        {"blue", winRgb(0, 0, 255), {160, 121, 240}},
        {"yellow", winRgb(255, 255, 0), {40, 121, 240}},
        {"cyan", winRgb(0, 255, 255), {120, 121, 240}},
        {"magenta", winRgb(255, 0, 255), {200, 121, 240}},
    };
    for (const auto& c : cases) {
        const Hls got = ColorToHLS(c.color);
        EXPECT_EQ(got, c.hls) << c.what << ": " << got.h << " " << got.l << " " << got.s;
        EXPECT_EQ(GetLuminance(c.color), c.hls.l) << c.what;
    }
}

TEST(ColorWork, ColoursOfHls)
{
    const struct {
        const char* what;
        int h, l, s;
        Rgb rgb;
    } cases[] = {
        {"pure red there and back is not exact", 0, 121, 240, {255, 3, 3}},
        {"grey at L 241 is white", 0, 241, 0, {255, 255, 255}},
        {"grey at L 1", 0, 1, 0, {1, 1, 1}},
        {"any hue at L 240 is white", 37, 240, 200, {255, 255, 255}},
        {"blue at L 50", 160, 50, 240, {0, 0, 107}},
    };
    for (const auto& c : cases) {
        const Rgb got = channels(HLSToColor(c.h, c.l, c.s));
        EXPECT_EQ(got.r, c.rgb.r) << c.what;
        EXPECT_EQ(got.g, c.rgb.g) << c.what;
        EXPECT_EQ(got.b, c.rgb.b) << c.what;
    }
}

TEST(ColorWork, HueIsBroughtIntoRangeOnce)
{
    const struct {
        int hue;
        int same;
    } cases[] = {{-80, 160}, {320, 80}, {-10, 230}, {250, 10}};
    for (const auto& c : cases) {
        // HueToRGB takes the hue by reference and changes it, so it gets copies. The range is 240
        // wide: -80 becomes 160, 320 becomes 80.
        int hue = c.hue;
        int same = c.same;
        EXPECT_EQ(HueToRGB(10, 200, hue), HueToRGB(10, 200, same)) << c.hue;
        EXPECT_EQ(hue, c.same) << "the caller's hue is corrected";
    }
    int twice = 500;   // once only: 500 - 240 = 260 stays above the range
    HueToRGB(0, 240, twice);
    EXPECT_EQ(twice, 260);
}

TEST(ColorWork, ColoursDerivedFromTheSystemColours)
{
    FixedColors scheme;
    // Black window text has lightness 1: the text colours are taken at lightness 50.
    EXPECT_EQ(channels(LikeBlue(scheme)).b, 107);
    EXPECT_EQ(channels(LikeBlue(scheme)).r, 0);
    EXPECT_EQ(channels(LikeBlue(scheme)).g, 0);
    EXPECT_EQ(LikeColor(scheme, winRgb(0, 0, 255), sysColorConstant(SysColorIndex::WindowText)), LikeBlue(scheme));
    // White text on a dark scheme: the lightness stops at 205.
    scheme.windowText = winRgb(255, 255, 255);
    EXPECT_EQ(LikeRed(scheme), winRgb(255, 182, 181));
    // The even rows: a pale tint of the highlight at the asked lightness; 240 and above is white.
    const Rgb pale = channels(EvenRowColor(scheme, 230));
    // The order of the channels is checked rather than exact values: the highlight 0, 120, 215 has
    // most blue and least red, and the tint keeps that.
    EXPECT_GT(pale.r, 200);
    EXPECT_GT(pale.b, pale.g);
    EXPECT_GT(pale.g, pale.r);
    EXPECT_EQ(EvenRowColor(scheme, 240), winRgb(255, 255, 255));
    EXPECT_EQ(EvenRowColor(scheme, 255), winRgb(255, 255, 255));
    scheme.highlight = winRgb(255, 0, 0);
    // Pure red at its own lightness 121 comes back as 255, 3, 3, the same inexact result as in
    // ColoursOfHls.
    EXPECT_EQ(EvenRowColor(scheme, 121), winRgb(255, 3, 3));
}

} // namespace
} // namespace orv::test
