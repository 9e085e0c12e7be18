#pragma once
#include <QString>

class QPagedPaintDevice;

namespace orv::report {

struct ReportDocument;

// Writes the pages to a PDF file (the document's title as the file's title). Raises a
// numbered error naming the file when it cannot be written.
void writePdf(const ReportDocument& document, const QString& path);

// Paints every page onto a paged device whose painter is not open yet (a PDF writer, a
// printer): page sizes follow the document, margins are the document's own. Answers false when
// the device cannot be painted on.
bool paintDocument(const ReportDocument& document, QPagedPaintDevice& device);

} // namespace orv::report
