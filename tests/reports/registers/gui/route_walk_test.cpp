// The route sheet, the route waybill with its goods, and the payments on an agent's route as a
// user takes them in the assembled program: the report wizard from its command, last month
// chosen, each report's pages in the viewer. With ORV_WALK_SHOTS set, pictures of each stage go
// there.
#include "platform/report/display_list.h"
#include "platform/report/gui/report_page_view.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_wizard.h"
#include "shell/gui/main_window.h"
#include "reports/registers/gui/wizard_walk_fixture.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

// Fills an empty set of books with one route, its two stops, an agent, a car, a waybill and two
// sales, then drives a single report wizard through four route reports in turn. The rows are
// inserted parents first, because each later row stores the key returned for an earlier one. Each
// pass of the closing loop selects a report, shows it and reads one control's texts from the
// viewer's document, so the expected texts follow directly from the two sales and the pack size of
// the goods.
class RouteWalkTest : public WizardWalkTest {};

TEST_P(RouteWalkTest, TheRouteReportsOfLastMonthFromTheWizard)
{
    auto c = mainDb();
    // Builds the statement from the map, so columns, marks and parameters are collected in one
    // pass and stay in step. A point gives "insert into point (name_point,post) values (?,?)".
    // Table and column names go into the text itself, so they have to be literals; only the values
    // are bound.
    auto insert = [&](const QString& table, const QString& key, const QVariantMap& values) {
        QStringList columns, marks;
        QVariantList params;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            columns << it.key();
            marks << QStringLiteral("?");
            params << it.value();
        }
        c->execute(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))), params);
        // The new row's key is read back as the highest one, which holds while keys grow and
        // nothing else inserts into the table in between.
        return c->scalar(QStringLiteral("select max(%1) from %2").arg(key, table)).toInt();
    };
    auto point = [&](const char* name, int post) {
        return insert(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("name_point"), QString::fromLatin1(name)}, {QStringLiteral("post"), post}});
    };
    const int store = point("Main store", 0);
    const int alpha = point("Alpha Ltd", 1);
    const int beta = point("Beta shop", 1);
    const int agent = point("Agent Smith", 1);
    const int expeditor = point("Ivan Petrov", 1);
    auto stop = [&](int client, const char* address) {
        return insert(QStringLiteral("delive_point"), QStringLiteral("delive_point_number"),
                      {{QStringLiteral("point_number"), client}, {QStringLiteral("delive_address"), QString::fromLatin1(address)}});
    };
    const int alphaStop = stop(alpha, "1 High Street");
    const int betaStop = stop(beta, "2 Mill Road");
    const int north = insert(QStringLiteral("route"), QStringLiteral("route_number"), {{QStringLiteral("comment"), QStringLiteral("North")}});
    int sort = 0;
    // The stops are numbered 1 and 2 in the order listed, and their distances 4.5 and 2.5 add up
    // to the 7 stored on the waybill below.
    for (auto [where, distance] : {std::pair{alphaStop, 4.5}, std::pair{betaStop, 2.5}})
        insert(QStringLiteral("route_point"), QStringLiteral("route_point_number"),
               {{QStringLiteral("route_number"), north}, {QStringLiteral("delive_point_number"), where},
                {QStringLiteral("sort_number"), ++sort}, {QStringLiteral("up_point_distance"), distance}});
    insert(QStringLiteral("route_agent"), QStringLiteral("route_agent_number"),
           {{QStringLiteral("route_number"), north}, {QStringLiteral("point_number"), agent}, {QStringLiteral("day_of_route"), 2}});
    const int car = insert(QStringLiteral("car"), QStringLiteral("car_number"), {{QStringLiteral("model"), QStringLiteral("Volvo FH")}, {QStringLiteral("reg_number"), QStringLiteral("AB 123")}});
    const int drinks = insert(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), QStringLiteral("Drinks")}, {QStringLiteral("ext_kat_name"), QStringLiteral("Drinks")}});
    const int tea = insert(QStringLiteral("tovar"), QStringLiteral("tovar_number"),
                           {{QStringLiteral("tovar_name"), QStringLiteral("Tea")}, {QStringLiteral("kat_number"), drinks}, {QStringLiteral("kol_in_pak"), 6}});

    auto run = newRun();
    const QDate first = run->ctx.now().date().addMonths(-1).addDays(1 - run->ctx.now().date().day());
    const QDate last = first.addMonths(1).addDays(-1);
    // The waybill has to exist before the sales, which carry its number. Its date, like both sale
    // dates, lies a few days after first and so inside the period given to the wizard.
    const int waybill = insert(QStringLiteral("route_list"), QStringLiteral("route_list_number"),
                               {{QStringLiteral("route_number"), north}, {QStringLiteral("car_number"), car}, {QStringLiteral("expeditor_number"), expeditor},
                                {QStringLiteral("date_utv"), QDateTime(first.addDays(3), QTime(0, 0))}, {QStringLiteral("osn"), QStringLiteral("Order 7")},
                                {QStringLiteral("utv"), 1}, {QStringLiteral("distance"), 7}, {QStringLiteral("weight"), 12.5}});
    // Approved sales as the postings leave them, bound to the waybill.
    auto sale = [&](const char* number, int client, int where, double kol, const QDate& date) {
        // The document goes in first because its goods line needs the key. All three sums are
        // quantity times the line's price of 20, so 14 pieces give 280 and 3 give 60; a change of
        // price has to be made in both places.
        const int doc = insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                               {{QStringLiteral("nakl_type"), 0}, {QStringLiteral("doc_number"), QString::fromLatin1(number)},
                                {QStringLiteral("date_nakl"), QDateTime(date, QTime(10, 0))}, {QStringLiteral("date_utv"), QDateTime(date, QTime(10, 0))},
                                {QStringLiteral("point1_number"), store}, {QStringLiteral("point2_number"), client}, {QStringLiteral("utv"), 1},
                                {QStringLiteral("sum_rozn"), kol * 20}, {QStringLiteral("sum_vzr"), kol * 20}, {QStringLiteral("sum_opl"), kol * 20},
                                {QStringLiteral("delive_point_number"), where}, {QStringLiteral("route_list_number"), waybill}});
        insert(QStringLiteral("list"), QStringLiteral("list_number"),
               {{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), tea}, {QStringLiteral("kol"), kol}, {QStringLiteral("cena_rozn"), 20}});
    };
    sale("S-1", alpha, alphaStop, 14, first.addDays(2));
    sale("S-2", beta, betaStop, 3, first.addDays(3));

    // The window is declared after run, so it is destroyed first, while the context and host it
    // was built on still exist.
    MainWindow w(run->ctx, run->host);
    auto* wizard = openWizard(w, *run);
    ASSERT_NE(wizard, nullptr);
    struct Step {
        int report;
        int variant;
        const char* shot;
        const char* control;
        QStringList texts;
    };
    // The goods step expects a single 2: the waybill carries 14 + 3 = 17 pieces of tea at 6 to a
    // pack, which is two full packs and 5 pieces over. The other steps expect one text for each
    // client or sale, in route order.
    const Step steps[] = {
        {45, 1, "route_01_route_sheet", "client_name", {"Alpha Ltd", "Beta shop"}},
        {42, 0, "route_02_waybill", "doc_number", {"S-1", "S-2"}},
        {43, 1, "route_03_waybill_goods", "calc_kol_pak", {"2"}},
        {46, 0, "route_04_agent_payments", "doc_number", {"S-1", "S-2"}},
    };
    ReportViewer* viewer = nullptr;
    for (const Step& s : steps) {
        // Adds the report number to any failure below, as the same lines run for all four reports.
        // A failed ASSERT still ends the whole test, so the remaining steps are not tried.
        SCOPED_TRACE(s.report);
        ASSERT_TRUE(wizard->selectReport(s.report));
        // From the second pass on, the viewer was left maximized by the previous one, so the
        // wizard's window is made active again before it is used and pictured.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(wizard->parentWidget()))
            w.mdiArea()->setActiveSubWindow(sub);
        auto* variant = wizard->findChild<QComboBox*>(QStringLiteral("vid_rep"));
        ASSERT_NE(variant, nullptr);
        // The variant is looked up by the number stored with the entry, not by its position in the
        // list.
        variant->setCurrentIndex(variant->findData(s.variant));
        wizard->setPeriod(first, last);
        shot(w, QString::fromLatin1(s.shot) + QStringLiteral("_wizard"));
        wizard->showReport();
        // Lets the event loop run briefly, so that the windows can settle before the viewer is
        // looked for.
        QTest::qWait(20);
        viewer = childWindow<ReportViewer>(*w.mdiArea());
        ASSERT_NE(viewer, nullptr) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(run->host.messages.isEmpty()) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
        // A viewer may still be open from the previous step, so finding one proves little; the
        // number shows that it now holds this report.
        EXPECT_EQ(viewer->shown().number, s.report);
        ASSERT_GE(viewer->pageView().pageCount(), 1);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
            sub->showMaximized();
        shot(w, QString::fromLatin1(s.shot));
        EXPECT_EQ(textsOf(*viewer->shown().document, QLatin1String(s.control)), s.texts);
        // Keeps a message from one report from failing the check of the next as well.
        run->host.messages.clear();
    }
}

ORV_ON_BOTH_ENGINES(RouteWalkTest);

} // namespace
