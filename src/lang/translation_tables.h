#pragma once
#include <QList>
#include <QString>

#include "db/recordset.h"

namespace orv {

class Connection;
class Context;

// The two translation tables of lp.db the translation designer edits.
enum class TranslationTable { Words, Messages };

struct TranslationTableInfo {
    QString table;         // trans_table_word / trans_table_msg
    QString key;           // ttw_number / ttm_number
    QString matchColumn;   // base_word / code_msg: with lang_number, what makes a file row the same row
    QString defaultFile;   // TTWord.xml / TTMsg.xml
};
const TranslationTableInfo& translationTableInfo(TranslationTable which);

struct LanguageEntry {
    int number = 0;
    QString name;
};

// The interface languages, by number (a Null name reads as "", a Null number as 0).
QList<LanguageEntry> readLanguages(Connection& lp);

// Adds a language under the next free number (1 for an empty list). A name equal to an
// existing one is refused: the result is then -1. Raises on database failure.
int addLanguage(Connection& lp, const QString& name);

// The rows of one language of a translation table, in key order, open for editing.
RecordsetPtr openLanguageRows(Connection& lp, TranslationTable which, int language);

// Gives a language every base-language row it lacks, through that language's open rows:
// a word is matched by its base word alone and added as a general row with an empty
// translation; a message is matched by its number and added with its Russian text and
// switch copied and an empty translation. Returns the number of rows added.
int refreshLanguage(Recordset& words, Recordset& messages, int language);

// Saves the rows of one language as an XML rowset file.
void exportTranslationTable(const Recordset& rows, TranslationTable which, const QString& path);

// Reads an XML rowset file into a translation table, row by row in file order: a row whose
// key, language and base word (message number) equal a stored row overwrites that row, any
// other row is added with a key of its own. Every column after the key is copied by position;
// the language is the file's. Rows stored before a failure stay stored. Returns the rows read.
int importTranslationTable(Connection& lp, TranslationTable which, const QString& path);

// Files the captions a window shows as base words (language 0, the caption as its own
// translation), each one the table lacks, matched letter case ignored; one caption given twice
// is filed once. Nothing happens where the database has no word table. Raises on failure.
void addMissingBaseWords(Connection& db, const QStringList& captions);

} // namespace orv
