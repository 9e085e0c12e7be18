#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "windowkit/window_registry.h"

namespace orv {

class Context;
class UiHost;

// The steps command blocks take on windows, the same way in every family.
namespace MenuCompiler {

// Whether the main window's active child window has that design name (letter case ignored);
// false when no child window is active.
bool isActive(UiHost& ui, const QString& name);

// The active child window when it is loaded and known to the registry, else null.
ProgramWindow* activeWindow(UiHost& ui, WindowRegistry& windows);

// One of the active window's abilities (window_interfaces.h), null when it has none.
template <class Ability>
Ability* activeAs(UiHost& ui, WindowRegistry& windows)
{
    return dynamic_cast<Ability*>(activeWindow(ui, windows));
}

// A loaded window's ability, null when the window is not loaded or lacks it.
template <class Ability>
Ability* loadedAs(WindowRegistry& windows, const QString& name)
{
    return dynamic_cast<Ability*>(windows.loaded(name));
}

// Unloads the window when it is loaded (its own unload step runs).
void unloadIfLoaded(WindowRegistry& windows, const QString& name);

// Shows the window afresh: an open one is unloaded first, so it loads again. False when the
// window is not built yet (said so).
bool reopen(Context& ctx, WindowRegistry& windows, const QString& name);

// Opens a document in its window afresh: the window, unloaded first when open, is shown on that
// document. The document is written to the working state only for the error report to print.
// False when the window is not built yet (said so, and the working state is left as it was).
bool openDocument(Context& ctx, WindowRegistry& windows, const QString& name, int naklNumber);

// Shows a card on a record (0 for a new one): the card is made for it, and a card that reloads on
// every show reloads it; an open card that does not reload stays on its own record. False
// when the window is not built yet (said so).
bool showOnRecord(Context& ctx, WindowRegistry& windows, const QString& name, int record);

// The same, made afresh: an open card is unloaded first.
bool reopenOnRecord(Context& ctx, WindowRegistry& windows, const QString& name, int record);

// Shows a picker afresh on the caller's record and answers the record chosen in it; nothing
// when it was closed without a choice or is not built yet (said so).
std::optional<int> pick(Context& ctx, WindowRegistry& windows, const QString& name, int current);

// Closes, unsaved, every open editor that shows one of these documents when it is gone from
// the books (just deleted): no editor is left over a document that is no more.
void closeEditorsOfDeletedDocuments(Context& ctx, WindowRegistry& windows, const QList<int>& documents);

// The journal entry of a command: the operation and its departments, nothing else.
void journal(Context& ctx, const QString& operation, int point1, int point2 = 0);

} // namespace MenuCompiler

} // namespace orv
