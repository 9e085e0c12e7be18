#pragma once
#include "windowkit/window_services.h"

namespace orv {

class Context;
class Dispatcher;
class UserDialogue;
class WindowRegistry;

// The second half's report viewer commands. 63 prints at once and 57 through the print dialog,
// only in the active viewer (elsewhere, or with no report on view, they say there is nothing
// to print); with the workstation's PrintReportToTIFF both write a TIFF file
// instead and name it (message 409). 57 gives a custom paper size (above 254) the dimensions of
// the report printer's installed printer, and sets the paper size back after the dialog. While
// the viewer is loaded: 301 find, 303-305 one, two or many pages, 315-318 page moves (the
// commands' state refreshed after a move), 307-311 exports, 319 the designer. All answer false.
void addViewerCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, UserDialogue& dialogue, ReportExports& exports, ViewerHost& host);

} // namespace orv
