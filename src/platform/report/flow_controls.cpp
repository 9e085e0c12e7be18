/*
 * Gives each new barcode its own 8 point font and shares ownership of the report a sub-report
 * prints.
 */
#include "platform/report/flow_controls.h"

#include "platform/report/report.h"
#include "platform/report/row_source.h"

namespace orv::report {

Barcode::Barcode(QObject* parent) : ReportControl(parent), m_font(new ReportFont(this))
{
    m_font->setSize(8);
}

void SubReport::attach(std::shared_ptr<Report> report)
{
    m_report = std::move(report);
}

} // namespace orv::report
