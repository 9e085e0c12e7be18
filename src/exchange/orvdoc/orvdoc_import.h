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
// a refused approval leaves it stored and unapproved, which the log says. A document imported before
// (the same file name and content) is passed over, so a file that comes again never stores a
// document twice, with a GUID or without. A failing document ends the file, which goes to
// "err"; the documents before it stay. A file whose documents were all imported before is
// refused. The file goes to "arh" (numbered when its name is taken there); a file that cannot
// be moved is kept where it is, never deleted.
ImportOutcome ImportOrvDocFile(Context& ctx, const QString& folder, const QString& fileName);

} // namespace orv
