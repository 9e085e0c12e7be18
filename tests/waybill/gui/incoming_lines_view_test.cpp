#include "waybill/gui/incoming_lines_view.h"

#include "common/documents/doc_types.h"
#include "lang/message_ids.h"
#include "platform/grid/grid_footer.h"
#include "session/global_params.h"
#include "ui/gui/grid_navigator.h"
#include "waybill/gui/lines_view_fixture.h"
#include "waybill/incoming_lines_columns.h"

namespace orv::test {
namespace {

// A purchase invoice at the shop with goods found by article, by barcode and by weight code,
// shown in the real lines pane.
class IncomingLinesViewTest : public LinesViewTest<IncomingLinesView> {
protected:
    void SetUp() override
    {
        LinesViewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetORVParam(ctx(), QStringLiteral("current_kurs"), ParamDouble, 40.0);
        shop = addPoint(QStringLiteral("Shop"));
        milk = addGoods(QStringLiteral("Milk"), {{QStringLiteral("articul"), QStringLiteral("O'Milk")}, {QStringLiteral("kol_in_pak"), 12},
                                                 {QStringLiteral("kol_default"), 1}, {QStringLiteral("cena_rozn_sprav"), 60},
                                                 {QStringLiteral("round_to1"), 3}});
        bread = addGoods(QStringLiteral("Bread"), {{QStringLiteral("kol_default"), 2}, {QStringLiteral("cena_rozn_sprav"), 20}});
        cheese = addGoods(QStringLiteral("Cheese"), {{QStringLiteral("cena_rozn_sprav"), 400}});
        insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
               {{QStringLiteral("tovar_number"), bread}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4607001")}});
        insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
               {{QStringLiteral("tovar_number"), cheese}, {QStringLiteral("tovar_bar_code"), QStringLiteral("2512345000000")}});
        doc = addDoc({{QStringLiteral("nakl_type"), 1}, {QStringLiteral("point1_number"), shop}, {QStringLiteral("kurs"), 40},
                      {QStringLiteral("cena_rozn_select"), 1}});
    }
    void open() { LinesViewTest::open(QStringLiteral("nakl_prihod")); }
    int incomingLine(int goods, double kol, double zak, double rozn, const QVariantMap& more = {})
    {
        QVariantMap v = more;
        v.insert(QStringLiteral("nakl_number"), doc);
        v.insert(QStringLiteral("tovar_number"), goods);
        v.insert(QStringLiteral("kol"), kol);
        v.insert(QStringLiteral("cena_zak"), zak);
        v.insert(QStringLiteral("cena_rozn"), rozn);
        return addLine(v);
    }

    int shop = 0, milk = 0, bread = 0, cheese = 0;
};

TEST_P(IncomingLinesViewTest, ACodeTypedIntoTheNewRowFillsAndSavesALine)
{
    struct Case {
        const char* typed;
        const char* shown;  // the code column of the saved line
        double kol;
        QList<int> messages;
    };
    const QList<Case> cases{
        {"O'Milk", "O'Milk", 1, {}},            // an article with a quote
        {"4607", "4607001", 2, {}},             // a barcode prefix
        {"2512345015009", "2512345000000", 1.5, {}},   // a weight code: 1.5 kg
        {"46%", "", 0, {Msg::NoGoodsWithBarcode}},     // "%" is no wildcard
        {"4_07", "", 0, {Msg::NoGoodsWithBarcode}},    // nor is "_"
        {"251234501500", "", 0, {}},            // a short weight code is refused silently
    };
    const QList<int> goodsOf{milk, bread, cheese, 0, 0, 0};   // 0: no line
    open();
    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.typed);
        ui().clear();
        const int before = lineCount();
        typeInto(grid().recordRowCount(), IncomingColumn::Code, QString::fromUtf8(c.typed));
        if (grid().editActive()) {
            // A refused code stays in the cell for correction; the user gives up on it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            settle();
        }
        EXPECT_EQ(ui().numbers(), c.messages);
        if (goodsOf[i] == 0) {
            EXPECT_EQ(lineCount(), before);
            continue;
        }
        ASSERT_EQ(lineCount(), before + 1);
        const int listNumber = scalar(QStringLiteral("select max(list_number) from list where nakl_number = ?"), {doc}).toInt();
        EXPECT_EQ(stored(listNumber, QStringLiteral("tovar_number")).toInt(), goodsOf[i]);
        EXPECT_DOUBLE_EQ(stored(listNumber, QStringLiteral("kol")).toDouble(), c.kol);
        const int row = grid().recordRowCount() - 1;
        EXPECT_EQ(grid().cellText(row, IncomingColumn::Code), QString::fromUtf8(c.shown));
        EXPECT_EQ(grid().cellText(row, IncomingColumn::GoodsName), scalar(QStringLiteral("select tovar_name from tovar where tovar_number = ?"), {goodsOf[i]}).toString());
    }
    // The saved lines are in the header's totals: 60 + 2 x 20 + 1.5 x 400 at sale prices.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum_rozn from nakl where nakl_number = ?"), {doc}).toDouble(), 700);
}

TEST_P(IncomingLinesViewTest, TypedCellsRecomputeTheLineAndLeavingTheRowWritesTheTotals)
{
    const int milkLine = incomingLine(milk, 0, 0, 0, {{QStringLiteral("kol_in_pak"), 12}});
    const int breadLine = incomingLine(bread, 1, 10, 20);
    struct Case {
        const char* name;
        int row;
        const char* field;
        const char* typed;
        double markup;
        QMap<QString, double> expected;
    };
    const QList<Case> cases{
        {"quantity into packs", 0, "kol", "25", 0, {{"kol_pak", 2}, {"kol_add", 1}}},
        {"packs with loose units", 0, "kol_pak", "3", 0, {{"kol", 37}}},
        {"purchase price with a document markup", 0, "cena_zak", "8", 0.25, {{"cena_zak_dol", 0.2}, {"cena_rozn", 10}, {"cena_dol", 0.25}}},
        {"a comma as the decimal separator", 1, "cena_zak", "12,5", 0, {{"cena_zak", 12.5}, {"cena_zak_dol", 12.5 / 40}, {"cena_rozn", 20}}},
        {"second-currency sale price", 1, "cena_dol", "1", 0, {{"cena_rozn", 40}}},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->docMarkUp = c.markup;
        const int column = grid().columnByField(QLatin1String(c.field))->index();
        typeInto(c.row, column, QString::fromLatin1(c.typed));
        // Leaving the row writes it.
        grid().setRow(c.row == 0 ? 1 : 0);
        settle();
        const int listNumber = c.row == 0 ? milkLine : breadLine;
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it)
            EXPECT_NEAR(stored(listNumber, it.key()).toDouble(), it.value(), 1e-9) << it.key().toStdString();
    }
    // The header holds the totals of the stored lines, and the pane shows them.
    const double sumOpt = scalar(QStringLiteral("select sum(kol * cena_zak) from list where nakl_number = ?"), {doc}).toDouble();
    EXPECT_NEAR(scalar(QStringLiteral("select sum_opt from nakl where nakl_number = ?"), {doc}).toDouble(), sumOpt, 1e-9);
    // The bottom line's number item takes the sum itself.
    EXPECT_NEAR(frame->items.value(QStringLiteral("Total in purch. prices")).toDouble(), sumOpt, 1e-9);
}

TEST_P(IncomingLinesViewTest, AnApprovedDocumentRefusesEditsAndOnlyItsLinesSortByHeading)
{
    incomingLine(bread, 3, 10, 20);
    incomingLine(milk, 1, 30, 60);
    incomingLine(cheese, 2, 20, 400);
    open();
    const int nameColumn = IncomingColumn::GoodsName;
    auto names = [&] {
        QStringList out;
        for (int r = 0; r < grid().recordRowCount(); ++r)
            out << grid().cellText(r, nameColumn);
        return out;
    };
    emit grid().headClick(nameColumn);
    EXPECT_EQ(names(), (QStringList{"Bread", "Milk", "Cheese"}));

    db().execute(QStringLiteral("update nakl set utv = 1 where nakl_number = ?"), {doc});
    frame->reopen();
    grid().setRow(1);
    emit grid().headClick(nameColumn);
    EXPECT_EQ(names(), (QStringList{"Bread", "Cheese", "Milk"}));
    EXPECT_EQ(grid().cellText(grid().row(), nameColumn), QStringLiteral("Milk"));   // the current line stays current
    emit grid().headClick(nameColumn);
    EXPECT_EQ(names(), (QStringList{"Milk", "Cheese", "Bread"}));

    ui().clear();
    typeInto(0, grid().columnByField(QStringLiteral("kol"))->index(), QStringLiteral("9"));
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ApprovedDocumentNotEditable}));
    EXPECT_EQ(frame->refreshes, 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(kol) from list where nakl_number = ?"), {doc}).toDouble(), 6);

    ui().clear();
    grid().addSelBookmark(*grid().rowBookmark(0));
    QTest::keyClick(&grid(), Qt::Key_Delete);
    EXPECT_TRUE(ui().numbers().isEmpty());
    EXPECT_EQ(lineCount(), 3);
}

// Whether the document is approved cannot be read (the window shows it as it was when opened,
// unapproved; meanwhile it was approved elsewhere): the lines stay as they are, and the failure
// is reported once.
TEST_P(IncomingLinesViewTest, WhenTheApprovalCannotBeReadTheLinesStayReadOnly)
{
    incomingLine(bread, 3, 10, 20);
    incomingLine(milk, 1, 30, 60);
    open();
    db().execute(QStringLiteral("update nakl set utv = 1 where nakl_number = ?"), {doc});
    db().execute(QStringLiteral("ALTER TABLE nakl RENAME TO nakl_away"));
    db().forgetSchemaCache();
    ui().clear();

    typeInto(0, grid().columnByField(QStringLiteral("kol"))->index(), QStringLiteral("9"));

    db().execute(QStringLiteral("ALTER TABLE nakl_away RENAME TO nakl"));
    db().forgetSchemaCache();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(kol) from list where nakl_number = ?"), {doc}).toDouble(), 4);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::FreeText});
    EXPECT_EQ(reportText().count(QStringLiteral("Report Created")), 1);
    EXPECT_TRUE(reported(QStringLiteral("naklApproved")));
}

TEST_P(IncomingLinesViewTest, DeleteRemovesTheSelectedLinesAndCtrlDeleteTheCurrentOne)
{
    const int a = incomingLine(bread, 1, 10, 20);
    const int b = incomingLine(milk, 1, 30, 60);
    const int c = incomingLine(cheese, 1, 20, 400);
    open();
    auto remaining = [&] { return lineNumbers(); };
    // Delete without a selection does nothing; Cancel deletes nothing.
    grid().setRow(0);
    QTest::keyClick(&grid(), Qt::Key_Delete);
    EXPECT_TRUE(ui().numbers().isEmpty());
    grid().addSelBookmark(*grid().rowBookmark(0));
    grid().addSelBookmark(*grid().rowBookmark(2));
    ui().answers.enqueue(vbCancel);
    QTest::keyClick(&grid(), Qt::Key_Delete);
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::DeleteSelectedRecordsQuestion}));
    EXPECT_EQ(remaining(), (QList<int>{a, b, c}));

    ui().answers.enqueue(vbOK);
    QTest::keyClick(&grid(), Qt::Key_Delete);
    EXPECT_EQ(remaining(), (QList<int>{b}));
    EXPECT_EQ(grid().recordRowCount(), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum_rozn from nakl where nakl_number = ?"), {doc}).toDouble(), 60);

    // Ctrl+Delete on an unselected current row deletes just that line.
    incomingLine(bread, 1, 10, 20);
    view->requery();
    grid().setRow(0);
    ui().answers.enqueue(vbOK);
    QTest::keyClick(&grid(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(remaining().size(), 1);
    EXPECT_NE(remaining().value(0), b);
}

TEST_P(IncomingLinesViewTest, ComputedColumnsColoursAndFooters)
{
    incomingLine(milk, 2, 10, 15);     // profit
    incomingLine(bread, 1, 20, 20);    // sale price equals purchase price
    incomingLine(cheese, 1, 20, 19);   // loss
    db().execute(QStringLiteral("update nakl set sum_opt = 60, nakl_rash = 6, sum_rozn = 69 where nakl_number = ?"), {doc});
    ctx().setProfitColors(ctx().noProfitColor(), 0x808080);
    open();
    frame->kn = 1.1;
    view->refetchColumns();
    EXPECT_NEAR(grid().cellValue(0, IncomingColumn::CenaOpt).toDouble(), 11, 1e-9);
    EXPECT_NEAR(grid().cellValue(0, IncomingColumn::SummaOpt).toDouble(), 22, 1e-9);
    EXPECT_NEAR(grid().cellValue(0, IncomingColumn::Pribil).toDouble(), 15 / 11.0 - 1, 1e-9);
    EXPECT_TRUE(grid().cellText(0, IncomingColumn::Pribil).endsWith(QLatin1Char('%')));
    // A computed column keeps its values until it is refetched.
    frame->kn = 1.0;
    EXPECT_NEAR(grid().cellValue(0, IncomingColumn::CenaOpt).toDouble(), 11, 1e-9);
    view->refetchColumns();
    EXPECT_NEAR(grid().cellValue(0, IncomingColumn::CenaOpt).toDouble(), 10, 1e-9);

    EXPECT_FALSE(grid().cellStyle(0, IncomingColumn::GoodsName).foreColor.isValid());
    EXPECT_EQ(grid().cellStyle(1, IncomingColumn::GoodsName).foreColor, QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(grid().cellStyle(2, IncomingColumn::GoodsName).foreColor, QColor(255, 0, 0));
    // The footers are written in blue.
    EXPECT_NEAR(grid().footerWidget()->palette().color(QPalette::ButtonText).hslHue(), 240, 2);

    // The document: landed cost 66 over sales of 69.
    auto footer = [&](int column) { return grid().column(column)->footerText(); };
    EXPECT_EQ(grid().columnByField(QStringLiteral("tovar_name"))->footerText(), QStringLiteral("Total:"));
    EXPECT_EQ(footer(IncomingColumn::SummaOpt), QLocale().toString(66.0, 'f', 2));
    EXPECT_EQ(footer(IncomingColumn::Pribil), QLocale().toString(100 * (69 / 66.0 - 1), 'f', 2) + QLatin1Char('%'));
    // Two selected lines: their own sums.
    frame->kn = 1.1;
    grid().addSelBookmark(*grid().rowBookmark(0));
    grid().addSelBookmark(*grid().rowBookmark(1));
    view->footerCalc();
    EXPECT_EQ(grid().columnByField(QStringLiteral("tovar_name"))->footerText(), QStringLiteral("Selected:"));
    EXPECT_EQ(footer(IncomingColumn::SummaZak), QLocale().toString(40.0, 'f', 2));
    EXPECT_EQ(footer(IncomingColumn::SummaOpt), QLocale().toString(44.0, 'f', 2));
    EXPECT_EQ(footer(IncomingColumn::Pribil), QStringLiteral("13.64%"));   // 50 / 44 - 1
    // Overheads cancelling the purchases leave no profit to show.
    db().execute(QStringLiteral("update nakl set nakl_rash = -60 where nakl_number = ?"), {doc});
    frame->reopen();
    grid().clearSelBookmarks();
    view->footerCalc();
    EXPECT_EQ(footer(IncomingColumn::Pribil), QString());
    // A negative sum is written by the program format's negative section.
    ctx().setNewValueFormat(QStringLiteral("0.00;(0.00)"));
    db().execute(QStringLiteral("update nakl set sum_opt = -60, nakl_rash = -6 where nakl_number = ?"), {doc});
    frame->reopen();
    view->footerCalc();
    EXPECT_EQ(footer(IncomingColumn::SummaOpt), QStringLiteral("(66.00)"));
}

TEST_P(IncomingLinesViewTest, ARateChangeConvertsTheLinesAndAnEmptyRateTakesTheCurrentOne)
{
    const int a = incomingLine(milk, 1, 100, 130);
    struct Case {
        QVariant rate;
        double zakDol;
    };
    open();
    for (const Case& c : {Case{50, 2}, Case{0, 2.5}, Case{QVariant(), 2.5}}) {
        SCOPED_TRACE(c.rate.toString().toStdString());
        db().execute(QStringLiteral("update nakl set kurs = ? where nakl_number = ?"), {c.rate, doc});
        frame->reopen();
        view->rateChanged();
        EXPECT_NEAR(stored(a, QStringLiteral("cena_zak_dol")).toDouble(), c.zakDol, 1e-9);
        EXPECT_NEAR(grid().fieldValue(0, QStringLiteral("cena_zak_dol")).toDouble(), c.zakDol, 1e-9);
        EXPECT_DOUBLE_EQ(stored(a, QStringLiteral("cena_rozn")).toDouble(), 130);
    }
}

TEST_P(IncomingLinesViewTest, MarkupPricingPricesTheLinesThenWritesTheTotalsOnce)
{
    const int a = incomingLine(milk, 2, 10.37, 0);
    const int b = incomingLine(bread, 1, 10, 0);
    open();
    view->applyMarkup(0.25);
    EXPECT_FALSE(view->afterUpdateSuspended());
    EXPECT_DOUBLE_EQ(stored(a, QStringLiteral("cena_rozn")).toDouble(), 13);   // whole units for milk
    EXPECT_NEAR(stored(b, QStringLiteral("cena_rozn")).toDouble(), 12.5, 1e-9);
    EXPECT_NEAR(scalar(QStringLiteral("select sum_rozn from nakl where nakl_number = ?"), {doc}).toDouble(), 2 * 13 + 12.5, 1e-9);
    EXPECT_NEAR(grid().fieldValue(0, QStringLiteral("summa_rozn")).toDouble(), 26, 1e-9);

    // A failure writes nothing and leaves the totals following edits again.
    SetORVParam(ctx(), QStringLiteral("current_kurs"), ParamDouble, 0.0);
    EXPECT_THROW(view->applyMarkup(0.5), std::exception);
    EXPECT_FALSE(view->afterUpdateSuspended());
    EXPECT_DOUBLE_EQ(stored(a, QStringLiteral("cena_rozn")).toDouble(), 13);
}

TEST_P(IncomingLinesViewTest, EditStartsOnALineWithoutGoodsOnlyInTheCodeAndNameColumns)
{
    open();
    ui().clear();
    grid().setRow(grid().recordRowCount());
    grid().setCol(grid().columnByField(QStringLiteral("kol"))->index());
    // The row change moved the cursor to the goods name; typing there asks for the goods picker.
    EXPECT_EQ(grid().col(), IncomingColumn::GoodsName);
    QTest::keyClicks(&grid(), QStringLiteral("m"));
    EXPECT_EQ(view->newTovarKey(), int('m'));
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::NotAvailableYet}));
    EXPECT_FALSE(grid().editActive());
    bool cancel = false;
    emit grid().beforeColEdit(grid().columnByField(QStringLiteral("kol"))->index(), 0, cancel);
    EXPECT_TRUE(cancel);
    cancel = false;
    emit grid().beforeColEdit(IncomingColumn::Code, 0, cancel);
    EXPECT_FALSE(cancel);
}

// Pasted goods become lines of any known goods item, filled as a picked one is; an approved
// document takes nothing.
TEST_P(IncomingLinesViewTest, PastedKnownGoodsBecomeFilledLines)
{
    struct Case {
        const char* name;
        QString text;
        bool approved;
        QList<int> goods;   // the lines' goods, in order
    };
    const QList<Case> cases{
        {"known goods held nowhere", QStringLiteral("PI\r\ntovar_name\t\r\nMilk\t1\t\r\nBread\t\r\n"), false, {milk, bread}},
        {"unknown goods and a name differing in more than case", QStringLiteral("Nothing\r\nMilk \r\n"), false, {}},
        {"an approved document", QStringLiteral("Milk\r\n"), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(linesAfterPaste(QStringLiteral("nakl_prihod"), c.text, c.approved, QStringLiteral("tovar_number")), c.goods);
    }
    // The fill took the card's default quantity and the sale price of the document's level, and
    // the totals followed the last line.
    db().execute(QStringLiteral("update nakl set utv = 0 where nakl_number = ?"), {doc});
    open();
    paste(QStringLiteral("Milk\r\nBread\r\n"));
    const QList<int> lines = lineNumbers();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_DOUBLE_EQ(stored(lines[0], QStringLiteral("cena_rozn")).toDouble(), 60);
    EXPECT_DOUBLE_EQ(stored(lines[1], QStringLiteral("kol")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum_rozn from nakl where nakl_number = ?"), {doc}).toDouble(), 60 + 2 * 20);
}

// Copy takes the selected lines in the order they were selected (with none selected, the current
// line), under the document type's name and the captions, while the line grid has the focus;
// elsewhere it takes nothing.
TEST_P(IncomingLinesViewTest, CopyTakesTheSelectedLinesWhileTheGridHasTheFocus)
{
    incomingLine(milk, 1, 30, 60);
    incomingLine(bread, 3, 10, 20);
    open();
    grid().addSelBookmark(*grid().rowBookmark(1));
    grid().addSelBookmark(*grid().rowBookmark(0));
    grid().setFocus();
    const std::optional<QString> text = view->clipboardCopyText();
    ASSERT_TRUE(text.has_value());
    const QStringList lines = text->split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5) << text->toStdString();   // title, header, two rows, the end
    EXPECT_EQ(lines[0], TypeDocumentName(1));
    // The goods name first, then the shown columns in their order: the lines' keys are hidden.
    int firstShown = 0;
    while (!grid().column(firstShown)->visible())
        ++firstShown;
    for (const char* key : {"list_number", "nakl_number", "tovar_number", "reestr_number"})
        EXPECT_FALSE(grid().columnByField(QLatin1String(key))->visible()) << key;
    EXPECT_TRUE(lines[1].startsWith(grid().columnByField(QStringLiteral("tovar_name"))->caption() + QLatin1Char('\t') +
                                    grid().column(firstShown)->caption() + QLatin1Char('\t')))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Bread\t"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Milk\t"))) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].endsWith(QLatin1Char('\t')));
    EXPECT_EQ(lines[4], QString());
    // What it copied pastes back as the same goods.
    paste(*text);
    EXPECT_EQ(lineCount(), 4);

    // Nothing selected: the current line (the one a right-click opened the menu on).
    grid().clearSelBookmarks();
    grid().setRow(1);
    const QStringList current = view->clipboardCopyText().value_or(QString()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(current.size(), 4);   // title, header, the line, the end
    EXPECT_TRUE(current[2].startsWith(grid().fieldValue(1, QStringLiteral("tovar_name")).toString() + QLatin1Char('\t'))) << current[2].toStdString();
    QLineEdit elsewhere(view.get());
    elsewhere.show();
    elsewhere.setFocus();
    settle();
    EXPECT_FALSE(view->clipboardCopyText().has_value());
}

// Rows are selected as in every line grid: a click on the selector column marks a row, a Shift
// click the rows up to it; the copy and the footers then take the selected lines, and a click in
// a cell goes back to editing.
TEST_P(IncomingLinesViewTest, TheSelectorColumnSelectsLinesForCopy)
{
    incomingLine(milk, 1, 30, 60);
    incomingLine(bread, 3, 10, 20);
    incomingLine(cheese, 1, 300, 400);
    open();
    GridColumn* selector = view->navigator().selectorColumn();
    ASSERT_NE(selector, nullptr);
    const auto cellAt = [&](int row, int col) { return grid().visualRect(grid().model()->index(row, col)).center(); };
    const QString totalCaption = grid().column(IncomingColumn::GoodsName)->footerText();

    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellAt(0, selector->index()));
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::ShiftModifier, cellAt(1, selector->index()));
    settle();
    ASSERT_EQ(grid().selBookmarks().size(), 2);
    // The footers sum the selected lines: 1 x 30 + 3 x 10 bought.
    EXPECT_NE(grid().column(IncomingColumn::GoodsName)->footerText(), totalCaption);
    EXPECT_TRUE(grid().column(IncomingColumn::SummaZak)->footerText().startsWith(QStringLiteral("60")))
        << grid().column(IncomingColumn::SummaZak)->footerText().toStdString();
    const std::optional<QString> text = view->clipboardCopyText();
    ASSERT_TRUE(text.has_value());
    const QStringList lines = text->split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5) << text->toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Milk\t"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Bread\t"))) << lines[3].toStdString();

    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellAt(2, IncomingColumn::GoodsName));
    settle();
    EXPECT_TRUE(grid().selBookmarks().isEmpty());
    EXPECT_EQ(grid().marqueeStyle(), MarqueeStyle::FloatingEditor);
    // The new-line row stays current when the user goes to it.
    grid().setRow(grid().recordRowCount());
    settle();
    EXPECT_TRUE(grid().isAddNewRow(grid().row()));
}

// A right click asks the window for the lines' context menu at the pointer, the whole row
// marked while it is open.
TEST_P(IncomingLinesViewTest, ARightClickOpensTheContextMenuAtThePointer)
{
    incomingLine(milk, 1, 30, 60);
    open();
    const QPoint at = grid().visualRect(grid().model()->index(0, IncomingColumn::GoodsName)).center();
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(frame->contextMenus.isEmpty());
    QTest::mouseClick(grid().viewport(), Qt::RightButton, {}, at);
    ASSERT_EQ(frame->contextMenus.size(), 1);
    EXPECT_EQ(frame->contextMenus[0], grid().viewport()->mapToGlobal(at));
    EXPECT_EQ(grid().marqueeStyle(), MarqueeStyle::FloatingEditor);
}

// Typing in the filter bar reads the lines again under the filter; the filter holds through the
// requery a saved line makes, and clearing it shows every line.
TEST_P(IncomingLinesViewTest, TheFilterBarFiltersTheLinesThroughRequeries)
{
    incomingLine(milk, 1, 30, 60);
    incomingLine(bread, 3, 10, 20);
    incomingLine(milk, 2, 30, 60);
    open();
    grid().setFilterBar(true);
    grid().setFilterText(IncomingColumn::GoodsName, QStringLiteral("milk"));
    settle();
    EXPECT_EQ(grid().recordRowCount(), 2);
    view->requery();
    EXPECT_EQ(grid().recordRowCount(), 2);
    // Markup pricing under the filter prices every line of the document.
    view->applyMarkup(0.5);
    EXPECT_EQ(grid().recordRowCount(), 2);
    EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number = ? and cena_rozn = 15"), {doc}), 1);
    grid().setFilterText(IncomingColumn::GoodsName, QString());
    settle();
    EXPECT_EQ(grid().recordRowCount(), 3);
}

// A quantity cell shows what is typed into it (a text that never began a number is refused as
// typed when the cell is left), and what was typed into another cell before never comes back
// into it.
TEST_P(IncomingLinesViewTest, ANumberCellKeepsANumberWhileTyped)
{
    incomingLine(milk, 1, 30, 60);
    incomingLine(bread, 2, 10, 20);
    open();
    grid().setRow(0);
    grid().setCol(column("kol"));
    QTest::keyClicks(&grid(), QStringLiteral("x"));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("x"));
    QTest::keyClicks(editor, QStringLiteral("7"));
    EXPECT_EQ(editor->text(), QStringLiteral("x7"));
    QTest::keyClick(editor, Qt::Key_Escape);

    // 1.9 accepted in one line's sale price, then a wrong keystroke in the other line's quantity.
    ASSERT_TRUE(typeInto(0, column("cena_rozn"), QStringLiteral("1.9")));
    grid().setRow(1);
    settle();
    grid().setCol(column("kol"));
    QTest::keyClicks(&grid(), QStringLiteral("a"));
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("bc"));
    EXPECT_FALSE(editor->text().contains(QStringLiteral("1.9")));
    ui().clear();
    QTest::keyClick(editor, Qt::Key_Enter);
    settle();
    // Refused with the message naming the column, the cell still in editing.
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::TypedTextNotANumber});
    EXPECT_TRUE(grid().editActive());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    grid().setRow(0);
    settle();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from list where nakl_number = ? and kol = 2"), {doc}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from list where nakl_number = ? and cena_rozn = 1.9"), {doc}).toInt(), 1);
}

ORV_ON_BOTH_ENGINES(IncomingLinesViewTest);

} // namespace
} // namespace orv::test
