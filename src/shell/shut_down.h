#pragma once

namespace orv {

class Context;

// The steps of the program's end that need no window.

// Remembers the current department for the next start (workstation parameter
// "ActivePointNumber"). A failure raises.
void storeActivePoint(Context& ctx);

// The closing entry "End" of the audit journal, for the current department.
void writeEndEntry(Context& ctx);

// Closes the main connection when it is open, a file database's log copied into its file
// first, and lets it go; nothing happens without one.
void closeMainConnection(Context& ctx);

} // namespace orv
