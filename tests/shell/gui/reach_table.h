#pragma once
// Every command and every window the program's design names, with what reaches it in the
// assembled program: a ribbon control, an entry of the application menu or of the options, a
// key, an entry of a window's context menu, or a button of a window. The reach walk looks for
// each row's carrier where the row says it stands, and opens each window the way its row says.
#include <span>

namespace orv::test::reach {

// What carries a command.
enum class On {
    Ribbon,       // a control of the visible ribbon: its tabs (the window's own among them) and quick access
    Menu,         // an entry of the application menu
    Options,      // an entry of the "Options" pop-up on the tab row, or the "Help" button beside it
    Keys,         // a key binding of the main window
    ContextMenu,  // an entry of the context menu of `control` (a grid, a tree, or a button that opens it)
    Button,       // the window's button `control`, which sends the command
    Unplaced,     // no control carries it, by design; `control` says why
};

struct CommandReach {
    int first;
    int last;            // the last id of a range; 0 for one id
    const char* names;   // where the design names it, and its caption there
    const char* place;   // the window shown when it is looked for ("" the main window alone; see the walk)
    On on;
    const char* control; // the grid, tree or button named by ContextMenu and Button; the keys; why unplaced
    // Set while the carrier is still to come with another change: the walk notes the row, and
    // fails once the carrier is there, so that the note goes.
    const char* pending = nullptr;
    // Offered only when the books are on a database server: looked for there, noted on a file
    // database.
    bool serverOnly = false;
    // Offered only while the books are a file database: looked for there, noted on a server.
    bool fileOnly = false;
};

// How a window is reached: the command (found as its row above says) given in `place`.
struct WindowReach {
    const char* window;  // the design name
    const char* names;   // what it is
    const char* place;   // the window shown when the command is given
    int command;
    const char* control; // the button that sends it, when the row of the command is a button's
};

std::span<const CommandReach> commandReaches();
std::span<const WindowReach> windowReaches();

} // namespace orv::test::reach
