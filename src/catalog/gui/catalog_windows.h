#pragma once
#include <functional>

#include "windowkit/gui/window_shell.h"

class QMdiArea;

namespace orv {

class Context;
class WindowRegistry;
class ReportLauncher;

// Defines the goods catalogue's windows by their design names: the goods list
// "tovar_sprav_list" and the units of measure "uom_list", child windows of the workspace made
// at their first show and gone when closed; the goods item selector "TovarSelector", made anew
// for every opening, modal over the main window and serving the active child window that opened
// it; the category picture editor "CategoryPictureEditor", modal; and the goods card
// "tovar_form", a child window made once a run, hidden when closed and loaded anew on every show. The commands reach them through their
// abilities (delete, refresh, the category tree, the selected goods, the deferred reload, the
// category to show, the card's actions). The goods card prints its price tag and barcode label
// through the report run `reports`.
void defineCatalogWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, WindowShell& shell, ReportLauncher& reports);

} // namespace orv
