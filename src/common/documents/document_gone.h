#pragma once
#include <QString>

namespace orv {

class Context;

// Whether the document a window shows is gone from the books (deleted, perhaps on another
// workstation); when it is, the clerk is told so, by the window's caption, before the window
// closes without saving. A failed read raises.
bool documentGoneSaid(Context& ctx, int naklNumber, const QString& windowCaption);

} // namespace orv
