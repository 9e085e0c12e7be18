#pragma once
#include <QVariant>

namespace orv {

class Recordset;

// What the line sets of both waybill windows share: how a grid column is described, the code
// a line was entered by, and where the cursor goes after the lines are read again.

struct LineColumnDef {
    const char* caption;      // the word translated under the window and grid names
    const char* field;        // "" for a computed column
    const char* numberFormat; // "" for none
    bool checkBox;
};

// The code column of a line: its article when it was entered by article (code row -1), the
// barcode when it was entered by a barcode row (above 0), nothing otherwise. A missing article
// or barcode shows as empty text.
QVariant lineCodeValue(const QVariant& articul, const QVariant& barCode, const QVariant& codeNumber);

// Where the cursor goes once the lines are read again: the remembered ordinal position when it
// still exists (after a delete the line that moved into its place), else the remembered line
// when it is still there, else the first row. 1-based; 0 for no rows.
int linePositionAfterRequery(const Recordset& lines, int rememberedListNumber, int rememberedPosition);

} // namespace orv
