#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace orv::report {
struct ReportDocument;
}

namespace orv {

// The report on view written as other programs read it. A page's texts are read as rows: the
// texts that start at the same height make one row; pages follow one another. In a row each text
// keeps the column it stands in on the page (the columns are drawn by the edges of the texts'
// boxes, a text stands at the side its alignment puts it), with empty cells where the page has
// no text, so a total stands under its heading however many cells to its left are blank.

// Text with ";" between the fields of a row (an empty field for an empty cell), CRLF after each
// row, nothing between pages; a field holding ";", a quote or a line break is quoted (quotes
// doubled). UTF-8 with its byte order mark, so that a spreadsheet reads Cyrillic.
QByteArray reportToCsv(const report::ReportDocument& document);
// An RTF document: a row a paragraph, its texts separated by tabs (a paragraph has no empty
// cells to keep), a page break between pages; letters beyond ASCII as Unicode escapes.
QByteArray reportToRtf(const report::ReportDocument& document);

// An HTML page titled with the caption: a table a page, a row of the report a row of the table,
// a cell a column (empty where the page has no text); texts escaped; UTF-8.
QByteArray reportToHtml(const report::ReportDocument& document, const QString& title);
// The name a workbook is saved under for the name chosen: itself when it ends in ".xlsx" (any
// letter case); ".xls" becomes ".xlsx"; any other name gets ".xlsx" added.
QString workbookFileName(const QString& chosen);
// An .xlsx workbook of one sheet: a row of the report a row of the sheet, pages one after the
// other; a text that reads as a plain number is written as a number (not one with a leading zero,
// as codes are). The workbook's title is the caption and its creation time `created`, so that the
// same report gives the same cells and properties. Written beside `path` and put in place only
// when whole; raises naming the file on failure.
void writeReportXlsx(const report::ReportDocument& document, const QString& path, const QString& title, const QDateTime& created);

// A file name made of a report caption: no path separators, colons, wildcards or control
// characters; "report" when nothing is left.
QString exportFileName(const QString& caption);
// The path of a new export file in the folder: the caption, the seconds since midnight as five
// digits, and the suffix; a counter follows when a file of that name is already there.
QString timedExportPath(const QString& folder, const QString& caption, const QDateTime& at, const QString& suffix);

// Writes the bytes to the file at once (all or nothing); raises naming the file on failure.
void writeExportFile(const QString& path, const QByteArray& bytes);

} // namespace orv
