// The count sheet and the inventory report as a new user takes them in the assembled program:
// the report wizard from its command, last month chosen, one department in the filter, the
// pages in the viewer, the figures held against the stock register. With ORV_WALK_SHOTS set,
// pictures of each stage go there.
#include "common/stock/batch_history.h"
#include "common/stock/stock_value.h"
#include "platform/report/display_list.h"
#include "platform/report/gui/report_page_view.h"
#include "platform/report/value_format.h"
#include "reports/gui/report_filter_panel.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_wizard.h"
#include "reports/report_filter_store.h"
#include "shell/gui/main_window.h"
#include "reports/registers/gui/wizard_walk_fixture.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

class InventoryWalkTest : public WizardWalkTest {};

// The books are filled straight through SQL, then both reports are run from one wizard and read
// from one viewer. The second report relies on the filter entry stored for the first, so the two
// halves cannot be swapped or split without setting it again.
TEST_P(InventoryWalkTest, TheCountSheetAndTheInventoryReportOfLastMonthForOneDepartment)
{
    auto c = mainDb();
    // The second argument tells own departments (0) from outside partners (1). The key is read
    // back by name, so each name may be used only once.
    auto point = [&](const char* name, int post) {
        c->execute(QStringLiteral("insert into point(name_point, post) values (?, ?)"), {QString::fromLatin1(name), post});
        return c->scalar(QStringLiteral("select point_number from point where name_point=?"), {QString::fromLatin1(name)}).toInt();
    };
    const int store = point("Main store", 0);
    const int shop = point("Corner shop", 0);
    const int supplier = point("Tea Traders", 1);
    const int client = point("Alpha Ltd", 1);
    c->execute(QStringLiteral("insert into kat(kat_name) values ('Drinks')"));
    const int drinks = c->scalar(QStringLiteral("select kat_number from kat where kat_name='Drinks'")).toInt();
    auto goods = [&](const char* name) {
        c->execute(QStringLiteral("insert into tovar(tovar_name, kat_number) values (?, ?)"), {QString::fromLatin1(name), drinks});
        return c->scalar(QStringLiteral("select tovar_number from tovar where tovar_name=?"), {QString::fromLatin1(name)}).toInt();
    };
    const int tea = goods("Green tea");
    const int coffee = goods("Coffee");
    auto run = newRun();
    const QDate first = run->ctx.now().date().addMonths(-1).addDays(1 - run->ctx.now().date().day());
    const QDate last = first.addMonths(1).addDays(-1);
    // Batches and their movements as the postings leave them: a document and its journal rows.
    int docNumber = 0;
    // A batch starts with quantity 0 and gets its stock only from move(). The highest number is
    // taken as the new row's key, which holds as long as nothing else inserts batches meanwhile.
    auto batch = [&](int department, int item, double price) {
        c->execute(QStringLiteral("insert into reestr(point_number, tovar_number, kol, cena_rozn, cena_dol) values (?, ?, 0, ?, ?)"),
                   {department, item, price, price});
        return c->scalar(QStringLiteral("select max(reestr_number) from reestr")).toInt();
    };
    // Writes the document, its journal row and the batch's new quantity together, because balances
    // for a past date and the current quantity must come from the same movements. income gives the
    // direction: nonzero adds kol to the batch, zero takes it off.
    auto move = [&](int type, int income, int department, int other, int reestr, double kol, double bought, double sold, const QDate& date) {
        const QDateTime at(date, QTime(10, 0));
        c->execute(QStringLiteral("insert into nakl(nakl_type, doc_number, date_nakl, date_utv, point1_number, point2_number, rash_prih, utv)"
                                  " values (?, ?, ?, ?, ?, ?, ?, 1)"),
                   {type, QString::number(++docNumber), at, at, department, other, income});
        const int nakl = c->scalar(QStringLiteral("select max(nakl_number) from nakl")).toInt();
        c->execute(QStringLiteral("insert into jrn(reestr_number, nakl_number, nakl_type, rash_prih, kol, date_move, cena_opt, cena_opt_dol, cena_rozn, cena_dol)"
                                  " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {reestr, nakl, type, income, kol, at, bought, bought, sold, sold});
        c->execute(QStringLiteral("update reestr set kol=kol+? where reestr_number=?"), {income ? kol : -kol, reestr});
    };
    const int storeTea = batch(store, tea, 12);
    const int storeCoffee = batch(store, coffee, 30);
    const int shopTea = batch(shop, tea, 12);
    // At the end of the period the store holds 20 - 6 = 14 of tea and 5 - 7 = -2 of coffee. The
    // issue dated one day after the period must not count, and the shop's 4 of tea must be kept
    // out by the department filter.
    move(1, 1, store, supplier, storeTea, 20, 7, 12, first.addDays(-5));
    move(1, 1, store, supplier, storeCoffee, 5, 18, 30, first.addDays(3));
    move(0, 0, store, client, storeTea, 6, 7, 12, first.addDays(8));
    move(0, 0, store, client, storeCoffee, 7, 18, 30, first.addDays(12));
    move(1, 1, shop, supplier, shopTea, 4, 7, 12, first.addDays(2));
    move(0, 0, store, client, storeTea, 1, 7, 12, last.addDays(1));

    MainWindow w(run->ctx, run->host);
    auto* wizard = openWizard(w, *run);
    ASSERT_NE(wizard, nullptr);
    // The entry goes straight into the store while the wizard is already open, so the filter panel
    // has to requery before it can show it.
    ReportFilterStore(run->ctx.local(LocalDatabase::Filter)).addCurrent({int(FilterKind::Location), QStringLiteral("Main store"), 0});
    ASSERT_TRUE(wizard->selectReport(8));
    if (auto* panel = wizard->findChild<ReportFilterPanel*>())
        panel->requeryFilter();
    wizard->setPeriod(first, last);
    shot(w, QStringLiteral("inventory_01_listing_wizard"));
    wizard->showReport();
    // Lets the event loop run briefly so that the windows can settle before they are looked up and
    // pictured.
    QTest::qWait(20);
    auto* viewer = childWindow<ReportViewer>(*w.mdiArea());
    // If no viewer opened, the messages the program gave are printed as the likely reason.
    ASSERT_NE(viewer, nullptr) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(run->host.messages.isEmpty()) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_GE(viewer->pageView().pageCount(), 1);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
        sub->showMaximized();
    shot(w, QStringLiteral("inventory_02_listing"));
    // The sheet lists the main store's batches that hold stock at the end of the month, at the
    // price the stock register gives for that day; the coffee went below nothing and is red.
    const report::ReportDocument& sheet = *viewer->shown().document;
    const QDateTime end(last, QTime(23, 59, 59));
    EXPECT_EQ(textsOf(sheet, QStringLiteral("tovar_name")), (QStringList{QStringLiteral("Coffee"), QStringLiteral("Green tea")}));
    EXPECT_EQ(RestReestrOnDate(run->ctx, storeTea, end), 14);
    EXPECT_EQ(RestReestrOnDate(run->ctx, storeCoffee, end), -2);
    const auto money = [](double v) { return report::formatValue(v, QStringLiteral("#,##0.00"), QLocale::c()); };
    // Coffee comes first, as in the name check above, so its price does too.
    EXPECT_EQ(textsOf(sheet, QStringLiteral("cena_rozn")),
              (QStringList{money(LastCenaReestrOnDate(run->ctx, storeCoffee, false, true, end)), money(LastCenaReestrOnDate(run->ctx, storeTea, false, true, end))}));
    // Compares two conditions, so it fails both when the coffee is not red and when the tea is.
    for (const report::ReportPage& page : sheet.pages)
        for (const report::DisplayItem* item : page.findAll(QStringLiteral("tovar_name")))
            EXPECT_EQ(item->foreColor == QColor(Qt::red), item->text == QLatin1String("Coffee"));

    // The inventory report of the same department and month: its opening and closing values are
    // the stock register's values of the main store.
    ASSERT_TRUE(wizard->selectReport(7));
    // The viewer was maximized over the wizard, so the wizard's window is made active again before
    // the second run.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(wizard->parentWidget()))
        w.mdiArea()->setActiveSubWindow(sub);
    if (auto* panel = wizard->findChild<ReportFilterPanel*>())
        panel->requeryFilter();
    wizard->setPeriod(first, last);
    wizard->showReport();
    QTest::qWait(20);
    EXPECT_TRUE(run->host.messages.isEmpty()) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    // The pointer from the first run is still used: the second report must appear in the same
    // viewer.
    EXPECT_EQ(viewer->shown().number, 7);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
        sub->showMaximized();
    shot(w, QStringLiteral("inventory_03_report"));
    const report::ReportDocument& report = *viewer->shown().document;
    // This format has no thousands separator, unlike money above. The local variable report does
    // not hide the namespace here, because a name before :: is looked up only among namespaces and
    // types.
    const auto value = [](double v) { return report::formatValue(v, QStringLiteral("0.00"), QLocale::c()); };
    // Opening values are taken at the last second before the period, so movements on its first day
    // count as turnover.
    const QDateTime eve(first.addDays(-1), QTime(23, 59, 59));
    EXPECT_EQ(textsOf(report, QStringLiteral("start_sum_opt")).value(0), value(RestOptOnDate(run->ctx, store, eve, false)));
    EXPECT_EQ(textsOf(report, QStringLiteral("end_sum_opt")).value(0), value(RestOptOnDate(run->ctx, store, end, false)));
    EXPECT_EQ(textsOf(report, QStringLiteral("start_sum_rozn")).value(0), value(RestRoznOnDateNew(run->ctx, store, eve, false)));
    EXPECT_EQ(textsOf(report, QStringLiteral("end_sum_rozn")).value(0), value(RestRoznOnDateNew(run->ctx, store, end, false)));
    // A figure worked out by hand, so that the report and the register cannot agree on a wrong
    // one: tea 14 × 7 = 98 less coffee 2 × 18 = 36 leaves 62. The movements give the same: 140 at
    // the start, plus 90 received, less 168 issued.
    EXPECT_EQ(textsOf(report, QStringLiteral("end_sum_opt")).value(0), QStringLiteral("62.00"));
    EXPECT_TRUE(textsOf(report, QStringLiteral("diff_sum_opt")).isEmpty());
}

ORV_ON_BOTH_ENGINES(InventoryWalkTest);

} // namespace
