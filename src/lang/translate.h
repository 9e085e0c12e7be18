#pragma once
#include <QString>

namespace orv {

class Context;

// Loads the word table of the interface language from lp.db for the rest of the run. A failure
// raises and leaves the table closed.
void InitTTW(Context& ctx);

// The word in the interface language. The price column names "cena_rozn_sprav" and
// "cena_rozn2".."cena_rozn15" (also with "_dol") give the price level names; every other word
// is looked up in the word table: a row for the same form and field takes precedence over the
// general row of the word; the base word itself when there is no translation or the general
// translation is blank. Loads the table when it is not loaded yet; while it cannot be loaded
// (the start-up reports why) every word is its base word.
QString TranslateWord(Context& ctx, const QString& baseWord, const QString& formName = QString(),
                      const QString& fieldName = QString());

// The display format of number fields with this many decimals (at most 12 are written), and its
// variant for percent fields.
QString numberDisplayFormat(int decimals);
QString percentDisplayFormat(int decimals);

// Rebuilds the number display format NewValueFormat from the workstation parameter
// char_after_point (default 2); a value that is no count of decimals leaves it as it is.
void BuildNewValueFormat(Context& ctx);

} // namespace orv
