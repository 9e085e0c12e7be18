#pragma once

#include "commands/report_commands.h"

class QWidget;

namespace orv {

class Context;

// The terminal import and export as the commands reach them, the serial terminal's exchange
// window shown modally over `owner`.
void fillTerminalServices(Context& ctx, QWidget* owner, ReportServices& services);

} // namespace orv
