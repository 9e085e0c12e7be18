#pragma once

class QObject;

namespace orv {

class Context;

// Whether the window is among the program's loaded windows (asked of the UI host); false for
// no window.
bool FormIsLoad(Context& ctx, const QObject* window);

} // namespace orv
