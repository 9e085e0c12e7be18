#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "db/connection.h"
#include "db/cursor.h"
#include "platform/report/layout_xml.h"
#include "platform/report/report.h"
#include "reports/report_plugins.h"
#include "support/db_fixture.h"
#include "workstation/local_params.h"

namespace orv::test {
namespace {

// The user reports of a temporary report folder; the report list is the workstation's own.
class ReportPlugIns : public ::testing::Test {
protected:
    void SetUp() override
    {
        ws = std::make_unique<TestWorkstation>(dir.path(), QString());
        folder = QDir(dir.path()).filePath(QStringLiteral("Reports3"));
        QDir().mkpath(folder);
        SetLocalParam(*ws->ctx, QStringLiteral("ReportPath"), folder);
        SetLocalParam(*ws->ctx, QStringLiteral("code_lng"), 0);
    }
    Context& ctx() { return *ws->ctx; }
    QString layout(const QString& file, const QString& userData)
    {
        report::Report r;
        r.setUserData(userData);
        const QString path = QDir(folder).filePath(file);
        report::saveLayout(r, path);
        return path;
    }
    // The user variants: report name, variant number, variant name, language, one a line.
    QStringList variants()
    {
        QStringList out;
        Cursor q = ctx().local(LocalDatabase::Reports)
                       .query(QStringLiteral("select reports.report_name, report_call.vid_rep, report_call.rep_vid_name, report_call.lang_number, "
                                             "reports.kat_select from report_call inner join reports on reports.report_number=report_call.report_number "
                                             "where report_call.user_report<>0 order by report_call.report_call_number"));
        while (q.next())
            out << QStringLiteral("%1/%2/%3/%4/%5").arg(q.value(0).toString()).arg(q.value(1).toInt()).arg(q.value(2).toString()).arg(q.value(3).toInt()).arg(q.value(4).toInt());
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<TestWorkstation> ws;
    QString folder;
};

TEST_F(ReportPlugIns, TheListFollowsTheReportFolder)
{
    layout(QStringLiteral("a.xml"), QStringLiteral("ReportName=Sales by agent ReportName;ReportVidName=Short ReportVidName;KatSelect=true;"));
    const QString second = layout(QStringLiteral("b.xml"), QStringLiteral("ReportName=Sales by agent ReportName;ReportVidName=Long ReportVidName;"));
    layout(QStringLiteral("c.xml"), QStringLiteral("ReportName=Dealer's list ReportName;ReportVidName=O'Neil ReportVidName;"));
    layout(QStringLiteral("d.xml"), QString());
    QFile junk(QDir(folder).filePath(QStringLiteral("e.xml")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("<html/>");
    junk.close();

    ws->ui.startWindow = true;
    FindReportPlugIns(ctx());
    const QStringList first{QStringLiteral("Sales by agent/1/Short/0/1"), QStringLiteral("Sales by agent/2/Long/0/1"),
                            QStringLiteral("Dealer's list/1/O'Neil/0/0")};
    EXPECT_EQ(variants(), first);
    EXPECT_EQ(ws->ui.startLog.size(), 3);

    // Listed files are not listed again.
    FindReportPlugIns(ctx());
    EXPECT_EQ(variants(), first);

    // A file gone from a folder that is there loses its variant; the report stays.
    QFile::remove(second);
    FindReportPlugIns(ctx());
    EXPECT_EQ(variants(), (QStringList{first[0], first[2]}));
    Cursor q = ctx().local(LocalDatabase::Reports).query(QStringLiteral("select count(*) from reports where report_name='Sales by agent'"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 1);

    // A listed file that is there but no longer a layout loses its variant like a missing one.
    const QString third = QDir(folder).filePath(QStringLiteral("c.xml"));
    QFile damaged(third);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("<Report><Sections>");
    damaged.close();
    FindReportPlugIns(ctx());
    EXPECT_EQ(variants(), QStringList{first[0]});
    ASSERT_TRUE(QFile::remove(third));

    // A folder that cannot be reached keeps every variant.
    ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral("-offline")));
    FindReportPlugIns(ctx());
    EXPECT_EQ(variants(), QStringList{first[0]});
    ASSERT_TRUE(QDir().rename(folder + QStringLiteral("-offline"), folder));

    // Another interface language lists every file once more.
    SetLocalParam(ctx(), QStringLiteral("code_lng"), 1);
    FindReportPlugIns(ctx());
    EXPECT_EQ(variants(), (QStringList{first[0], QStringLiteral("Sales by agent/2/Short/1/1")}));
}

// A vanished variant whose row cannot be deleted keeps its row, unreported; the next vanished
// row is still deleted and the new files of the folder are still listed.
TEST_F(ReportPlugIns, ARowThatCannotBeDeletedLeavesTheRestOfTheRegistration)
{
    const QString a = layout(QStringLiteral("a.xml"), QStringLiteral("ReportName=Kept ReportName;ReportVidName=A ReportVidName;"));
    const QString b = layout(QStringLiteral("b.xml"), QStringLiteral("ReportName=Gone ReportName;ReportVidName=B ReportVidName;"));
    FindReportPlugIns(ctx());
    ASSERT_EQ(variants(), (QStringList{QStringLiteral("Kept/1/A/0/0"), QStringLiteral("Gone/1/B/0/0")}));
    ASSERT_TRUE(QFile::remove(a));
    ASSERT_TRUE(QFile::remove(b));
    layout(QStringLiteral("c.xml"), QStringLiteral("ReportName=New ReportName;ReportVidName=C ReportVidName;"));
    ctx().local(LocalDatabase::Reports)
        .execute(QStringLiteral("create trigger keep_a before delete on report_call when old.rep_vid_name='A' "
                                "begin select raise(abort, 'row locked'); end"));
    FindReportPlugIns(ctx());
    EXPECT_EQ(variants(), (QStringList{QStringLiteral("Kept/1/A/0/0"), QStringLiteral("New/1/C/0/0")}));
    EXPECT_FALSE(QFile::exists(ctx().paths().dataFile(QStringLiteral("report.txt"))));
    EXPECT_TRUE(ws->ui.messages.isEmpty());
}

// A Boolean key that holds a word which does not convert is reported under the reader's name
// and counts as false; the file is listed all the same.
TEST_F(ReportPlugIns, ABooleanKeyThatDoesNotConvertIsReported)
{
    layout(QStringLiteral("a.xml"), QStringLiteral("ReportName=Odd flags ReportName;ReportVidName=V ReportVidName;KatSelect=maybe KatSelect;"));
    FindReportPlugIns(ctx());
    EXPECT_EQ(variants(), QStringList{QStringLiteral("Odd flags/1/V/0/0")});
    QFile report(ctx().paths().dataFile(QStringLiteral("report.txt")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(report.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("CurrentFunction=GetReportUserData\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("maybe")));
    EXPECT_EQ(text.count(QStringLiteral("CurrentFunction=")), 1);
}

TEST_F(ReportPlugIns, NewVariantNumbers)
{
    Connection& reports = ctx().local(LocalDatabase::Reports);
    for (int v : {1, 2, 5})
        reports.execute(QStringLiteral("insert into report_call (report_number, vid_rep) values (900, ?)"), {v});
    EXPECT_EQ(NewVidRepNumber(ctx(), 900), 6);
    EXPECT_EQ(NewVidRepNumber(ctx(), 901), 1);
}

} // namespace
} // namespace orv::test
