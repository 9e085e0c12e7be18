#pragma once
#include "platform/ribbon/ribbon_types.h"

#include <QColor>
#include <QString>

namespace orv::ribbon {

// The three colour styles of the command bars.
enum class Look { Blue, Black, Aqua };

// Colours the ribbon paints with; the standard widgets inside it (boxes, menus, the
// workspace tabs) take the same colours from the look's style sheet.
struct LookColors {
    QColor headerTop, headerBottom;      // the row of the system button and quick access
    QColor tabRow;                       // behind the tab captions
    QColor tabText, selectedTabText;
    QColor selectedTabTop, selectedTabBottom;
    QColor hoverTab;
    QColor panelTop, panelBottom;        // the band under the tabs
    QColor border;                       // outer lines of the band and the selected tab
    QColor groupTop, groupBottom;        // body of a group
    QColor groupBorder;
    QColor groupCaptionBack, groupCaptionText;
    QColor controlText;
    QColor disabledText;
    QColor separator;
    QColor hoverTop, hoverBottom, hoverBorder;        // a control under the mouse
    QColor pressedTop, pressedBottom, pressedBorder;  // pressed or shown checked
    QColor orbTop, orbBottom, orbRing;                // the system button
    QColor menuBack, menuSide, menuBorder;
    QColor workspaceBack;
};

const LookColors& lookColors(Look look);
QString lookName(Look look);
// Style sheet for the ribbon's own standard widgets and its menus.
QString ribbonStyleSheet(Look look);
// Style sheet for the row of child-window tabs under the ribbon.
QString workspaceStyleSheet(Look look);
// The colour of a context tab's header; invalid for ContextColor::None.
QColor contextTabColor(ContextColor color);

} // namespace orv::ribbon
