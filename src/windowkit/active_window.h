#pragma once
#include <QString>
#include <QStringList>

#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "workstation/context.h"

namespace orv {

// How a command finds the windows it acts on: the main window's active child window, compared
// by design name without regard to letter case, or any loaded window of a name. A window is
// reached through the small interface of the members the command calls.
namespace ActiveWindow {

// The active child window when it has that name and is loaded; null otherwise.
ProgramWindow* ifActive(UiHost& ui, WindowRegistry& windows, const QString& name);

// The active window of that name as the interface the command calls; null when another window
// is active. An active window of that name that does not have those members yet says "not
// available yet", naming it, and gives null: the command then does nothing further.
template <class Members>
Members* as(Context& ctx, WindowRegistry& windows, const QString& name);

// A loaded window of that name (active or not) as the interface; null when none is loaded, and
// as above when it lacks the members.
template <class Members>
Members* loadedAs(Context& ctx, WindowRegistry& windows, const QString& name);

// Whether none of the windows is built yet. A command that serves only windows the program
// does not have says "not available yet", naming the first, rather than doing nothing unseen.
bool noneBuilt(Context& ctx, WindowRegistry& windows, const QStringList& names);

// Says that the window cannot do yet what a command asks of it.
void missingMembers(Context& ctx, const QString& name);

// The document the active window shows (its own header row, or the journal's current row); 0
// when the active window shows none. A command acts on the document of the window it came from,
// whichever window wrote the working state's current document last.
int document(UiHost& ui, WindowRegistry& windows);

// The goods item, client and batch the active window shows as current; none when the active
// window shows none of them.
CurrentItems items(UiHost& ui, WindowRegistry& windows);

} // namespace ActiveWindow

template <class Members>
Members* ActiveWindow::as(Context& ctx, WindowRegistry& windows, const QString& name)
{
    ProgramWindow* w = ifActive(ctx.ui, windows, name);
    if (!w)
        return nullptr;
    auto* members = dynamic_cast<Members*>(w);
    if (!members)
        missingMembers(ctx, name);
    return members;
}

template <class Members>
Members* ActiveWindow::loadedAs(Context& ctx, WindowRegistry& windows, const QString& name)
{
    ProgramWindow* w = windows.loaded(name);
    if (!w)
        return nullptr;
    auto* members = dynamic_cast<Members*>(w);
    if (!members)
        missingMembers(ctx, name);
    return members;
}

} // namespace orv
