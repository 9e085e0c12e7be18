#include "waybill/gui/outgoing_lines_view.h"

#include "common/documents/doc_totals.h"
#include "db/query_runner.h"
#include "lang/message_ids.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "support/posting_fixture.h"
#include "waybill/outgoing_lines_columns.h"

#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QTest>

namespace orv::test {
namespace {

// The window side of the pane over the document's stored header, with the bottom-line rows it
// was given.
class OutgoingFrame : public WaybillFrame {
public:
    OutgoingFrame(Context& ctx, int doc) : m_ctx(ctx), m_doc(doc) { reopen(); }
    Context& context() override { return m_ctx; }
    QString windowName() const override { return QStringLiteral("nakl_rashod"); }
    int documentNumber() const override { return m_doc; }
    bool hasDocument() const override { return true; }
    QVariant headerValue(const QString& field) const override { return m_header->value(field); }
    void setHeaderValue(const QString& field, const QVariant& value) override { m_header->setValue(field, value); }
    void saveHeader() override
    {
        if (m_header->editMode() != EditMode::None)
            m_header->update();
    }
    const DocBottomLine& bottomLine() const override { return m_bottom; }
    void rereadBottomLine() override { m_bottom = GetDocBottomLine(m_ctx, m_doc, m_ctx.valP()); }
    double landedCostFactor() const override { return 0; }
    void setLandedCostFactor(double) override {}
    double markup() const override { return 0; }
    void setItemValueByCaption(const QString& captionWord, const QVariant& value) override { items[captionWord] = value; }
    void setItemValue(int, const QVariant&) override {}
    bool refresh() override
    {
        ++refreshes;
        reopen();
        return true;
    }
    void reopen()
    {
        m_header = OpenRecordset(m_ctx.mainConnection(), QStringLiteral("select * from nakl where nakl_number = ?"), {m_doc}, LockType::Optimistic);
        rereadBottomLine();
    }

    int refreshes = 0;
    QMap<QString, QVariant> items;

private:
    Context& m_ctx;
    int m_doc;
    RecordsetPtr m_header;
    DocBottomLine m_bottom;
};

// A sales invoice from the store, in the real lines pane: tea with a barcode in a batch of 24.
class OutgoingLinesViewTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        tea = goods(QStringLiteral("Tea"), {{QStringLiteral("kol_default"), 1.0}, {QStringLiteral("discount_limitation"), 1.0}});
        teaBatch = batch(tea, 24, 20, 20);
        insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
               {{QStringLiteral("tovar_number"), tea}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4607001")}});
        doc = document(DocType::SalesInvoice);
    }
    void TearDown() override
    {
        view.reset();
        frame.reset();
        PostingTest::TearDown();
    }
    void open()
    {
        frame = std::make_unique<OutgoingFrame>(ctx(), doc);
        view = std::make_unique<OutgoingLinesView>(*frame);
        view->resize(1400, 400);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->activateWindow();
        view->setApproved(docField(doc, QStringLiteral("utv")).toInt() != 0);
        view->requery();
        view->readTotals();
        grid().setFocus();
    }
    DataGrid& grid() { return view->grid(); }
    // Types into the cell as a user does and presses Enter; then lets queued work run.
    bool typeInto(int row, int column, const QString& text)
    {
        grid().setRow(row);
        grid().setCol(column);
        grid().setFocus();
        QTest::keyClicks(&grid(), text.left(1));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor)
            return false;   // the edit did not start
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Enter);
        settle();
        return true;
    }
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    int column(const char* field) { return grid().indexOf(grid().columnByField(QLatin1String(field))); }
    QVariant lineField(const QString& field)
    {
        return scalar(QStringLiteral("select %1 from list where nakl_number=? order by list_number").arg(field), {doc});
    }

    int tea = 0, teaBatch = 0, doc = 0;
    std::unique_ptr<OutgoingFrame> frame;
    std::unique_ptr<OutgoingLinesView> view;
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
    view.reset();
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
    ui().answers.enqueue(vbOK);
    QTest::keyClick(&grid(), Qt::Key_Delete, Qt::ControlModifier);
    settle();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DeleteSelectedRecordsQuestion});
    EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {doc}), 1);
    EXPECT_DOUBLE_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), 60);
    EXPECT_EQ(grid().recordRowCount(), 1);
}

ORV_ON_BOTH_ENGINES(OutgoingLinesViewTest);

} // namespace
} // namespace orv::test
