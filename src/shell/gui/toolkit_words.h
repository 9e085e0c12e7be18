#pragma once

namespace orv {

// The toolkit's own dialogs and menus (the file dialog, the text boxes' context menu) speak the
// interface language: its word catalogue for that language is put in place of any earlier one.
// English, and a language the toolkit brings no catalogue for, leave its own English words.
void speakToolkitIn(int languageCode);

} // namespace orv
