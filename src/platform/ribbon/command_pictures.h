#pragma once

#include <QList>
#include <QString>

namespace orv::ribbon {

// A picture file of the program's command icons and the command id it is shown for.
struct CommandPicture {
    int id;
    const char* fileName;
};

// The command pictures the icon store is loaded with at start-up, in load order. File
// names ending in "32.png" hold 32-pixel pictures, those ending in "16.png" 16-pixel ones.
const QList<CommandPicture>& commandPictures();

} // namespace orv::ribbon
