// The line grids of the document windows as a clerk meets them, in the program as main.cpp
// assembles it: a figure typed and taken back with Escape, a right-click on a line that is not
// the current one, Delete with no line chosen, and the shop desk's scanner.
#include "support/working_state_probe.h"
#include "shell/gui/assembled_program.h"
#include "shell/gui/keyboard_steps.h"
#include "shell/gui/modal_driver.h"

#include "lang/message_ids.h"
#include "posting/entry/document_posting.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/grid/grid_types.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/popup_menu.h"
#include "platform/ribbon/ribbon_control.h"
#include "schema/document_type.h"
#include "ui/gui/grid_navigator.h"
#include "waybill/gui/lines_pane.h"
#include "waybill/gui/price_drop_down.h"
#include "waybill/gui/waybill_window.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

// Every line grid's code column (the article or barcode a line is typed by).
constexpr int kCodeColumn = 2;

// What an approval is read by: the stock journal's row of the line, the document's sale total
// (an order moves no goods), the batch's rest or its sale price.
enum class Posted { Journal, Totals, BatchRest, BatchPrice };

// One document of each kind a line grid edits, each with a line of bread and a line of milk.
struct LineDocument {
    const char* name;
    QString window;
    int type = 0;
    bool incoming = false;
    // The figure of the first line the clerk retypes, as stored, and what he types over it.
    const char* field = "kol";
    double stored = 5;
    double typed = 7;
    Posted posted = Posted::Journal;
    int doc = 0;
    int firstLine = 0;
    int batch = 0;   // of the first line
    double price = 0;   // of the first line
    double otherLines = 0;   // the sale total of the other line
};

class AssembledLineGridsTest : public AssembledProgramTest, protected KeyboardSteps {
protected:
    void SetUp() override
    {
        AssembledProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_article = scalar(QStringLiteral("select min(articl_number) from articl")).toInt();
        // The acts of production make bread and milk of a crate each.
        for (int product : {m_books.bread, m_books.milk}) {
            const int recipe = insert(QStringLiteral("recipe"), QStringLiteral("recipe_number"),
                                      {{QStringLiteral("tovar_number"), product}, {QStringLiteral("size"), 1.0}, {QStringLiteral("active"), 1}});
            insert(QStringLiteral("recipe_list"), QStringLiteral("recipe_list_number"),
                   {{QStringLiteral("recipe_number"), recipe}, {QStringLiteral("tovar_number"), m_books.crate}, {QStringLiteral("kol"), 1.0},
                    {QStringLiteral("self_cost_percent"), 1.0}});
        }
        m_docs = {
            {"sales invoice", QStringLiteral("nakl_rashod"), 0, false},
            {"transfer note", QStringLiteral("nakl_rashod"), 2, false},
            {"purchase invoice", QStringLiteral("nakl_prihod"), 1, true},
            {"client order", QStringLiteral("Order"), 18, false, "kol", 5, 7, Posted::Totals},
            {"purchase order", QStringLiteral("Order"), 19, true, "kol", 5, 7, Posted::Totals},
            {"transfer query", QStringLiteral("Order"), 21, false, "kol", 5, 7, Posted::Totals},
            {"correction act", QStringLiteral("akt_per"), 5, false, "kol_after", 0, 0, Posted::BatchRest},
            {"production act", QStringLiteral("ProdAct"), 17, true},
            // Last: the batches it reprices would make a later receipt ask about their price.
            {"revaluation act", QStringLiteral("akt_per"), 4, false, "cena_rozn_after", 0, 0, Posted::BatchPrice},
        };
    }

    int document(int type, int partner, bool incoming, int utv = 0)
    {
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        return insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                      {{QStringLiteral("nakl_type"), type}, {QStringLiteral("doc_number"), QStringLiteral("L-%1").arg(type)},
                       {QStringLiteral("point1_number"), m_books.store}, {QStringLiteral("point2_number"), partner},
                       {QStringLiteral("articl_number"), m_article}, {QStringLiteral("kurs"), 1.0}, {QStringLiteral("date_nakl"), today},
                       {QStringLiteral("date_utv"), today}, {QStringLiteral("rash_prih"), incoming ? 1 : 0}, {QStringLiteral("utv"), utv}});
    }
    int line(int doc, int item, double kol, double price, const QVariantMap& more = {})
    {
        QVariantMap v{{QStringLiteral("nakl_number"), doc},           {QStringLiteral("tovar_number"), item},
                      {QStringLiteral("kol"), kol},                   {QStringLiteral("kol_in_pak"), 1.0},
                      {QStringLiteral("cena_rozn"), price},           {QStringLiteral("cena_dol"), price},
                      {QStringLiteral("cena_zak"), price * 0.75},     {QStringLiteral("cena_zak_dol"), price * 0.75},
                      {QStringLiteral("cena_opt"), price * 0.75},     {QStringLiteral("cena_opt_dol"), price * 0.75}};
        v.insert(more);
        return insert(QStringLiteral("list"), QStringLiteral("list_number"), v);
    }
    // Stock for one document, received as the program receives goods: a purchase invoice of a
    // hundred each of bread, milk and crates, approved. The batches it went to, by goods item.
    QMap<int, int> receive(Program& p, double priceRise)
    {
        const int doc = document(1, m_books.supplier, true);
        for (const auto& [item, price] : {std::pair{m_books.bread, 20.0}, {m_books.milk, 40.0}, {m_books.crate, 5.0}})
            line(doc, item, 100, price + priceRise);
        PostingRequest request;
        request.naklNumber = doc;
        request.type = 1;
        EXPECT_TRUE(PostDocument(p.run->ctx, request)) << testing::PrintToString(p.run->host.numbers());
        QMap<int, int> batches;
        auto c = mainDb();
        auto rows = c->query(QStringLiteral("select tovar_number, reestr_number from list where nakl_number=?"), {doc});
        while (rows.next())
            batches.insert(rows.value(0).toInt(), rows.value(1).toInt());
        EXPECT_EQ(batches.size(), 3);
        p.run->host.messages.clear();
        return batches;
    }
    // The document of the kind on batches of its own: a line of five bread and one of three milk.
    void make(Program& p, LineDocument& d, int place)
    {
        const Books& b = m_books;
        // Goods of each document come at prices of their own, so that what an approval wrote is
        // told from what an earlier one did.
        const double rise = place + 1;
        const QMap<int, int> batches = receive(p, rise);
        const bool transfer = d.type == 2 || d.type == 21;
        const bool act = d.type == 4 || d.type == 5 || d.type == 17;
        const int partner = transfer ? b.branch : act ? b.store : d.incoming ? b.supplier : b.client;
        d.doc = document(d.type, partner, d.incoming);
        for (const auto& [item, kol, price] : {std::tuple{b.bread, 5.0, 20.0 + rise}, {b.milk, 3.0, 40.0 + rise}}) {
            QVariantMap v;
            if (!d.incoming && d.type != 18 && d.type != 21)
                v.insert(QStringLiteral("reestr_number"), batches.value(item));
            const double rest = scalar(QStringLiteral("select kol from reestr where reestr_number=?"), {batches.value(item)}).toDouble();
            if (d.type == 4) {
                // The batch's whole rest, repriced.
                v.insert(QStringLiteral("kol"), rest);
                v.insert(QStringLiteral("kol_after"), rest);
                v.insert(QStringLiteral("cena_rozn_after"), price + 2);
                v.insert(QStringLiteral("cena_dol_after"), price + 2);
                if (item == b.bread) {
                    d.stored = price + 2;
                    d.typed = price + 10;
                }
            }
            if (d.type == 5) {
                // The batch's book rest against the count.
                v.insert(QStringLiteral("kol"), rest);
                v.insert(QStringLiteral("kol_after"), rest - kol);
                v.insert(QStringLiteral("new_rest"), kol);
                if (item == b.bread) {
                    d.stored = rest - kol;
                    d.typed = rest - 2 * kol;
                }
            }
            const int made = line(d.doc, item, kol, price, v);
            if (item == b.bread) {
                d.firstLine = made;
                d.batch = batches.value(item);
                d.price = price;
            } else {
                d.otherLines = kol * price;
            }
        }
        // The header's sale total as a saved line leaves it (an act's is its change of value).
        if (!act)
            mainDb()->execute(QStringLiteral("update nakl set sum_rozn=?, sum_dol=? where nakl_number=?"),
                              {d.stored * d.price + d.otherLines, d.stored * d.price + d.otherLines, d.doc});
    }
    double posted(const LineDocument& d)
    {
        switch (d.posted) {
        case Posted::Journal:
            return scalar(QStringLiteral("select max(kol) from jrn where nakl_number=? and list_number=?"), {d.doc, d.firstLine}).toDouble();
        case Posted::Totals: return scalar(QStringLiteral("select sum_rozn from nakl where nakl_number=?"), {d.doc}).toDouble();
        case Posted::BatchRest: return scalar(QStringLiteral("select kol from reestr where reestr_number=?"), {d.batch}).toDouble();
        case Posted::BatchPrice: return scalar(QStringLiteral("select cena_rozn from reestr where reestr_number=?"), {d.batch}).toDouble();
        }
        return 0;
    }

    // The text the cell shows.
    static QString shown(const DataGrid& grid, int row, int column) { return grid.model()->index(row, column).data().toString(); }
    double storedFigure(const LineDocument& d)
    {
        return scalar(QStringLiteral("select %1 from list where nakl_number=? order by list_number").arg(QLatin1String(d.field)), {d.doc}).toDouble();
    }
    // The screen, pop-up menus included, when a folder for the shots is given.
    void screenShot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("ORV_WALK_SHOTS");
        if (folder.isEmpty() || engine() != Engine::SQLite)
            return;
        QTest::qWait(30);
        QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QStringLiteral("/lines_") + name + QStringLiteral(".png"));
    }

    int m_article = 0;
    QList<LineDocument> m_docs;
};

// "Set Prices From Department-Receiver" on a transfer note's ribbon: each line takes the sale
// prices of the receiving department's batch of its goods that holds the most, a line whose
// goods the department does not hold keeps its own, the note's sale total follows, and the
// grid shows the new prices. An approved note is refused with its number.
TEST_P(AssembledLineGridsTest, ATransferNoteTakesTheReceivingDepartmentsPrices)
{
    for (const auto& [kol, price] : {std::pair{5.0, 25.0}, {10.0, 26.0}})
        insert(QStringLiteral("reestr"), QStringLiteral("reestr_number"),
               {{QStringLiteral("point_number"), m_books.branch}, {QStringLiteral("tovar_number"), m_books.bread}, {QStringLiteral("kol"), kol},
                {QStringLiteral("cena_rozn"), price}, {QStringLiteral("cena_dol"), price}, {QStringLiteral("post_number"), 0}});
    const int note = document(2, m_books.branch, false);
    line(note, m_books.bread, 2, 20);
    line(note, m_books.milk, 3, 40);
    const int approved = document(2, m_books.branch, false, 1);
    line(approved, m_books.bread, 1, 20);
    const auto prices = [&](int doc) {
        auto rows = mainDb()->query(QStringLiteral("select cena_rozn, cena_dol from list where nakl_number=? order by list_number"), {doc});
        QList<double> out;
        while (rows.next())
            out << rows.value(0).toDouble() << rows.value(1).toDouble();
        return out;
    };
    Program p = start();
    const auto press = [&] {
        p.run->host.messages.clear();
        refreshCommands(*p.window);
        ribbon::RibbonControl* control = ribbonControl(*p.window, Cmd::SetPricesFromDepartmentReceiver);
        ASSERT_TRUE(control && control->isEnabled());
        control->execute();
        settle();
    };
    WaybillWindow* window = open(p, QStringLiteral("nakl_rashod"), note);
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(press());
    EXPECT_EQ(p.run->host.numbers(), QList<int>{});
    EXPECT_EQ(prices(note), (QList<double>{26, 26, 40, 40}));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum_rozn from nakl where nakl_number=?"), {note}).toDouble(), 2 * 26 + 3 * 40);
    DataGrid& grid = lineGrid(*window);
    EXPECT_EQ(shown(grid, 0, columnOf(grid, "cena_rozn")), QStringLiteral("26.00"));

    ASSERT_NE(open(p, QStringLiteral("nakl_rashod"), approved), nullptr);
    ASSERT_NO_FATAL_FAILURE(press());
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::DocumentAlreadyApproved});
    EXPECT_EQ(prices(approved), (QList<double>{20, 20}));
}

// The purchase invoice's footers as the clerk chooses lines by their selectors, the second with
// Ctrl: the chosen lines' own sums under "Selected:"; a plain click on one line brings back the
// document's totals under "Total:".
TEST_P(AssembledLineGridsTest, ThePurchasesFootersSumTheLinesChosenAndReturnToTheTotals)
{
    const int doc = document(1, m_books.supplier, true);
    line(doc, m_books.bread, 2, 15, {{QStringLiteral("cena_zak"), 10.0}, {QStringLiteral("cena_zak_dol"), 10.0}});
    line(doc, m_books.milk, 1, 25, {{QStringLiteral("cena_zak"), 20.0}, {QStringLiteral("cena_zak_dol"), 20.0}});
    line(doc, m_books.crate, 4, 5, {{QStringLiteral("cena_zak"), 4.0}, {QStringLiteral("cena_zak_dol"), 4.0}});
    mainDb()->execute(QStringLiteral("update nakl set sum_opt=56, sum_opt_dol=56, sum_rozn=75, sum_dol=75 where nakl_number=?"), {doc});
    Program p = start();
    WaybillWindow* window = open(p, QStringLiteral("nakl_prihod"), doc);
    ASSERT_NE(window, nullptr);
    DataGrid& grid = lineGrid(*window);
    ASSERT_EQ(grid.recordRowCount(), 3);
    auto* pane = dynamic_cast<LinesPane*>(&window->lines());
    ASSERT_NE(pane, nullptr);
    const int selector = grid.indexOf(pane->navigator().selectorColumn());
    ASSERT_GE(selector, 0);
    const auto footer = [&](const char* field) { return grid.columnByField(QLatin1String(field))->footerText(); };
    const QLocale& locale = grid.locale();
    const auto money = [&](double v) { return locale.toString(v, 'f', 2); };
    EXPECT_EQ(footer("tovar_name"), QStringLiteral("Total:"));

    clickCell(grid, 0, selector);
    clickCell(grid, 1, selector, Qt::ControlModifier);
    ASSERT_EQ(grid.selBookmarks().size(), 2);
    EXPECT_EQ(footer("tovar_name"), QStringLiteral("Selected:"));
    EXPECT_EQ(footer("kol"), money(3));
    EXPECT_EQ(grid.column(20)->footerText(), money(2 * 15 + 25));   // the sale sum of the two
    EXPECT_EQ(grid.column(16)->footerText(), money(2 * 10 + 20));   // their purchase sum

    clickCell(grid, 2, columnOf(grid, "kol"));
    EXPECT_EQ(footer("tovar_name"), QStringLiteral("Total:"));
    EXPECT_EQ(grid.column(16)->footerText(), money(56));
    EXPECT_EQ(grid.column(20)->footerText(), money(75));
}

// A figure retyped, Tab, then Escape: the line shows what is stored again, in every document
// window; the totals and the books keep the stored figure, and approving posts it.
TEST_P(AssembledLineGridsTest, EscapeAfterTabShowsTheStoredFigureAndApprovalPostsIt)
{
    Program p = start();
    for (int place = 0; place < m_docs.size(); ++place) {
        LineDocument& d = m_docs[place];
        SCOPED_TRACE(d.name);
        ASSERT_NO_FATAL_FAILURE(make(p, d, place));
        WaybillWindow* window = open(p, d.window, d.doc);
        ASSERT_NE(window, nullptr);
        DataGrid& grid = lineGrid(*window);
        const int column = columnOf(grid, d.field);
        ASSERT_GE(column, 0);
        ASSERT_TRUE(grid.column(column)->visible());
        const QString before = shown(grid, 0, column);
        const QString footer = grid.column(column)->footerText();
        const QVariant sum = scalar(QStringLiteral("select sum_rozn from nakl where nakl_number=?"), {d.doc});
        grid.setFocus();
        clickCell(grid, 0, column);
        ASSERT_EQ(grid.row(), 0);
        ASSERT_EQ(grid.col(), column);
        ASSERT_NO_FATAL_FAILURE(type(QString::number(d.typed)));
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Tab));
        // The typed figure is in the line, not yet stored.
        EXPECT_EQ(grid.fieldValue(0, QLatin1String(d.field)).toDouble(), d.typed);
        screenShot(QStringLiteral("typed_%1").arg(d.type));
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape));
        screenShot(QStringLiteral("escaped_%1").arg(d.type));
        EXPECT_EQ(grid.fieldValue(0, QLatin1String(d.field)).toDouble(), d.stored);
        EXPECT_EQ(shown(grid, 0, column), before);
        EXPECT_FALSE(grid.editActive());
        EXPECT_EQ(grid.dataSource()->editMode(), EditMode::None);
        EXPECT_EQ(grid.column(column)->footerText(), footer);
        EXPECT_EQ(storedFigure(d), d.stored);
        EXPECT_EQ(scalar(QStringLiteral("select sum_rozn from nakl where nakl_number=?"), {d.doc}), sum);

        // Approved from the ribbon, its question answered OK: the books hold what was shown.
        p.run->host.messages.clear();
        refreshCommands(*p.window);
        ribbon::RibbonControl* approve = ribbonControl(*p.window, Cmd::Approve);
        ASSERT_TRUE(approve && approve->isEnabled());
        approve->execute();
        QTest::qWait(50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        p.run->host.answers.clear();
        EXPECT_EQ(scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {d.doc}).toInt(), 1) << testing::PrintToString(p.run->host.numbers());
        EXPECT_EQ(storedFigure(d), d.stored);
        EXPECT_EQ(posted(d), d.posted == Posted::Totals ? d.stored * d.price + d.otherLines : d.stored);
    }
}

// A right-click on a line other than the current one opens the menu of the line clicked: from
// the new-line row, "Goods Item Card" and "Card Move" are there for the goods line at once; from
// a goods line, the new-line row's menu has neither. The whole row stays marked while the menu
// is open, and the grid edits in place again once it closed; lines chosen stay chosen.
TEST_P(AssembledLineGridsTest, ARightClickOnAnotherLineOpensThatLinesMenu)
{
    Program p = start();
    const auto enabledIn = [](ribbon::PopupMenu& menu, int id) {
        for (ribbon::RibbonControl* control : controlsOf(*menu.bar()))
            if (control->id() == id)
                return control->isEnabled();
        ADD_FAILURE() << "no command " << id << " in the menu";
        return false;
    };
    for (int place = 0; place < m_docs.size(); ++place) {
        LineDocument& d = m_docs[place];
        SCOPED_TRACE(d.name);
        ASSERT_NO_FATAL_FAILURE(make(p, d, place));
        WaybillWindow* window = open(p, d.window, d.doc);
        ASSERT_NE(window, nullptr);
        DataGrid& grid = lineGrid(*window);
        const int newLine = grid.recordRowCount();
        ASSERT_EQ(newLine, 2);
        // The batch the commands on the current batch act on: the line's own, or for an order's
        // line (goods without a batch) the goods item's batch with the most stock at the store.
        const bool order = d.window == QLatin1String("Order");
        const int milkBatch = order || scalar(QStringLiteral("select reestr_number from list where nakl_number=? and tovar_number=?"), {d.doc, m_books.milk}).toInt() > 0
                                  ? scalar(QStringLiteral("select reestr_number from reestr where tovar_number=? and point_number=? order by kol desc"),
                                           {m_books.milk, m_books.store}).toInt()
                                  : 0;
        const struct {
            int from;
            int clicked;
            int goods;
            int batch;
        } moves[] = {{newLine, 1, m_books.milk, milkBatch}, {0, newLine, 0, 0}};
        for (const auto& m : moves) {
            SCOPED_TRACE(testing::Message() << "from row " << m.from << " to row " << m.clicked);
            clickCell(grid, m.from, kCodeColumn);
            ASSERT_EQ(grid.row(), m.from);
            auto* menu = qobject_cast<ribbon::PopupMenu*>(contextMenu(grid, m.clicked));
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(grid.row(), m.clicked);
            EXPECT_EQ(recorded(p.run->ctx.state()).ActiveTovarNumber, m.goods);
            EXPECT_EQ(recorded(p.run->ctx.state()).ActiveReestrNumber, m.batch);
            EXPECT_EQ(enabledIn(*menu, Cmd::GoodsItemCard), m.goods > 0);
            // Card Move stays offered on either row: on the new line it has nothing to open.
            EXPECT_TRUE(enabledIn(*menu, Cmd::CardMove));
            EXPECT_EQ(grid.marqueeStyle(), MarqueeStyle::HighlightRow);
            EXPECT_TRUE(grid.selBookmarks().isEmpty());
            screenShot(QStringLiteral("menu_%1_from_%2_to_%3").arg(d.type).arg(m.from).arg(m.clicked));
            menu->close();
            settle();
            EXPECT_EQ(grid.marqueeStyle(), MarqueeStyle::FloatingEditor);
        }
        // A right-click inside the lines chosen keeps them chosen.
        grid.addSelBookmark(*grid.rowBookmark(0));
        grid.addSelBookmark(*grid.rowBookmark(1));
        auto* menu = qobject_cast<ribbon::PopupMenu*>(contextMenu(grid, 1));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(grid.selBookmarks().size(), 2);
        menu->close();
        settle();
        EXPECT_EQ(grid.selBookmarks().size(), 2);
        grid.clearSelBookmarks();
        EXPECT_TRUE(p.run->host.messages.isEmpty()) << testing::PrintToString(p.run->host.numbers());
    }
}

// Delete from the ribbon, from the lines' menu or by the key, with no line chosen: nothing is
// deleted and nothing is said, in every line grid. With a line chosen, the question, then the
// line goes.
TEST_P(AssembledLineGridsTest, DeleteWithNoLineChosenDoesNothing)
{
    Program p = start();
    for (int place = 0; place < m_docs.size(); ++place) {
        LineDocument& d = m_docs[place];
        SCOPED_TRACE(d.name);
        ASSERT_NO_FATAL_FAILURE(make(p, d, place));
        WaybillWindow* window = open(p, d.window, d.doc);
        ASSERT_NE(window, nullptr);
        DataGrid& grid = lineGrid(*window);
        clickCell(grid, 0, columnOf(grid, d.field));
        ASSERT_TRUE(grid.selBookmarks().isEmpty());
        const auto lines = [&] { return scalar(QStringLiteral("select count(*) from list where nakl_number=?"), {d.doc}).toInt(); };
        p.run->host.messages.clear();

        refreshCommands(*p.window);
        ribbon::RibbonControl* command = ribbonControl(*p.window, Cmd::Delete);
        ASSERT_TRUE(command && command->isEnabled());
        command->execute();
        settle();
        EXPECT_TRUE(p.run->host.messages.isEmpty()) << "ribbon: " << testing::PrintToString(p.run->host.numbers());

        p.run->host.messages.clear();
        auto* menu = qobject_cast<ribbon::PopupMenu*>(contextMenu(grid, 0));
        ASSERT_NE(menu, nullptr);
        ribbon::RibbonControl* fromMenu = nullptr;
        for (ribbon::RibbonControl* control : controlsOf(*menu->bar()))
            if (control->id() == Cmd::Delete)
                fromMenu = control;
        ASSERT_TRUE(fromMenu && fromMenu->isEnabled());
        fromMenu->execute();
        menu->close();
        settle();
        EXPECT_TRUE(p.run->host.messages.isEmpty()) << "menu: " << testing::PrintToString(p.run->host.numbers());

        p.run->host.messages.clear();
        grid.setFocus();
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Delete));
        EXPECT_TRUE(p.run->host.messages.isEmpty()) << "key: " << testing::PrintToString(p.run->host.numbers());
        EXPECT_EQ(lines(), 2);
        EXPECT_EQ(grid.recordRowCount(), 2);

        // The line chosen by its selector: the question, OK, and it goes.
        p.run->host.messages.clear();
        grid.addSelBookmark(*grid.rowBookmark(0));
        p.run->host.answers.enqueue(vbOK);
        refreshCommands(*p.window);
        command = ribbonControl(*p.window, Cmd::Delete);
        ASSERT_TRUE(command && command->isEnabled());
        command->execute();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::DeleteSelectedRecordsQuestion});
        EXPECT_EQ(lines(), 1);
        EXPECT_EQ(grid.recordRowCount(), 1);
        p.run->host.answers.clear();
    }
}

// At the shop desk a line is entered by the scanner: on the new-line row the cursor goes back
// from the quantity to the code column, and the next scanned barcode makes the line there
// (in the goods name it would open the stock picker).
TEST_P(AssembledLineGridsTest, AtTheShopDeskTheCursorGoesBackToTheCodeForTheNextScan)
{
    Program p = start();
    SetLocalParam(p.run->ctx, QStringLiteral("ShopMode"), true);
    LineDocument& d = m_docs[0];
    ASSERT_EQ(d.type, 0);
    ASSERT_NO_FATAL_FAILURE(make(p, d, 0));
    const QString barcode = QStringLiteral("4820000000017");
    const int code = insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
                            {{QStringLiteral("tovar_number"), m_books.bread}, {QStringLiteral("tovar_bar_code"), barcode}});
    WaybillWindow* window = open(p, d.window, d.doc);
    ASSERT_NE(window, nullptr);
    DataGrid& grid = lineGrid(*window);
    const int kol = columnOf(grid, "kol");
    ASSERT_TRUE(grid.column(kol)->visible());
    ASSERT_FALSE(grid.column(columnOf(grid, "cena_rozn"))->visible());
    // The last line's quantity, then down to the new-line row.
    grid.setFocus();
    clickCell(grid, 1, kol);
    ASSERT_EQ(grid.col(), kol);
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Down));
    ASSERT_TRUE(grid.isAddNewRow(grid.row()));
    EXPECT_EQ(grid.col(), kCodeColumn);
    screenShot(QStringLiteral("shop_new_line"));
    // The scanner types the code and Enter; no picker opens for it.
    {
        ModalDriver<QWidget> noModal([](QWidget* modal) { ADD_FAILURE() << "a modal window opened: " << modal->metaObject()->className(); }, 0);
        ASSERT_NO_FATAL_FAILURE(type(barcode));
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from list where nakl_number=? and tovar_number=? and tovar_code_number=?"), {d.doc, m_books.bread, code}).toInt(), 1);
    EXPECT_EQ(grid.recordRowCount(), 3);
    EXPECT_EQ(grid.col(), kCodeColumn);
    // A line with goods keeps the cursor where it is moved.
    clickCell(grid, 0, kol);
    EXPECT_EQ(grid.col(), kol);
}

// At the shop desk Approve on the ribbon sells and pays in one posting: the sale's pay-in slip
// is made by the payment row and approved with it. A payment step that refuses (no department
// to pay in) takes the sale back with it and says why once the transaction has rolled back; the
// run fails its test on any box shown while a transaction was open.
TEST_P(AssembledLineGridsTest, AShopDeskSaleIsPaidWithItsApprovalAndARefusedPaymentTakesItBack)
{
    Program p = start();
    SetLocalParam(p.run->ctx, QStringLiteral("ShopMode"), true);
    const int payInSlip = code(DocType::PayInSlip);
    const struct {
        const char* what;
        int department;
        bool approved;
        QList<int> messages;
    } cases[] = {
        {"the department the desk works in", m_books.store, true, {Msg::ApproveOutgoingWaybillQuestion, Msg::OutgoingWaybillApproved}},
        {"no current department", 0, false, {Msg::ApproveOutgoingWaybillQuestion, Msg::NoCurrentDepartment}},
    };
    int place = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LineDocument d = m_docs[0];
        ASSERT_EQ(d.type, 0);
        ASSERT_NO_FATAL_FAILURE(make(p, d, place++));
        WaybillWindow* window = open(p, d.window, d.doc);
        ASSERT_NE(window, nullptr);
        p.run->ctx.setActivePointNumber(c.department);
        p.run->host.messages.clear();
        refreshCommands(*p.window);
        ribbon::RibbonControl* approve = ribbonControl(*p.window, Cmd::Approve);
        ASSERT_TRUE(approve && approve->isEnabled());
        approve->execute();
        QTest::qWait(50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(p.run->host.numbers(), c.messages);
        EXPECT_EQ(scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {d.doc}).toInt(), c.approved ? 1 : 0);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where nakl_type=? and bundle_nakl_number=? and utv<>0"), {payInSlip, d.doc}).toInt(),
                  c.approved ? 1 : 0);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where nakl_type=? and bundle_nakl_number=? and utv=0"), {payInSlip, d.doc}).toInt(), 0);
        screenShot(QStringLiteral("shop_sale_%1").arg(c.approved ? QStringLiteral("paid") : QStringLiteral("refused")));
    }
}

// The keys of a list on a cell the clerk has only moved to, no editor open yet: F4 and Alt+Down
// on a sale price open the price list under the cell as its "..." button does, in the sales and
// the purchase invoice; the row taken is the cell's price and is stored with the line. The unit
// is the goods card's: its cell takes no editor, from a key or from typing, and keeps its text.
TEST_P(AssembledLineGridsTest, TheListKeysOpenAPriceCellsListAndTheUnitCellTakesNoEditor)
{
    Program p = start();
    for (const int place : {0, 2}) {
        LineDocument& d = m_docs[place];
        SCOPED_TRACE(d.name);
        ASSERT_NO_FATAL_FAILURE(make(p, d, place));
        WaybillWindow* window = open(p, d.window, d.doc);
        ASSERT_NE(window, nullptr);
        DataGrid& grid = lineGrid(*window);
        const int price = columnOf(grid, "cena_rozn");
        // The bread's card price level 2, offered among the levels of the list.
        mainDb()->execute(QStringLiteral("update tovar set cena_rozn2=? where tovar_number=?"), {33.5, m_books.bread});
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_F4, Qt::KeyboardModifiers(Qt::NoModifier)}, {Qt::Key_Down, Qt::AltModifier}}) {
            SCOPED_TRACE(key == Qt::Key_F4 ? "F4" : "Alt+Down");
            grid.setFocus();
            clickCell(grid, 0, price);
            ASSERT_FALSE(grid.editActive());
            ASSERT_NO_FATAL_FAILURE(press(key, modifiers));
            auto* list = window->findChild<PriceDropDown*>();
            ASSERT_TRUE(list && list->isVisible());
            EXPECT_EQ(grid.row(), 0);
            EXPECT_TRUE(grid.editActive());
            screenShot(QStringLiteral("price_list_%1_%2").arg(d.type).arg(key));
            int level = -1;
            for (int r = 0; r < int(list->choices().rows.size()); ++r)
                if (list->choices().rows[size_t(r)].price == QLatin1String("33.5"))
                    level = r;
            ASSERT_GE(level, 0);
            ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape));
            EXPECT_FALSE(list->isVisible());
            ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape));
            ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape));
            EXPECT_EQ(grid.dataSource()->editMode(), EditMode::None);
            EXPECT_EQ(shown(grid, 0, price).toDouble(), d.price);
        }
        // Taken from the list, then the line left: the level's price is the line's.
        clickCell(grid, 0, price);
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_F4));
        auto* list = window->findChild<PriceDropDown*>();
        ASSERT_TRUE(list && list->isVisible());
        for (int r = 0; r < int(list->choices().rows.size()); ++r)
            if (list->choices().rows[size_t(r)].price == QLatin1String("33.5"))
                list->choose(r);
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
        clickCell(grid, 1, price);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select cena_rozn from list where list_number=?"), {d.firstLine}).toDouble(), 33.5);

        const int unit = columnOf(grid, "izmer_name");
        ASSERT_TRUE(grid.column(unit)->visible());
        clickCell(grid, 1, unit);
        ASSERT_EQ(grid.col(), unit);
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_F4));
        EXPECT_FALSE(grid.editActive());
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_F2));
        EXPECT_FALSE(grid.editActive());
        ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("kg")));
        EXPECT_FALSE(grid.editActive());
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Tab));
        EXPECT_EQ(shown(grid, 1, unit), QStringLiteral("pcs"));
        EXPECT_EQ(grid.dataSource()->editMode(), EditMode::None);
        EXPECT_TRUE(p.run->host.messages.isEmpty()) << testing::PrintToString(p.run->host.numbers());
    }
}

// The receipt line a sale takes its goods from is the clerk's to choose: the column shows, F4
// on it lists the approved receipt lines of the line's batch, and the one taken binds the line
// and brings its serial number along; typed, a number that is no receipt line of the batch is
// refused with message 167 and the line stays bound to none.
TEST_P(AssembledLineGridsTest, TheReceiptLineOfASaleIsChosenFromItsBatchsReceipts)
{
    Program p = start();
    LineDocument& d = m_docs[0];
    ASSERT_EQ(d.type, 0);
    ASSERT_NO_FATAL_FAILURE(make(p, d, 0));
    // The approved purchase lines the batches came in by.
    const auto receiptLine = [&](const char* batch) {
        return scalar(QStringLiteral("select max(list.list_number) from list inner join nakl on list.nakl_number=nakl.nakl_number"
                                     " where (list.reestr_number %1 ?) and (list.reestr_number>0) and (nakl.nakl_type=1) and (nakl.utv<>0)")
                          .arg(QLatin1String(batch)),
                      {d.batch})
            .toInt();
    };
    const int receipt = receiptLine("=");
    ASSERT_GT(receipt, 0);
    mainDb()->execute(QStringLiteral("update list set serial_number=? where list_number=?"), {QStringLiteral("SN-7"), receipt});
    WaybillWindow* window = open(p, d.window, d.doc);
    ASSERT_NE(window, nullptr);
    DataGrid& grid = lineGrid(*window);
    const int column = columnOf(grid, "list_prih_number");
    ASSERT_GE(column, 0);
    ASSERT_TRUE(grid.column(column)->visible());
    const auto stored = [&](const char* field) {
        return scalar(QStringLiteral("select %1 from list where list_number=?").arg(QLatin1String(field)), {d.firstLine});
    };

    grid.setFocus();
    clickCell(grid, 0, column);
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_F4));
    auto* list = window->findChild<DataDropDown*>(QStringLiteral("party_list"));
    ASSERT_TRUE(list && list->isVisible());
    ASSERT_EQ(list->grid()->recordRowCount(), 1);
    EXPECT_EQ(list->grid()->fieldValue(0, QStringLiteral("list_number")).toInt(), receipt);
    screenShot(QStringLiteral("receipt_lines"));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
    EXPECT_FALSE(list->isVisible());
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
    clickCell(grid, 1, column);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(stored("list_prih_number").toInt(), receipt);
    EXPECT_EQ(stored("serial_number").toString(), QStringLiteral("SN-7"));
    EXPECT_TRUE(p.run->host.messages.isEmpty()) << testing::PrintToString(p.run->host.numbers());

    // A number of another batch's receipt, typed.
    const int other = receiptLine("<>");
    ASSERT_GT(other, 0);
    clickCell(grid, 0, column);
    ASSERT_NO_FATAL_FAILURE(type(QString::number(other)));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::IncomingLineNotOfBatch});
    clickCell(grid, 1, column);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(stored("list_prih_number").toInt(), 0);
}

// A serial number typed on the new-line row of a sale finds the approved receipt line that
// carries it and makes the line from its batch, bound to it; one found nowhere is told with
// message 288 and leaves no line behind once the clerk moves on.
TEST_P(AssembledLineGridsTest, ASerialNumberTypedOnTheNewLineMakesTheLineOrNone)
{
    Program p = start();
    LineDocument& d = m_docs[0];
    ASSERT_EQ(d.type, 0);
    ASSERT_NO_FATAL_FAILURE(make(p, d, 0));
    const int receipt = scalar(QStringLiteral("select max(list.list_number) from list inner join nakl on list.nakl_number=nakl.nakl_number"
                                              " where (list.reestr_number=?) and (nakl.nakl_type=1) and (nakl.utv<>0)"),
                               {d.batch})
                            .toInt();
    ASSERT_GT(receipt, 0);
    mainDb()->execute(QStringLiteral("update list set serial_number=? where list_number=?"), {QStringLiteral("SN-7"), receipt});
    WaybillWindow* window = open(p, d.window, d.doc);
    ASSERT_NE(window, nullptr);
    DataGrid& grid = lineGrid(*window);
    const int serial = columnOf(grid, "serial_number");
    ASSERT_TRUE(grid.column(serial)->visible());
    const auto lines = [&] { return scalar(QStringLiteral("select count(*) from list where nakl_number=?"), {d.doc}).toInt(); };
    const struct {
        const char* typed;
        QList<int> messages;
        int lines;
    } cases[] = {{"NOPE-1", {Msg::SerialNumberNotFound}, 2}, {"SN-7", {}, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        p.run->host.messages.clear();
        grid.setFocus();
        clickCell(grid, grid.recordRowCount(), serial);
        ASSERT_TRUE(grid.isAddNewRow(grid.row()));
        ASSERT_EQ(grid.col(), serial);
        ASSERT_NO_FATAL_FAILURE(type(QLatin1String(c.typed)));
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
        screenShot(QStringLiteral("serial_%1").arg(QLatin1String(c.typed)));
        clickCell(grid, 0, columnOf(grid, "kol"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(p.run->host.numbers(), c.messages);
        EXPECT_EQ(lines(), c.lines);
        EXPECT_EQ(grid.recordRowCount(), c.lines);
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from list where nakl_number=? and serial_number=? and list_prih_number=? and reestr_number=?"),
                     {d.doc, QStringLiteral("SN-7"), receipt, d.batch})
                  .toInt(),
              1);
}

// A barcode no goods item has, typed on the new line of a purchase invoice: message 248, and the
// code stays in its cell for correction. A click on another line offers it once more and tells
// message 248 once, the cursor staying with the code; Escape takes it back, and the next move
// brings the cursor back to the new line (to its goods name) for the next code, no line made.
TEST_P(AssembledLineGridsTest, AnUnknownBarcodeIsToldOncePerTryAndStaysForCorrection)
{
    Program p = start();
    WaybillWindow* window = open(p, QStringLiteral("nakl_prihod"), m_books.purchase);
    ASSERT_NE(window, nullptr);
    DataGrid& grid = lineGrid(*window);
    const int kol = columnOf(grid, "kol");
    grid.setFocus();
    clickCell(grid, 2, kCodeColumn);
    ASSERT_TRUE(grid.isAddNewRow(grid.row()));
    ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("999999")));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::NoGoodsWithBarcode});
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(testing::Message() << "click " << click);
        p.run->host.messages.clear();
        clickCell(grid, 0, kol);
        EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::NoGoodsWithBarcode});
        EXPECT_TRUE(grid.isAddNewRow(grid.row()));
        EXPECT_EQ(grid.col(), kCodeColumn);
        EXPECT_TRUE(grid.editActive());
        EXPECT_EQ(grid.text(), QStringLiteral("999999"));
    }
    screenShot(QStringLiteral("unknown_barcode"));
    p.run->host.messages.clear();
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Escape));
    clickCell(grid, 0, kol);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.run->host.messages.isEmpty()) << testing::PrintToString(p.run->host.numbers());
    EXPECT_TRUE(grid.isAddNewRow(grid.row()));
    EXPECT_EQ(grid.col(), columnOf(grid, "tovar_name"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from list where nakl_number=?"), {m_books.purchase}).toInt(), 2);
}

} // namespace

ORV_ON_BOTH_ENGINES(AssembledLineGridsTest);
