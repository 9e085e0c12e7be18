#pragma once
#include <QList>

namespace orv {

class Context;

// Deletes the journal's chosen documents, in the order given, after one question (message 42,
// OK and Cancel). An approved document is refused with message 43 naming it and stays; every
// other one goes through DeleteDocument, which locks it, checks it is still unapproved and that
// the user may delete it, and deletes it with its rows as one step, saying itself why it could
// not. A document that fails, or whose approval cannot be read, is left whole and the others go
// on; one box after the loop names each failed document (its details in the error report).
// False when the user cancelled: nothing was touched.
bool deleteJournalDocuments(Context& ctx, const QList<int>& documents);

} // namespace orv
