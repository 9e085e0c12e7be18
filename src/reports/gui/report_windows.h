#pragma once
#include <functional>
#include <memory>

#include "windowkit/gui/ribbon_events.h"
#include "windowkit/window_services.h"
#include "reports/gui/report_viewer_ribbon.h"

class QMdiArea;

namespace orv {

class Context;
class WindowRegistry;
namespace report {
struct ReportDocument;
}

// Sends a finished report to the printer of that device name; answers whether it went (when
// not, it has said why).
using ReportPrinter = std::function<bool(const report::ReportDocument& document, const QString& printerName)>;

// The report windows of the program: the report wizard ("report_wizard") and the viewer
// ("report_view") over one report run. Sets the start-up's refresh of the user reports and
// answers the report run the print commands and the printing windows launch reports through. `command` runs a program command by number;
// the viewer's ribbon tab and context menu go on the main window's bars of `viewerMenus`. A
// report sent straight to the printer goes to `printer` (none: the installed printer).
// A launch unloads a loaded wizard first, and shows it on the
// launched report when the workstation keeps it open after a launch ("CloseReportWizard" off).
std::unique_ptr<ReportLauncher> defineReportWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, std::function<void()>& findReportPlugIns,
                                                    std::function<void(CommandId)> command = {}, ReportViewerMenus viewerMenus = {},
                                                    ReportPrinter printer = {});

// What the ribbon's zoom box, page-number box and style gallery do to the report viewer; each
// does nothing while the viewer is not loaded.
std::unique_ptr<MenuCompiler::ViewerOnRibbon> reportViewerRoute(WindowRegistry& windows);

} // namespace orv
