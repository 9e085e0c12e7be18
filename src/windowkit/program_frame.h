#pragma once

namespace orv {

struct ColourSchemeFiles;

// How the child windows of the main window are arranged.
enum class WindowArrangement { Cascade = 0, TileHorizontal = 1, TileVertical = 2 };

// What the commands ask of the program's frame, the main window: its help, the box that tells the
// program's version, the arrangement of its child windows and the look of a colour scheme.
class ProgramFrame {
public:
    virtual ~ProgramFrame() = default;

    // The help at the topic of the active window (of its tab shown), at its contents page when
    // the window names none.
    virtual void showHelp() = 0;
    virtual void showVersion() = 0;
    virtual void arrange(WindowArrangement arrangement) = 0;
    // The skin and the ribbon's look of the scheme (by its stored name); the grids' pictures and
    // the stored style are the commands' own.
    virtual void applyLook(const ColourSchemeFiles& scheme) = 0;
};

} // namespace orv
