#pragma once
#include <QStringList>
#include <functional>

namespace orv {

class Context;
class Dispatcher;
class WindowRegistry;

// What the program commands need of the windows: the help at its contents and the box that
// tells the program's version.
struct ProgramServices {
    std::function<void()> showHelp;
    std::function<void()> showVersion;
};

// The commands of the second half that open a tool window or tell about the program: 300 the
// report wizard, 5164 the user action log (administrators only, message 446 for others), 401
// the version, 421 the error report of the present state (in report.txt), 5137 the help, 5170 the fresh copy of a period (administrators only, message 221
// for others). Only 300 answers true.
void addProgramCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, ProgramServices services);

// The slots left empty, by name ("ProgramServices::name").
QStringList emptySlots(const ProgramServices& services);

} // namespace orv
