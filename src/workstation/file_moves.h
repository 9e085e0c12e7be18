#pragma once
#include <QString>

namespace orv {

// Moves the file `from` to `to` in one step that never replaces a file there: false, with
// nothing moved, when `to` exists (another start of the program may have put it there the
// moment before). Raises, naming both, on any other failure.
bool moveWithoutReplacing(const QString& from, const QString& to);

} // namespace orv
