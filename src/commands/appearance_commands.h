#pragma once
#include "platform/ribbon/command_ids.h"

#include <QString>

namespace orv {

class Context;
class Dispatcher;
class ProgramFrame;
class WindowRegistry;

// The colour schemes of the ribbon, the skin and the grid headings, by their style commands.
enum class StyleCommand { Blue = Cmd::StyleBlue, Black = Cmd::StyleBlack, Aqua = Cmd::StyleAqua, Silver = Cmd::StyleSilver };

// What a colour scheme command sets: the name stored as "ORVStyle", the skin's scheme file and
// the pictures of the grid headings and footers (file names under the program folder).
struct ColourSchemeFiles {
    QString name;
    QString schemeFile;
    QString header;
    QString footer;
    QString headerActive;
    QString footerActive;
    QString headerSelector;
    // Aqua redraws the ribbon lightly.
    bool fullRedraw = true;
};
ColourSchemeFiles colourSchemeFiles(StyleCommand command);

// The commands tried before the shop-server gate, so that they work on every workstation:
// 5169 the move of the file database to a server, 76 the settings dialog (both modal), 722 the
// end of the program, 700-703 the colour schemes. Only the move tests a right (administrators
// alone move the books); all but 722 and a refused move continue.
void addAppearanceCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, ProgramFrame& frame);

} // namespace orv
