#pragma once
#include <QDateTime>
#include <QString>

namespace orv {

class Context;
class Dispatcher;
class WindowRegistry;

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

// The second half's print commands: 68 prints what the active window shows (the document of an
// editor or of the journal, the stock record card's movements, a client's settlements, a route
// or route waybill), 67 the fiscal invoice, 66 the invoice layout, 69 price tags, 5149 the
// calculation card, 5160 barcodes, 5171 the issue report of a waybill, 5148 the shop slip and
// 5163 barcode labels of the goods selected in the goods list. A document that must be approved
// and is not gets message 207 and prints nothing; a window or document kind in no row prints
// nothing. The period is that of all documents unless the window shows its own. All answer false.
// `reports` outlives the dispatcher.
void addPrintCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows, ReportLauncher& reports);

} // namespace orv
