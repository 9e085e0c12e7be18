#pragma once

#include "platform/ribbon/command_ids.h"

#include <QList>
#include <QString>

namespace orv::ribbon {

// A picture file of the program's command icons and the picture id it is stored under: the
// command's own id, or 10000 above it for the picture of the command's tooltip.
struct CommandPicture {
    constexpr CommandPicture(CommandId command, const char* file) : id(command), fileName(file) {}
    static constexpr CommandPicture tooltip(CommandId command, const char* file) { return {TooltipOffset + command, file}; }

    static constexpr int TooltipOffset = 10000;
    int id;
    const char* fileName;

private:
    constexpr CommandPicture(int pictureId, const char* file) : id(pictureId), fileName(file) {}
};

// The command pictures the icon store is loaded with at start-up, in load order. File
// names ending in "32.png" hold 32-pixel pictures, those ending in "16.png" 16-pixel ones.
const QList<CommandPicture>& commandPictures();

} // namespace orv::ribbon
