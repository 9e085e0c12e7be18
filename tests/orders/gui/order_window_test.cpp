/*
 * Drives the order window and its lines pane through their grids, over a database made by the
 * fixtures, and checks both what is shown and what is stored. OrderWindowTest creates documents
 * with order() and shows them with open(), which keeps one window and loads each further document
 * into it, so leftovers from the previous document would show up. Resetting m_window is how a test
 * gets a new window. OrderLinesViewTest types into the lines grid and compares the saved lines and
 * the document's total with hand-worked figures.
 */
#include "workstation/workstation.h"
#include "lang/translate.h"
#include "catalog/selector_apply.h"
#include "common/documents/doc_types.h"
#include "lang/message_ids.h"
#include "orders/gui/order_lines_view.h"
#include "orders/gui/order_windows.h"
#include "orders/order_family.h"
#include "orders/order_header_items.h"
#include "orders/order_lines.h"
#include "platform/propertygrid/property_grid.h"
#include "session/global_params.h"
#include "waybill/gui/header_grid_rows.h"
#include "waybill/gui/header_pane.h"
#include "waybill/gui/lines_view_fixture.h"
#include "waybill/gui/waybill_window.h"
#include "workstation/local_params.h"

namespace orv::test {
namespace {

// The order window as the program makes it: the waybill windows' frame with the order family and
// the order's lines pane, over an order of the posting fixture's database.
class OrderWindowTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx().setActivePointNumber(m_department);
        m_flour = goods(QStringLiteral("Flour"), {{QStringLiteral("cena_rozn_sprav"), 10.0}});
    }
    void TearDown() override
    {
        // The window works on the fixture's context, so it has to be gone before the base class
        // tears its part down.
        m_window.reset();
        PostingTest::TearDown();
    }
    // Creates the window on first use only. Later calls load another document into the same
    // object, so references returned earlier refer to the new document too, and they dangle once
    // m_window is reset.
    WaybillWindow& open(int doc)
    {
        if (!m_window) {
            m_window = std::make_unique<WaybillWindow>(ctx(), orderWaybillFamily(), m_parts);
        }
        m_window->LoadData(doc);
        return *m_window;
    }
    // Needs an earlier open(), as it goes through m_window.
    PropertyGrid& grid() { return m_window->pane().grid(); }
    QStringList captions()
    {
        QStringList out;
        // A row reads "caption = value" and only the part before the separator is kept. A group
        // heading has no separator and comes through whole.
        for (const QString& row : gridRows(grid()))
            out << row.section(QStringLiteral(" = "), 0, 0);
        return out;
    }
    // Makes an order numbered 15 with a single line of 5 flour at 10, that is a total of 50 in
    // sale prices, or 0.25 a piece at the rate of 40. It returns the document's key.
    int order(DocType type, const QVariantMap& more = {})
    {
        QVariantMap h{{QStringLiteral("kurs"), 40.0}, {QStringLiteral("doc_number"), QStringLiteral("15")}};
        if (type == DocType::TransferQuery)
            h[QStringLiteral("point2_number")] = department(QStringLiteral("Kitchen"));
        // Applied last, so a caller's value replaces a default of the same name.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            h[it.key()] = it.value();
        const int doc = document(type, h);
        line(doc, m_flour, 5, 10, {{QStringLiteral("cena_dol"), 0.25}});
        return doc;
    }

    int m_flour = 0;
    // Declared before the window that is built with it, so it is destroyed after it.
    OrderWindowParts m_parts;
    std::unique_ptr<WaybillWindow> m_window;
};

// The header grid of each order type, row by row; the caption and the planning columns follow
// the type.
TEST_P(OrderWindowTest, TheHeaderGridAndTheColumnsFollowTheOrdersType)
{
    const QStringList mainHead{QStringLiteral("[Main Properties]"), QStringLiteral("Document No."), QStringLiteral("Internal Number"),
                               QStringLiteral("Status"), QStringLiteral("Reserved"), QStringLiteral("Department")};
    const QStringList mainTail{QStringLiteral("Reserve Date"), QStringLiteral("Date Approved"), QStringLiteral("Article"),
                               QStringLiteral("Commercial Agent"), QStringLiteral("Support. doc-t"), QStringLiteral("Note"),
                               QStringLiteral("Sale exchange rate"), QStringLiteral("Discount Type Select"), QStringLiteral("Client Discount, %")};
    const QStringList more{QStringLiteral("[Additional Properties]"), QStringLiteral("Payment Method"), QStringLiteral("Delivery Condition"),
                           QStringLiteral("Mode of Shipment"), QStringLiteral("Supplier Ref"), QStringLiteral("RFQ"), QStringLiteral("Material Req"),
                           QStringLiteral("SO&Project"), QStringLiteral("Delivery Date")};
    const QStringList bottom{QStringLiteral("[Bottom Line]"), QStringLiteral("Discount, %"), QStringLiteral("Total in Sale Prices"),
                             QStringLiteral("Total in Sale Prices USD"), QStringLiteral("Total Quantity"), QStringLiteral("Total Weight"),
                             QStringLiteral("Total Volume")};
    struct Case {
        DocType type;
        QStringList rows;
        QString caption;
        bool planningColumns;
    };
    // The types differ in the partner's caption, the delivery address and the additional
    // properties, the latter two being absent from a transfer query. A transfer query also puts
    // two expense rows directly under the bottom heading, which is why mid(1) drops the heading
    // from the shared list.
    const QList<Case> cases{
        {DocType::ClientOrder, mainHead + QStringList{QStringLiteral("Receiver"), QStringLiteral("Delivery Address")} + mainTail + more + bottom,
         QStringLiteral("Client Order No.15"), false},
        {DocType::PurchaseOrder, mainHead + QStringList{QStringLiteral("Supplier"), QStringLiteral("Delivery Address")} + mainTail + more + bottom,
         QStringLiteral("Purchase Order No.15"), true},
        {DocType::TransferQuery,
         mainHead + QStringList{QStringLiteral("Receiver")} + mainTail + QStringList{QStringLiteral("[Bottom Line]"), QStringLiteral("Total Expenses"), QStringLiteral("Total Expenses USD")} +
             bottom.mid(1),
         QStringLiteral("Transfer Query No.15"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        // The same window takes all three orders in turn, so rows or columns left from the
        // previous type would fail the comparison.
        WaybillWindow& w = open(order(c.type));
        EXPECT_EQ(captions(), c.rows);
        EXPECT_EQ(w.windowTitle(), c.caption);
        EXPECT_EQ(grid().shownText(HeaderPane::idOf(key(OrderItem::TotalSale))), QStringLiteral("50"));
        // The cast holds because this window is built with the order family and the order's parts;
        // a plain waybill window would have a different pane.
        auto& lines = static_cast<OrderLinesView&>(w.lines());
        for (const QString& field : planningOnlyFields())
            EXPECT_EQ(lines.grid().columnByField(field)->visible(), c.planningColumns) << field.toStdString();
    }
}

// Each order type keeps its own column layout: widths set on a purchase order do not carry over
// to a client order or a transfer query, and each comes back with its type, in a new window too.
TEST_P(OrderWindowTest, EachOrderTypeKeepsItsOwnColumnLayout)
{
    const int purchase = order(DocType::PurchaseOrder);
    const int client = order(DocType::ClientOrder);
    const int transfer = order(DocType::TransferQuery);
    // Looks the column up afresh on each call, because the window is replaced half-way through the
    // test and a kept pointer would dangle.
    const auto column = [&] { return static_cast<OrderLinesView&>(m_window->lines()).grid().columnByField(QStringLiteral("tovar_name")); };
    open(purchase);
    const int made = column()->width();
    // The purchase order gets 45 more and the client order 90 more, so a layout that lands on the
    // wrong type can be told from both the right one and the default.
    column()->setWidth(made + 45);
    open(client);
    EXPECT_EQ(column()->width(), made);
    column()->setWidth(made + 90);
    // This type was never resized and must still show the default, although the grid last showed
    // the widened client column.
    open(transfer);
    EXPECT_EQ(column()->width(), made);
    open(purchase);
    EXPECT_EQ(column()->width(), made + 45);
    open(client);
    EXPECT_EQ(column()->width(), made + 90);
    m_window->close();
    // With the window destroyed, the widths expected below can only come from a layout stored
    // outside it.
    m_window.reset();
    open(purchase);
    EXPECT_EQ(column()->width(), made + 45);
    open(client);
    EXPECT_EQ(column()->width(), made + 90);
    // The client order is the one on screen here. Restoring its layout must not bring back the
    // planning columns, which the purchase order shown just before it has visible.
    for (const QString& field : planningOnlyFields())
        EXPECT_FALSE(static_cast<OrderLinesView&>(m_window->lines()).grid().columnByField(field)->visible()) << field.toStdString();
}

// A reserved order shows "Reserved" bold in red, one not reserved in the usual colour; a line
// whose calculated quantity is not its quantity shows that cell in red.
TEST_P(OrderWindowTest, TheReservationAndADifferingCalculatedQuantityShowInRed)
{
    const int doc = order(DocType::PurchaseOrder, {{QStringLiteral("order_rezerved"), 1}});
    // The second line has 7 both as quantity and as calculated quantity. The line made by order()
    // has quantity 5 and no calculated quantity given, so that one differs.
    line(doc, m_flour, 7, 10, {{QStringLiteral("kol_current"), 7.0}});
    WaybillWindow& w = open(doc);
    const QString reserved = HeaderPane::idOf(key(OrderItem::Reserved));
    EXPECT_EQ(grid().valueColor(reserved), QColor(255, 0, 0));
    EXPECT_TRUE(grid().isValueBold(reserved));
    auto& lines = static_cast<OrderLinesView&>(w.lines());
    const int calculated = lines.grid().columnByField(QStringLiteral("kol_current"))->index();
    const int quantity = lines.grid().columnByField(QStringLiteral("kol"))->index();
    ASSERT_EQ(lines.grid().recordRowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        // The line is recognised by its quantity, so the test does not depend on the order in
        // which the grid lists the two.
        const bool differs = lines.grid().fieldValue(row, QStringLiteral("kol")).toDouble() == 5;
        EXPECT_EQ(lines.grid().cellStyle(row, calculated).foreColor == QColor(255, 0, 0), differs) << row;
        EXPECT_NE(lines.grid().cellStyle(row, quantity).foreColor, QColor(255, 0, 0)) << row;
    }
    // Loads an unreserved order into the same window, so the red of the order before it must be
    // taken back.
    open(order(DocType::PurchaseOrder));
    EXPECT_NE(grid().valueColor(reserved), QColor(255, 0, 0));
}

// An approved order takes no edit of its header (not even a date or a text) and no line edit.
TEST_P(OrderWindowTest, AnApprovedOrderRefusesHeaderAndLineEdits)
{
    const int doc = order(DocType::ClientOrder, {{QStringLiteral("utv"), 1}, {QStringLiteral("prim"), QStringLiteral("kept")}});
    WaybillWindow& w = open(doc);
    // Without the button in the cell, the client cannot be changed through a picker either.
    EXPECT_FALSE(grid().hasInplaceButton(HeaderPane::idOf(key(OrderItem::ClientItem))));
    // "9" would do as a note, as a document number and as a rate, so it is the approval that
    // refuses it and not the form of the value.
    for (const OrderItem item : {OrderItem::Note, OrderItem::DocumentNo, OrderItem::Rate})
        grid().typeValue(HeaderPane::idOf(key(item)), QStringLiteral("9"));
    // Reads the database rather than the grid, since what matters is that nothing was stored.
    EXPECT_EQ(docField(doc, QStringLiteral("prim")).toString(), QStringLiteral("kept"));
    EXPECT_EQ(docField(doc, QStringLiteral("doc_number")).toString(), QStringLiteral("15"));
    EXPECT_DOUBLE_EQ(docField(doc, QStringLiteral("kurs")).toDouble(), 40);

    auto& lines = static_cast<OrderLinesView&>(w.lines());
    DataGrid& g = lines.grid();
    g.setRow(0);
    g.setCol(g.columnByField(QStringLiteral("kol"))->index());
    // Forgets messages from the header attempts, so the list below belongs to the line edit alone.
    ui().clear();
    bool cancel = false;
    // Emits the grid's signal as if the key 7 had been pressed in the cell. The flag is passed by
    // reference, and the pane's handler refuses the edit by setting it.
    emit g.beforeColEdit(g.col(), '7', cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ApprovedDocumentNotEditable});
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select kol from list where nakl_number=?"), {doc}).toDouble(), 5);
}

// Closing the window of an order that another workstation approved meanwhile writes nothing to
// it; closing an unapproved one writes only the columns changed here, never the approval.
TEST_P(OrderWindowTest, ClosingTheWindowNeverUndoesAnApprovalMadeElsewhere)
{
    const int doc = order(DocType::PurchaseOrder);
    WaybillWindow& w = open(doc);
    w.header().setValue(QStringLiteral("prim"), QStringLiteral("typed here"));
    // Changes the row behind the window's back: its loaded copy still says unapproved, so closing
    // has to consult the database and not that copy.
    db().execute(QStringLiteral("update nakl set utv=1, osn='approved there' where nakl_number=?"), {doc});
    w.closeDocument(WaybillWindow::CloseMode::Hide);
    EXPECT_TRUE(naklApproved(ctx(), doc));
    // The typed note is given up altogether, since the order was approved before it could be
    // written.
    EXPECT_EQ(docField(doc, QStringLiteral("prim")).toString(), QString());

    const int other = order(DocType::PurchaseOrder);
    WaybillWindow& again = open(other);
    again.header().setValue(QStringLiteral("prim"), QStringLiteral("typed here"));
    // Touches a column the window has loaded but not changed. Writing the whole loaded row back on
    // closing would replace this text with the old one.
    db().execute(QStringLiteral("update nakl set osn='written there' where nakl_number=?"), {other});
    again.closeDocument(WaybillWindow::CloseMode::Hide);
    EXPECT_EQ(docField(other, QStringLiteral("prim")).toString(), QStringLiteral("typed here"));
    EXPECT_EQ(docField(other, QStringLiteral("osn")).toString(), QStringLiteral("written there"));
    EXPECT_FALSE(naklApproved(ctx(), other));
}

// Goods picked into an order say their progress in the order's words ("OrderUtv"), as goods
// picked into a waybill say it in the waybill's.
TEST_P(OrderWindowTest, GoodsPickedIntoAnOrderReportTheirProgressInTheOrdersWords)
{
    SetLocalParam(ctx(), QStringLiteral("code_lng"), 1);
    // The same base word gets a different translation under each form name, so the status line
    // reveals which form's words were used.
    for (const char* form : {"OrderUtv", "NaklRashodUtv"})
        ctx().local(LocalDatabase::Lp)
            .execute(QStringLiteral("insert into trans_table_word (lang_number, base_word, form_name, field_name, lng_word) values (1, ?, ?, ?, ?)"),
                     {QStringLiteral("All Records:"), QString::fromLatin1(form), QString::fromLatin1(form), QStringLiteral("In %1:").arg(QString::fromLatin1(form))});
    // Has to run after the rows are inserted, because it loads the translations that later lookups
    // use.
    InitTTW(ctx());
    WaybillWindow& w = open(order(DocType::ClientOrder));
    auto* lines = w.findChild<OrderLinesView*>();
    ASSERT_NE(lines, nullptr);
    ui().clear();
    const int salt = goods(QStringLiteral("Salt"), {{QStringLiteral("cena_rozn_sprav"), 3.0}});
    SelectorList list{true, true, 1, QVariant(salt), {{salt, QStringLiteral("Salt")}}, QString()};
    ApplyGoods(ctx(), list, lines);
    // One item picked, one added, so both counts are 1. Only "All Records:" has a translation
    // here, and the rest of the line stays in English.
    EXPECT_TRUE(ui().statusTexts.contains(QStringLiteral("Adding Goods to Document... Records Affected: 1 In OrderUtv: 1"))) << ui().statusTexts.join(QLatin1Char('|')).toStdString();
}

ORV_ON_BOTH_ENGINES(OrderWindowTest);

// The order's lines pane: goods entered by article, barcode prefix and weight code; a code that
// matches nothing is refused silently, and "%" or "_" match only themselves.
class OrderLinesViewTest : public LinesViewTest<OrderLinesView> {
protected:
    void SetUp() override
    {
        LinesViewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // With the rate at 40, the goods' two prices agree: 60 and 1.5, 20 and 0.5, 400 and 10.
        SetORVParam(ctx(), QStringLiteral("current_kurs"), ParamDouble, 40.0);
        // Milk can be found by its article only, since the barcodes below belong to bread and
        // cheese. Its default quantity of 3 differs from the 0 expected after an article match.
        milk = addGoods(QStringLiteral("Milk"), {{QStringLiteral("articul"), QStringLiteral("O'Milk")}, {QStringLiteral("kol_in_pak"), 12},
                                                 {QStringLiteral("kol_default"), 3}, {QStringLiteral("cena_rozn_sprav"), 60},
                                                 {QStringLiteral("cena_rozn_sprav_dol"), 1.5}});
        bread = addGoods(QStringLiteral("Bread"), {{QStringLiteral("kol_default"), 2}, {QStringLiteral("cena_rozn_sprav"), 20},
                                                   {QStringLiteral("cena_rozn_sprav_dol"), 0.5}});
        cheese = addGoods(QStringLiteral("Cheese"), {{QStringLiteral("cena_rozn_sprav"), 400}, {QStringLiteral("cena_rozn_sprav_dol"), 10}});
        insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
               {{QStringLiteral("tovar_number"), bread}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4607001")}});
        insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
               {{QStringLiteral("tovar_number"), cheese}, {QStringLiteral("tovar_bar_code"), QStringLiteral("2512345000000")}});
        doc = addDoc({{QStringLiteral("nakl_type"), 18}, {QStringLiteral("point1_number"), m_department},
                      {QStringLiteral("point2_number"), m_partner}, {QStringLiteral("kurs"), 40}, {QStringLiteral("cena_rozn_select"), 0}});
    }
    // The keys are known only after SetUp. Zero is free to mean "no line" in the tables of cases.
    int milk = 0, bread = 0, cheese = 0;
};

TEST_P(OrderLinesViewTest, ACodeTypedIntoTheNewRowFillsAndSavesALine)
{
    struct Case {
        const char* typed;
        int goods;          // 0: no line
        const char* shown;  // the code column of the saved line
        double kol;
    };
    // The weight code shares its first seven digits, 2512345, with the cheese's stored code. The
    // five after them, 01500, are the weight in thousandths, which gives 1.5, and the last digit
    // need not match the stored one.
    const QList<Case> cases{
        {"O'Milk", milk, "O'Milk", 0},                     // an article, with a quote; its quantity 0
        {"4607", bread, "4607001", 2},                     // a barcode prefix; the card's quantity
        {"2512345015009", cheese, "2512345000000", 1.5},   // a weight code: 1.5 kg
        {"46%", 0, "", 0},                                 // "%" is no wildcard
        {"4_07", 0, "", 0},                                // nor is "_"
        {"251234501500", 0, "", 0},                        // a short weight code
        {"nothing", 0, "", 0},
    };
    open(QStringLiteral("Order"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui().clear();
        const int before = lineCount();
        // Rows count from 0, so the number of records is the index of the empty new row below
        // them.
        typeInto(grid().recordRowCount(), OrderColumn::Code, QString::fromUtf8(c.typed));
        // A refused code can leave the cell's editor open. Escape abandons the text so that the
        // next case starts in a closed cell.
        if (grid().editActive()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            settle();
        }
        // Nothing found shows no message.
        EXPECT_EQ(ui().numbers(), QList<int>{});
        if (c.goods == 0) {
            EXPECT_EQ(lineCount(), before);
            continue;
        }
        ASSERT_EQ(lineCount(), before + 1);
        // Takes the line with the highest key as the one just saved, which works because keys are
        // given out in rising order.
        const int listNumber = scalar(QStringLiteral("select max(list_number) from list where nakl_number = ?"), {doc}).toInt();
        EXPECT_EQ(stored(listNumber, QStringLiteral("tovar_number")).toInt(), c.goods);
        EXPECT_DOUBLE_EQ(stored(listNumber, QStringLiteral("kol")).toDouble(), c.kol);
        // The saved line has become the last record. It shows the full stored code even if only a
        // prefix or a weight code was typed.
        EXPECT_EQ(grid().cellText(grid().recordRowCount() - 1, OrderColumn::Code), QString::fromUtf8(c.shown));
    }
    // The header's totals follow the saved lines: 0 x 60 + 2 x 20 + 1.5 x 400.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum_rozn from nakl where nakl_number = ?"), {doc}).toDouble(), 640);
}

// A typed quantity splits into packs; a typed price gives its twin and the discount.
TEST_P(OrderLinesViewTest, TypedCellsRecomputeTheLine)
{
    // Starts from undiscounted prices, 60 and 1.5, which the discounts below are measured against.
    const int milkLine = addLine({{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), milk}, {QStringLiteral("kol_in_pak"), 12},
                                  {QStringLiteral("cena_rozn"), 60}, {QStringLiteral("cena_dol"), 1.5}});
    open(QStringLiteral("Order"));
    typeInto(0, column("kol"), QStringLiteral("30"));
    typeInto(0, column("cena_rozn"), QStringLiteral("48"));
    // Leaves the row, so that both typed cells are saved before the stored values are read.
    grid().commitRow();
    settle();
    // 30 pieces at 12 to a pack are 2 full packs, with 6 left over for kol_add.
    EXPECT_DOUBLE_EQ(stored(milkLine, QStringLiteral("kol_pak")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(stored(milkLine, QStringLiteral("kol_add")).toDouble(), 6);
    // The new price of 48 at the rate of 40 gives 1.2. The discount is 60 - 48 = 12, and 1.5 - 1.2
    // = 0.3 in the other currency.
    EXPECT_DOUBLE_EQ(stored(milkLine, QStringLiteral("cena_dol")).toDouble(), 1.2);
    EXPECT_DOUBLE_EQ(stored(milkLine, QStringLiteral("sum_skid")).toDouble(), 12);
    // Compared with a tolerance because 1.5 - 1.2 has no exact binary result.
    EXPECT_NEAR(stored(milkLine, QStringLiteral("sum_skid_dol")).toDouble(), 0.3, 1e-9);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum_rozn from nakl where nakl_number = ?"), {doc}).toDouble(), 30 * 48);
}

ORV_ON_BOTH_ENGINES(OrderLinesViewTest);

} // namespace
} // namespace orv::test
