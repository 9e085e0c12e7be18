#include "waybill/gui/outgoing_lines_view.h"

#include "lang/message_ids.h"
#include "platform/grid/data_drop_down.h"
#include "waybill/gui/lines_view_fixture.h"
#include "waybill/outgoing_lines_columns.h"

namespace orv::test {
namespace {

// A sales invoice from the store, in the real lines pane: tea with a barcode in a batch of 24.
class OutgoingLinesViewTest : public LinesViewTest<OutgoingLinesView> {
protected:
    void SetUp() override
    {
        LinesViewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        tea = goods(QStringLiteral("Tea"), {{QStringLiteral("kol_default"), 1.0}, {QStringLiteral("discount_limitation"), 1.0}});
        teaBatch = batch(tea, 24, 20, 20);
        insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
               {{QStringLiteral("tovar_number"), tea}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4607001")}});
        doc = document(DocType::SalesInvoice);
    }
    void open() { LinesViewTest::open(QStringLiteral("nakl_rashod")); }
    QVariant lineField(const QString& field)
    {
        return scalar(QStringLiteral("select %1 from list where nakl_number=? order by list_number").arg(field), {doc});
    }

    int tea = 0, teaBatch = 0;
};

// A barcode typed into the code column makes the line from the batch, saved at once, with the
// rest the batch keeps; a new quantity follows through to the rest and the totals.
TEST_P(OutgoingLinesViewTest, ABarcodeMakesTheLineAndAQuantityItsRest)
{
    open();
    ASSERT_TRUE(typeInto(grid().recordRowCount(), OutgoingColumn::Code, QStringLiteral("4607001")));
    ASSERT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {doc}), 1);
    EXPECT_EQ(lineField(QStringLiteral("reestr_number")).toInt(), teaBatch);
    EXPECT_EQ(lineField(QStringLiteral("new_rest")).toDouble(), 23);
    EXPECT_EQ(grid().cellValue(0, OutgoingColumn::Code).toString(), QStringLiteral("4607001"));

    ASSERT_TRUE(typeInto(0, column("kol"), QStringLiteral("5")));
    grid().commitRow();
    settle();
    EXPECT_EQ(lineField(QStringLiteral("kol")).toDouble(), 5);
    EXPECT_EQ(lineField(QStringLiteral("new_rest")).toDouble(), 19);
    EXPECT_DOUBLE_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(frame->items.value(QStringLiteral("SI Total")).toDouble(), 100);
    EXPECT_EQ(grid().column(OutgoingColumn::SummaRozn)->footerText(), QStringLiteral("100.00"));
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().numbers().size();
}

// A code nothing matches is refused; an approved document takes no typed value.
TEST_P(OutgoingLinesViewTest, RefusedCodesAndApprovedDocuments)
{
    open();
    typeInto(grid().recordRowCount(), OutgoingColumn::Code, QStringLiteral("999"));
    grid().cancelRow();
    settle();
    EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {doc}), 0);

    line(doc, tea, 2, 20, {{QStringLiteral("reestr_number"), teaBatch}});
    db().execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {doc});
    open();
    typeInto(0, column("kol"), QStringLiteral("7"));
    grid().commitRow();
    settle();
    EXPECT_EQ(lineField(QStringLiteral("kol")).toDouble(), 2);
}

// Delete asks, then the selected lines go together and the totals follow.
TEST_P(OutgoingLinesViewTest, DeleteRemovesTheSelectedLines)
{
    line(doc, tea, 2, 20, {{QStringLiteral("reestr_number"), teaBatch}});
    line(doc, tea, 3, 20, {{QStringLiteral("reestr_number"), teaBatch}});
    open();
    ASSERT_EQ(grid().recordRowCount(), 2);
    grid().setRow(0);
    const int second = grid().fieldValue(1, QStringLiteral("list_number")).toInt();
    ui().answers.enqueue(vbOK);
    QTest::keyClick(&grid(), Qt::Key_Delete, Qt::ControlModifier);
    settle();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DeleteSelectedRecordsQuestion});
    EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {doc}), 1);
    EXPECT_DOUBLE_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), 60);
    EXPECT_EQ(grid().recordRowCount(), 1);
    // The line that moved into the deleted one's place is the current one.
    EXPECT_EQ(grid().row(), 0);
    EXPECT_EQ(grid().fieldValue(grid().row(), QStringLiteral("list_number")).toInt(), second);
}

// The drop-down of the current line offers the incoming lines its batch came from, emptied ones
// only while the switch shows them.
TEST_P(OutgoingLinesViewTest, ThePartyDropDownFollowsTheZeroBalanceSwitch)
{
    const auto receipt = [&](double left) {
        const int in = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}});
        return line(in, tea, 10, 20, {{QStringLiteral("reestr_number"), teaBatch}, {QStringLiteral("kol_current"), left}});
    };
    const int open1 = receipt(4);
    const int emptied = receipt(0);
    line(doc, tea, 2, 20, {{QStringLiteral("reestr_number"), teaBatch}});
    open();
    const auto offered = [&] {
        QList<int> out;
        Recordset* rs = view->partyList();
        if (!rs)
            return out;
        auto c = rs->clone();
        for (c->moveFirst(); !c->eof(); c->moveNext())
            out << c->value(QStringLiteral("list_number")).toInt();
        std::sort(out.begin(), out.end());
        return out;
    };
    grid().setRow(0);
    settle();
    EXPECT_EQ(offered(), QList<int>{open1});
    view->setZeroBalanceShown(true);
    settle();
    EXPECT_TRUE(view->zeroBalanceShown());
    EXPECT_EQ(offered(), (QList<int>{open1, emptied}));

    // A heading sorts the offered lines, the next click the other way round, and the sort
    // holds when the drop-down is filled again; the line number heading leaves the order.
    DataGrid& list = *grid().column(OutgoingColumn::IncomingLine)->dropDown()->grid();
    const auto order = [&] {
        QList<int> out;
        for (int r = 0; r < list.recordRowCount(); ++r)
            out << list.fieldValue(r, QStringLiteral("list_number")).toInt();
        return out;
    };
    const int rest = list.indexOf(list.columnByField(QStringLiteral("kol_current")));
    ASSERT_GT(rest, 0);
    emit list.headClick(rest);
    EXPECT_EQ(order(), (QList<int>{emptied, open1}));
    emit list.headClick(rest);
    EXPECT_EQ(order(), (QList<int>{open1, emptied}));
    view->DoPartyFilter();
    EXPECT_EQ(order(), (QList<int>{open1, emptied}));
    emit list.headClick(0);
    EXPECT_EQ(order(), (QList<int>{open1, emptied}));
}

// A line without goods is entered by its code, its goods or a serial number: the cursor moved
// anywhere else on it goes to the goods name; on a line with goods it stays.
TEST_P(OutgoingLinesViewTest, ALineWithoutGoodsTakesTheCursorToTheGoodsName)
{
    line(doc, tea, 2, 20, {{QStringLiteral("reestr_number"), teaBatch}});
    open();
    struct Case {
        const char* field;   // "" for the code column
        bool onNewLine;
        const char* landsOn;
    };
    const QList<Case> cases{
        {"kol", true, "tovar_name"},
        {"serial_number", true, "serial_number"},
        {"", true, ""},
        {"kol", false, "kol"},
    };
    const auto columnOf = [&](const char* field) { return *field ? column(field) : int(OutgoingColumn::Code); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + (c.onNewLine ? " on the new line" : " on a line"));
        grid().setCol(OutgoingColumn::Code);
        grid().setRow(c.onNewLine ? grid().recordRowCount() : 0);
        grid().setCol(columnOf(c.field));
        settle();
        EXPECT_EQ(grid().col(), columnOf(c.landsOn));
    }
}

// Pasted goods become lines only where the active department holds them, each filled from its
// fullest batch there; an empty line ends the text and an approved document takes nothing.
TEST_P(OutgoingLinesViewTest, PastedGoodsHeldAtTheActiveDepartmentBecomeLines)
{
    const int coffee = goods(QStringLiteral("Coffee"), {{QStringLiteral("kol_default"), 1.0}});
    batch(coffee, 5, 30, 30, {{QStringLiteral("point_number"), department(QStringLiteral("Elsewhere"))}});
    ctx().setActivePointNumber(m_department);
    struct Case {
        const char* name;
        QString text;
        bool approved;
        QList<int> batches;   // the lines' batches, in order
    };
    const QList<Case> cases{
        {"held goods", QStringLiteral("Tea\t1\t\r\n"), false, {teaBatch}},
        {"goods held elsewhere, unknown goods, a caption", QStringLiteral("Coffee\t\r\nNothing\t\r\ntovar_name\t\r\n"), false, {}},
        {"an empty line ends the text", QStringLiteral("Tea\r\n\r\nTea\r\n"), false, {teaBatch}},
        {"an approved document", QStringLiteral("Tea\r\n"), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().clear();
        EXPECT_EQ(linesAfterPaste(QStringLiteral("nakl_rashod"), c.text, c.approved, QStringLiteral("reestr_number")), c.batches);
        EXPECT_TRUE(ui().numbers().isEmpty());
        if (!c.batches.isEmpty()) {
            EXPECT_DOUBLE_EQ(lineField(QStringLiteral("kol")).toDouble(), 1);
            EXPECT_DOUBLE_EQ(lineField(QStringLiteral("new_rest")).toDouble(), 23);
            EXPECT_DOUBLE_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), 20);
        }
    }
}

// A long paste defers the totals while much text follows, and the last line writes them for
// every line.
TEST_P(OutgoingLinesViewTest, ALongPasteWritesTheTotalsAtItsEnd)
{
    ctx().setActivePointNumber(m_department);
    open();
    paste(QStringLiteral("Tea\r\nTea\t%1\t\r\nTea\r\n").arg(QString(1100, QLatin1Char('x'))));
    EXPECT_EQ(lineCount(), 3);
    EXPECT_FALSE(view->afterUpdateSuspended());
    EXPECT_DOUBLE_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), 60);
    EXPECT_EQ(grid().recordRowCount(), 3);
}

ORV_ON_BOTH_ENGINES(OutgoingLinesViewTest);

} // namespace
} // namespace orv::test
