#pragma once
#include <QSizeF>
#include <QString>
#include <optional>

namespace orv {

class Context;
class Dispatcher;
class UserDialogue;
class WindowRegistry;

// The report on view written to a file of another kind. The workbook, HTML, RTF and text
// exports ask the user for the file; the TIFF copy goes to the workstation's TIFF folder without
// asking. Each does nothing without a report on view and reports its own failure.
class ReportExports {
public:
    virtual ~ReportExports() = default;

    // The TIFF copy's path; "" when none was written.
    virtual QString writeTiff() = 0;
    virtual void exportWorkbook() = 0;
    virtual void exportHtml() = 0;
    virtual void exportRtf() = 0;
    virtual void exportCsv() = 0;
};

// What the viewer's commands reach around the viewer.
class ViewerHost {
public:
    virtual ~ViewerHost() = default;

    // The page size (twips) of the current paper of the installed printer of that device name;
    // none when there is no such printer.
    virtual std::optional<QSizeF> printerPaper(const QString& deviceName) = 0;
    // Opens the report designer on the report on view.
    virtual void openDesigner() = 0;
    // The commands' enabled state is refreshed once control is back in the event loop (after a
    // page move or a find changes what they act on).
    virtual void menuUpdate() = 0;
};

// The second half's report viewer commands. 63 prints at once and 57 through the print dialog,
// only in the active viewer (elsewhere, or with no report on view, they say there is nothing
// to print); with the workstation's PrintReportToTIFF both write a TIFF file
// instead and name it (message 409). 57 gives a custom paper size (above 254) the dimensions of
// the report printer's installed printer, and sets the paper size back after the dialog. While
// the viewer is loaded: 301 find, 303-305 one, two or many pages, 315-318 page moves (the
// commands' state refreshed after a move), 307-311 exports, 319 the designer. All answer false.
void addViewerCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, UserDialogue& dialogue, ReportExports& exports, ViewerHost& host);

} // namespace orv
