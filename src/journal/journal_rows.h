#pragma once
#include <QString>
#include <QVariant>

namespace orv {

class Recordset;

// What the journal's grid derives from its rows.

// The text colour of a row by its document type; Grid keeps the grid's own colour.
enum class RowColour { Grid, Green, Blue, Cyan, Magenta, Yellow, Red };
RowColour rowColourOf(const QVariant& naklType);
// Unapproved documents stand out in bold, check points in italic.
bool rowBold(const QVariant& utv);
bool rowItalic(const QVariant& checkPoint);
// A receipt (rash_prih not 0) is told apart from an issue (0 or empty).
bool isReceipt(const QVariant& rashPrih);

// The footer line: the totals of the four sums over every row, the row count and the average
// check (the sale sum, in the second currency when the documents are priced in it, per row; 0
// without rows).
struct JournalTotals {
    double sumRozn = 0;
    double sumDol = 0;
    double sumOpt = 0;
    double sumOptDol = 0;
    int rows = 0;

    double averageCheck(bool secondCurrency) const;
};
// One pass over the rows, from the first; the recordset is left where the pass ended.
JournalTotals journalTotals(Recordset& rows);

} // namespace orv
