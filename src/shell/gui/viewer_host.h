#pragma once
#include "commands/viewer_commands.h"

namespace orv {

class WindowRegistry;
class WindowShell;

// The program around the report viewer: the printers installed on this computer, the report
// designer among the program's windows, and the main window's refresh of the commands' state.
class ProgramViewerHost final : public ViewerHost {
public:
    ProgramViewerHost(WindowRegistry& windows, WindowShell& shell) : m_windows(windows), m_shell(shell) {}

    std::optional<QSizeF> printerPaper(const QString& deviceName) override;
    void openDesigner() override;
    void menuUpdate() override;

private:
    WindowRegistry& m_windows;
    WindowShell& m_shell;
};

} // namespace orv
