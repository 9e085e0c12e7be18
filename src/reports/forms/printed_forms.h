#pragma once

namespace orv {

// Registers the printed forms of single documents with the built-in layouts by their class
// names (the sales invoice, the cash slips ...); the first layout made calls it.
void registerPrintedForms();

} // namespace orv
