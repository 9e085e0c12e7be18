#include "import/gui/document_import_window.h"

#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "import/gui/import_windows.h"
#include "import/gui/scripted_workbooks.h"
#include "import/import_fixture.h"
#include "lang/message_ids.h"
#include "platform/grid/flex_grid.h"
#include "platform/propertygrid/property_grid.h"
#include "support/gui/fake_window_shell.h"
#include "workstation/local_params.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace orv::test {
namespace {

// The delivery note as the grid shows it: the number, date, supplier and basis in column 3 of
// rows 1-4; goods rows 7-10 (the third of them blank) with barcode 2, article 3, name 4,
// quantity 5 and price 6; a total in row 11.
class DocumentImportWindowTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("update point set name_point='Supplier Ltd' where point_number=?"), {m_partner});
        m_doc = document(DocType::PurchaseInvoice, {{"kurs", 40}, {"cena_rozn_select", 1}});
        line(m_doc, m_milk, 99);
        file = importFixture(QStringLiteral("delivery_note.xls"));
        state = std::make_shared<DocImportState>();
        make();
    }
    void TearDown() override
    {
        window.reset();
        ImportTest::TearDown();
    }
    void make()
    {
        window = std::make_unique<DocumentImportWindow>(ctx(), state, m_links, m_workbooks);
        window->setNaklNumber(m_doc);
        window->resize(1200, 700);
        window->show();
        if (!file.isEmpty()) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        }
        QTest::qWait(20);
    }
    FlexGrid& grid() { return *window->grid(); }
    PropertyGrid& pg() { return *window->options(); }
    QString item(const QString& caption) { return pg().shownText(pg().findByCaption(caption)); }
    void next() { window->nextButton()->click(); }
    // Moves to a cell at the current step, as a click does.
    bool pick(int row, int col) { return grid().setCurrentCell(row, col); }
    // Walks the whole note: file, header cells, goods rows and columns, up to step 11.
    void walk()
    {
        ASSERT_EQ(window->step(), 1);
        const QList<QPair<int, int>> cells = {{1, 3}, {2, 3}, {3, 3}, {4, 3}};
        for (const auto& [row, col] : cells) {
            ASSERT_TRUE(pick(row, col));
            next();
        }
        ASSERT_EQ(window->step(), 5);
        pick(7, 1);
        next();
        pick(10, 1);
        next();
        for (const int col : {4, 2, 3, 5}) {
            ASSERT_TRUE(pick(8, col)) << col;
            next();
        }
        ASSERT_EQ(window->step(), 11);
        ASSERT_TRUE(pick(8, 6));
    }

    std::shared_ptr<DocImportState> state;
    std::unique_ptr<DocumentImportWindow> window;
    // The links note the new client cards asked for; the picker picks nothing.
    struct NotingLinks final : DocumentImportLinks {
        QStringList newClients;
        void newClient(const QString& name) override { newClients << name; }
        std::optional<int> pickClient(int) override { return std::nullopt; }
        void refreshIncomingWaybill() override {}
    };
    NotingLinks m_links;
    ScriptedWorkbooks m_workbooks;
    QString& file = m_workbooks.file;
    QStringList& newClients = m_links.newClients;
    int m_doc = 0;
};

// The first activation asks for the file; the steps then go as the picks and checks say, and
// Finish fills the document and closes the window.
TEST_P(DocumentImportWindowTest, StepsFromFileToFilledDocument)
{
    walk();
    EXPECT_TRUE(window->finishButton()->isEnabled());
    const DocImportState& s = window->state();
    EXPECT_EQ(s.docNumber, QStringLiteral("ПН-0042"));
    EXPECT_EQ(s.deliveryNoteDate, QStringLiteral("15.03.2024"));
    EXPECT_EQ(s.supplierNumber, m_partner);
    EXPECT_EQ(s.supportDoc, QStringLiteral("Договор 7"));
    EXPECT_EQ(s.startGoodsRow, 7);
    EXPECT_EQ(s.endGoodsRow, 10);
    EXPECT_EQ(QList<int>({s.goodsItemColumn, s.barcodeColumn, s.skuColumn, s.quantityColumn, s.purchasePriceColumn}), QList<int>({4, 2, 3, 5, 6}));
    EXPECT_EQ(item(QStringLiteral("Purchase Price Column")), QStringLiteral("F"));
    EXPECT_EQ(item(QStringLiteral("Document No.")), QStringLiteral("ПН-0042"));
    // The column marks lie on the goods rows only.
    EXPECT_TRUE(grid().cellBackColor(8, 6).isValid());
    EXPECT_NE(grid().cellBackColor(8, 6), grid().cellBackColor(11, 6));
    // Finish: kefir and sour cream are new (both created), the blank row is left out.
    ui().answers << vbYes << vbYes;
    window->finishButton()->click();
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ImportCreateGoodsItem, Msg::ImportCreateGoodsItem, Msg::DocumentImported}));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from list where nakl_number=?"), {m_doc}).toInt(), 3);
    EXPECT_EQ(docField(m_doc, QStringLiteral("doc_number")).toString(), QStringLiteral("ПН-0042"));
    EXPECT_FALSE(window->isVisible());
}

// Each check sends the user back to the step that asks for what is missing; Finish works only
// at step 11; Back below the file step disables Finish.
TEST_P(DocumentImportWindowTest, StepTable)
{
    // Next at step 10 without a quantity column: 472, still at 10.
    state->startGoodsRow = state->endGoodsRow = 7;
    state->quantityColumn = 0;
    window->setStep(10);
    next();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ImportNoQuantityColumn});
    EXPECT_EQ(window->step(), 10);
    EXPECT_FALSE(window->finishButton()->isEnabled());
    // Steps 8 and 9 want the goods name column (471, back to 7).
    ui().clear();
    state->goodsItemColumn = 0;
    window->setStep(9);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ImportNoGoodsNameColumn});
    EXPECT_EQ(window->step(), 7);
    EXPECT_EQ(window->prompt()->text(), QStringLiteral("Please, select the any Goods Name cell, then press Next button."));
    // Finish does nothing before step 11.
    window->finishButton()->click();
    EXPECT_EQ(window->step(), 7);
    // An unknown supplier: 474, Yes opens a new client card with the name, back to step 3.
    ui().clear();
    state->supplierName = QStringLiteral("Nobody");
    ui().answers << vbYes;
    window->setStep(4);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ImportSupplierNotFound});
    EXPECT_EQ(newClients, QStringList{QStringLiteral("Nobody")});
    EXPECT_EQ(window->step(), 3);
    // A "%" names nobody either.
    state->supplierName = QStringLiteral("%");
    ui().answers << vbNo;
    window->setStep(4);
    EXPECT_EQ(window->step(), 3);
    // An approved document is refused at step 12, and the window stays there.
    ui().clear();
    state->supplierName = QStringLiteral("Supplier Ltd");
    window->setStep(1);
    walk();
    db().execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {m_doc});
    next();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DocumentAlreadyApproved});
    EXPECT_EQ(window->step(), 12);
    EXPECT_TRUE(window->isVisible());
    file.clear();
    window->setStep(0);
    EXPECT_EQ(window->step(), 0);
    window->backButton()->click();
    EXPECT_EQ(window->step(), -1);
    EXPECT_FALSE(window->finishButton()->isEnabled());
}

// Moves into a taken column are refused at steps 8 and 9; a pick moves its mark; an end row
// above the start row makes a single goods row.
TEST_P(DocumentImportWindowTest, PicksAndRefusedMoves)
{
    ASSERT_EQ(window->step(), 1);
    pick(2, 1);
    pick(1, 3);
    EXPECT_EQ(grid().cellBackColor(2, 1), QColor(255, 255, 255));
    EXPECT_NE(grid().cellBackColor(1, 3), QColor(255, 255, 255));
    state->startGoodsRow = state->endGoodsRow = 7;
    state->goodsItemColumn = 4;
    state->quantityColumn = 5;
    window->setStep(8);
    pick(8, 2);
    EXPECT_FALSE(pick(8, 4));
    EXPECT_EQ(grid().col(), 2);
    window->setStep(9);
    EXPECT_FALSE(pick(8, 4));
    EXPECT_FALSE(pick(8, 5));
    EXPECT_TRUE(pick(8, 3));
    EXPECT_EQ(state->skuColumn, 3);
    window->setStep(10);
    EXPECT_TRUE(pick(8, 4));
    window->setStep(6);
    pick(3, 1);
    EXPECT_EQ(state->endGoodsRow, 7);
    EXPECT_EQ(item(QStringLiteral("End Goods Row")), QStringLiteral("7"));
}

// A second opening in the run resets the header values and keeps the goods rows, columns and
// options; cancelling the file at the first activation closes the window untouched.
TEST_P(DocumentImportWindowTest, ReopeningKeepsTheGoodsPicks)
{
    walk();
    state->currencyOption = true;
    window->close();
    window.reset();
    file.clear();
    make();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(state->docNumber, QStringLiteral("Not Selected"));
    EXPECT_EQ(state->startGoodsRow, 7);
    EXPECT_EQ(state->purchasePriceColumn, 6);
    EXPECT_TRUE(state->currencyOption);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from list where nakl_number=?"), {m_doc}).toInt(), 1);
}

// Yes to an unknown supplier opens the new client card (command 12) with the supplier's name in
// its name field; when the card is refused nothing is typed anywhere.
TEST_P(DocumentImportWindowTest, TheNewSuppliersCardTakesTheNameFromTheSheet)
{
    WindowRegistry windows;
    windows.define(DocWindows::ClientCard, [] {
        return std::make_unique<WidgetWindow>(DocWindows::ClientCard,
                                              [] {
                                                  auto* card = new QWidget;
                                                  (new QLineEdit(card))->setObjectName(QStringLiteral("name_point"));
                                                  return card;
                                              },
                                              nullptr);
    });
    const auto nameField = [&windows]() -> QLineEdit* {
        auto* card = dynamic_cast<WidgetWindow*>(windows.loaded(DocWindows::ClientCard));
        return card && card->widget() ? card->widget()->findChild<QLineEdit*>(QStringLiteral("name_point")) : nullptr;
    };
    bool allowed = false;
    FakeWindowShell shell;
    shell.passOn = [&](CommandId) { return allowed && MenuCompiler::FormShowRefresh(ctx(), windows, DocWindows::ClientCard); };
    newSupplierCard(windows, shell, QStringLiteral("Nobody Ltd"));
    EXPECT_EQ(nameField(), nullptr);
    allowed = true;
    newSupplierCard(windows, shell, QStringLiteral("Nobody Ltd"));
    ASSERT_NE(nameField(), nullptr);
    EXPECT_EQ(nameField()->text(), QStringLiteral("Nobody Ltd"));
    EXPECT_EQ(shell.commands, (QList<CommandId>{Cmd::NewClient, Cmd::NewClient}));
    windows.loaded(DocWindows::ClientCard)->unloadWindow();
}

ORV_ON_BOTH_ENGINES(DocumentImportWindowTest);

} // namespace
} // namespace orv::test
