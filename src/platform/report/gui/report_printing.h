#pragma once
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

namespace orv::report {

struct ReportDocument;

// The printers installed on this computer, by device name, and the default one ("" when none).
QStringList reportPrinterNames();
QString defaultReportPrinter();
// The device name of the installed printer of that name (letter case ignored); none when there
// is no such printer.
std::optional<QString> installedPrinterName(const QString& printerName);
// The page size of an installed printer's current paper, in twips; none when no printer of
// that name (letter case ignored) is installed.
std::optional<QSizeF> printerPaperSize(const QString& printerName);

// Prints every page without a dialog on the printer of that device name (the default printer
// for an empty name), through the same paint routine as the screen and PDF. Raises a numbered
// error when no such printer is installed or it cannot print.
void printReport(const ReportDocument& document, const QString& printerName);

// Prints the pages through the printer path into a PDF file instead of a printer (what a file
// printer does). Raises a numbered error naming the file when it cannot be written.
void printReportToFile(const ReportDocument& document, const QString& path);

} // namespace orv::report
