#pragma once
#include <QList>
#include <functional>

#include "journal/journal_query.h"

namespace orv {

class Context;

// The transfer queries for receipt (type 22) of the journal's selection that were never
// printed (no print date), by number, the oldest first.
QList<int> unprintedTransferQueries(Context& ctx, const JournalQuery& journal);

// Prints a transfer query: true when it went to the printer, false when it did not and the
// printing has told the user why (no such report, no printer). Raises on any other failure.
using TransferQueryPrinter = std::function<bool(int naklNumber)>;

// What a kitchen cycle did: how many it printed, and whether a print that did not go out
// stopped it (the printing having said why).
struct KitchenCycle {
    int printed = 0;
    bool stopped = false;
};

// How long a claim holds a document for the workstation that made it (minutes): a claim left
// behind (its workstation could give it back neither by its print date nor by the release)
// lapses then, and the document is printed again.
constexpr int kKitchenClaimMinutes = 2;

// Prints each document once across all workstations. A document is claimed first (print_claim,
// in a statement of its own, committed before anything is printed; a document another
// workstation holds a live claim on is passed over), then printed, and only then stamped with
// its print date, which ends the claim. A print that does not go out releases the claim and
// ends the cycle, so a later cycle prints it; a failure is raised once the claim is released.
// The print date is written only after a print that went out: when the release fails too the
// document stays unstamped, and its claim lapses after kKitchenClaimMinutes.
KitchenCycle printTransferQueries(Context& ctx, const QList<int>& documents, const TransferQueryPrinter& print);

} // namespace orv
