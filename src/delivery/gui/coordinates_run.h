#pragma once

class QWidget;

namespace orv {

class Context;

// "Get Coordinates" of the route list: every delivery point still without coordinates looked up
// in turn under a progress box whose Cancel ends the run after the point being asked; the
// windows keep answering meanwhile. Reported under btnGetCoordinates_Click.
void btnGetCoordinates_Click(Context& ctx, QWidget* parent);

} // namespace orv
