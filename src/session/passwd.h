#pragma once
#include <QString>

namespace orv {

// The scramble of stored connection strings (the "xyz" form of the workstation parameters):
// every character's Windows-1251 code c becomes the character of code 256 - c, so the same
// call scrambles and unscrambles. It hides the text from a glance only; the settings file is
// kept readable by its owner alone. A character outside Windows-1251 cannot be scrambled and
// raises.
QString ReadPasswd(const QString& text);
// The same answering instead: ok is false for a text that cannot be scrambled.
QString scrambleText(const QString& text, bool* ok);

} // namespace orv
