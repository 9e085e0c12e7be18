/*
 * Finds installed printers by name and sends a report's pages to one, or to a PDF file. Names are
 * matched by installedPrinter, which ignores letter case; both public print calls set up a
 * QPrinter and end in the same print helper, so the page setup and the failure error are shared.
 * Nothing here asks the user anything: a missing printer or a failed paint is raised as an engine
 * error.
 */
#include "platform/report/gui/report_printing.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "lang/message_ids.h"
#include "platform/report/display_list.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report_error.h"
#include "platform/report/report_units.h"

namespace orv::report {

namespace {

std::optional<QPrinterInfo> installedPrinter(const QString& name)
{
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        if (info.printerName().compare(name, Qt::CaseInsensitive) == 0)
            return info;
    return std::nullopt;
}

void print(const ReportDocument& document, QPrinter& printer, const QString& target)
{
    // Full page puts the origin at the corner of the paper, not inside the printer's margins.
    printer.setFullPage(true);
    printer.setDocName(document.title.isEmpty() ? QStringLiteral("orv3") : document.title);
    if (!paintDocument(document, printer))
        throw engineError(Msg::ReportOutputFailed, {target, QStringLiteral("the printer refused the pages")});
}

} // namespace

QStringList reportPrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QString defaultReportPrinter()
{
    return QPrinterInfo::defaultPrinterName();
}

std::optional<QString> installedPrinterName(const QString& printerName)
{
    const std::optional<QPrinterInfo> info = installedPrinter(printerName);
    // The answer carries the system's own spelling, not the one asked for.
    return info ? std::optional<QString>(info->printerName()) : std::nullopt;
}

std::optional<QSizeF> printerPaperSize(const QString& printerName)
{
    const std::optional<QPrinterInfo> info = installedPrinter(printerName);
    if (!info)
        return std::nullopt;
    const QSizeF mm = info->defaultPageSize().size(QPageSize::Millimeter);
    return QSizeF(mmToTwips(mm.width()), mmToTwips(mm.height()));
}

void printReport(const ReportDocument& document, const QString& printerName)
{
    const QString name = printerName.isEmpty() ? defaultReportPrinter() : printerName;
    const std::optional<QPrinterInfo> info = installedPrinter(name);
    // The name is still empty here when the computer has no default printer.
    if (name.isEmpty() || !info)
        throw engineError(Msg::ReportPrinterMissing, {name});
    QPrinter printer(*info, QPrinter::HighResolution);
    print(document, printer, name);
}

void printReportToFile(const ReportDocument& document, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    print(document, printer, path);
}

} // namespace orv::report
