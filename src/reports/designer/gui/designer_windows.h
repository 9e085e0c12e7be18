#pragma once
#include <QString>

class QMdiArea;

namespace orv {

class Context;
class ReportDesigner;
class WindowRegistry;

inline const QString kReportDesignerWindow = QStringLiteral("ReportDesigner");

// Defines the report designer window: a child window of the workspace whose preview goes to
// the report viewer and whose query is made in the query designer.
void defineDesignerWindows(WindowRegistry& windows, Context& ctx, QMdiArea* workspace);

// The designer shown on a new layout for the report of that stored name (the wizard's new
// report); null when it cannot be shown.
ReportDesigner* openNewUserReport(WindowRegistry& windows, const QString& reportName);
// The designer shown on the report in the viewer: a user report's file, a built-in report's
// layout as it ran. Nothing without a report on view.
void openDesignerOnViewedReport(WindowRegistry& windows);

} // namespace orv
