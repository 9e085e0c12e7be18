// A walk through a report as a new user takes it in the assembled program: the report wizard
// from its command, a report chosen with its period, the viewer with the pages, a PDF copy.
// With ORV_WALK_SHOTS set, pictures of each stage (and the PDF's first page) go there.
#include "platform/report/display_list.h"
#include "platform/report/gui/report_page_view.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_wizard.h"
#include "shell/gui/main_window.h"
#include "shell/gui/shell_fixture.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

class ReportWalkTest : public ShellTest {
protected:
    QString shots() const { return qEnvironmentVariable("ORV_WALK_SHOTS"); }
    QString prefix() const { return shots() + QLatin1Char('/') + (GetParam() == Engine::PostgreSQL ? QStringLiteral("pg_") : QStringLiteral("lite_")); }
    template <class W>
    static W* childWindow(MainWindow& w)
    {
        return ShellTest::childWindow<W>(*w.mdiArea());
    }
};

TEST_P(ReportWalkTest, AReportChosenInTheWizardOpensInTheViewerAndGoesToPdf)
{
    auto c = mainDb();
    for (const char* name : {"Main store", "Corner shop"})
        c->execute(QStringLiteral("insert into point(name_point, post) values (?, 0)"), {QString::fromLatin1(name)});
    const int store = c->scalar(QStringLiteral("select point_number from point where name_point=?"), {QStringLiteral("Main store")}).toInt();
    const int shop = c->scalar(QStringLiteral("select point_number from point where name_point=?"), {QStringLiteral("Corner shop")}).toInt();
    for (int i = 1; i <= 40; ++i)
        c->execute(QStringLiteral("insert into nakl(nakl_type, doc_number, date_nakl, point1_number, point2_number, sum_rozn, utv) values (2, ?, ?, ?, ?, ?, 1)"),
                   {i, QDateTime(QDate(2026, 3, 1 + i % 28), QTime(10, 0)), store, shop, 12.5 * i});
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
    w.show();
    w.resize(1500, 950);
    // The administrator the first start made may run reports.
    c->execute(QStringLiteral("update \"user\" set report_access=1"));
    run->host.messages.clear();

    // The report wizard from its command.
    w.dispatcher().doActiveMenu(300);
    QTest::qWait(20);
    auto* wizard = childWindow<ReportWizard>(w);
    ASSERT_NE(wizard, nullptr) << run->host.numbers().size();
    ASSERT_TRUE(wizard->selectReport(13));
    wizard->setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    shot(w, QStringLiteral("01_report_wizard"));

    wizard->showReport();
    QTest::qWait(20);
    auto* viewer = childWindow<ReportViewer>(w);
    ASSERT_NE(viewer, nullptr) << run->host.plainTexts().join(QLatin1Char('|')).toStdString() << run->host.numbers().value(0);
    EXPECT_TRUE(run->host.messages.isEmpty()) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_GE(viewer->pageView().pageCount(), 2);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
        sub->showMaximized();
    shot(w, QStringLiteral("02_report_viewer"));
    viewer->pageView().nextPage();
    shot(w, QStringLiteral("03_report_viewer_page2"));

    const QString pdf = QDir(m_dir.path()).filePath(QStringLiteral("gtn_list.pdf"));
    viewer->savePdf(pdf);
    ASSERT_GT(QFileInfo(pdf).size(), 1000);
    if (!shots().isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                                                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                                       prefix() + QStringLiteral("04_report_pdf")});

    // A second report replaces the first in the one viewer.
    ASSERT_TRUE(wizard->selectReport(6));
    wizard->showReport();
    QTest::qWait(20);
    EXPECT_EQ(viewer->shown().number, 6);
    int viewers = 0;
    for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
        viewers += qobject_cast<ReportViewer*>(sub->widget()) ? 1 : 0;
    EXPECT_EQ(viewers, 1);
}

ORV_ON_BOTH_ENGINES(ReportWalkTest);

} // namespace
