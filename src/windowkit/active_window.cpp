/*
 * Finds the windows a command acts on by asking the main window and the window registry afresh on
 * each call, keeping nothing between calls. What a window shows is then read through a small
 * interface it may or may not implement.
 */
#include "windowkit/active_window.h"

#include "windowkit/command_window_members.h"
#include "windowkit/dispatcher.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_steps.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv::ActiveWindow {

ProgramWindow* ifActive(UiHost& ui, WindowRegistry& windows, const QString& name)
{
    return MenuCompiler::isActive(ui, name) ? windows.loaded(name) : nullptr;
}

bool noneBuilt(Context& ctx, WindowRegistry& windows, const QStringList& names)
{
    for (const QString& name : names)
        if (windows.isDefined(name))
            return false;
    // With an empty list the loop finds nothing and value(0) gives an empty string, so the message
    // still appears and the answer is true.
    MenuCompiler::sayNotAvailableYet(ctx, names.value(0));
    return true;
}

void missingMembers(Context& ctx, const QString& name)
{
    MenuCompiler::sayNotAvailableYet(ctx, name);
}

int document(UiHost& ui, WindowRegistry& windows)
{
    const QString active = ui.activeFormName();
    if (active.isEmpty())
        return 0;
    // A dynamic_cast of null gives null, so an active name with no loaded window ends in 0 too.
    auto* shows = dynamic_cast<ShowsDocument*>(windows.loaded(active));
    return shows ? shows->headerNaklNumber() : 0;
}

CurrentItems items(UiHost& ui, WindowRegistry& windows)
{
    auto* shows = MenuCompiler::activeAs<ShowsCurrentItems>(ui, windows);
    return shows ? shows->currentItems() : CurrentItems{};
}

} // namespace orv::ActiveWindow
