#pragma once
#include <QString>

#include "exchange/import_outcome.h"

namespace orv {

class Context;

// Imports one exchange document file of the exchange folder: every Document becomes a header
// in nakl with its lines in list and, when its Status asks, is approved by the posting of its
// type.
//
// Each document is checked first (its values, every department, client, agent, article and
// goods item it names, which must be in the books, its user, who must be one the shop server
// takes, its GUID, its date window, the batches its lines need) and then stored with its import
// key, and approved, in one posting transaction of its own: a failure leaves none of its rows,
// a refused approval leaves it stored and unapproved, which the log says. A document imported
// before (the same content, from whatever file, this one included) is passed over, which the
// log says: the same document twice in a file, or again in a file of another name, is stored
// once, with a GUID or without; two workstations importing it at once store it once too. A
// failing document ends the file, which goes to "err"; the documents before it stay. A passing
// failure of the database (a lost link, a full disk, a deadlock) leaves nothing of the document
// it met and keeps the file in place for the next cycle, where the documents stored before are
// passed over; its wait is told through `wait` (once while it lasts; at once without one) and
// the answer is Waits. A file whose documents were all imported before is refused. The file
// goes to "arh" (numbered when its name is taken there); a file that cannot be moved is kept
// where it is, never deleted.
ImportOutcome ImportOrvDocFile(Context& ctx, const QString& folder, const QString& fileName, DatabaseWait* wait = nullptr);

} // namespace orv
