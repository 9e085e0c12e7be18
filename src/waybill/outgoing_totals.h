#pragma once
#include <QList>
#include <QString>
#include <QVariant>

#include "common/documents/doc_totals.h"

namespace orv {

class HeaderAccess;
class Recordset;

// The totals of the outgoing waybill as its header grid and its line grid's footer show them.
// Document totals are never summed over the lines here: they come from the header record and
// the last totals record (DocBottomLine); only a selection of lines is summed.

// One row of the header grid's "Bottom Line" category: the base word of its caption (the grid
// finds the row by the word's translation) and its value.
struct BottomLineRow {
    QString baseWord;
    QVariant value;
};

// The twelve rows, in the order they are written. The two sums without the transport charges
// subtract them from the header's sums (which hold them); "SI Total" and "SI Total USD" are the
// header's sums as stored (Null stays Null); every other Null counts as 0.
QList<BottomLineRow> outgoingBottomLineRows(const HeaderAccess& header, const DocBottomLine& totals);

// The footer of the line grid. Columns 14, 15, 33 and 34 (line sums and rest sums in both
// currencies) are addressed by position, the others by their bound field.
struct FooterCell {
    double value = 0;
    bool formatted = true;   // shown in the number display format; false: a plain number
};
struct OutgoingFooter {
    QString captionWord;     // "Total" or "Selected": the goods name column shows its translation and ":"
    FooterCell sumRozn;      // column 14
    FooterCell sumDol;       // column 15
    FooterCell kol;
    FooterCell kolPak;
    FooterCell weight;
    FooterCell volume;
    FooterCell restRozn;     // column 33
    FooterCell restDol;      // column 34
};

// The document's footer: its sums without transport charges, the quantity and packs as plain
// numbers, weight and volume, and the value of the rests it leaves.
OutgoingFooter outgoingDocumentFooter(const HeaderAccess& header, const DocBottomLine& totals);

// The footer of the selected lines (their bookmarks in `lines`, in the selection's order), read
// on a clone so the current row stays; every Null counts as 0.
OutgoingFooter outgoingSelectionFooter(const Recordset& lines, const QList<int>& bookmarks);

} // namespace orv
