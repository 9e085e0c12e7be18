#pragma once

namespace orv {

class Context;
class Dispatcher;
class Session;
class WindowRegistry;

// A check point closes the past of a department: its document is marked 2, the department's
// documents approved before it (or on its date with a lower number) 1, every other 0.

// Makes the document the check point of its first department, clearing the department's former
// marks first. All three writes are one transaction, so another workstation never sees the
// department half marked. A failure raises and nothing has changed.
void SetCheckPoint(Session& session, int naklNumber);

// Clears every mark of the department (0 for none changes nothing). A failure raises.
void ClearCheckPoints(Session& session, int pointNumber);

// 65 "Set Check Point" and 5162 "Remove Check Point", for administrators (message 307 for
// others). 65 needs an approved current document (308 without one, 309 when it is not approved).
// After either the document journal, when active, lists anew. Both go on to the second half.
void addCheckPointCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows);

} // namespace orv
