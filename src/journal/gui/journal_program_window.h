#pragma once
#include "journal/gui/journal_window.h"

class QMdiArea;

namespace orv {

class Context;
class WindowRegistry;
class WindowShell;
class ReportLauncher;

// Defines the document journal "nakl_list" in the registry: made on its first show as a child
// window of the workspace and kept while the program runs; closing it hides it. The commands
// reach it through its abilities: the load by the opening command, the requery, the rebuilds of
// the tree and the filter grid, the activation, the deletion of the selected documents, the
// kinds and the period, the current row's date, the selection (by bookmarks) and the filter
// flags by name. The journal's context menus and commands go through `shell`, its reports
// through `reports`; the program ends when the registry's main window is being unloaded.
void defineJournalWindow(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, WindowShell& shell, ReportLauncher& reports);

} // namespace orv
