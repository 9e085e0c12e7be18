#pragma once
#include "commands/gui/workspace_window.h"

namespace orv {

// A workspace window made anew at every opening (a window for one document, a card for one
// record or client): its widget goes as it is unloaded, so the next opening makes a new one at
// once, not after the closed frame has gone.
class RenewedWorkspaceWindow : public WorkspaceWindow {
public:
    using WorkspaceWindow::WorkspaceWindow;

    void unloadWindow() override
    {
        WidgetWindow::unloadWindow();
        delete widget();
    }
};

} // namespace orv
