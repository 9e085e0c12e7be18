#pragma once
#include "workstation/paths.h"
#include "workstation/session.h"
#include "workstation/workstation.h"

namespace orv {

class UiHost;

// Everything one running program holds: the workstation it runs on, the session on its main
// database and the screen it talks to. The program owns one; a test may run two against one
// database. Code that needs only one part takes that part (a Workstation&, a Session& or a
// UiHost&); a Context is each of the first two.
class Context : public Workstation, public Session {
public:
    Context(UiHost& ui, Paths paths);
    ~Context();

    UiHost& ui;
};

} // namespace orv
