#pragma once
#include <QDateTime>
#include <memory>

namespace orv::report {
class Report;
struct ReportDocument;
} // namespace orv::report

namespace orv {

class Context;

// Runs a copy of the edited layout as the designer's preview: the data control's Source (the
// stored query when it has none) in the database's dialect, the date markers set to the period,
// read on the report connection (read-only, one SELECT, the report right), the script with the
// report functions as "VBCode". The layout itself is left as it is.
std::shared_ptr<report::ReportDocument> previewDocument(Context& ctx, const report::Report& layout, const QDateTime& start, const QDateTime& end);

} // namespace orv
