/*
 * Hands each request of the report viewer on to the printing code, the designer windows or the
 * main window's shell, holding nothing but the two references.
 */
#include "shell/gui/viewer_host.h"

#include "windowkit/gui/window_shell.h"
#include "platform/report/gui/report_printing.h"
#include "reports/designer/gui/designer_windows.h"

namespace orv {

std::optional<QSizeF> ProgramViewerHost::printerPaper(const QString& deviceName)
{
    return report::printerPaperSize(deviceName);
}

void ProgramViewerHost::openDesigner()
{
    openDesignerOnViewedReport(m_windows);
}

void ProgramViewerHost::menuUpdate()
{
    m_shell.menuUpdate();
}

} // namespace orv
