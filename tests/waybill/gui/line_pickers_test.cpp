#include <QDropEvent>
#include <QMimeData>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "lang/message_ids.h"
#include "orders/gui/order_lines_view.h"
#include "lang/translate.h"
#include "session/global_params.h"
#include "waybill/gui/goods_picker.h"
#include "waybill/gui/incoming_lines_view.h"
#include "waybill/gui/line_aids.h"
#include "waybill/gui/line_drop_target.h"
#include "waybill/gui/lines_view_fixture.h"
#include "waybill/gui/outgoing_lines_view.h"
#include "waybill/outgoing_lines_columns.h"

namespace orv::test {
namespace {

// Goods with a card of price levels (level n at n + 10, level 3 unset) and a batch of 20 at the
// fixture's department, sold before to the partner at 13 and bought from it at 7.
template <class View>
class LinePickersTest : public LinesViewTest<View> {
protected:
    using Base = LinesViewTest<View>;
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        SetORVParam(this->ctx(), QStringLiteral("current_kurs"), ParamDouble, 40.0);
        QVariantMap card{{QStringLiteral("kol_default"), 2.0}};
        for (int n = 1; n <= 15; ++n) {
            const QString column = n == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(n);
            card.insert(column, n == 3 ? QVariant() : QVariant(n + 10.0));
            card.insert(column + QStringLiteral("_dol"), n == 3 ? QVariant() : QVariant(n + 0.5));
        }
        tea = this->goods(QStringLiteral("Tea"), card);
        teaBatch = this->batch(tea, 20, 15.5, 1.55);
        const auto earlier = [&](DocType type, double price) {
            const int d = this->document(type, {{QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), this->day(2026, 3, 2, 9)}});
            this->line(d, tea, 1, price, {{QStringLiteral("reestr_number"), teaBatch}});
        };
        earlier(DocType::SalesInvoice, 13);
        earlier(DocType::PurchaseInvoice, 7);
    }
    LineAids& aids() { return *this->view->template findChild<LineAids*>(); }
    // Opens the price list of the cell of the first line and picks the row.
    void pickPrice(const char* field, int row)
    {
        this->grid().setRow(0);
        this->grid().setCol(this->column(field));
        this->grid().setFocus();
        aids().openPriceList();
        ASSERT_TRUE(aids().priceDropDown().isVisible());
        ASSERT_TRUE(aids().editor());
        QLineEdit* editor = aids().editor();
        aids().priceDropDown().choose(row);
        QTest::keyClick(editor, Qt::Key_Enter);
        this->settle();
        this->grid().commitRow();
        this->settle();
    }
    QStringList listed()
    {
        QStringList out;
        const QTableWidget* list = aids().priceDropDown().list();
        for (int r = 0; r < list->rowCount(); ++r)
            out << list->item(r, 0)->text() + QStringLiteral(" | ") + list->item(r, 1)->text();
        return out;
    }
    // Rows of the drag format dropped onto the line grid, as a list window's drag ends there.
    void drop(const LineDrag& drag)
    {
        QMimeData data;
        data.setData(QLatin1String(LineDrag::mimeType), drag.encode());
        QWidget* target = this->grid().viewport();
        const QPoint at(30, 30);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        hoverColour = aids().dropTarget().dropColor();
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        this->settle();
    }

    int tea = 0, teaBatch = 0;
    QColor hoverColour;
};

class IncomingPickersTest : public LinePickersTest<IncomingLinesView> {
protected:
    void SetUp() override
    {
        LinePickersTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        doc = document(DocType::PurchaseInvoice, {{QStringLiteral("kurs"), 2.0}, {QStringLiteral("cena_rozn_select"), 2}});
    }
    void open() { LinesViewTest::open(QStringLiteral("nakl_prihod")); }
};

class OutgoingPickersTest : public LinePickersTest<OutgoingLinesView> {
protected:
    void SetUp() override
    {
        LinePickersTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        doc = document(DocType::SalesInvoice, {{QStringLiteral("kurs"), 2.0}});
    }
    void open() { LinesViewTest::open(QStringLiteral("nakl_rashod")); }
};

class OrderPickersTest : public LinePickersTest<OrderLinesView> {
protected:
    void SetUp() override
    {
        LinePickersTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        doc = document(DocType::ClientOrder, {{QStringLiteral("kurs"), 2.0}});
    }
    void open() { LinesViewTest::open(QStringLiteral("Order")); }
};

// The incoming price lists: the purchase price offers what the goods were bought at here, the
// sale price what they came from this partner with, then the batch and the levels; the count
// of earlier prices is in the status bar; a pick fills the cell and its twin, nothing else.
TEST_P(IncomingPickersTest, PriceListsFillTheCellAndItsTwin)
{
    line(doc, tea, 1, 0, {{QStringLiteral("cena_rozn"), 0.0}, {QStringLiteral("cena_dol"), 0.0}});
    open();
    const QString level2 = TranslateWord(ctx(), QStringLiteral("cena_rozn2"), QStringLiteral("nakl_prihod"), QStringLiteral("perech"));

    pickPrice("cena_zak", 0);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("7 | 02/03/2026")});
    EXPECT_EQ(ui().statusTexts.last(), QStringLiteral("1"));
    const int n = lineNumbers().value(0);
    EXPECT_DOUBLE_EQ(stored(n, QStringLiteral("cena_zak")).toDouble(), 7);
    EXPECT_DOUBLE_EQ(stored(n, QStringLiteral("cena_zak_dol")).toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(stored(n, QStringLiteral("cena_rozn")).toDouble(), 0);

    pickPrice("cena_rozn", 2);   // the history row, the batch row, then level 1, level 2
    ASSERT_EQ(listed().size(), 17);
    EXPECT_EQ(listed()[0], QStringLiteral("7 | 02/03/2026"));
    EXPECT_EQ(listed()[1].left(5), QStringLiteral("15.5 "));
    EXPECT_EQ(listed()[3], QStringLiteral("12 | ") + level2);
    EXPECT_EQ(listed()[4].left(2), QStringLiteral("0 "));   // level 3 is not set
    EXPECT_EQ(ui().statusTexts.last(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(stored(n, QStringLiteral("cena_rozn")).toDouble(), 11);
    EXPECT_DOUBLE_EQ(stored(n, QStringLiteral("cena_dol")).toDouble(), 11 / 40.0);
    EXPECT_DOUBLE_EQ(stored(n, QStringLiteral("cena_zak")).toDouble(), 7);
}

// The outgoing sale price lists: what the goods went out at to this partner, the batch's own
// price, the levels; a pick fills the cell and its twin at the document's rate.
TEST_P(OutgoingPickersTest, PriceListsFillTheCellAndItsTwin)
{
    line(doc, tea, 1, 15.5, {{QStringLiteral("reestr_number"), teaBatch}});
    open();
    pickPrice("cena_dol", 1);
    EXPECT_EQ(listed().value(0), QStringLiteral("13 | 02/03/2026"));
    EXPECT_EQ(listed().value(1).left(5), QStringLiteral("1.55 "));
    EXPECT_EQ(listed().size(), 17);
    const int n = lineNumbers().value(0);
    EXPECT_DOUBLE_EQ(stored(n, QStringLiteral("cena_dol")).toDouble(), 1.55);
    EXPECT_DOUBLE_EQ(stored(n, QStringLiteral("cena_rozn")).toDouble(), 3.1);
    EXPECT_TRUE(ui().messages.isEmpty());
}

// A letter typed into the goods-name cell opens the picker with that letter and leaves the cell
// as it was; a double click or the button opens it without one; an approved document opens none.
TEST_P(OutgoingPickersTest, TheGoodsNameCellAsksThePicker)
{
    line(doc, tea, 1, 15.5, {{QStringLiteral("reestr_number"), teaBatch}});
    QList<QPair<QString, int>> asked;
    const auto watch = [&] {
        // As a picker does: it reads the key and clears it when it closes.
        view->goodsPicker().setShow([&](const QString& name) {
            asked.append({name, view->goodsPicker().newTovarKey()});
            view->goodsPicker().setNewTovarKey(0);
        });
    };
    open();
    watch();
    grid().setRow(0);
    grid().setCol(OutgoingColumn::GoodsName);
    grid().setFocus();
    QTest::keyClicks(&grid(), QStringLiteral("m"));
    settle();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], qMakePair(QStringLiteral("ReestrSelector"), int('m')));
    EXPECT_EQ(grid().cellText(0, OutgoingColumn::GoodsName), QStringLiteral("Tea"));

    // A double click: the press, then the double-click event on the same cell.
    const QPoint cell = grid().visualRect(grid().currentIndex()).center();
    QTest::mousePress(grid().viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseRelease(grid().viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, cell, grid().viewport()->mapToGlobal(cell), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid().viewport(), &doubleClick);
    settle();
    ASSERT_GE(asked.size(), 2);
    EXPECT_EQ(asked.last().second, 0);

    db().execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {doc});
    asked.clear();
    open();
    watch();
    grid().setRow(0);
    grid().setCol(OutgoingColumn::GoodsName);
    grid().setFocus();
    QTest::keyClicks(&grid(), QStringLiteral("m"));
    view->selectGoods();
    settle();
    EXPECT_TRUE(asked.isEmpty());
}

// Without a picker window the picker says it is not available yet.
TEST_P(IncomingPickersTest, APickerNotBuiltSaysSo)
{
    open();
    view->selectGoods();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NotAvailableYet});
}

// Goods of the goods list and batches of the stock register dropped onto the incoming lines:
// lines at the header's level's card prices, in the drag's order, with the totals after them,
// in yellow while hovering; an approved document says so and takes none.
TEST_P(IncomingPickersTest, DropsAddLinesAndAnApprovedDocumentRefuses)
{
    const int coffee = goods(QStringLiteral("Coffee"), {{QStringLiteral("cena_rozn2"), 30.0}});
    open();
    drop({DragSources::GoodsList, {coffee, tea}});
    EXPECT_EQ(hoverColour, LineDropTarget::hoverColor());
    EXPECT_NE(aids().dropTarget().dropColor(), LineDropTarget::hoverColor());
    const QList<int> n = lineNumbers();
    ASSERT_EQ(n.size(), 2);
    EXPECT_EQ(stored(n[0], QStringLiteral("tovar_number")).toInt(), coffee);
    EXPECT_DOUBLE_EQ(stored(n[0], QStringLiteral("cena_rozn")).toDouble(), 30);
    EXPECT_EQ(stored(n[1], QStringLiteral("tovar_number")).toInt(), tea);
    EXPECT_DOUBLE_EQ(stored(n[1], QStringLiteral("cena_rozn")).toDouble(), 12);
    EXPECT_EQ(grid().recordRowCount(), 2);
    EXPECT_TRUE(ui().messages.isEmpty());

    drop({DragSources::StockRegister, {teaBatch}});
    EXPECT_EQ(lineCount(), 3);

    db().execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {doc});
    open();
    drop({DragSources::GoodsList, {tea}});
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ApprovedDocumentNotEditable});
    EXPECT_EQ(lineCount(), 3);
}

// Batches of the stock register dropped onto the outgoing lines: filled lines with the rest
// each batch keeps and the totals after them; another department's batch stops the drop (291);
// an approved document takes none and says nothing.
TEST_P(OutgoingPickersTest, DropsAddLinesAndStopAtAnotherDepartment)
{
    const int elsewhere = batch(tea, 5, 15.5, 1.55, {{QStringLiteral("point_number"), department(QStringLiteral("Other shop"))}});
    open();
    drop({DragSources::StockRegister, {teaBatch, elsewhere, teaBatch}});
    EXPECT_EQ(hoverColour, LineDropTarget::hoverColor());
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::BatchOfAnotherDepartment});
    const QList<int> n = lineNumbers();
    ASSERT_EQ(n.size(), 1);
    EXPECT_EQ(stored(n[0], QStringLiteral("reestr_number")).toInt(), teaBatch);
    EXPECT_DOUBLE_EQ(stored(n[0], QStringLiteral("kol")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(stored(n[0], QStringLiteral("new_rest")).toDouble(), 18);
    EXPECT_DOUBLE_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), 31);

    ui().clear();
    drop({DragSources::GoodsList, {tea}});
    EXPECT_EQ(lineCount(), 1);

    db().execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {doc});
    open();
    drop({DragSources::StockRegister, {teaBatch}});
    EXPECT_EQ(lineCount(), 1);
    EXPECT_TRUE(ui().messages.isEmpty());
}

// A client order's sale price list: what the goods went out at to this partner, then the card's
// levels (no batch row: an order holds no batch); a pick fills the cell and its twin at the
// current rate, as a typed price does (the order's own rate converts only discounts).
TEST_P(OrderPickersTest, ThePriceListOffersHistoryThenLevelsAndFillsTheCellAndItsTwin)
{
    line(doc, tea, 1, 0, {{QStringLiteral("cena_rozn"), 0.0}, {QStringLiteral("cena_dol"), 0.0}});
    open();
    const QString level2 = TranslateWord(ctx(), QStringLiteral("cena_rozn2"), QStringLiteral("Order"), QStringLiteral("perech"));
    pickPrice("cena_rozn", 2);   // the history row, level 1, level 2
    ASSERT_EQ(listed().size(), 16);
    EXPECT_EQ(listed()[0], QStringLiteral("13 | 02/03/2026"));
    EXPECT_EQ(listed()[2], QStringLiteral("12 | ") + level2);
    EXPECT_EQ(listed()[3].left(2), QStringLiteral("0 "));   // level 3 is not set
    const int n = lineNumbers().value(0);
    EXPECT_DOUBLE_EQ(stored(n, QStringLiteral("cena_rozn")).toDouble(), 12);
    EXPECT_DOUBLE_EQ(stored(n, QStringLiteral("cena_dol")).toDouble(), 12 / 40.0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

// Goods of the goods list and batches of the stock register dropped onto the order's lines: lines
// at the first level's prices; an approved order says so (297) and takes none.
TEST_P(OrderPickersTest, DropsAddLinesAtTheFirstLevelAndAnApprovedOrderRefuses)
{
    open();
    drop({DragSources::GoodsList, {tea}});
    EXPECT_EQ(hoverColour, LineDropTarget::hoverColor());
    drop({DragSources::StockRegister, {teaBatch}});
    const QList<int> n = lineNumbers();
    ASSERT_EQ(n.size(), 2);
    for (const int line : n) {
        EXPECT_EQ(stored(line, QStringLiteral("tovar_number")).toInt(), tea);
        EXPECT_DOUBLE_EQ(stored(line, QStringLiteral("cena_rozn")).toDouble(), 11);
    }
    EXPECT_EQ(grid().recordRowCount(), 2);
    EXPECT_TRUE(ui().messages.isEmpty());

    db().execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {doc});
    open();
    drop({DragSources::GoodsList, {tea}});
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ApprovedDocumentNotEditable});
    EXPECT_EQ(lineCount(), 2);
}

ORV_ON_BOTH_ENGINES(IncomingPickersTest);
ORV_ON_BOTH_ENGINES(OutgoingPickersTest);
ORV_ON_BOTH_ENGINES(OrderPickersTest);

} // namespace
} // namespace orv::test
