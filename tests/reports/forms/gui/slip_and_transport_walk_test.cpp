// A shop assistant prints an approved sale from its document window: as the 80 mm shop slip
// (the Shop Slip command) and, with the transport waybill chosen as the sales invoice's layout,
// onto the waybill blank (Document to Report). The viewer shows each and a PDF copy reads as
// it should. With ORV_WALK_SHOTS set, pictures of the viewer and the PDF's pages go there.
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
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

constexpr CommandId kWalkDocumentToReport = Cmd::DocumentToReport;
constexpr CommandId kWalkShopSlip = Cmd::ShopSlip;

class SlipAndTransportWalkTest : public ShellTest {
protected:
    // The store, its client with a delivery address, two goods and an approved sale of them
    // with its transport data, as the sales posting leaves it.
    int makeSale(Run& run)
    {
        auto c = mainDb();
        c->execute(QStringLiteral("insert into point(name_point, post, nds_payer, name_firm, address) values ('Main store', 0, 1, 'Good Trade Ltd', '1 Main St')"));
        c->execute(QStringLiteral("insert into point(name_point, post, bank_account, bank_name) values ('Cafe Rio', 1, '2600', 'Client Bank')"));
        const int store = c->scalar(QStringLiteral("select point_number from point where name_point='Main store'")).toInt();
        const int client = c->scalar(QStringLiteral("select point_number from point where name_point='Cafe Rio'")).toInt();
        c->execute(QStringLiteral("insert into delive_point(point_number, delive_address) values (?, '5 Dock Rd')"), {client});
        const int dock = c->scalar(QStringLiteral("select max(delive_point_number) from delive_point")).toInt();
        c->execute(QStringLiteral("insert into tovar(tovar_name) values ('Green tea 100 g')"));
        c->execute(QStringLiteral("insert into tovar(tovar_name) values ('Mineral water 0.5 l')"));
        const int tea = c->scalar(QStringLiteral("select tovar_number from tovar where tovar_name='Green tea 100 g'")).toInt();
        const int water = c->scalar(QStringLiteral("select tovar_number from tovar where tovar_name='Mineral water 0.5 l'")).toInt();
        const QDateTime when(QDate(2026, 3, 5), QTime(10, 0));
        c->execute(QStringLiteral("insert into nakl(nakl_type, doc_number, date_nakl, date_utv, point1_number, point2_number, utv, kurs, delive_point_number)"
                                  " values (0, 'S-15', ?, ?, ?, ?, 1, 1, ?)"),
                   {when, when, store, client, dock});
        const int sale = c->scalar(QStringLiteral("select nakl_number from nakl where doc_number='S-15'")).toInt();
        c->execute(QStringLiteral("insert into list(nakl_number, tovar_number, kol, cena_rozn, cena_dol, tara) values (?, ?, 4, 12.5, 1.25, 0)"), {sale, tea});
        c->execute(QStringLiteral("insert into list(nakl_number, tovar_number, kol, cena_rozn, cena_dol, tara) values (?, ?, 10, 0.9, 0.09, 0)"), {sale, water});
        c->execute(QStringLiteral("insert into nakl_prop(nakl_number, property_name, property_value) values (?, 'Автомобиль', 'MAN AA 1234')"), {sale});
        c->execute(QStringLiteral("insert into nakl_prop(nakl_number, property_name, property_value) values (?, 'Водитель', 'Ivan Driver')"), {sale});
        const int user = c->scalar(QStringLiteral("select min(user_number) from \"user\"")).toInt();
        grantAllRights(user, {store});
        c->execute(QStringLiteral("update \"user\" set report_access=1"));
        run.ctx.setActivePointNumber(store);
        run.host.messages.clear();
        return sale;
    }

    // Runs the command on the sale's outgoing window; the viewer's report as a PDF, its words.
    QString printFromWindow(MainWindow& w, Run& run, int sale, CommandId command, int report, int pages, const QString& name)
    {
        EXPECT_TRUE(MenuCompiler::openDocument(run.ctx, w.windows(), WindowNames::OutgoingWaybill, sale));
        QTest::qWait(50);
        w.dispatcher().doActiveMenu(command);
        QTest::qWait(50);
        auto* viewer = childWindow<ReportViewer>(*w.mdiArea());
        if (!viewer) {
            ADD_FAILURE() << "no viewer: " << run.host.plainTexts().join(QLatin1Char('|')).toStdString();
            return {};
        }
        EXPECT_TRUE(run.host.messages.isEmpty()) << run.host.plainTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(viewer->shown().number, report);
        EXPECT_EQ(viewer->pageView().pageCount(), pages);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
            sub->showMaximized();
        shot(w, name + QStringLiteral("_01_viewer"));
        const QString pdf = QDir(m_dir.path()).filePath(name + QStringLiteral(".pdf"));
        viewer->savePdf(pdf);
        EXPECT_GT(QFileInfo(pdf).size(), 1000);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(60000));
        const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
        if (!shots.isEmpty())
            QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), pdf,
                                                           shots + (engine() == Engine::PostgreSQL ? QStringLiteral("/pg_") : QStringLiteral("/lite_")) +
                                                               name + QStringLiteral("_02_pdf")});
        return QString::fromUtf8(text.readAllStandardOutput()).simplified();
    }
};

TEST_P(SlipAndTransportWalkTest, AnApprovedSaleIsPrintedAsItsShopSlipAndOntoTheTransportWaybill)
{
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
    w.show();
    w.resize(1500, 950);
    const int sale = makeSale(*run);

    // The slip: the firm, the internal number, the lines with their amounts, the total.
    const QString slip = printFromWindow(w, *run, sale, kWalkShopSlip, 41, 1, QStringLiteral("shop_slip"));
    for (const QString& expected : {QStringLiteral("Good Trade Ltd"), QStringLiteral("1 Main St"), QStringLiteral("Чек № %1").arg(sale),
                                    QStringLiteral("Green tea"), QStringLiteral("50.00"), QStringLiteral("Mineral water"), QStringLiteral("9.00"),
                                    QStringLiteral("59.00"), QStringLiteral("Нефискальный чек")})
        EXPECT_TRUE(slip.contains(expected)) << expected.toStdString() << " missing in: " << slip.toStdString();

    // The layout the wizard's variant list chose last time for the sales invoice.
    run->ctx.local(LocalDatabase::Reports).execute(QStringLiteral("update reports set def_value=6 where report_number=5"));
    const QString blank = printFromWindow(w, *run, sale, kWalkDocumentToReport, 5, 1, QStringLiteral("transport_waybill"));
    for (const char* expected : {"MAN AA 1234", "Ivan Driver", "Good Trade Ltd 1 Main St", "Cafe Rio р/с 2600 в Client Bank", "5 Dock Rd",
                                 "Green tea 100 g", "Mineral water 0.5 l", "Fifty Nine"})
        EXPECT_TRUE(blank.contains(QString::fromUtf8(expected))) << expected << " missing in: " << blank.toStdString();
}

ORV_ON_BOTH_ENGINES(SlipAndTransportWalkTest);

} // namespace
