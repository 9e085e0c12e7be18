#include "commands/command_window_members.h"
#include "commands/window_interfaces.h"
#include "commands/window_registry.h"
#include "commands/window_steps.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/data_grid.h"
#include "stock/gui/stock_card_window.h"
#include "stock/gui/stock_program_window.h"
#include "stock/stock_card_fixture.h"
#include "workstation/local_params.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace orv::test {
namespace {

const QString kCard = QStringLiteral("reestr_card");

class StockCardWindowTest : public StockCardFixture {
protected:
    void SetUp() override
    {
        StockCardFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        workspace = std::make_unique<QMdiArea>();
        workspace->resize(1400, 900);
        workspace->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(workspace.get()));
        windows = std::make_unique<WindowRegistry>();
        StockRegisterServices services;
        services.doActiveMenu = [this](int id) { commands << id; };
        defineStockWindows(*windows, ctx(), workspace.get(), services);
        ui().activeForm = kCard;
        db().execute(QStringLiteral("update reestr set comment='old', kol_min=1, cena_rozn=12 where reestr_number=?"), {teaBatch});
    }
    void TearDown() override
    {
        windows.reset();
        workspace.reset();
        StockCardFixture::TearDown();
    }
    StockCardWindow* card() { return workspace->findChild<StockCardWindow*>(); }
    StockCardWindow& open(int batch)
    {
        ctx().state().ActiveReestrNumber = batch;
        EXPECT_TRUE(MenuCompiler::reopen(ctx(), *windows, kCard));
        QCoreApplication::processEvents();
        return *card();
    }
    QStringList docsOf(DataGrid& grid)
    {
        QStringList out;
        for (int r = 0; r < grid.recordRowCount(); ++r)
            out << grid.fieldValue(r, QStringLiteral("doc_number")).toString();
        std::sort(out.begin(), out.end());
        return out;
    }

    std::unique_ptr<QMdiArea> workspace;
    std::unique_ptr<WindowRegistry> windows;
    QList<int> commands;
};

TEST_P(StockCardWindowTest, ShowsItsBatchAndSavesOnlyItsCommentAndMinimum)
{
    StockCardWindow& w = open(teaBatch);
    EXPECT_EQ(w.field(QStringLiteral("tovar_name"))->text(), QStringLiteral("Green tea"));
    EXPECT_EQ(w.field(QStringLiteral("name_point"))->text(), QStringLiteral("East"));
    EXPECT_EQ(w.field(QStringLiteral("kat_path"))->text(), QStringLiteral("\\Food\\Drinks\\Tea"));
    EXPECT_EQ(w.field(QStringLiteral("izmer_name"))->text(), QStringLiteral("pcs"));
    EXPECT_EQ(w.comment()->text(), QStringLiteral("old"));
    EXPECT_DOUBLE_EQ(w.minimumQuantity()->value(), 1);
    // What remains of the purchase line (3 at 7) prices the batch.
    EXPECT_EQ(w.field(QStringLiteral("cena_opt_mid"))->text(), formatCellValue(7.0, ctx().state().NewValueFormat));
    EXPECT_EQ(docsOf(*w.receipts()), QStringList{"P-1"});

    // Opening the card for another batch leaves one card, of that batch.
    open(batches.value(QStringLiteral("north tea")));
    EXPECT_EQ(workspace->findChildren<StockCardWindow*>().size(), 1);
    EXPECT_EQ(card()->batch(), batches.value(QStringLiteral("north tea")));

    StockCardWindow& again = open(teaBatch);
    again.comment()->setText(QStringLiteral("keep cool"));
    again.minimumQuantity()->setValue(-4);
    QPointer<StockCardWindow> gone(&again);
    again.btnApply_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(db().scalar(QStringLiteral("select comment from reestr where reestr_number=?"), {teaBatch}).toString(), QStringLiteral("keep cool"));
    EXPECT_EQ(db().scalar(QStringLiteral("select kol_min from reestr where reestr_number=?"), {teaBatch}).toDouble(), 0.0);
    EXPECT_TRUE(db().scalar(QStringLiteral("select comment from reestr where reestr_number=?"), {batches.value(QStringLiteral("north tea"))}).isNull());
}

TEST_P(StockCardWindowTest, MovementsFollowThePeriodAndTheDetailAndPrintOnlyFromTheirTab)
{
    StockCardWindow& w = open(teaBatch);
    w.setStartDate(QDateTime(QDate(2024, 3, 1), QTime()));
    w.setEndDate(QDateTime(QDate(2024, 3, 31), QTime()));
    w.do_c_m_q();
    EXPECT_EQ(docsOf(*w.movements()), (QStringList{"P-1", "S-1"}));
    w.inDetail()->click();
    EXPECT_EQ(docsOf(*w.movements()), (QStringList{"P-1", "S-1", "S-1"}));
    w.btnAllPeriod_Click();
    EXPECT_EQ(w.startDate().date(), QDate(2024, 3, 1));
    EXPECT_EQ(w.endDate().date(), QDate(2024, 4, 2));
    EXPECT_EQ(docsOf(*w.movements()), (QStringList{"P-1", "S-1", "S-1", "T-1"}));

    auto* pages = dynamic_cast<HasPages*>(windows->loaded(kCard));
    ASSERT_NE(pages, nullptr);
    w.tabs()->setCurrentIndex(StockCardWindow::Movements);
    EXPECT_EQ(pages->selectedPage(), 1);
    EXPECT_TRUE(w.printButton()->isEnabled());
    w.tabs()->setCurrentIndex(StockCardWindow::Reserve);
    EXPECT_FALSE(w.printButton()->isEnabled());
    EXPECT_EQ(ctx().state().ActiveDBGrid, QStringLiteral("RezervList"));
}

TEST_P(StockCardWindowTest, TheRefreshFollowsRefreshGridAndTheCardClosesWhenItsBatchGoes)
{
    StockCardWindow& w = open(teaBatch);
    // 1: once, after the delay; 2: every period; 3: by hand only.
    for (const auto& [refresh, runs] : {std::pair{1, false}, {2, true}, {3, false}}) {
        SetLocalParam(ctx(), QStringLiteral("RefreshGrid"), refresh);
        SetLocalParam(ctx(), QStringLiteral("RefreshGridOnceDelay"), 0);
        SetLocalParam(ctx(), QStringLiteral("RefreshGridTime"), 0);
        w.RefreshAlg();
        EXPECT_EQ(w.refreshTimer()->isActive(), refresh != 3) << refresh;
        QTest::qWait(30);
        EXPECT_EQ(w.refreshTimer()->isActive(), runs) << refresh;
    }
    // A new receipt line shows at the next pass; another window active stops the timer.
    SetLocalParam(ctx(), QStringLiteral("RefreshGrid"), 2);
    const int bought = document(1, east, supplier, QStringLiteral("P-2"), QDate(2024, 3, 20));
    line(bought, 1, 1);
    w.RefreshAlg();
    ASSERT_TRUE(QTest::qWaitFor([&] { return docsOf(*w.receipts()).size() == 2; }, 2000));
    ui().activeForm = QStringLiteral("nakl_list");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.refreshTimer()->isActive(); }, 2000));

    // The batch deleted: the next pass closes the card.
    ui().activeForm = kCard;
    QPointer<StockCardWindow> alive(&w);
    db().execute(QStringLiteral("delete from reestr where reestr_number=?"), {teaBatch});
    w.RefreshAlg();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alive || !alive->isVisible(); }, 2000));
}

ORV_ON_BOTH_ENGINES(StockCardWindowTest);

} // namespace
} // namespace orv::test
