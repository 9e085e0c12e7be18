#pragma once
#include <QPointer>
#include <QPoint>
#include <QStringList>
#include <functional>

#include "windowkit/gui/window_shell.h"
#include "platform/ribbon/ribbon_tab.h"

namespace orv {

class Context;

// What the report viewer reaches of the main window: its shell, whose command bars and ribbon
// its tab and context menu are made on, and the report page-number box its jump group shows.
struct ReportViewerMenus {
    WindowShell* shell = &detachedShell();
    std::function<QWidget*()> pageNumberBox;
};

// The printers the viewer's "Printer Select" lists, and the one the report prints on.
struct ReportPrinters {
    QStringList names;
    QString current;
};

// The viewer's contextual ribbon tab "Report View" (print, zoom, tools, page jump and styles),
// made the first time a viewer is activated and kept, across closing and reopening the viewer,
// while the program runs; shown and selected while the viewer is active, hidden (the first tab
// selected) while it is not. Also the viewer's context menu over the report.
class ReportViewerRibbon {
public:
    ReportViewerRibbon(Context& ctx, ReportViewerMenus menus);

    void activate(const ReportPrinters& printers);
    void deactivate();
    // The context menu of the report's commands at the screen position.
    void contextMenu(const QPoint& at, const ReportPrinters& printers) const;
    ribbon::RibbonTab* tab() const { return m_tab; }

private:
    void showPageNumberBox(bool shown) const;

    Context& m_ctx;
    ReportViewerMenus m_menus;
    QPointer<ribbon::RibbonTab> m_tab;
};

} // namespace orv
