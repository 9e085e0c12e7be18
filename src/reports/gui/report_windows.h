#pragma once
#include <functional>

#include "commands/gui/ribbon_events.h"
#include "commands/print_commands.h"

class QMdiArea;

namespace orv {

class Context;
class WindowRegistry;

// The report windows of the program: the report wizard ("report_wizard") and the viewer
// ("report_view") over one report run. Sets the start-up's refresh of the user reports and
// answers the report service of the print commands. `command` runs a program command by number.
PrintServices defineReportWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, std::function<void()>& findReportPlugIns,
                                  std::function<void(int)> command = {});

// What the ribbon's zoom box, page-number box and style gallery do to the report viewer; each
// does nothing while the viewer is not loaded.
MenuCompiler::ReportViewerRoute reportViewerRoute(WindowRegistry& windows);

} // namespace orv
