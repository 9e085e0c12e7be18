#pragma once
#include <functional>

#include "commands/print_commands.h"

class QMdiArea;

namespace orv {

class Context;
class WindowRegistry;

// The report windows of the program: the report wizard ("report_wizard") and the viewer
// ("report_view") over one report run. Sets the start-up's refresh of the user reports and
// answers the report service of the print commands.
PrintServices defineReportWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, std::function<void()>& findReportPlugIns);

} // namespace orv
