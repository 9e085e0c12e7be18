#pragma once
#include <QStringList>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

namespace orv {

class Context;
class Dispatcher;
class UserDialogue;
class WindowRegistry;

// What the report viewer's commands need beside the viewer and the user's dialogue: the paper of an installed printer by device name (the last of that name), the
// exports of the report on view (a TIFF file answers its name, "" when it failed), the refresh
// of the commands' state and the report designer on the report on view.
struct ViewerServices {
    std::function<std::optional<QSizeF>(const QString& deviceName)> printerPaper;
    std::function<QString()> reportToTiff;
    std::function<void()> reportToXls;
    std::function<void()> reportToHtml;
    std::function<void()> reportToRtf;
    std::function<void()> reportToCsv;
    std::function<void()> menuUpdate;
    std::function<void()> openDesigner;
};

// The second half's report viewer commands. 63 prints at once and 57 through the print dialog,
// only in the active viewer (elsewhere, or with no report on view, they say there is nothing
// to print); with the workstation's PrintReportToTIFF both write a TIFF file
// instead and name it (message 409). 57 gives a custom paper size (above 254) the dimensions of
// the report printer's installed printer, and sets the paper size back after the dialog. While
// the viewer is loaded: 301 find, 303-305 one, two or many pages, 315-318 page moves (the
// commands' state refreshed after a move), 307-311 exports, 319 the designer. All answer false.
void addViewerCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, UserDialogue& dialogue, ViewerServices services);

// The slots left empty, by name ("ViewerServices::name").
QStringList emptySlots(const ViewerServices& services);

} // namespace orv
