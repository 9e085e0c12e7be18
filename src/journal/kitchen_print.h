#pragma once
#include <QList>
#include <functional>

#include "journal/journal_query.h"

namespace orv {

class Context;

// The transfer queries for receipt (type 22) of the journal's selection that were never
// printed (no print date), by number.
QList<int> unprintedTransferQueries(Context& ctx, const JournalQuery& journal);

// Prints a transfer query; raises when it could not.
using TransferQueryPrinter = std::function<void(int naklNumber)>;

// Prints each document once across all workstations: it is claimed first by stamping its print
// date where it has none (a document another workstation has claimed meanwhile is passed over),
// then printed; a print that fails gives the claim back (the print date is Null again), so a
// later cycle prints it. The failures do not stop the others; the first of them is raised after
// the last document, so a cycle is reported once. Answers how many were printed.
int printTransferQueries(Context& ctx, const QList<int>& documents, const TransferQueryPrinter& print);

} // namespace orv
