/*
 * Assembles a bare layout in memory and hands it to the caller, who owns it.
 */
#include "reports/new_user_layout.h"

#include "platform/report/flow_controls.h"
#include "platform/report/report.h"
#include "platform/report/report_section.h"
#include "reports/user_data.h"

namespace orv {

std::unique_ptr<report::Report> newUserLayout(const QString& reportName)
{
    auto layout = std::make_unique<report::Report>();
    report::ReportSection& detail = layout->addSection(report::SectionType::Detail, QStringLiteral("Detail"));
    report::DataControl& data = detail.add<report::DataControl>(QStringLiteral("DataControl1"));
    data.setLeft(0);
    data.setTop(0);
    // The text is built up key by key in a local string and set on the layout once both entries
    // are in it.
    QString userData;
    SetOriginalSQL(userData, UserDataKey::ReportName, reportName);
    SetOriginalSQL(userData, UserDataKey::ReportVidName, QString());
    layout->setUserData(userData);
    return layout;
}

} // namespace orv
