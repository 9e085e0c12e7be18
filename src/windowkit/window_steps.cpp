/*
 * Steps that commands combine to open, reopen and close windows and to log what they did. Opening
 * a document runs from openDocument through reopenOnRecord, which unloads the old view, to
 * showOnRecord, which hands over the record and ends in FormShowRefresh. A missing window is
 * reported to the user and answered with false or no value.
 */
#include "windowkit/window_steps.h"

#include "audit/journal.h"
#include "windowkit/command_window_members.h"
#include "windowkit/window_interfaces.h"
#include "common/documents/doc_types.h"
#include "windowkit/window_registry.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv::MenuCompiler {

bool isActive(UiHost& ui, const QString& name)
{
    const QString active = ui.activeFormName();
    return !active.isEmpty() && active.compare(name, Qt::CaseInsensitive) == 0;
}

ProgramWindow* activeWindow(UiHost& ui, WindowRegistry& windows)
{
    const QString active = ui.activeFormName();
    // An active window whose unload is under way gives null too, since loaded() passes it over.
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
    // Set only once the name is known to have a window, so a refused open leaves the active number
    // as it was.
    ctx.state().setActiveDocNumber(naklNumber);
    return reopenOnRecord(ctx, windows, name, naklNumber);
}

bool showOnRecord(Context& ctx, WindowRegistry& windows, const QString& name, int record)
{
    if (!windows.isDefined(name)) {
        sayNotAvailableYet(ctx, name);
        return false;
    }
    // The card gets its record before it is shown; a window without OpensOnRecord is simply shown.
    if (auto* card = dynamic_cast<OpensOnRecord*>(windows.window(name)))
        card->openOn(record);
    return FormShowRefresh(ctx, windows, name);
}

bool reopenOnRecord(Context& ctx, WindowRegistry& windows, const QString& name, int record)
{
    unloadIfLoaded(windows, name);
    return showOnRecord(ctx, windows, name, record);
}

std::optional<int> pick(Context& ctx, WindowRegistry& windows, const QString& name, int current)
{
    unloadIfLoaded(windows, name);
    // The cast gives null both for a missing window and for one that is no picker, so both are
    // reported alike.
    auto* picker = dynamic_cast<PicksRecord*>(windows.window(name));
    if (!picker) {
        sayNotAvailableYet(ctx, name);
        return std::nullopt;
    }
    return picker->pickRecord(current);
}

void closeEditorsOfDeletedDocuments(Context& ctx, WindowRegistry& windows, const QList<int>& documents)
{
    // The loop runs over a copied list, so an editor that unloads itself does not disturb it.
    for (ProgramWindow* window : windows.loadedWindows()) {
        auto* shows = dynamic_cast<ShowsDocument*>(window);
        auto* drops = dynamic_cast<DropsDeletedDocument*>(window);
        if (!shows || !drops)
            continue;
        const int shown = shows->headerNaklNumber();
        // Being listed is not enough: with documents 5 and 8 given and 8 still in the database, an
        // editor on 8 stays open.
        if (shown > 0 && documents.contains(shown) && !documentExists(ctx, shown))
            drops->dropDeletedDocument();
    }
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
