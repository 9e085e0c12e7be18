#pragma once
#include <functional>

#include "windowkit/gui/workspace_window.h"
#include "windowkit/window_interfaces.h"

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

// A renewed window made for the record the command that opens it gives (a cash document, a
// client's settlements, a batch's card).
class RenewedRecordWindow : public RenewedWorkspaceWindow, public OpensOnRecord {
public:
    using RecordMaker = std::function<QWidget*(int record)>;
    RenewedRecordWindow(const QString& name, RecordMaker make, QMdiArea* workspace)
        : RenewedWorkspaceWindow(name, [this, make = std::move(make)] { return make(m_record); }, workspace)
    {
    }

    void openOn(int record) override { m_record = record; }

private:
    int m_record = 0;
};

} // namespace orv
