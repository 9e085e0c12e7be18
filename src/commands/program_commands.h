#pragma once
namespace orv {

class Context;
class Dispatcher;
class ProgramFrame;
class WindowRegistry;

// The commands of the second half that open a tool window or tell about the program: 300 the
// report wizard, 5164 the user action log (administrators only, message 446 for others), 401
// the version, 421 the error report of the present state (in report.txt), 5137 the help, 5170 the fresh copy of a period (administrators only, message 221
// for others). Only 300 answers true.
void addProgramCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, ProgramFrame& frame);

} // namespace orv
