#pragma once
#include <QHash>
#include <QString>
#include <QVector>

namespace orv {

class Recordset;

// One row of the word translation table of a language.
struct WordRow {
    QString baseWord;
    QString formName;    // "" for a row not limited to a window (Null reads as "")
    QString fieldName;   // "" for a row not limited to a control (Null reads as "")
    QString lngWord;
    bool lngNull = false;

    bool isGeneral() const { return formName.isEmpty() && fieldName.isEmpty(); }
};

// The word rows of the interface language, held in memory for the run and grouped by base
// word, so a lookup never goes back to the database.
class WordTable {
public:
    // Takes the rows of an open recordset over trans_table_word, in the recordset's order
    // (base word, window name, control name), without moving the recordset itself.
    void load(const Recordset& rows);
    void close();
    bool isOpen() const { return m_open; }
    int rowCount() const { return m_count; }

    // The translation of a base word, letter case ignored everywhere:
    // - the first row of the word (its general row, when there is one) gives the word's
    //   translation, the base word itself when that translation is blank or Null;
    // - a row for the same window and control replaces it, also with an empty text;
    // - a row for the window with no control serves only a caller that names no control.
    QString translate(const QString& baseWord, const QString& formName, const QString& fieldName) const;

private:
    QHash<QString, QVector<WordRow>> m_rows;   // by case-folded base word, in table order
    bool m_open = false;
    int m_count = 0;
};

} // namespace orv
