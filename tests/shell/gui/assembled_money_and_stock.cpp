// Steps a clerk takes in the books' windows of the program as main.cpp assembles it: the account
// card against a second workstation, the settlement card's reserve list, the printed
// comparison of rests and the act's price cells.
#include "shell/gui/assembled_program.h"
#include "lang/message_ids.h"
#include "shell/gui/modal_driver.h"

#include "acts/act_lines.h"
#include "cash/gui/account_card.h"
#include "cash/gui/account_plan_list.h"
#include "cash/gui/fin_result_window.h"
#include "cash/gui/settlement_card.h"
#include "commands/ribbon/gui/ribbon_state.h"
#include "windowkit/window_steps.h"
#include "workstation/window_names.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/filter_bar.h"
#include "platform/grid/flex_grid.h"
#include "platform/report/gui/pdf_pages.h"
#include "platform/ribbon/command_ids.h"
#include "platform/ribbon/ribbon_control.h"
#include "reports/gui/report_wizard.h"
#include "stock/gui/rests_point_compare.h"
#include "waybill/gui/waybill_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace orv::test {
namespace {

class AssembledMoneyAndStockTest : public AssembledProgramTest {
protected:
    void settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    template <class W>
    W* window(Program& p)
    {
        settle();
        return p.window->mdiArea()->findChild<W*>();
    }
    void click(QWidget& in, const char* button)
    {
        auto* b = in.findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }
    // The texts a column of a list shows, row by row.
    static QStringList shown(const DataGrid& grid, const char* field)
    {
        QStringList out;
        const GridColumn* column = grid.columnByField(QLatin1String(field));
        for (int r = 0; column && r < grid.recordRowCount(); ++r)
            out << grid.cellText(r, column->index());
        return out;
    }
    static void clickHeading(DataGrid& grid, const char* field)
    {
        const int column = grid.columnByField(QLatin1String(field))->index();
        QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid.columnViewportPosition(column) + 5, grid.horizontalHeader()->height() / 2));
        QApplication::processEvents();
    }
    // The report wizard, the report chosen in its list and shown, as a user runs it.
    bool runReport(Program& p, int number)
    {
        if (!MenuCompiler::FormShowRefresh(p.run->ctx, p.window->windows(), WindowNames::ReportWizard))
            return false;
        auto* wizard = window<ReportWizard>(p);
        if (!wizard || !wizard->selectReport(number))
            return false;
        auto* show = wizard->findChild<QAbstractButton*>(QStringLiteral("ShowReport"));
        if (!show)
            return false;
        QTest::mouseClick(show, Qt::LeftButton);
        settle();
        return true;
    }
    static void clickCell(DataGrid& grid, int row, int column)
    {
        grid.scrollTo(grid.model()->index(row, column));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(grid.columnViewportPosition(column) + 5, grid.rowViewportPosition(row) + 5));
        QApplication::processEvents();
    }
    static void retype(QWidget* field, const QString& text)
    {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
};

// The chart of accounts, whose group the ribbon keeps hidden, opened by its command: the card
// of an account that another workstation renamed after the card read it stores nothing and
// stays open with the failure reported; the card opened again shows the new name and stores
// what the user types.
TEST_P(AssembledMoneyAndStockTest, AnAccountChangedByAnotherWorkstationIsNotOverwrittenByTheCard)
{
    const int cash = insert(QStringLiteral("account_plan"), QStringLiteral("account_plan_number"),
                            {{QStringLiteral("account_code"), QStringLiteral("301")}, {QStringLiteral("account_name"), QStringLiteral("Cash")},
                             {QStringLiteral("account_type"), 1}});
    mainDb()->execute(QStringLiteral("update \"user\" set articl_sprav = 1"));
    Program p = start();
    const auto editCard = [&]() -> AccountCard* {
        p.window->dispatcher().doActiveMenu(Cmd::AccountsPlan);
        auto* list = window<AccountPlanList>(p);
        if (!list || list->rowOfAccount(cash) < 0)
            return nullptr;
        list->grid()->setCurrentCell(list->rowOfAccount(cash), 3);
        click(*list, "btnEdit");
        return window<AccountCard>(p);
    };
    AccountCard* card = editCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->textField(QStringLiteral("txtAccountName"))->toPlainText(), QStringLiteral("Cash"));
    const auto type = [&] {
        retype(card->textField(QStringLiteral("txtAccountName")), QStringLiteral("Cash desk"));
        retype(card->field(QStringLiteral("txtAccClassDescr")), QStringLiteral("Money"));
        retype(card->field(QStringLiteral("txtAccMainCodeDescr")), QStringLiteral("Cash desks"));
    };
    type();

    // Another workstation renames the account meanwhile.
    std::unique_ptr<Connection> other = newMainConnection();
    ASSERT_EQ(other->execute(QStringLiteral("update account_plan set account_name = ? where account_plan_number = ?"), {QStringLiteral("Till"), cash}), 1);
    p.run->host.messages.clear();
    click(*card, "btnApply");
    EXPECT_EQ(scalar(QStringLiteral("select account_name from account_plan where account_plan_number = ?"), {cash}).toString(), QStringLiteral("Till"));
    // Nothing of the card is stored, its descriptions neither.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from orv_par where param_name like 'Account%'")).toInt(), 0);
    // Told in the program's words, not the engine's.
    ASSERT_EQ(p.run->host.numbers(), QList<int>{Msg::RecordChangedElsewhere});
    EXPECT_FALSE(p.run->host.messages.at(0).text.contains(QStringLiteral("Row cannot be located"))) << p.run->host.messages.at(0).text.toStdString();
    card = window<AccountCard>(p);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    if (!qEnvironmentVariable("ORV_WALK_SHOTS").isEmpty())
        shot(*p.window, QStringLiteral("account_card_after_conflict"));
    EXPECT_EQ(card->textField(QStringLiteral("txtAccountName"))->toPlainText(), QStringLiteral("Cash desk"));

    // Cancel, and the card opened again reads the account as it is now.
    click(*card, "btnCancel");
    ASSERT_EQ(window<AccountCard>(p), nullptr);
    card = editCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->textField(QStringLiteral("txtAccountName"))->toPlainText(), QStringLiteral("Till"));
    type();
    p.run->host.messages.clear();
    click(*card, "btnApply");
    EXPECT_TRUE(p.run->host.messages.isEmpty()) << p.run->host.messages.value(0).text.toStdString();
    EXPECT_EQ(window<AccountCard>(p), nullptr);
    EXPECT_EQ(scalar(QStringLiteral("select account_name from account_plan where account_plan_number = ?"), {cash}).toString(), QStringLiteral("Cash desk"));
}


// The settlement card as the client list opens it: the document under the cursor is chosen,
// a flagged document shows the flag's mark and the others none; the reserve list starts in the
// order and with the filter bar the workstation keeps, sorts by the heading clicked (the second
// click the other way) with the cursor staying on its reservation, and filters by what is typed
// in its filter bar.
TEST_P(AssembledMoneyAndStockTest, TheSettlementCardsReserveListSortsAndFiltersAndItsDocumentListShowsFlags)
{
    mainDb()->execute(QStringLiteral("update \"user\" set settlements_access=1, cli_zad=1, cli_sprav=1"));
    mainDb()->execute(QStringLiteral("update nakl set flag=2 where nakl_number=?"), {m_books.sale});
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
           {{QStringLiteral("nakl_type"), 0}, {QStringLiteral("doc_number"), QStringLiteral("S-2")}, {QStringLiteral("point1_number"), m_books.store},
            {QStringLiteral("point2_number"), m_books.client}, {QStringLiteral("date_nakl"), today}, {QStringLiteral("date_utv"), today},
            {QStringLiteral("rash_prih"), 0}, {QStringLiteral("utv"), 0}, {QStringLiteral("flag"), 0}});
    const int order = insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                             {{QStringLiteral("nakl_type"), 18}, {QStringLiteral("doc_number"), QStringLiteral("O-2")},
                              {QStringLiteral("point1_number"), m_books.store}, {QStringLiteral("point2_number"), m_books.client},
                              {QStringLiteral("date_nakl"), today}, {QStringLiteral("date_utv"), today}, {QStringLiteral("rash_prih"), 0},
                              {QStringLiteral("utv"), 1}, {QStringLiteral("order_rezerved"), 1}});
    for (const auto& [item, reserved] : {std::pair{m_books.bread, 4.0}, {m_books.milk, 2.0}, {m_books.crate, 1.0}})
        insert(QStringLiteral("list"), QStringLiteral("list_number"),
               {{QStringLiteral("nakl_number"), order}, {QStringLiteral("tovar_number"), item}, {QStringLiteral("kol"), reserved},
                {QStringLiteral("kol_current"), reserved}, {QStringLiteral("cena_rozn"), 10.0}, {QStringLiteral("cena_dol"), 10.0}});
    // The reserve list kept sorted by the goods name, with its filter bar.
    setParam(QStringLiteral("vzr!list_nakl.SortingColumn2"), 1);
    setParam(QStringLiteral("vzr!rezerv_list_filter"), true);
    Program p = start();
    p.run->ctx.setActivePointNumber(m_books.store);
    p.window->dispatcher().doActiveMenu(Cmd::Clients);
    settle();
    QMdiSubWindow* sub = p.window->mdiArea()->activeSubWindow();
    auto* clients = sub ? sub->widget()->findChild<DataGrid*>(QStringLiteral("list_client")) : nullptr;
    ASSERT_NE(clients, nullptr);
    for (int row = 0; row < clients->recordRowCount(); ++row)
        if (clients->fieldValue(row, QStringLiteral("point_number")).toInt() == m_books.client)
            clients->setRow(row);
    p.window->dispatcher().doActiveMenu(Cmd::ClientSettlements);
    auto* card = window<SettlementCard>(p);
    ASSERT_NE(card, nullptr);
    if (QMdiSubWindow* frame = p.window->mdiArea()->activeSubWindow())
        frame->showMaximized();
    settle();

    DataGrid& documents = *card->documents();
    ASSERT_EQ(documents.recordRowCount(), 2);
    ASSERT_TRUE(documents.bookmark());
    EXPECT_EQ(documents.selBookmarks(), QList<DataGrid::Bookmark>{*documents.bookmark()});
    QStringList flags;
    for (int r = 0; r < documents.recordRowCount(); ++r)
        flags << (documents.fieldValue(r, QStringLiteral("nakl_number")).toInt() == m_books.sale ? QStringLiteral("\u2691") : QString());
    EXPECT_EQ(shown(documents, "flag"), flags);
    const int flagged = int(flags.indexOf(QStringLiteral("\u2691")));
    ASSERT_GE(flagged, 0);
    EXPECT_TRUE(documents.cellStyle(flagged, documents.columnByField(QStringLiteral("flag"))->index()).foreColor.isValid());

    if (!qEnvironmentVariable("ORV_WALK_SHOTS").isEmpty())
        shot(*p.window, QStringLiteral("settlement_document_list"));

    card->tabs()->setCurrentIndex(SettlementCard::Reservations);
    settle();
    DataGrid& reserve = *card->reservations();
    EXPECT_TRUE(reserve.filterBar());
    const QStringList byName{QStringLiteral("Bread"), QStringLiteral("Crate"), QStringLiteral("Milk 1 l")};
    EXPECT_EQ(shown(reserve, "tovar_name"), byName);
    reserve.setRow(0);
    clickHeading(reserve, "tovar_name");
    EXPECT_EQ(shown(reserve, "tovar_name"), (QStringList{byName[2], byName[1], byName[0]}));
    EXPECT_EQ(reserve.fieldValue(reserve.row(), QStringLiteral("tovar_name")).toString(), QStringLiteral("Bread"));
    clickHeading(reserve, "kol_current");
    EXPECT_EQ(shown(reserve, "tovar_name"), (QStringList{byName[1], byName[2], byName[0]}));
    EXPECT_EQ(reserve.fieldValue(reserve.row(), QStringLiteral("tovar_name")).toString(), QStringLiteral("Bread"));

    QLineEdit* box = reserve.filterBarWidget()->box(reserve.columnByField(QStringLiteral("tovar_name"))->index());
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("Mi"));
    settle();
    EXPECT_EQ(shown(reserve, "tovar_name"), QStringList{byName[2]});
    refreshCommands(*p.window);
    ribbon::RibbonControl* edit = ribbonControl(*p.window, Cmd::Edit);
    ASSERT_NE(edit, nullptr);
    // The cursor on the reservation left, its client order the one Edit opens.
    EXPECT_EQ(reserve.row(), 0);
    EXPECT_TRUE(edit->isEnabled());
    if (!qEnvironmentVariable("ORV_WALK_SHOTS").isEmpty())
        shot(*p.window, QStringLiteral("settlement_reserve_list"));
    // The list read again keeps the filter typed.
    card->DoRezervSelect();
    EXPECT_EQ(shown(reserve, "tovar_name"), QStringList{byName[2]});
}


// The comparison of rests printed from its ribbon tab: every goods row is on the printed pages as
// text, once, over as many pages as it takes, each page under the department headings; on
// screen the headings stand on the heading picture.
TEST_P(AssembledMoneyAndStockTest, TheComparisonOfRestsPrintsEveryRowAsTextOverItsPages)
{
    constexpr int kItems = 69;
    mainDb()->execute(QStringLiteral("update \"user\" set report_access=1"));
    for (int i = 1; i <= kItems; ++i) {
        const int item = insert(QStringLiteral("tovar"), QStringLiteral("tovar_number"),
                                {{QStringLiteral("tovar_name"), QStringLiteral("Item%1").arg(i, 2, 10, QLatin1Char('0'))},
                                 {QStringLiteral("cena_rozn_sprav"), 3.0}, {QStringLiteral("izmer_number"), m_books.unit}});
        for (const int department : {m_books.store, m_books.branch})
            if (department == m_books.store || i % 3 == 0)
                insert(QStringLiteral("reestr"), QStringLiteral("reestr_number"),
                       {{QStringLiteral("point_number"), department}, {QStringLiteral("tovar_number"), item}, {QStringLiteral("kol"), i},
                        {QStringLiteral("cena_rozn"), 3.0}, {QStringLiteral("cena_dol"), 3.0}, {QStringLiteral("post_number"), 0}});
    }
    Program p = start();
    p.run->host.refuseQuestions = true;
    ASSERT_TRUE(runReport(p, 20));
    RestsPointCompare* compare = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (compare = window<RestsPointCompare>(p)) != nullptr; }, 10000));
    for (const auto& m : p.run->host.messages)
        ADD_FAILURE() << m.number << " " << m.text.toStdString();
    ASSERT_NE(compare, nullptr);
    if (QMdiSubWindow* frame = p.window->mdiArea()->activeSubWindow())
        frame->showMaximized();
    settle();
    FlexGrid& grid = *compare->grid();
    for (int c = 1; c < grid.cols(); ++c)
        EXPECT_TRUE(grid.hasPicture(0, c)) << c;
    EXPECT_EQ(grid.rowHeightOf(0), 32);
    if (!qEnvironmentVariable("ORV_WALK_SHOTS").isEmpty())
        shot(*p.window, QStringLiteral("comparison_heading"));

    const QString pdf = m_dir.path() + QStringLiteral("/comparison.pdf");
    compare->setPrinterAsker([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    refreshCommands(*p.window);
    ribbon::RibbonControl* print = ribbonControl(*p.window, Cmd::ComparisonPrint);
    ASSERT_TRUE(print && print->isEnabled());
    print->execute();
    settle();
    const report::test::RenderedPdf printed = report::test::render(pdf);
    const QStringList items = printed.words.filter(QRegularExpression(QStringLiteral("^Item\\d\\d$")));
    EXPECT_EQ(items.size(), kItems) << printed.words.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(QSet<QString>(items.begin(), items.end()).size(), kItems);
    for (const char* goods : {"Bread", "Crate"})
        EXPECT_EQ(printed.words.count(QLatin1String(goods)), 1) << goods;
    ASSERT_GE(printed.pages.size(), 2);
    EXPECT_EQ(printed.words.count(QStringLiteral("Branch")), printed.pages.size());
    const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
    for (int i = 0; !shots.isEmpty() && i < printed.pages.size(); ++i)
        printed.pages.at(i).save(shots + QStringLiteral("/comparison_page_%1.png").arg(i + 1));
}


// The financial result opened from the ribbon, on books that name no main currency, heads its
// currency list with "USD" and the second currency after it.
TEST_P(AssembledMoneyAndStockTest, TheFinancialResultOfBooksWithoutACurrencyNameOffersUsdFirst)
{
    mainDb()->execute(QStringLiteral("delete from orv_par where param_name='money_name'"));
    Program p = start();
    refreshCommands(*p.window);
    ribbon::RibbonControl* button = ribbonControl(*p.window, Cmd::FinancialResult);
    ASSERT_TRUE(button && button->isEnabled());
    QStringList currencies;
    ModalDriver<FinResultWindow> driver([&](FinResultWindow* w) {
        for (int i = 0; i < w->currency()->count(); ++i)
            currencies << w->currency()->itemText(i);
        shot(*w, QStringLiteral("financial_result"));
        w->reject();
    });
    button->execute();
    settle();
    EXPECT_EQ(driver.runs(), 1);
    EXPECT_EQ(currencies, (QStringList{QStringLiteral("USD"), QStringLiteral("USD")}));
}

// In a revaluation act the new sale price under the cursor shows with all its decimals, in its
// line only; the other lines, and the line once the cursor has left the price, show it rounded
// by the workstation's number format.
TEST_P(AssembledMoneyAndStockTest, TheActsPriceUnderTheCursorShowsUnrounded)
{
    const int batch = scalar(QStringLiteral("select reestr_number from list where nakl_number=?"), {m_books.act}).toInt();
    insert(QStringLiteral("list"), QStringLiteral("list_number"),
           {{QStringLiteral("nakl_number"), m_books.act}, {QStringLiteral("tovar_number"), m_books.bread}, {QStringLiteral("reestr_number"), batch},
            {QStringLiteral("kol"), 5.0}, {QStringLiteral("kol_after"), 5.0}, {QStringLiteral("cena_rozn"), 20.0}, {QStringLiteral("cena_dol"), 20.0}});
    mainDb()->execute(QStringLiteral("update list set cena_rozn_after=13.574, cena_dol_after=13.574 where nakl_number=?"), {m_books.act});
    Program p = start();
    WaybillWindow* act = open(p, QStringLiteral("akt_per"), m_books.act);
    ASSERT_NE(act, nullptr);
    DataGrid& grid = lineGrid(*act);
    ASSERT_EQ(grid.recordRowCount(), 2);
    const auto prices = [&] {
        return QStringList{grid.cellText(0, ActColumn::CenaRoznAfter), grid.cellText(1, ActColumn::CenaRoznAfter),
                           grid.cellText(0, ActColumn::CenaDolAfter), grid.cellText(1, ActColumn::CenaDolAfter)};
    };
    const QString whole = QStringLiteral("13.574"), rounded = QStringLiteral("13.57");
    clickCell(grid, 0, ActColumn::CenaRoznAfter);
    ASSERT_EQ(grid.col(), ActColumn::CenaRoznAfter);
    EXPECT_EQ(prices(), (QStringList{whole, rounded, rounded, rounded}));
    if (!qEnvironmentVariable("ORV_WALK_SHOTS").isEmpty())
        shot(*p.window, QStringLiteral("act_price_under_cursor"));
    clickCell(grid, 1, ActColumn::CenaRoznAfter);
    EXPECT_EQ(prices(), (QStringList{rounded, whole, rounded, rounded}));
    clickCell(grid, 1, ActColumn::CenaDolAfter);
    EXPECT_EQ(prices(), (QStringList{rounded, rounded, rounded, whole}));
    clickCell(grid, 1, ActColumn::Kol);
    EXPECT_EQ(prices(), (QStringList{rounded, rounded, rounded, rounded}));
}

} // namespace

ORV_ON_BOTH_ENGINES(AssembledMoneyAndStockTest);

} // namespace orv::test
