#pragma once

class QWidget;

namespace orv {

class Context;
class WindowRegistry;
struct ViewerServices;

// The exports of the report on view: the text file, the RTF document, the HTML page and the
// workbook ask for the file, proposed in the data folder under the report's caption; the TIFF
// copy goes to the workstation's TIFF folder and answers its path.
void addReportExports(ViewerServices& services, Context& ctx, WindowRegistry& windows, QWidget* parent);

} // namespace orv
