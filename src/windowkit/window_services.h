#pragma once
#include <QDateTime>
#include <QList>
#include <QSizeF>
#include <QString>
#include <optional>

namespace orv {

// The program's services that windows call or provide beside the commands: the report run, the
// terminal exchange, the database copies and the report viewer's exports and surroundings. The commands take them as they are handed in; the windows implement
// or call them without reaching the commands.

// What a print command asks of the report engine: a report by number or, when `name` is not
// empty, by its name in the report list; its period; a condition added to the report's query.
// Nothing is printed directly: the report opens in the viewer.
struct ReportRequest {
    int number = 0;
    QString name;
    QDateTime start;
    QDateTime end;
    QString filter;
    bool directPrint = false;

    bool operator==(const ReportRequest&) const = default;
};

// The program's report run, which the print commands and the windows that print go through.
class ReportLauncher {
public:
    virtual ~ReportLauncher() = default;
    // Runs the report the request names, in the viewer or (directPrint) on the printer; answers
    // whether it reached either.
    virtual bool launch(const ReportRequest& request) = 0;
};

// The data-collection terminal's exchange of a document's goods lines. Each says why when it
// moves nothing.
class TerminalExchange {
public:
    virtual ~TerminalExchange() = default;

    // The document's lines sent to the terminal.
    virtual void exportDocument(int naklNumber) = 0;
    // The lines scanned on the terminal written to the document.
    virtual void importDocument(int naklNumber) = 0;
};

// The copies of the database, each asking the user for its file: the reserve copy and its
// restore answer whether a copy was written or restored (the program then ends); the shop
// database for a shop desk is made from the main one. Each says why when it makes nothing.
class DatabaseCopies {
public:
    virtual ~DatabaseCopies() = default;

    virtual bool saveReserveCopy() = 0;
    virtual bool restoreReserveCopy() = 0;
    virtual void exportShopDatabase() = 0;
};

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

} // namespace orv
