#pragma once
#include <QList>
#include <QString>

#include "schema/local_tables.h"

namespace orv {

class Connection;

// One shipped message text: its number, the name the code calls it by (Msg::<name> in
// lang/message_ids.h), and the Russian (base language) and English wording.
struct ShippedMessage {
    int number = 0;
    QString name;
    QString russian;
    QString english;
};

// One shipped word: the program's own (English) base word, the window and control it is
// limited to ("" for a general row), and its Russian and English wording.
struct ShippedWord {
    QString baseWord;
    QString formName;
    QString fieldName;
    QString russian;
    QString english;
};

// One shipped interface language.
struct ShippedLanguage {
    int number = 0;
    QString name;
};

// The texts built into the program, from resources/lang (fields separated by tabs; "\n" and
// "\t" stand for a line break and a tab; lines starting with "#" are comments):
// - messages/*.tsv: number, name, Russian, English;
// - words/*.tsv: base word, window, control, Russian, English;
// - languages.tsv: number, name.
QList<ShippedMessage> shippedMessages();
QList<ShippedWord> shippedWords();
QList<ShippedLanguage> shippedLanguages();

// Adds the shipped rows a local database lacks; rows a user edited are never overwritten.
// lp.db gets the languages, and the message and word rows of languages 0 (Russian, the base)
// and 1 (English); reports.db the built-in reports (resources/reports: report_list.tsv,
// report_call.tsv and the report texts in sql/).
void installShippedRows(Connection& connection, LocalDatabase which);

} // namespace orv
