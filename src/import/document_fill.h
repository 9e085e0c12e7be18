#pragma once
#include <QString>
#include <functional>

#include "import/document_import.h"

namespace orv {

class Context;

// A cell's text as the sheet grid shows it, by grid row and column.
using SheetCell = std::function<QString(int row, int col)>;

// Fills the incoming document of the wizard from the sheet: the header's number (first 50
// characters), supplier, date and basis, and one line per goods row in place of every line it
// had. Refused with a message and nothing written: a document that is missing (76), approved
// (9), or of a department where the user may not change it (NoRightToEditDocument).
//
// Each row's goods item is recognised by barcode first or by article number first, as the
// workstation's "RecognitionAlg" says (0 barcode first), then by its name. An unknown item is
// offered for creation (`askCreate` with the cell's name: true creates it in the "Document
// Import" category with the default unit, false leaves the row out); every question is asked
// before anything is written, once per new item. A row with no barcode, article number or name
// is left out. A barcode the catalogue does not know is added to the row's item. The line's
// purchase price comes from the sheet (in the second currency when the option says so, through
// the document's rate); its retail price from the item's markup on it at the document's price
// level, else the item's own price of that level.
//
// All of it is one transaction: a failure raises and leaves the document as it was. True when
// the document was filled.
bool fillIncomingDocument(Context& ctx, const DocImportState& state, const SheetCell& cell, const std::function<bool(const QString& name)>& askCreate);

} // namespace orv
