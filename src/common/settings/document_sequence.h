#pragma once

namespace orv {

class Session;

// Whether the posting order of documents is checked: the global parameter
// "DocumentSequenceCheck" (default true). A failed read raises.
bool DocumentSequenceCheck(Session& session);

} // namespace orv
