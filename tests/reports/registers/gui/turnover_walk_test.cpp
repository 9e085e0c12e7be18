// The goods turnover statement as a new user takes it in the assembled program: the report
// wizard from its command, the variant by category, last month chosen, the pages in the viewer;
// then narrowed to one department, its totals against the stock of its batches. With
// ORV_WALK_SHOTS set, pictures of each stage go there.
#include "common/stock/batch_history.h"
#include "platform/report/display_list.h"
#include "platform/report/gui/report_page_view.h"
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

// Posts a small stock journal for two departments and two goods, runs the turnover statement from
// the wizard, and compares the printed quantities row by row. A second run is narrowed to the main
// store, and its totals are checked both against the balances of that store's batches and against
// plain numbers. The helper lines() turns a page's separate text items back into rows, which lets
// the test state the whole table as a short list. The viewer found after the first run is used
// again for the second.
class TurnoverWalkTest : public WizardWalkTest {
protected:
    // The texts of the named controls in print order, a line per printed row.
    static QStringList lines(const report::ReportDocument& doc, const QStringList& controls)
    {
        QStringList out;
        for (const report::ReportPage& page : doc.pages) {
            // The row state starts afresh on each page, so a row at the same height on the next
            // page is not joined to the last one here.
            QString section;
            double top = -1;
            QStringList cells;
            for (const report::DisplayItem& item : page.items) {
                if (!controls.contains(item.control))
                    continue;
                // A new row begins when the section or the top edge changes. Tops are compared
                // exactly, so cells form one row only if they are laid out at the same height; a
                // control set slightly lower would start a row of its own. The first item of a
                // page also lands here, but with no cells collected nothing is added.
                if (item.section != section || item.rect.top() != top) {
                    if (!cells.isEmpty())
                        out << cells.join(QLatin1Char('|'));
                    cells.clear();
                    section = item.section;
                    top = item.rect.top();
                }
                cells << item.text;
            }
            // A row is otherwise added only when the next one begins, so the last row of the page
            // has to be added here.
            if (!cells.isEmpty())
                out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_P(TurnoverWalkTest, TheTurnoverStatementOfLastMonthByCategoryFromTheWizard)
{
    auto c = mainDb();
    auto insert = [&](const QString& sql, const QVariantList& values, const QString& key, const QString& table) {
        c->execute(sql, values);
        // Reads the new key back as the highest in the table, so nothing else may insert there
        // between the two statements.
        return c->scalar(QStringLiteral("select max(%1) from %2").arg(key, table)).toInt();
    };
    const int store = insert(QStringLiteral("insert into point(name_point, post) values ('Main store', 0)"), {}, QStringLiteral("point_number"),
                             QStringLiteral("point"));
    const int shop = insert(QStringLiteral("insert into point(name_point, post) values ('Corner shop', 0)"), {}, QStringLiteral("point_number"),
                            QStringLiteral("point"));
    const int drinks = insert(QStringLiteral("insert into kat(kat_name, ext_kat_name) values ('Drinks', 'Drinks')"), {}, QStringLiteral("kat_number"),
                              QStringLiteral("kat"));
    const int sweets = insert(QStringLiteral("insert into kat(kat_name, ext_kat_name) values ('Sweets', 'Sweets')"), {}, QStringLiteral("kat_number"),
                              QStringLiteral("kat"));
    const int tea = insert(QStringLiteral("insert into tovar(tovar_name, kat_number) values ('Green tea', ?)"), {drinks}, QStringLiteral("tovar_number"),
                           QStringLiteral("tovar"));
    const int cookies = insert(QStringLiteral("insert into tovar(tovar_name, kat_number) values ('Cookies', ?)"), {sweets}, QStringLiteral("tovar_number"),
                               QStringLiteral("tovar"));
    auto run = newRun();
    const QDate first = run->ctx.now().date().addMonths(-1).addDays(1 - run->ctx.now().date().day());
    const QDate last = first.addMonths(1).addDays(-1);
    // The stock journal as the postings leave it: receipts before the month and in it, issues in it.
    auto batch = [&](int point, int goods) {
        return insert(QStringLiteral("insert into reestr(point_number, tovar_number) values (?, ?)"), {point, goods}, QStringLiteral("reestr_number"),
                      QStringLiteral("reestr"));
    };
    // The quantity is positive both ways; rash_prih gives the direction, 1 for a receipt and 0 for
    // an issue. The prices are the same on every move and play no part in the quantities compared
    // below.
    auto move = [&](int reestr, double kol, bool in, const QDate& date) {
        c->execute(QStringLiteral("insert into jrn(reestr_number, kol, rash_prih, date_move, nakl_type, cena_opt, cena_rozn) values (?, ?, ?, ?, ?, 5, 9)"),
                   {reestr, kol, in ? 1 : 0, QDateTime(date, QTime(10, 0)), in ? 1 : 0});
    };
    const int storeTea = batch(store, tea);
    const int storeCookies = batch(store, cookies);
    const int shopCookies = batch(shop, cookies);
    const int shopTea = batch(shop, tea);
    // Moves dated before first make up the opening balance, later ones the turnover. Main store
    // tea opens at 20, issues 5 and closes at 15; its cookies open at 0, receive 10 and close at
    // 10. Corner shop cookies go from 8 to 5 and its tea from 0 to 6.
    move(storeTea, 20, true, first.addDays(-3));
    move(storeTea, 5, false, first.addDays(2));
    move(storeCookies, 10, true, first.addDays(4));
    move(shopCookies, 8, true, first.addDays(-3));
    move(shopCookies, 3, false, first.addDays(9));
    move(shopTea, 6, true, first.addDays(5));

    MainWindow w(run->ctx, run->host);
    auto* wizard = openWizard(w, *run);
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(wizard->selectReport(51));
    auto* variant = wizard->findChild<QComboBox*>(QStringLiteral("vid_rep"));
    ASSERT_NE(variant, nullptr);
    // findData answers -1 for a number not in the list, and setting that index would leave no
    // variant chosen.
    ASSERT_GE(variant->findData(2), 0);
    variant->setCurrentIndex(variant->findData(2));
    wizard->setPeriod(first, last);
    shot(w, QStringLiteral("turnover_01_wizard"));
    wizard->showReport();
    QTest::qWait(20);
    auto* viewer = childWindow<ReportViewer>(*w.mdiArea());
    ASSERT_NE(viewer, nullptr) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(run->host.messages.isEmpty()) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(viewer->shown().number, 51);
    ASSERT_GE(viewer->pageView().pageCount(), 1);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
        sub->showMaximized();
    shot(w, QStringLiteral("turnover_02_by_category"));
    // Each row prints its name, then opening, receipt, issue and closing. The main store subtotal
    // is 20 + 10 - 5 = 25, the shop's 8 + 6 - 3 = 11, and the grand total 28 + 16 - 8 = 36. The
    // main store was inserted first and Cookies sorts before Green tea by name, so neither
    // insertion order nor the goods' names alone would give the expected list.
    const QStringList controls{QStringLiteral("name_point"), QStringLiteral("tovar_name"), QStringLiteral("in_kol"), QStringLiteral("Receipt"),
                               QStringLiteral("issue"), QStringLiteral("out_kol"), QStringLiteral("sub_in_kol"), QStringLiteral("sub_Receipt"),
                               QStringLiteral("sub_issue"), QStringLiteral("sub_out_kol"), QStringLiteral("total_in_kol"), QStringLiteral("total_Receipt"),
                               QStringLiteral("total_issue"), QStringLiteral("total_out_kol")};
    // Each department once, its drinks before its sweets.
    EXPECT_EQ(lines(*viewer->shown().document, controls),
              (QStringList{QStringLiteral("Corner shop"), QStringLiteral("Green tea|0|6|0|6"), QStringLiteral("Cookies|8|0|3|5"), QStringLiteral("8|6|3|11"),
                           QStringLiteral("Main store"), QStringLiteral("Green tea|20|0|5|15"), QStringLiteral("Cookies|0|10|0|10"),
                           QStringLiteral("20|10|5|25"), QStringLiteral("28|16|8|36")}));

    // The main store only: its totals are the stock of its batches at both ends of the month.
    ASSERT_TRUE(wizard->selectReport(51));
    // The maximized viewer was in front after the first run, so the wizard is made active again
    // before the second.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(wizard->parentWidget()))
        w.mdiArea()->setActiveSubWindow(sub);
    // The filter goes straight into its store rather than through the panel, so the panel is then
    // asked to read it again. Both have to happen before showReport for the run and the picture to
    // reflect the one department.
    ReportFilterStore(run->ctx.local(LocalDatabase::Filter)).addCurrent({int(FilterKind::Location), QStringLiteral("Main store"), 0});
    if (auto* panel = wizard->findChild<ReportFilterPanel*>())
        panel->requeryFilter();
    wizard->setPeriod(first, last);
    shot(w, QStringLiteral("turnover_03_wizard_filtered"));
    wizard->showReport();
    QTest::qWait(20);
    EXPECT_TRUE(run->host.messages.isEmpty()) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
        sub->showMaximized();
    shot(w, QStringLiteral("turnover_04_one_department"));
    // With only these two controls picked, the opening and closing totals of one row become a
    // single line such as 20|25.
    const QStringList totals = lines(*viewer->shown().document, {QStringLiteral("total_in_kol"), QStringLiteral("total_out_kol")});
    // The last second before the period, so the balance takes in the receipt of 20 three days
    // earlier but none of the moves inside it.
    const QDateTime eve(first.addDays(-1), QTime(23, 59, 59));
    const QDateTime end(last, QTime(23, 59, 59));
    // The tea gives 20 and the cookies nothing yet, so the start is 20; at the end 15 and 10 make
    // 25. The shop's batches are left out, as the filter leaves them out of the report.
    const double start = RestReestrOnDate(run->ctx, storeTea, eve) + RestReestrOnDate(run->ctx, storeCookies, eve);
    const double close = RestReestrOnDate(run->ctx, storeTea, end) + RestReestrOnDate(run->ctx, storeCookies, end);
    // arg() writes a double with up to six significant digits, so 20.0 becomes "20" as the report
    // prints it. Quantities of a million or more would come out in exponent form and no longer
    // match.
    EXPECT_EQ(totals, QStringList{QStringLiteral("%1|%2").arg(start).arg(close)});
    // The plain numbers catch the case where the report and the balance function are wrong in the
    // same way.
    EXPECT_EQ(totals, QStringList{QStringLiteral("20|25")});
}

ORV_ON_BOTH_ENGINES(TurnoverWalkTest);

} // namespace
