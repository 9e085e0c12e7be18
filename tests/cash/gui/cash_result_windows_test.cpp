#include "cash/gui/cash_bottom_line_window.h"
#include "cash/gui/fin_result_window.h"

#include "lang/translate.h"
#include "session/global_params.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/flex_grid.h"
#include "platform/grid/grid_column.h"
#include "support/posting_fixture.h"
#include "workstation/local_params.h"

#include <QComboBox>
#include <QDateEdit>

namespace orv::test {
namespace {

class CashResultWindowsTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx().setActiveUser(m_user);
        // As the start-up makes it.
        BuildNewValueFormat(ctx());
        kiosk = department(QStringLiteral("Kiosk"));
        grantAll(m_user, kiosk);
    }
    int cash(DocType type, double amount, int day, QVariantMap more = {})
    {
        more.insert(QStringLiteral("date_utv"), QDateTime(QDate(2024, 3, day), QTime(9, 0)));
        more.insert(QStringLiteral("sum_vzr"), 0.0);
        more.insert(QStringLiteral("sum_vzr_dol"), 0.0);
        return approvedDocument(type, amount, more);
    }
    QString money(double value)
    {
        return QString::number(value, 'f', 2).replace(QLatin1Char('.'), ctx().systemLocale().decimalPoint());
    }
    QStringList footers(DataGrid& grid)
    {
        QStringList out;
        for (int c = 1; c < grid.columnCount(); ++c)
            out << grid.column(c)->footerText();
        return out;
    }

    const QDate start{2024, 3, 10}, end{2024, 3, 20};
    int kiosk = 0;
};

// The window lists the user's departments with their figures and totals them in the footers;
// it figures anew at a later activation unless lists are refreshed by hand.
TEST_P(CashResultWindowsTest, TheCashBottomLineTotalsTheDepartmentsAndFollowsActivation)
{
    cash(DocType::PayInSlip, 100, 5);
    cash(DocType::CashTransferIssue, 25, 12, {{QStringLiteral("point2_number"), kiosk}});
    CashBottomLineWindow w(ctx());
    w.setPeriod(start, end);
    DataGrid& grid = *w.grid();
    ASSERT_EQ(grid.recordRowCount(), 2);
    EXPECT_EQ(grid.fieldValue(0, QStringLiteral("NamePoint")).toString(), QStringLiteral("Kiosk"));
    EXPECT_EQ(footers(grid), (QStringList{QStringLiteral("All Departments Bottom Line"), money(100), money(0), money(25), money(0), money(25),
                                          money(0), money(100), money(0)}));

    // The first activation keeps the figures of the load; a later one reads again.
    cash(DocType::PayInSlip, 10, 15);
    w.Form_Activate();
    EXPECT_EQ(grid.column(4)->footerText(), money(25));
    w.Form_Activate();
    EXPECT_EQ(grid.column(4)->footerText(), money(35));
    SetLocalParam(ctx(), QStringLiteral("RefreshGrid"), 1);
    cash(DocType::PayInSlip, 5, 15);
    w.Form_Activate();
    EXPECT_EQ(grid.column(4)->footerText(), money(35));
    w.LoadData();
    EXPECT_EQ(grid.column(4)->footerText(), money(40));
}

// The table: three active items and their total, the passive item and its total, the grand total
// in blue; the currency list starts with the main currency's name ("USD" when none is set) and
// switching it figures the USD columns.
TEST_P(CashResultWindowsTest, TheFinancialResultShowsTheItemsWithTheirTotalsInEitherCurrency)
{
    cash(DocType::PayInSlip, 100, 11, {{QStringLiteral("sum_dol"), 4.0}});
    FinResultWindow w(ctx());
    EXPECT_EQ(w.currency()->itemText(0), QStringLiteral("USD"));
    w.setPeriod(start, end);
    FlexGrid& g = *w.grid();
    const auto column = [&](int c) {
        QStringList out;
        for (int r = 1; r < g.rows(); ++r)
            out << g.text(r, c);
        return out;
    };
    EXPECT_EQ(column(FinResultWindow::ItemColumn), (QStringList{"Inventory Total", "Cash Total", "Client Debt Saldo", "", "Client Credit Saldo", "", ""}));
    EXPECT_EQ(column(FinResultWindow::SideColumn),
              (QStringList{"Active", "Active", "Active", "Total Active", "Passive", "Total Passive", "Total"}));
    EXPECT_EQ(column(FinResultWindow::ResultColumn), (QStringList{money(0), money(100), money(0), money(100), money(0), money(0), money(100)}));
    EXPECT_EQ(g.spanOfRow(1, FinResultWindow::SideColumn), 3);
    for (int r : {4, 6, 7})
        EXPECT_EQ(g.cellForeColor(r, FinResultWindow::ResultColumn), QColor(0, 0, 255)) << r;
    EXPECT_EQ(g.text(0, FinResultWindow::ResultColumn), QStringLiteral("Result"));

    w.currency()->setCurrentIndex(1);
    EXPECT_EQ(g.text(7, FinResultWindow::ResultColumn), money(4));
    w.currency()->setCurrentIndex(0);
    EXPECT_EQ(g.text(7, FinResultWindow::ResultColumn), money(100));

    // A name stored in the database parameters heads the list.
    SetORVParam(ctx(), QStringLiteral("money_name"), ParamText, QStringLiteral("UAH"));
    EXPECT_EQ(FinResultWindow(ctx()).currency()->itemText(0), QStringLiteral("UAH"));
}

ORV_ON_BOTH_ENGINES(CashResultWindowsTest);

} // namespace
} // namespace orv::test
