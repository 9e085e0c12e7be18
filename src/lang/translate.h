#pragma once
#include <QString>

namespace orv {

class Context;

// The word in the interface language from the word translation table: a row for the same
// form and field takes precedence over the general row of the word; the base word itself when
// there is no translation or the translation is blank.
QString TranslateWord(Context& ctx, const QString& baseWord, const QString& formName = QString(),
                      const QString& fieldName = QString());

} // namespace orv
