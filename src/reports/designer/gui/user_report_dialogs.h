#pragma once
#include "reports/designer/user_report_commands.h"

class QWidget;

namespace orv {

class Context;

// The file dialog and the name box of the user report commands, owned by the window.
UserReportAsks userReportDialogs(Context& ctx, QWidget* owner);

} // namespace orv
