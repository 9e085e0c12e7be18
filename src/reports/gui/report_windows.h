#pragma once
#include <functional>

#include "commands/gui/ribbon_events.h"
#include "commands/print_commands.h"
#include "reports/gui/report_viewer_ribbon.h"

class QMdiArea;

namespace orv {

class Context;
class WindowRegistry;

// The report windows of the program: the report wizard ("report_wizard") and the viewer
// ("report_view") over one report run. Sets the start-up's refresh of the user reports and
// answers the report service of the print commands. `command` runs a program command by number;
// the viewer's ribbon tab and context menu go on the main window's bars of `viewerMenus`.
PrintServices defineReportWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, std::function<void()>& findReportPlugIns,
                                  std::function<void(CommandId)> command = {}, ReportViewerMenus viewerMenus = {});

// What the ribbon's zoom box, page-number box and style gallery do to the report viewer; each
// does nothing while the viewer is not loaded.
MenuCompiler::ReportViewerRoute reportViewerRoute(WindowRegistry& windows);

} // namespace orv
