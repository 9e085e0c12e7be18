#pragma once
#include <QLocale>
#include <QString>

namespace orv {

class Workstation;

// The interface language: the workstation parameter "code_lng", or, when it is not set, the
// language of the system (Russian 0, English 1, Ukrainian 2, Lithuanian 3, Arabic 4, Hebrew 5,
// anything else 1). Read afresh on every call. A stored value that is no number raises.
int code_lng(Workstation& workstation);

// The font character set that suits the interface language (Windows GDI numbering, which
// stored layouts keep): 204 Cyrillic, 186 Baltic, 178 Arabic, 177 Hebrew, 1 default.
int LanguageCharset(Workstation& workstation);
int charsetOfLanguage(int code);

// The toolkit's name of an interface language; English for a code that names none.
QLocale::Language localeLanguageOf(int code);

// A text item of a locale: 4097 is its English language name. "" for an unknown locale.
QString GetLocaleInfoString(int localeId, int informationType);

// How often one character occurs in a text, letter case ignored.
int CountRepeatSubstr(const QString& text, const QString& piece);

} // namespace orv
