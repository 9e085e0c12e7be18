#pragma once

class QWidget;

namespace orv {

class Context;
class WindowRegistry;
struct ViewerServices;

// The exports of the report on view that are built (the text file and the RTF document): each
// asks for the file, proposed in the data folder under the report's caption, and writes it.
void addReportExports(ViewerServices& services, Context& ctx, WindowRegistry& windows, QWidget* parent);

} // namespace orv
