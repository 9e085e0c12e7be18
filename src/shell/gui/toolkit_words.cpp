/*
 * Swaps the application's one Qt catalogue: the earlier one is taken out before the English
 * return, so a switch to English falls back to Qt's built-in words.
 */
#include "shell/gui/toolkit_words.h"

#include "workstation/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace orv {

void speakToolkitIn(int languageCode)
{
    // Static because Qt keeps only a pointer to an installed translator.
    static QTranslator catalogue;
    QCoreApplication::removeTranslator(&catalogue);
    const QLocale::Language language = localeLanguageOf(languageCode);
    if (language == QLocale::English)
        return;
    if (catalogue.load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&catalogue);
}

} // namespace orv
