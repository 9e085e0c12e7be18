#pragma once

namespace orv {

class Session;

// Marks the document approved (nakl.utv = 1) with one statement, once its effects, totals and
// settlement are stored; nothing else of the header changes. Answers the rows changed: 1, or 0
// when no header has that number. A failure raises and fails the posting.
int NaklSetUtv(Session& session, int naklNumber);

} // namespace orv
