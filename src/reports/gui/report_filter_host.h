#pragma once

class QMenu;
class QPoint;

namespace orv {

class DataGrid;

// What the report wizard's filter reaches outside itself: the goods and client pickers that
// write their choice back into the working filter, and the filter grid's right-button menu.
class ReportFilterHost {
public:
    virtual ~ReportFilterHost() = default;

    // Opens the goods picker modally; it writes its choice into the panel's goods target.
    virtual void pickGoods() = 0;
    // Opens the client picker modally; it writes its choice into the panel's client target.
    virtual void pickClients() = 0;
    // Shows the filter grid's menu (Paste, the grid's columns) at the screen position and
    // answers the menu on screen; none when there is no menu to show.
    virtual QMenu* filterMenu(DataGrid& grid, const QPoint& at) = 0;
};

} // namespace orv
