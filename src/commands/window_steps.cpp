#include "commands/window_steps.h"

#include "audit/journal.h"
#include "commands/window_registry.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv::MenuCompiler {

bool isActive(Context& ctx, const QString& name)
{
    const QString active = ctx.ui.activeFormName();
    return !active.isEmpty() && active.compare(name, Qt::CaseInsensitive) == 0;
}

ProgramWindow* activeWindow(Context& ctx, WindowRegistry& windows)
{
    const QString active = ctx.ui.activeFormName();
    return active.isEmpty() ? nullptr : windows.loaded(active);
}

void unloadIfLoaded(WindowRegistry& windows, const QString& name)
{
    if (ProgramWindow* w = windows.loaded(name)) {
        windows.beginUnload(w);
        w->unloadWindow();
        windows.endUnload(w);
    }
}

bool reopen(Context& ctx, WindowRegistry& windows, const QString& name)
{
    unloadIfLoaded(windows, name);
    return FormShowRefresh(ctx, windows, name);
}

bool openDocument(Context& ctx, WindowRegistry& windows, const QString& name, int naklNumber)
{
    if (!windows.isDefined(name)) {
        sayNotAvailableYet(ctx, name);
        return false;
    }
    ctx.state().ActiveDocNumber = naklNumber;
    return reopen(ctx, windows, name);
}

void journal(Context& ctx, const QString& operation, int point1, int point2)
{
    JournalEntry entry;
    entry.operation = operation;
    entry.point1 = point1;
    entry.point2 = point2;
    WriteSysJrn(ctx, entry);
}

} // namespace orv::MenuCompiler
