#pragma once
#include <QString>
#include <optional>

#include "workstation/local_setting.h"

namespace orv {

class Workstation;

// A font as the workstation parameters give it; what is not stored keeps the control's own.
struct StoredFont {
    QString name;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<double> size;
};

// The look every grid takes from the workstation parameters.
struct GridLook {
    double headLines = 3;                 // HeadLines
    StoredFont headFont;                  // GridHeadFont*: headings and footers
    StoredFont cellFont;                  // GridFont*: cells, selected and edited cells
    bool alternatingRows = true;          // AlternatingRowStyling
    bool goodsFetchStyle = false;         // TovarFetchStyle: goods names in the item's own style
    bool editorRowLines = true;           // HorizLinesGrids
    bool listRowLines = false;            // HorizLinesList: list grids, drop-downs, combos
    std::optional<bool> emptyRows;        // EmptyRows; unset: on for list grids, off for lists
    bool enterMovesToNextColumn = false;  // DirectionAfterEnter
    bool saveGridStyle = true;            // SaveGridStyle: stored column layouts are restored
};

// Reads the grid look; a missing key gives its default. Raises when the parameters cannot be
// read or a stored flag is neither true nor false.
GridLook readGridLook(Workstation& workstation);

// Whether stored column layouts are restored (SaveGridStyle, default true).
bool saveGridStyle(Workstation& workstation);

// A workstation key read as a flag: true/false, or a number (non-zero is true). Raises on any
// other text, naming the key.
bool flagValue(const QString& name, const QVariant& value);
template <class T>
bool readFlagParam(Workstation& workstation, const setting::Key<setting::Store::Local, T>& key)
{
    return flagValue(key.name, setting::value(workstation, key));
}

} // namespace orv
