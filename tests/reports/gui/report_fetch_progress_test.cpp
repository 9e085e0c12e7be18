#include <gtest/gtest.h>

#include <QDir>

#include "platform/report/flow_controls.h"
#include "platform/report/layout_xml.h"
#include "platform/report/report.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "reports/report_on_air.h"
#include "support/main_schema_fixture.h"
#include "workstation/context.h"

namespace orv::test {
namespace {

struct ProgressOutput : ReportOutput {
    int shown = 0;
    void show(const ReportShown&) override { ++shown; }
    bool print(const report::ReportDocument&, const QString&) override { return true; }
    void compareRests(const SqlStatement&, int) override {}
};

using ReportFetchProgress = MainSchemaTest;

// While the rows of a report are read, the status bar counts them and the progress pane fills
// once a thousand rows: at 1500 rows it stands half full.
TEST_P(ReportFetchProgress, ThePaneFillsOnceEveryThousandRowsRead)
{
    db().execute(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<1500) insert into tovar (tovar_name) select 'Item' from n"));
    // A user's layout of the goods names, listed as a report of its own.
    report::Report layout(QStringLiteral("Names"));
    layout.setUserData(QStringLiteral("SQLString=select tovar_name from tovar SQLString;"));
    report::ReportSection& detail = layout.addSection(report::SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(300);
    detail.add<report::DataControl>(QStringLiteral("DataControl1"));
    detail.add<report::Field>(QStringLiteral("fldName")).setDataField(QStringLiteral("tovar_name"));
    const QString path = QDir(tempPath()).filePath(QStringLiteral("names.xml"));
    report::saveLayout(layout, path);
    Connection& reports = ctx().local(LocalDatabase::Reports);
    reports.execute(QStringLiteral("insert into reports (report_name, def_value) values ('Names', 1)"));
    const int number = reports.scalar(QStringLiteral("select max(report_number) from reports")).toInt();
    reports.execute(QStringLiteral("insert into report_call (report_number, vid_rep, user_report, path_to_report) values (?, 1, 1, ?)"), {number, path});
    ProgressOutput output;
    ReportEngine engine(ctx(), output);
    ReportParams p;
    p.number = number;
    p.start = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    p.end = QDateTime(QDate(2026, 12, 31), QTime(0, 0));
    ASSERT_TRUE(engine.ReportOnAir(p)) << ui().messages.value(0).text.toStdString();
    EXPECT_EQ(output.shown, 1);
    EXPECT_TRUE(ui().statusTexts.contains(QStringLiteral("Reading Data Records Affected:1500"))) << ui().statusTexts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ui().progressValue, 50);
    // Once read, the pane is hidden and the status bar is clear again.
    EXPECT_FALSE(ui().progressVisible);
    EXPECT_EQ(ui().statusTexts.value(ui().statusTexts.size() - 1), QString());
}

} // namespace

ORV_ON_BOTH_ENGINES(ReportFetchProgress);

} // namespace orv::test
