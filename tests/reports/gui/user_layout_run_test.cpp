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

// The viewer and the printers of a workstation on which one printer, "Label Printer", is
// installed.
struct LayoutOutput : ReportOutput {
    int shown = 0;
    QStringList printedOn;
    void show(const ReportShown&) override { ++shown; }
    bool print(const report::ReportDocument&, const QString& printerName) override
    {
        printedOn << printerName;
        return true;
    }
    void compareRests(const SqlStatement&, int) override {}
    std::optional<QString> installedPrinter(const QString& printerName) override
    {
        const QString installed = QStringLiteral("Label Printer");
        return installed.compare(printerName, Qt::CaseInsensitive) == 0 ? std::optional<QString>(installed) : std::nullopt;
    }
};

class UserLayoutRun : public MainSchemaTest {
protected:
    // A user's layout of the goods names with that UserData, listed as a report of its own; its
    // number.
    int addLayout(const QString& file, const QString& userData)
    {
        report::Report layout(QStringLiteral("Names"));
        layout.setUserData(userData);
        report::ReportSection& detail = layout.addSection(report::SectionType::Detail, QStringLiteral("Detail"));
        detail.setHeight(300);
        detail.add<report::DataControl>(QStringLiteral("DataControl1"));
        detail.add<report::Field>(QStringLiteral("fldName")).setDataField(QStringLiteral("tovar_name"));
        const QString path = QDir(tempPath()).filePath(file);
        report::saveLayout(layout, path);
        Connection& reports = ctx().local(LocalDatabase::Reports);
        reports.execute(QStringLiteral("insert into reports (report_name, def_value) values (?, 1)"), {file});
        const int number = reports.scalar(QStringLiteral("select max(report_number) from reports")).toInt();
        reports.execute(QStringLiteral("insert into report_call (report_number, vid_rep, user_report, path_to_report) values (?, 1, 1, ?)"), {number, path});
        return number;
    }
    ReportParams params(int number, bool directPrint = false)
    {
        ReportParams p;
        p.number = number;
        p.start = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        p.end = QDateTime(QDate(2026, 12, 31), QTime(0, 0));
        p.directPrint = directPrint;
        return p;
    }
    LayoutOutput output;
};

// While the rows of a report are read, the status bar counts them and the progress pane fills
// once a thousand rows: at 1500 rows it stands half full.
TEST_P(UserLayoutRun, ThePaneFillsOnceEveryThousandRowsRead)
{
    db().execute(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<1500) insert into tovar (tovar_name) select 'Item' from n"));
    const int number = addLayout(QStringLiteral("names.xml"), QStringLiteral("SQLString=select tovar_name from tovar SQLString;"));
    ReportEngine engine(ctx(), output);
    ASSERT_TRUE(engine.ReportOnAir(params(number))) << ui().messages.value(0).text.toStdString();
    EXPECT_EQ(output.shown, 1);
    EXPECT_TRUE(ui().statusTexts.contains(QStringLiteral("Reading Data Records Affected:1500"))) << ui().statusTexts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ui().progressValue, 50);
    // Once read, the pane is hidden and the status bar is clear again.
    EXPECT_FALSE(ui().progressVisible);
    EXPECT_EQ(ui().statusTexts.value(ui().statusTexts.size() - 1), QString());
}

// A layout chosen for a printer prints on it where that printer is installed (its name in any
// letter case); a layout made on another computer, whose printer is not here, prints on this
// workstation's own printer rather than not at all.
TEST_P(UserLayoutRun, ALayoutPrintsOnThePrinterItNamesOnlyWhereThatPrinterIsInstalled)
{
    struct Case {
        const char* selected;
        const char* printedOn;
    };
    const Case cases[] = {{"label printer", "Label Printer"}, {"Office Laser", ""}, {"", ""}};
    ReportEngine engine(ctx(), output);
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        QString userData = QStringLiteral("SQLString=select tovar_name from tovar SQLString;");
        if (*c.selected)
            userData += QStringLiteral("SelectedPrinter=%1 SelectedPrinter;").arg(QLatin1String(c.selected));
        const int number = addLayout(QStringLiteral("layout%1.xml").arg(++file), userData);
        output.printedOn.clear();
        ASSERT_TRUE(engine.ReportOnAir(params(number, true))) << ui().messages.value(0).text.toStdString();
        EXPECT_EQ(output.printedOn, QStringList{QLatin1String(c.printedOn)});
        EXPECT_EQ(output.shown, 0);
        EXPECT_TRUE(ui().messages.isEmpty());
    }
}

} // namespace

ORV_ON_BOTH_ENGINES(UserLayoutRun);

} // namespace orv::test
