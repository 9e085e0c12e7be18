#pragma once
#include <QString>

// What the main program passes on the command line: "bottom language", both numbers.
struct NewsCommandLine {
    int bottomPosition = 0;
    int language = 0;
};

// Splits at the first blank: the bottom position before it, the language after it (the whole
// text is the language when there is no blank). Each is read leniently (readNumber).
NewsCommandLine readCommandLine(const QString& text);

// A number read leniently: blanks, tabs and line feeds skipped anywhere, reading stops at the
// first character that cannot belong to a number (one "." as the decimal point), rounded half
// to even; 0 for an empty or non-numeric text and for a value outside the 32-bit range.
int readNumber(const QString& text);
