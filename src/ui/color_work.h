#pragma once

namespace orv {

// Colours in the stored layout the grids, reports and settings keep: a signed 32-bit integer
// with red in the low byte, green in the second and blue in the third (255 is pure red,
// 255 * 65536 pure blue).
using WinColor = int;

// The indexes of the system colours the program derives its colours from.
enum class SysColorIndex { Window = 5, WindowText = 8, AppWorkspace = 12, Highlight = 13, ButtonFace = 15 };

// A system colour as a colour setting names it: the high bit set and the index in the low byte.
constexpr int sysColorConstant(SysColorIndex index)
{
    return int(0x80000000u | unsigned(index));
}

// The desktop's colour scheme, answered by the screen (the palette) and by tests.
class SystemColors {
public:
    virtual ~SystemColors() = default;
    // The colour of the index (the low byte of a system colour constant).
    virtual WinColor sysColor(int index) const = 0;
};

// Hue, lightness and saturation in the 0..240 scale of the colour dialog (the lightness of white
// reads 241).
struct Hls {
    int h = 0;
    int l = 0;
    int s = 0;
    friend bool operator==(const Hls&, const Hls&) = default;
};

// The computed colours follow the user's colour scheme through one integer HLS model; every
// rounding is to the nearest integer with halves to the even neighbour.
Hls ColorToHLS(WinColor color);
// One channel (0..240 scale) of a hue between n1 and n2; the hue is brought into 0..240 once
// (the caller's variable receives it).
float HueToRGB(int n1, int n2, int& hue);
WinColor HLSToColor(int h, int l, int s);

// A pale tint of the highlight colour for every second row (grids and reports ask for 230).
WinColor EvenRowColor(const SystemColors& system, int lightness);
// The HLS lightness of a colour.
int GetLuminance(WinColor color);
// The hue and saturation of the colour with the lightness of the system colour (kept within
// 50..205), so coloured text stays readable on any scheme.
WinColor LikeColor(const SystemColors& system, WinColor color, int systemColor);

WinColor LikeBlue(const SystemColors& system);
WinColor LikeGreen(const SystemColors& system);
WinColor LikeYellow(const SystemColors& system);
WinColor LikeRed(const SystemColors& system);
WinColor LikeCyan(const SystemColors& system);
WinColor LikeMagenta(const SystemColors& system);

constexpr WinColor winRgb(int r, int g, int b)
{
    return r + 256 * g + 65536 * b;
}

} // namespace orv
