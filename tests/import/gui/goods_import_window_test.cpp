#include "import/gui/goods_import_window.h"

#include "documents/document_creators.h"
#include "import/gui/scripted_workbooks.h"
#include "import/import_fixture.h"
#include "lang/message_ids.h"
#include "lang/translate.h"
#include "workstation/local_params.h"
#include "platform/grid/flex_grid.h"
#include "platform/propertygrid/property_grid.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace orv::test {
namespace {

class GoodsImportWindowTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        make();
    }
    void TearDown() override
    {
        window.reset();
        ImportTest::TearDown();
    }
    void make()
    {
        m_invoices = std::make_unique<CreatorInvoices>(ctx(), m_windows);
        window = std::make_unique<GoodsImportWindow>(ctx(), *m_invoices, m_workbooks);
        window->resize(1200, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    FlexGrid& grid() { return *window->grid(); }
    PropertyGrid& pg() { return *window->options(); }
    QString item(GoodsRole role) { return pg().value(GoodsImportWindow::roleItem(role)).toString(); }
    // Opens the price sheet and takes grid row 4 (its first goods row) as the first data row.
    void openAndTakeFirstRow(int row = 4)
    {
        file = importFixture(QStringLiteral("price_sheet.xls"));
        window->PG_ButtonClick(QStringLiteral("file"));
        ASSERT_EQ(window->step(), 1);
        ASSERT_TRUE(grid().setCurrentCell(row, 2));
        window->PG_ButtonClick(QStringLiteral("firstRow"));
        ASSERT_EQ(window->step(), 2);
    }
    // Picks a role in the role row through its drop-down, as the user does.
    void pick(int col, const QString& role)
    {
        ASSERT_TRUE(grid().setCurrentCell(1, col));
        // The editors closed before are gone first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* combo = grid().findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        const int at = combo->findText(role);
        ASSERT_GE(at, 0) << role.toStdString();
        combo->setCurrentIndex(at);
        emit combo->activated(at);
        QCoreApplication::processEvents();
    }
    // The role as the role row and the options show it.
    QString shown(GoodsRole role, const QString& control = QStringLiteral("FlexExcel"))
    {
        return goodsRoleTexts(ctx(), GoodsImportWindow::kName, control, goodsImportPriceNames(ctx(), GoodsImportWindow::kName, QStringLiteral("PG")))
            .name(role);
    }
    void pick(int col, GoodsRole role) { pick(col, shown(role)); }
    QStringList roleRow()
    {
        QStringList out;
        for (int c = 1; c < grid().cols(); ++c)
            out << grid().text(1, c);
        return out;
    }

    ScriptedWorkbooks m_workbooks;
    std::unique_ptr<CreatorInvoices> m_invoices;
    std::unique_ptr<GoodsImportWindow> window;
    QString& file = m_workbooks.file;
    QStringList& asked = m_workbooks.asked;
};

TEST_P(GoodsImportWindowTest, OpensOnAnEmptyNumberedSheetWithTheChecklist)
{
    EXPECT_EQ(window->step(), 0);
    EXPECT_FALSE(window->prepareButton()->isEnabled());
    EXPECT_FALSE(window->importButton()->isEnabled());
    EXPECT_EQ(grid().rows(), 50);
    EXPECT_EQ(grid().cols(), 10);
    EXPECT_EQ(grid().text(0, 9), QStringLiteral("9"));
    EXPECT_EQ(grid().text(49, 0), QStringLiteral("49"));
    EXPECT_EQ(pg().value(QStringLiteral("file")).toString(), QStringLiteral("Not Selected"));
    EXPECT_EQ(pg().valueColor(QStringLiteral("file")), QColor(255, 0, 0));
    EXPECT_TRUE(pg().hasInplaceButton(QStringLiteral("firstRow")));
    // Nine single roles and ten price columns, each pending.
    int roles = 0;
    for (const GoodsRole role : allGoodsRoles()) {
        roles += pg().contains(GoodsImportWindow::roleItem(role)) ? 1 : 0;
        EXPECT_TRUE(pg().isValueBold(GoodsImportWindow::roleItem(role)));
    }
    EXPECT_EQ(roles, 19);
    EXPECT_EQ(pg().caption(GoodsImportWindow::roleItem(GoodsRole::Price1)), QStringLiteral("Sale Price 1"));
    EXPECT_EQ(pg().caption(GoodsImportWindow::roleItem(GoodsRole::PriceDol2)), QStringLiteral("Sale Price 2 USD"));
    EXPECT_EQ(pg().value(QStringLiteral("invoice")).toBool(), false);
}

// A file that is no .xls, the untouched pattern and a cancel all go back to the start, settings
// included; an unreadable workbook says so first.
TEST_P(GoodsImportWindowTest, UnsuitableFilesGoBackToTheStart)
{
    for (const QString& chosen : {QStringLiteral("/tmp/prices.xlsx"), QStringLiteral("*.xls"), QString()}) {
        SCOPED_TRACE(chosen.toStdString());
        pg().commitValue(pg().valueIndex(QStringLiteral("invoice")), true);
        ASSERT_TRUE(window->purchaseInvoiceCreate());
        file = chosen;
        window->PG_ButtonClick(QStringLiteral("file"));
        EXPECT_EQ(window->step(), 0);
        EXPECT_FALSE(window->purchaseInvoiceCreate());
        EXPECT_EQ(pg().value(QStringLiteral("invoice")).toBool(), false);
    }
    EXPECT_EQ(asked.value(0), QStringLiteral("Microsoft Excel (*.xls)|*.xls *.xls"));
    EXPECT_TRUE(ui().messages.isEmpty());
    file = importFixture(QStringLiteral("no_such_file.XLS"));
    window->PG_ButtonClick(QStringLiteral("file"));
    EXPECT_EQ(window->step(), 0);
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::SpreadsheetNotRead}));
    // A workbook cut short is no readable .xls, and the window goes on.
    QFile whole(importFixture(QStringLiteral("cells.xls")));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    file = tempPath() + QStringLiteral("/cut.xls");
    QFile cut(file);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.readAll().left(1500));
    cut.close();
    ui().clear();
    window->PG_ButtonClick(QStringLiteral("file"));
    EXPECT_EQ(window->step(), 0);
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::SpreadsheetNotReadableXls}));
    // Why, in the interface's language: the reader's own words are the word table's.
    SetLocalParam(ctx(), QStringLiteral("code_lng"), 0);
    InitTTW(ctx());
    ui().clear();
    window->PG_ButtonClick(QStringLiteral("file"));
    EXPECT_EQ(ui().messages.value(0).params.value(1), QStringLiteral("файл обрезан"));
}

TEST_P(GoodsImportWindowTest, TheFirstDataRowGetsOneRoleRowAboveTheData)
{
    openAndTakeFirstRow();
    EXPECT_EQ(pg().value(QStringLiteral("file")).toString(), QStringLiteral("Selected"));
    EXPECT_TRUE(pg().isReadOnly(QStringLiteral("file")));
    EXPECT_EQ(window->excelFileName(), file);
    // The role row went in at row 1; the sheet's rows moved down one with their numbers.
    EXPECT_EQ(window->firstDataRow(), 5);
    EXPECT_EQ(grid().text(5, 2), QStringLiteral("Молоко 1 л"));
    EXPECT_EQ(grid().text(5, 0), QStringLiteral("4"));
    EXPECT_EQ(roleRow(), QStringList(8, QStringLiteral("Not Selected")));
    EXPECT_TRUE(grid().hasMark(1, 3, FlexBold));
    EXPECT_EQ(grid().cellForeColor(1, 3), QColor(255, 0, 0));
    EXPECT_EQ(grid().cellBackColor(5, 1), QColor(255, 255, 0));
    EXPECT_EQ(pg().value(QStringLiteral("firstRow")).toString(), QStringLiteral("Selected"));
    EXPECT_EQ(pg().valueColor(GoodsImportWindow::roleItem(GoodsRole::Category)), QColor(255, 0, 0));

    pick(1, QStringLiteral("Category"));
    // A second choice of the first row moves the mark, keeps the single role row and starts the
    // roles afresh.
    ASSERT_TRUE(grid().setCurrentCell(7, 2));
    window->PG_ButtonClick(QStringLiteral("firstRow"));
    EXPECT_EQ(window->firstDataRow(), 7);
    EXPECT_EQ(grid().text(1, 0), QString());
    EXPECT_EQ(grid().text(2, 1), QStringLiteral("Прайс-лист ООО «Поставщик»"));
    EXPECT_FALSE(grid().cellBackColor(5, 1).isValid());
    EXPECT_EQ(grid().cellBackColor(7, 1), QColor(255, 255, 0));
    EXPECT_EQ(roleRow(), QStringList(8, QStringLiteral("Not Selected")));
    EXPECT_EQ(window->roles().chosenCount(), 0);
    EXPECT_FALSE(window->prepareButton()->isEnabled());
}

TEST_P(GoodsImportWindowTest, RolesArePickedFromTheDropDownOnlyInTheRoleRowAtTheRoleStep)
{
    // Before the role step no cell offers a list.
    grid().setCurrentCell(1, 1);
    EXPECT_FALSE(grid().isEditable());
    openAndTakeFirstRow();
    grid().setCurrentCell(5, 1);
    EXPECT_FALSE(grid().isEditable());
    grid().setCurrentCell(1, 1);
    EXPECT_TRUE(grid().isEditable());
    EXPECT_EQ(grid().comboList().size(), 20);

    pick(1, QStringLiteral("Category"));
    EXPECT_FALSE(window->prepareButton()->isEnabled());
    pick(2, QStringLiteral("Goods Item"));
    EXPECT_TRUE(window->prepareButton()->isEnabled());
    EXPECT_EQ(item(GoodsRole::Category), QStringLiteral("Selected"));
    // A role picked again moves; its old column is red "Not Selected".
    pick(3, QStringLiteral("Goods Item"));
    EXPECT_EQ(grid().text(1, 2), QStringLiteral("Not Selected"));
    EXPECT_EQ(grid().cellForeColor(1, 2), QColor(255, 0, 0));
    EXPECT_EQ(window->roles().column(GoodsRole::GoodsItem), 3);
    // A price level and its own twin exclude each other.
    pick(7, QStringLiteral("Sale Price 1"));
    pick(6, QStringLiteral("Sale Price 1 USD"));
    EXPECT_EQ(grid().text(1, 7), QStringLiteral("Not Selected"));
    EXPECT_EQ(window->roles().column(GoodsRole::PriceDol1), 6);
    EXPECT_EQ(item(GoodsRole::Price1), QStringLiteral("Not Selected"));
    EXPECT_TRUE(ui().messages.isEmpty());
    // A role taken with the keyboard in the role row's box: the current cell then leaves the
    // role row for the row below, where no list is offered.
    ASSERT_TRUE(grid().setCurrentCell(1, 4));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* box = grid().findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid().text(1, 4), QStringLiteral("Category"));
    EXPECT_EQ(window->roles().column(GoodsRole::Category), 4);
    EXPECT_EQ(grid().row(), 2);
    EXPECT_EQ(grid().col(), 4);
    EXPECT_FALSE(grid().isEditable());
}

TEST_P(GoodsImportWindowTest, AMainColumnWithoutDataIsRefused)
{
    // From the last row down the barcode column is empty.
    openAndTakeFirstRow(9);
    pick(2, QStringLiteral("Goods Item"));
    pick(1, QStringLiteral("Category"));
    ASSERT_TRUE(window->prepareButton()->isEnabled());
    pick(5, QStringLiteral("Category"));
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ImportColumnHoldsNoData}));
    EXPECT_EQ(grid().text(1, 5), QStringLiteral("Not Selected"));
    EXPECT_EQ(grid().text(1, 1), QStringLiteral("Not Selected"));
    // The pass went on: the goods column stands, and Prepare waits for a category again.
    EXPECT_EQ(window->roles().column(GoodsRole::GoodsItem), 2);
    EXPECT_EQ(window->roles().column(GoodsRole::Category), 0);
    EXPECT_FALSE(window->prepareButton()->isEnabled());
}

TEST_P(GoodsImportWindowTest, PrepareThenImportWithAnInvoiceAndAgain)
{
    openAndTakeFirstRow();
    pick(1, QStringLiteral("Category"));
    pick(2, QStringLiteral("Goods Item"));
    pick(8, QStringLiteral("Quantity"));
    pick(6, GoodsRole::CenaZak);
    pick(5, GoodsRole::BarCode);
    QTest::mouseClick(window->prepareButton(), Qt::LeftButton);
    EXPECT_EQ(window->step(), 3);
    EXPECT_FALSE(window->prepareButton()->isEnabled());
    EXPECT_TRUE(window->importButton()->isEnabled());
    // The data table: a heading row of the roles over one row per sheet row.
    EXPECT_EQ(grid().rows(), 7);
    QStringList heading;
    for (int c = 1; c < grid().cols(); ++c)
        heading << grid().text(0, c);
    EXPECT_EQ(heading, (QStringList{"Category", "Goods Item", shown(GoodsRole::CenaZak, QStringLiteral("PG")), "Quantity",
                                    shown(GoodsRole::BarCode, QStringLiteral("PG"))}));
    EXPECT_EQ(grid().text(2, 1), QStringLiteral("Молочные"));
    EXPECT_EQ(grid().text(2, 3), QStringLiteral("25.5"));

    pg().commitValue(pg().valueIndex(QStringLiteral("invoice")), true);
    QTest::mouseClick(window->importButton(), Qt::LeftButton);
    EXPECT_EQ(window->step(), 4);
    EXPECT_EQ(grid().text(0, 6), QStringLiteral("Result"));
    EXPECT_EQ(grid().text(0, 7), QStringLiteral("Message"));
    const auto said = [this](const char* text) { return TranslateWord(ctx(), QLatin1String(text), GoodsImportWindow::kName, QStringLiteral("FlexExcel")); };
    EXPECT_EQ(grid().text(1, 6), said("Prices Updated!"));
    EXPECT_EQ(grid().text(2, 7), said("Bar Code Added!"));
    EXPECT_EQ(grid().text(5, 6), said("Failed!"));
    EXPECT_EQ(grid().cellForeColor(5, 6), QColor(255, 0, 0));
    // The purchase price "n/a" stays as written and fails its row: no line, no item.
    EXPECT_EQ(grid().text(6, 3), QStringLiteral("n/a"));
    EXPECT_EQ(grid().text(6, 6), said("Failed!"));
    EXPECT_TRUE(grid().text(6, 7).contains(QStringLiteral("\"n/a\" is no number"))) << grid().text(6, 7).toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from nakl")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from list")).toInt(), 4);

    // The button stays on: a second press imports the table again into two more columns. The
    // goods are known by now, their codes are there already, and a second invoice takes the lines.
    const int codes = db().scalar(QStringLiteral("select count(*) from tovar_code")).toInt();
    const int goods = db().scalar(QStringLiteral("select count(*) from tovar")).toInt();
    ASSERT_TRUE(window->importButton()->isEnabled());
    QTest::mouseClick(window->importButton(), Qt::LeftButton);
    EXPECT_EQ(grid().cols(), 10);
    EXPECT_EQ(grid().text(0, 8), QStringLiteral("Result"));
    EXPECT_EQ(grid().text(0, 9), QStringLiteral("Message"));
    EXPECT_EQ(grid().text(1, 8), said("Prices Updated!"));
    EXPECT_EQ(grid().text(2, 9), said("Good Item Name already exist"));
    EXPECT_EQ(grid().cellForeColor(2, 9), QColor(255, 0, 0));
    EXPECT_EQ(grid().text(6, 8), said("Failed!"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from tovar_code")).toInt(), codes);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from tovar")).toInt(), goods);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from nakl")).toInt(), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from list")).toInt(), 8);
    EXPECT_TRUE(window->importButton()->isEnabled());
}

ORV_ON_BOTH_ENGINES(GoodsImportWindowTest);

} // namespace
} // namespace orv::test
