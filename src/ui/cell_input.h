#pragma once
#include <QString>

#include <optional>

namespace orv {

class Workstation;

// The other decimal separator of the system's one ("," for ".", "." for ",").
QString otherDecimalSeparator(const QString& systemSeparator);

// A number cell while it is typed into: the first decimal separator that is not the system's
// becomes the system's, a text that does not begin with a number goes back to the last accepted
// text when that began one, and a start of a number ("", "-", "+", ".", ",") is left alone.
// Letters after a number stay, and so does a text that never began with a number: the cell
// then refuses it as typed, and says so quoting what the user typed (a "0" put in place of the
// first key would have the cell quote "0bc" for "abc"). Answers the text the cell shows now,
// which is also the new last accepted text.
QString correctNumberText(const QString& text, const QString& lastAccepted, const QString& systemSeparator);

// A text cell or name box without its line breaks (carriage return and line feed pairs; a lone
// line feed stays).
QString withoutLineBreaks(const QString& text);

// The number a text begins with, typed with either decimal separator: "1,5" and "1.5" are 1.5
// on any system, "3 kg" is 3; an empty text or one without a leading number is 0.
double CelDropCorrect(const Workstation& workstation, const QString& text);
double numberTypedWithEitherSeparator(const QString& text, const QString& systemSeparator);

// Whether a text begins with a number (after blanks, an optional sign, digits or a separator
// followed by digits) in the system's separator.
bool beginsWithNumber(const QString& text, const QString& systemSeparator);

// A number typed into a box or cell with either separator ("%" and blanks around it ignored):
// none when the text does not begin with a number (the box keeps the value it had), 0 for an
// empty text.
std::optional<double> typedNumber(QString text, const QString& systemSeparator);

} // namespace orv
