#pragma once
#include "commands/report_commands.h"

class QWidget;

namespace orv {

class Context;
struct ShellHooks;

// The reserve copy, its restore and the shop database export as the commands and the end of
// the program reach them, with the program's file dialogs over `owner`; also sets the offer of
// a reserve copy when the program closes.
ReportServices databaseReportServices(Context& ctx, QWidget* owner, ShellHooks& hooks);

// The clearing of the database (the settings window's "Clear Database"), its explaining page
// opened in the desktop's browser; the program ends after a clearing that ran.
bool clearDatabase(Context& ctx);

} // namespace orv
