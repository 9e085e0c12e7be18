// A shop assistant who chose the TORG-12 layout of the sales invoice prints an approved sale
// from its document window: the viewer shows the consignment note and a PDF copy reads as one.
// With ORV_WALK_SHOTS set, pictures of the viewer and the PDF's pages go there.
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "documents/document_windows.h"
#include "platform/report/gui/report_page_view.h"
#include "reports/gui/report_viewer.h"
#include "shell/gui/main_window.h"
#include "shell/gui/shell_fixture.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

class Torg12WalkTest : public ShellTest {};

TEST_P(Torg12WalkTest, AnApprovedSaleIsPrintedFromItsWindowAsAConsignmentNote)
{
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
    w.show();
    w.resize(1500, 950);
    auto c = mainDb();
    c->execute(QStringLiteral("insert into point(name_point, post, nds_payer, name_firm, address, telefon, bank_name, bank_account, mfo, okpo) values ('Main store', 0, 1, 'Good Trade Ltd', '1 Main St', '555-01', 'First Bank', '4070', '044', '1234')"));
    c->execute(QStringLiteral("insert into point(name_point, post) values ('Cafe Rio', 1)"));
    const int store = c->scalar(QStringLiteral("select point_number from point where name_point='Main store'")).toInt();
    const int client = c->scalar(QStringLiteral("select point_number from point where name_point='Cafe Rio'")).toInt();
    c->execute(QStringLiteral("insert into tovar(tovar_name) values ('Green tea 100 g')"));
    c->execute(QStringLiteral("insert into tovar(tovar_name) values ('Mineral water 0.5 l')"));
    const int tea = c->scalar(QStringLiteral("select tovar_number from tovar where tovar_name='Green tea 100 g'")).toInt();
    const int water = c->scalar(QStringLiteral("select tovar_number from tovar where tovar_name='Mineral water 0.5 l'")).toInt();
    // The walk is about printing: the document stands as the sales posting leaves it.
    c->execute(QStringLiteral("insert into nakl(nakl_type, doc_number, date_nakl, date_utv, point1_number, point2_number, utv, kurs, osn)"
                              " values (0, 'S-15', ?, ?, ?, ?, 1, 1, 'Order 7')"),
               {QDateTime(QDate(2026, 3, 5), QTime(10, 0)), QDateTime(QDate(2026, 3, 5), QTime(10, 0)), store, client});
    const int sale = c->scalar(QStringLiteral("select nakl_number from nakl where doc_number='S-15'")).toInt();
    c->execute(QStringLiteral("insert into list(nakl_number, tovar_number, kol, cena_rozn, cena_dol, tara) values (?, ?, 4, 12.5, 1.25, 0)"), {sale, tea});
    c->execute(QStringLiteral("insert into list(nakl_number, tovar_number, kol, cena_rozn, cena_dol, tara) values (?, ?, 10, 0.9, 0.09, 0)"), {sale, water});
    const int user = c->scalar(QStringLiteral("select min(user_number) from \"user\"")).toInt();
    grantAllRights(user, {store});
    c->execute(QStringLiteral("update \"user\" set report_access=1"));
    run->ctx.setActivePointNumber(store);
    // The layout the wizard's variant list chose last time for the sales invoice.
    run->ctx.local(LocalDatabase::Reports).execute(QStringLiteral("update reports set def_value=13 where report_number=5"));
    run->host.messages.clear();

    ASSERT_TRUE(MenuCompiler::openDocument(run->ctx, w.windows(), WindowNames::OutgoingWaybill, sale));
    QTest::qWait(50);
        w.dispatcher().doActiveMenu(Cmd::DocumentToReport);   // Document to Report
    QTest::qWait(50);
    auto* viewer = childWindow<ReportViewer>(*w.mdiArea());
    ASSERT_NE(viewer, nullptr) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(run->host.messages.isEmpty()) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(viewer->shown().number, 5);
    // The head and the lines on the first page, the totals and signatures on the second.
    EXPECT_EQ(viewer->pageView().pageCount(), 2);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
        sub->showMaximized();
    shot(w, QStringLiteral("torg12_01_viewer"));

    const QString pdf = QDir(m_dir.path()).filePath(QStringLiteral("torg12.pdf"));
    viewer->savePdf(pdf);
    ASSERT_GT(QFileInfo(pdf).size(), 1000);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    // What a shop assistant reads: the form's code, the firm with its bank, the client, number
    // and basis, both lines, the totals in figures and words.
    for (const char* expected : {"0330212", "Good Trade Ltd 1 Main St, тел.555-01, Р/С 4070 в First Bank, БИК 044", "Cafe Rio", "S-15", "Order 7",
                                 "Green tea 100 g", "Mineral water 0.5 l", "50.00", "9.00", "59.00", "TWO",
                                 "Fifty Nine"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(expected))) << expected << " missing in: " << words.toStdString();
    const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
    if (!shots.isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"), QStringLiteral("1"),
                                                       QStringLiteral("-l"), QStringLiteral("2"), pdf,
                                                       shots + (engine() == Engine::PostgreSQL ? QStringLiteral("/pg_") : QStringLiteral("/lite_")) +
                                                           QStringLiteral("torg12_02_pdf")});
}

ORV_ON_BOTH_ENGINES(Torg12WalkTest);

} // namespace
