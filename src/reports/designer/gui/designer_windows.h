#pragma once
#include <QString>
#include <functional>
#include <memory>

#include "windowkit/gui/ribbon_events.h"

class QMdiArea;

namespace orv {

class Context;
class ReportDesigner;
class WindowRegistry;
class WindowShell;

inline const QString kReportDesignerWindow = QStringLiteral("ReportDesigner");

// Defines the report designer window: a child window of the workspace whose preview goes to
// the report viewer, whose query is made in the query designer and whose tabs stand on the
// main window's ribbon while it is active.
void defineDesignerWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace, WindowShell& shell);
// Where the command bars send the designer's controls (ids 1000 to 1999) and the opening of
// its paper pop-up: to the designer while it is loaded.
std::unique_ptr<MenuCompiler::DesignerOnRibbon> reportDesignerRoute(WindowRegistry& windows);

// The designer shown on a new layout for the report of that stored name (the wizard's new
// report); null when it cannot be shown.
ReportDesigner* openNewUserReport(WindowRegistry& windows, const QString& reportName);
// The designer shown on the report in the viewer: a user report's file, a built-in report's
// layout as it ran. Nothing without a report on view.
void openDesignerOnViewedReport(WindowRegistry& windows);

} // namespace orv
