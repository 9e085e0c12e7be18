// The route waybill card and list over the small delivery fixture, offscreen: what their
// controls do beside the waybill's own checks.
#include "delivery/gui/route_waybill_card.h"
#include "delivery/gui/route_waybill_list.h"

#include "commands/print_commands.h"
#include "support/fake_report_launcher.h"
#include "delivery/delivery_fixture.h"
#include "lang/message_ids.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "workstation/local_params.h"

#include <QComboBox>
#include <QHeaderView>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace orv::test {
namespace {

class RouteWaybillCardTest : public DeliveryTest {
protected:
    std::unique_ptr<RouteWaybillCard> openCard(int number)
    {
        auto w = std::make_unique<RouteWaybillCard>(ctx(), number, detachedShell(), launcher);
        w->resize(1100, 650);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->picker(QStringLiteral("start_date"))->setDate(QDate(2026, 3, 1));
        w->picker(QStringLiteral("end_date"))->setDate(QDate(2026, 3, 31));
        QCoreApplication::processEvents();
        return w;
    }
    static void choose(QComboBox* box, int key)
    {
        const int index = box->findData(key);
        ASSERT_GE(index, 0) << key;
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    static QString text(RouteWaybillCard& w, const char* name) { return w.findChild<QLineEdit*>(QLatin1String(name))->text(); }
    static bool enabled(RouteWaybillCard& w, const char* name) { return w.button(QLatin1String(name))->isEnabled(); }

    FakeReportLauncher launcher;
    const QList<ReportRequest>& reports = launcher.launched;
};

// A new card stores nothing until route, car and expeditor are all chosen: asking it to fill
// says 190, closing it leaves no row; once whole it is stored and shows its number.
TEST_P(RouteWaybillCardTest, ANewCardIsStoredOnlyWhenWhole)
{
    const int before = count(QStringLiteral("route_list"));
    {
        auto card = openCard(0);
        choose(card->combo(QStringLiteral("RouteList")), north);
        choose(card->combo(QStringLiteral("CarCombo")), cars[1]);
        card->button(QStringLiteral("btnFill"))->click();
        EXPECT_EQ(messageNumbers(), QList<int>{190});
        EXPECT_TRUE(text(*card, "route_list_number").isEmpty());
        card->close();
    }
    EXPECT_EQ(count(QStringLiteral("route_list")), before);
    ui().clear();
    auto card = openCard(0);
    choose(card->combo(QStringLiteral("RouteList")), north);
    choose(card->combo(QStringLiteral("CarCombo")), cars[1]);
    choose(card->combo(QStringLiteral("ExpeditorCombo")), expeditor);
    EXPECT_TRUE(messageNumbers().isEmpty());
    ASSERT_EQ(count(QStringLiteral("route_list")), before + 1);
    const int number = card->waybill().number;
    EXPECT_EQ(text(*card, "route_list_number"), QString::number(number));
    // A reload stays on the waybill just stored.
    card->LoadData();
    EXPECT_EQ(card->waybill().number, number);
    EXPECT_EQ(card->grid()->recordRowCount(), 0);
}

// Picking an invoice in the add list binds it and shows the totals; the fill binds the route's
// invoices of the period; approval locks the card, roll-back opens it again; the goods report
// names the card's own waybill.
TEST_P(RouteWaybillCardTest, AddFillApproveAndRollBack)
{
    const int number = stored();
    auto card = openCard(number);
    QComboBox* add = card->combo(QStringLiteral("SIAddCombo"));
    EXPECT_GE(add->findData(sale), 0);
    EXPECT_LT(add->findData(elsewhere), 0);   // held by another waybill
    EXPECT_LT(add->findData(open), 0);        // not approved
    choose(add, sale);
    EXPECT_EQ(boundTo(sale), number);
    EXPECT_EQ(card->grid()->recordRowCount(), 1);
    EXPECT_EQ(text(*card, "sum_rozn"), QStringLiteral("100.00"));
    EXPECT_LT(add->findData(sale), 0);

    card->button(QStringLiteral("btnPrintGoods"))->click();
    EXPECT_EQ(messageNumbers(), QList<int>{Msg::DocumentToPrintNotApproved});
    EXPECT_TRUE(reports.isEmpty());
    ui().clear();

    card->button(QStringLiteral("btnFill"))->click();
    EXPECT_EQ(messageNumbers(), QList<int>{194});
    EXPECT_EQ(boundDocs(number), (QList<int>{sale, returned}));
    EXPECT_EQ(card->grid()->recordRowCount(), 2);
    EXPECT_EQ(text(*card, "sum_rozn"), QStringLiteral("140.00"));
    ui().clear();

    card->button(QStringLiteral("btnApprove"))->click();
    EXPECT_EQ(messageNumbers(), (QList<int>{274, 275}));
    EXPECT_TRUE(card->waybill().approved);
    for (const char* name : {"btnApprove", "btnFill", "btnRefreshSITable"})
        EXPECT_FALSE(enabled(*card, name)) << name;
    for (const char* name : {"btnRollBack", "btnDeleteSI", "btnPrintSI"})
        EXPECT_TRUE(enabled(*card, name)) << name;
    EXPECT_FALSE(card->combo(QStringLiteral("RouteList"))->isEnabled());
    EXPECT_FALSE(card->picker(QStringLiteral("date_utv"))->isEnabled());
    EXPECT_FALSE(add->isEnabled());
    ui().clear();
    // The Delete key on an approved waybill does nothing and says nothing.
    card->grid()->setFocus();
    QTest::keyClick(card->grid(), Qt::Key_Delete);
    EXPECT_TRUE(messageNumbers().isEmpty());
    EXPECT_EQ(boundDocs(number), (QList<int>{sale, returned}));

    card->button(QStringLiteral("btnPrintGoods"))->click();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].number, 43);
    EXPECT_EQ(reports[0].filter, QStringLiteral("route_list_number=%1").arg(number));

    card->button(QStringLiteral("btnRollBack"))->click();
    EXPECT_EQ(messageNumbers(), (QList<int>{276, 277}));
    EXPECT_FALSE(card->waybill().approved);
    EXPECT_TRUE(enabled(*card, "btnApprove"));
    EXPECT_FALSE(enabled(*card, "btnRollBack"));
    EXPECT_TRUE(card->combo(QStringLiteral("RouteList"))->isEnabled());
}

// The list shows the waybills dated in its period with their totals under the grid, the open
// ones in bold; Delete takes an open waybill away and releases its invoices.
TEST_P(RouteWaybillCardTest, TheListSumsThePeriodAndDeletesAnOpenWaybill)
{
    const int first = stored();
    const int second = stored();
    ASSERT_TRUE(addToRouteWaybill(ctx(), first, sale));
    ASSERT_TRUE(addToRouteWaybill(ctx(), second, returned));
    db().execute(QStringLiteral("update route_list set utv=1 where route_list_number=?"), {second});
    const QDate today = loadRouteWaybill(ctx(), first).date;
    RouteWaybillList list(ctx(), detachedShell());
    list.resize(1000, 500);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.picker(QStringLiteral("start_date"))->setDate(today.addDays(-1));
    list.picker(QStringLiteral("end_date"))->setDate(today);
    QCoreApplication::processEvents();
    DataGrid* grid = list.grid();
    ASSERT_EQ(grid->recordRowCount(), 2);
    auto footer = [&](const char* field) {
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->column(c)->dataField() == QLatin1String(field))
                return grid->column(c)->footerText();
        return QString();
    };
    EXPECT_EQ(footer("sum_rozn"), QStringLiteral("140.00"));
    EXPECT_EQ(footer("weight"), QStringLiteral("14.00"));
    for (int row = 0; row < 2; ++row) {
        const CellStyle style = grid->cellStyle(row, 1);
        const bool open = grid->fieldValue(row, QStringLiteral("route_list_number")).toInt() == first;
        EXPECT_EQ(style.font.bold(), open) << row;
    }
    // A period before them lists nothing and sums to 0.
    list.picker(QStringLiteral("start_date"))->setDate(today.addDays(-30));
    list.picker(QStringLiteral("end_date"))->setDate(today.addDays(-20));
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->recordRowCount(), 0);
    EXPECT_EQ(footer("sum_rozn"), QStringLiteral("0.00"));
    list.picker(QStringLiteral("end_date"))->setDate(today);
    QCoreApplication::processEvents();

    for (int row = 0; row < grid->recordRowCount(); ++row)
        if (const auto b = grid->rowBookmark(row))
            grid->addSelBookmark(*b);
    ui().clear();
    list.btnDelete_Click();
    EXPECT_EQ(messageNumbers(), (QList<int>{4, 419}));
    EXPECT_EQ(count(QStringLiteral("route_list"), QStringLiteral("route_list_number=?"), {first}), 0);
    EXPECT_EQ(boundTo(sale), 0);
    EXPECT_EQ(boundTo(returned), second);
    EXPECT_EQ(grid->recordRowCount(), 1);
    EXPECT_EQ(list.currentKey(), second);
}

// A new list is sorted by the car's model; a click on a heading sorts by its column, a second
// click the other way. The next list starts with that column, ascending, whichever way the
// last one was left. With GridBottomLine off there are no footers.
TEST_P(RouteWaybillCardTest, TheListSortsByItsHeadingsAndKeepsTheColumnAscending)
{
    const int first = stored();
    stored();
    const QDate today = loadRouteWaybill(ctx(), first).date;
    const auto openList = [&] {
        auto list = std::make_unique<RouteWaybillList>(ctx(), detachedShell());
        list->resize(1000, 500);
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        list->picker(QStringLiteral("start_date"))->setDate(today.addDays(-1));
        list->picker(QStringLiteral("end_date"))->setDate(today);
        QCoreApplication::processEvents();
        return list;
    };
    const auto sortOf = [](RouteWaybillList& list) { return list.grid()->dataSource() ? list.grid()->dataSource()->sort().trimmed() : QString(); };
    const auto clickHeading = [](RouteWaybillList& list, const char* field) {
        DataGrid& grid = *list.grid();
        const int column = grid.columnByField(QLatin1String(field))->index();
        QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid.columnViewportPosition(column) + 5, grid.horizontalHeader()->height() / 2));
        QCoreApplication::processEvents();
    };
    {
        auto list = openList();
        ASSERT_EQ(list->grid()->recordRowCount(), 2);
        EXPECT_EQ(sortOf(*list), QStringLiteral("model")) << sortOf(*list).toStdString();
        EXPECT_TRUE(list->grid()->columnFooters());
        clickHeading(*list, "route_number");
        EXPECT_EQ(sortOf(*list), QStringLiteral("route_number"));
        clickHeading(*list, "route_number");
        EXPECT_EQ(sortOf(*list), QStringLiteral("route_number Desc"));
        list->close();
    }
    SetLocalParam(ctx(), QStringLiteral("GridBottomLine"), false);
    // A direction stored by an earlier version of the list does not come back either.
    SetLocalParam(ctx(), QStringLiteral("RouteNaklList!list_RouteNakl.SortingReverse"), true);
    auto again = openList();
    EXPECT_EQ(sortOf(*again), QStringLiteral("route_number")) << sortOf(*again).toStdString();
    EXPECT_FALSE(again->grid()->columnFooters());
}

ORV_ON_BOTH_ENGINES(RouteWaybillCardTest);

} // namespace
} // namespace orv::test
