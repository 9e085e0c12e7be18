// The debt list, the cash report and the payments register as a new user takes them in the
// assembled program: the report wizard from its command, last month chosen, the cash report
// narrowed to one department, in full and its receipts only, then the payments against the
// purchase invoices, the pages in the viewer. With ORV_WALK_SHOTS set, pictures of each stage
// go there.
#include "common/money/cash_rests.h"
#include "common/partners/partner_balances.h"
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

class RegisterWalkTest : public WizardWalkTest {
protected:
    static QString textOf(const report::ReportDocument& doc, const QString& control)
    {
        for (const report::ReportPage& page : doc.pages)
            if (const report::DisplayItem* item = page.find(control))
                return item->text;
        return QString();
    }
};

TEST_P(RegisterWalkTest, TheDebtListAndTheCashReportOfLastMonthFromTheWizard)
{
    auto c = mainDb();
    auto point = [&](const char* name, int post) {
        c->execute(QStringLiteral("insert into point(name_point, post) values (?, ?)"), {QString::fromLatin1(name), post});
        return c->scalar(QStringLiteral("select point_number from point where name_point=?"), {QString::fromLatin1(name)}).toInt();
    };
    const int store = point("Main store", 0);
    const int shop = point("Corner shop", 0);
    const int alpha = point("Alpha Ltd", 1);
    const int beta = point("Beta shop", 1);
    auto run = newRun();
    const QDate first = run->ctx.now().date().addMonths(-1).addDays(1 - run->ctx.now().date().day());
    const QDate last = first.addMonths(1).addDays(-1);
    // Approved documents as the postings leave them: a sale owes its sum, a pay-in slip pays it.
    auto doc = [&](int type, int income, int from, int to, double sum, const QDate& date) {
        c->execute(QStringLiteral("insert into nakl(nakl_type, doc_number, date_nakl, date_utv, point1_number, point2_number, rash_prih, r_dol,"
                                  " sum_rozn, sum_dol, sum_vzr, sum_vzr_dol, utv) values (?, '1', ?, ?, ?, ?, ?, 0, ?, 0, ?, 0, 1)"),
                   {type, QDateTime(date, QTime(10, 0)), QDateTime(date, QTime(10, 0)), from, to, income, sum, sum});
    };
    doc(0, 0, store, alpha, 50, first.addDays(-3));
    doc(7, 1, store, alpha, 40, first.addDays(-2));
    doc(0, 0, store, alpha, 120, first.addDays(2));
    doc(0, 0, store, alpha, 80.5, first.addDays(9));
    doc(0, 0, shop, beta, 300, first.addDays(4));
    doc(7, 1, store, alpha, 150, first.addDays(11));
    doc(7, 1, shop, beta, 100, first.addDays(19));
    doc(8, 0, store, beta, 20, first.addDays(21));
    // A supplier's invoice into the main store, paid in part from the corner shop's cash.
    const int supplier = point("Gamma supplies", 1);
    auto lastDocument = [&] { return c->scalar(QStringLiteral("select max(nakl_number) from nakl")).toInt(); };
    doc(1, 1, store, supplier, 200, first.addDays(1));
    const int invoice = lastDocument();
    doc(8, 0, shop, supplier, 120, first.addDays(6));
    const int payment = lastDocument();
    c->execute(QStringLiteral("update nakl set doc_number='PO-77' where nakl_number=?"), {payment});
    c->execute(QStringLiteral("insert into jrn_opl(nakl1_number, nakl2_number, sum_opl, sum_opl_dol, nakl_type, date_opl) values (?, ?, 120, 0, 1, ?)"),
               {invoice, payment, QDateTime(first.addDays(6), QTime(10, 0))});

    MainWindow w(run->ctx, run->host);
    auto* wizard = openWizard(w, *run);
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(wizard->selectReport(38));
    wizard->setPeriod(first, last);
    shot(w, QStringLiteral("register_01_debt_list_wizard"));
    wizard->showReport();
    QTest::qWait(20);
    auto* viewer = childWindow<ReportViewer>(*w.mdiArea());
    ASSERT_NE(viewer, nullptr) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(run->host.messages.isEmpty()) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_GE(viewer->pageView().pageCount(), 1);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
        sub->showMaximized();
    shot(w, QStringLiteral("register_02_debt_list"));
    // The footer's debts and credits are the balances the client cards are figured from.
    const report::ReportDocument& debts = *viewer->shown().document;
    const auto money = [](double v) { return report::formatValue(v, QStringLiteral("#,##0.00"), QLocale::c()); };
    const QDateTime end(last, QTime(23, 59, 59));
    EXPECT_EQ(textOf(debts, QStringLiteral("SumSaldoDebt")), money(ClientDebtSumma(run->ctx, end, false)));
    EXPECT_EQ(textOf(debts, QStringLiteral("SumSaldoCredit")), money(ClientCreditSumma(run->ctx, end, false)));
    EXPECT_EQ(textOf(debts, QStringLiteral("SumSaldoDebt")), QStringLiteral("-280.50"));

    // The cash report of the main store only, the full layout.
    ASSERT_TRUE(wizard->selectReport(24));
    if (auto* sub = qobject_cast<QMdiSubWindow*>(wizard->parentWidget()))
        w.mdiArea()->setActiveSubWindow(sub);
    auto* variant = wizard->findChild<QComboBox*>(QStringLiteral("vid_rep"));
    ASSERT_NE(variant, nullptr);
    variant->setCurrentIndex(variant->findData(2));
    ReportFilterStore(run->ctx.local(LocalDatabase::Filter)).addCurrent({int(FilterKind::Location), QStringLiteral("Main store"), 0});
    if (auto* panel = wizard->findChild<ReportFilterPanel*>())
        panel->requeryFilter();
    wizard->setPeriod(first, last);
    shot(w, QStringLiteral("register_03_cash_report_wizard"));
    wizard->showReport();
    QTest::qWait(20);
    EXPECT_TRUE(run->host.messages.isEmpty()) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(viewer->shown().number, 24);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
        sub->showMaximized();
    shot(w, QStringLiteral("register_04_cash_report"));
    const report::ReportDocument& cash = *viewer->shown().document;
    EXPECT_EQ(textOf(cash, QStringLiteral("start_cash")), money(RestKassa(run->ctx, store, QDateTime(first.addDays(-1), QTime(23, 59, 59)), false, false)));
    EXPECT_EQ(textOf(cash, QStringLiteral("end_cash")), money(RestKassa(run->ctx, store, end, false, false)));
    EXPECT_EQ(textOf(cash, QStringLiteral("end_cash")), QStringLiteral("170.00"));

    // A variant of the wizard's report over last month, and its pages in the viewer.
    auto chooseVariant = [&](int number) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(wizard->parentWidget()))
            w.mdiArea()->setActiveSubWindow(sub);
        auto* list = wizard->findChild<QComboBox*>(QStringLiteral("vid_rep"));
        ASSERT_NE(list, nullptr);
        ASSERT_GE(list->findData(number), 0) << number;
        list->setCurrentIndex(list->findData(number));
        wizard->setPeriod(first, last);
    };
    auto showPages = [&](const QString& name) -> const report::ReportDocument& {
        wizard->showReport();
        QTest::qWait(20);
        EXPECT_TRUE(run->host.messages.isEmpty()) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
            sub->showMaximized();
        shot(w, name);
        return *viewer->shown().document;
    };

    // The same cash report, its receipts only: the balances stay those of the cash.
    chooseVariant(3);
    shot(w, QStringLiteral("register_05_cash_receipts_wizard"));
    const report::ReportDocument& receipts = showPages(QStringLiteral("register_06_cash_receipts"));
    EXPECT_EQ(textOf(receipts, QStringLiteral("credit_sum")), QStringLiteral("150.00"));
    EXPECT_EQ(textOf(receipts, QStringLiteral("debt_sum")), QStringLiteral("0.00"));
    EXPECT_EQ(textOf(receipts, QStringLiteral("end_cash")), QStringLiteral("170.00"));

    // The payments against the purchase invoices of the main store.
    ASSERT_TRUE(wizard->selectReport(14));
    chooseVariant(2);
    shot(w, QStringLiteral("register_07_payments_wizard"));
    const report::ReportDocument& payments = showPages(QStringLiteral("register_08_payments"));
    EXPECT_EQ(viewer->shown().number, 14);
    EXPECT_EQ(textOf(payments, QStringLiteral("client_name")), QStringLiteral("Gamma supplies"));
    EXPECT_EQ(textOf(payments, QStringLiteral("Field7")), QStringLiteral("200.00"));
    EXPECT_EQ(textOf(payments, QStringLiteral("Field10")), QStringLiteral("PO-77"));
    EXPECT_EQ(textOf(payments, QStringLiteral("Field9")), QStringLiteral("120.00"));
}

ORV_ON_BOTH_ENGINES(RegisterWalkTest);

} // namespace
