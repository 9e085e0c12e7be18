/*
 * Seeds a small set of trading books, starts the assembled program on them and gives the tests
 * ways to drive it. SetUp writes the rows in dependency order and keeps their keys in m_books,
 * which tests hand to open() to choose a document. start() must follow the seeding, since it loads
 * the main window over those books. The remaining helpers act on the running window: they open a
 * document, find its grid, raise a context menu, or bring the ribbon's command states up to date
 * before a control is looked at.
 */
#include "shell/gui/assembled_program.h"

#include "commands/ribbon/gui/ribbon_state.h"
#include "windowkit/window_steps.h"
#include "platform/grid/data_grid.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/popup_menu.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"
#include "shell/gui/ribbon_reach.h"
#include "shell/gui/start_master.h"
#include "waybill/gui/waybill_lines_view.h"
#include "waybill/gui/waybill_window.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

namespace orv::test {

QList<ribbon::RibbonControl*> controlsOf(const ribbon::CommandBar& bar)
{
    QList<ribbon::RibbonControl*> out;
    collectControls(bar, out);
    return out;
}

void AssembledProgramTest::SetUp()
{
    ShellTest::SetUp();
    // A skip or fatal failure inside the base SetUp returns from that function alone, so without
    // this check the seeding would go on with no usable database.
    if (IsSkipped() || HasFatalFailure())
        return;
    // No blinking caret: what a command shows is told apart from the screen's own motion.
    QApplication::setCursorFlashTime(0);
    Books& b = m_books;
    // Departments are seeded with post 0, outside parties with 1. Values in `more` are merged last
    // and win over the defaults.
    const auto point = [&](const QString& name, int post, const QVariantMap& more = {}) {
        QVariantMap v{{QStringLiteral("name_point"), name}, {QStringLiteral("post"), post}};
        v.insert(more);
        return insert(QStringLiteral("point"), QStringLiteral("point_number"), v);
    };
    b.store = point(QStringLiteral("Main store"), 0);
    b.branch = point(QStringLiteral("Branch"), 0);
    b.supplier = point(QStringLiteral("Supplier Ltd"), 1);
    b.client = point(QStringLiteral("Client Co"), 1);
    b.cardHolder = point(QStringLiteral("Card Holder"), 1, {{QStringLiteral("card_number"), b.card}, {QStringLiteral("card_activated"), 1}});
    point(QStringLiteral("Sleeping Card"), 1, {{QStringLiteral("card_number"), b.sleepingCard}, {QStringLiteral("card_activated"), 0}});
    const int article = insert(QStringLiteral("articl"), QStringLiteral("articl_number"),
                               {{QStringLiteral("articl_name"), QStringLiteral("Goods")}, {QStringLiteral("act_pass"), 0}});
    b.unit = insert(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("pcs")}});
    const auto goods = [&](const QString& name, double price, const QVariantMap& more = {}) {
        QVariantMap v{{QStringLiteral("tovar_name"), name}, {QStringLiteral("cena_rozn_sprav"), price}, {QStringLiteral("izmer_number"), b.unit}};
        v.insert(more);
        return insert(QStringLiteral("tovar"), QStringLiteral("tovar_number"), v);
    };
    // The crate goes in before the milk because the milk's row stores its key. At six per crate,
    // rounded up, the 12 milk of P-1 come to two crates and the 3 of S-1 to one.
    b.crate = goods(QStringLiteral("Crate"), 5, {{QStringLiteral("tara"), 1}});
    b.milk = goods(QStringLiteral("Milk 1 l"), 40,
                   {{QStringLiteral("tara1_number"), b.crate}, {QStringLiteral("kol_osn1"), 6}, {QStringLiteral("kol_linked1"), 1},
                    {QStringLiteral("tara1_round"), 1}});
    b.bread = goods(QStringLiteral("Bread"), 20);
    QMap<int, int> batchOf;
    // Naming std::pair on the first element fixes the list's type; bare braces alone would not
    // compile. Each item gets one batch of 100 at the store, and batchOf lets later lines refer to
    // it.
    for (const auto& [item, price] : {std::pair{b.crate, 5.0}, {b.milk, 40.0}, {b.bread, 20.0}})
        batchOf[item] = insert(QStringLiteral("reestr"), QStringLiteral("reestr_number"),
                               {{QStringLiteral("point_number"), b.store}, {QStringLiteral("tovar_number"), item}, {QStringLiteral("kol"), 100},
                                {QStringLiteral("cena_rozn"), price}, {QStringLiteral("cena_dol"), price}, {QStringLiteral("post_number"), 0}});

    // The administrator the start window logs in by himself, with every right at both
    // departments.
    const int user = insert(QStringLiteral("user"), QStringLiteral("user_number"),
                            {{QStringLiteral("user_name"), QStringLiteral("1")}, {QStringLiteral("admin"), 1}, {QStringLiteral("sprav"), 1},
                             {QStringLiteral("closed"), 0}, {QStringLiteral("days_backward"), 3650}, {QStringLiteral("days_forward"), 3650}});
    auto c = mainDb();
    for (int department : {b.store, b.branch}) {
        QVariantMap rights{{QStringLiteral("user_number"), user}, {QStringLiteral("point_number"), department}};
        // The rights are the columns whose names begin with a digit. Reading them from the table
        // means a right added to the schema is granted here without a change.
        for (const QString& column : c->tableColumns(QStringLiteral("user_rights")))
            if (column.front().isDigit())
                rights.insert(column, 1);
        insert(QStringLiteral("user_rights"), QStringLiteral("user_rights_number"), rights);
    }

    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    // The store is point1 of each document. The partner goes into point2, which is the store again
    // for the revaluation and production acts. utv 0 leaves the document unapproved, so a test can
    // approve it.
    const auto document = [&](int type, const QString& number, int partner, bool incoming) {
        return insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                      {{QStringLiteral("nakl_type"), type}, {QStringLiteral("doc_number"), number}, {QStringLiteral("point1_number"), b.store},
                       {QStringLiteral("point2_number"), partner}, {QStringLiteral("articl_number"), article}, {QStringLiteral("kurs"), 1.0},
                       {QStringLiteral("date_nakl"), today}, {QStringLiteral("date_utv"), today}, {QStringLiteral("rash_prih"), incoming ? 1 : 0},
                       {QStringLiteral("utv"), 0}});
    };
    // Cost and wholesale prices are three quarters of the retail price: 40 gives 30, 20 gives 15.
    const auto line = [&](int doc, int item, double kol, double price, const QVariantMap& more = {}) {
        QVariantMap v{{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), item}, {QStringLiteral("kol"), kol},
                      {QStringLiteral("cena_rozn"), price}, {QStringLiteral("cena_dol"), price}, {QStringLiteral("cena_zak"), price * 0.75},
                      {QStringLiteral("cena_zak_dol"), price * 0.75}, {QStringLiteral("cena_opt"), price * 0.75},
                      {QStringLiteral("cena_opt_dol"), price * 0.75}};
        v.insert(more);
        return insert(QStringLiteral("list"), QStringLiteral("list_number"), v);
    };
    b.purchase = document(1, QStringLiteral("P-1"), b.supplier, true);
    line(b.purchase, b.milk, 12, 40);
    line(b.purchase, b.bread, 10, 20);
    b.sale = document(0, QStringLiteral("S-1"), b.client, false);
    // Sale lines name the batch they issue from, and 2 bread and 3 milk stay well within the 100
    // of each in stock.
    line(b.sale, b.bread, 2, 20, {{QStringLiteral("reestr_number"), batchOf.value(b.bread)}});
    line(b.sale, b.milk, 3, 40, {{QStringLiteral("reestr_number"), batchOf.value(b.milk)}});
    b.act = document(4, QStringLiteral("R-1"), b.store, false);
    // The whole batch is revalued: the quantity stays at 100 while the price goes from 20 to 22,
    // so its value rises from 2000 to 2200.
    line(b.act, b.bread, 100, 20,
         {{QStringLiteral("reestr_number"), batchOf.value(b.bread)}, {QStringLiteral("kol_after"), 100}, {QStringLiteral("cena_rozn_after"), 22.0},
          {QStringLiteral("cena_dol_after"), 22.0}});
    b.production = document(17, QStringLiteral("M-1"), b.store, true);
    line(b.production, b.bread, 2, 20, {{QStringLiteral("kol_in_pak"), 1.0}});
    b.order = document(18, QStringLiteral("O-1"), b.client, false);
    line(b.order, b.bread, 4, 20);
    line(b.order, b.milk, 0, 40);
    // A route through the client's delivery point and a car, for the delivery windows.
    const int stop = insert(QStringLiteral("delive_point"), QStringLiteral("delive_point_number"),
                            {{QStringLiteral("point_number"), b.client}, {QStringLiteral("delive_address"), QStringLiteral("1 Market St")}});
    const int route = insert(QStringLiteral("route"), QStringLiteral("route_number"), {{QStringLiteral("comment"), QStringLiteral("Town")}});
    insert(QStringLiteral("route_point"), QStringLiteral("route_point_number"),
           {{QStringLiteral("route_number"), route}, {QStringLiteral("delive_point_number"), stop}, {QStringLiteral("sort_number"), 1}});
    insert(QStringLiteral("car"), QStringLiteral("car_number"),
           {{QStringLiteral("reg_number"), QStringLiteral("AA 100")}, {QStringLiteral("model"), QStringLiteral("Van")}});

    // These parameters hold keys generated above, so they can be set only after the points exist.
    setParam(QStringLiteral("ActivePointNumber"), b.store);
    setParam(QStringLiteral("SUPPLIER_number_def"), b.supplier);
    setParam(QStringLiteral("receiver_number_def"), b.client);
}

// Columns, marks and parameters are filled in one pass over the map, so they stay aligned: {kol:
// 12, nakl_number: 5} gives ("kol","nakl_number") values (?,?). The map must not be empty. Table
// and key names go into the SQL as text; the values are bound.
int AssembledProgramTest::insert(const QString& table, const QString& key, const QVariantMap& values)
{
    // user is a reserved word in PostgreSQL, so it has to be quoted there.
    const QString name = table == QLatin1String("user") ? QStringLiteral("\"user\"") : table;
    QStringList columns;
    QStringList marks;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Unquoted, the rights columns that begin with a digit would not be valid names. Quoting
        // also makes PostgreSQL match the case exactly.
        columns << QLatin1Char('"') + it.key() + QLatin1Char('"');
        marks << QStringLiteral("?");
        params << it.value();
    }
    auto c = mainDb();
    c->execute(QStringLiteral("insert into %1(%2) values (%3)").arg(name, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))), params);
    // The largest key is taken as the new row's, which holds while keys grow and nothing else
    // inserts into the table in between.
    return c->scalar(QStringLiteral("select max(%1) from %2").arg(key, name), {}).toInt();
}

QVariant AssembledProgramTest::scalar(const QString& sql, const QVariantList& params)
{
    return mainDb()->scalar(sql, params);
}

AssembledProgramTest::Program AssembledProgramTest::start(const QStringList& arguments)
{
    Program p;
    p.run = newRun();
    // Made before the window so that it is already in place while the window is built and loaded.
    p.net = std::make_unique<Application::Reporting>(p.run->ctx);
    p.window = std::make_unique<MainWindow>(p.run->ctx, p.run->host);
    p.window->MDIForm_Load(arguments);
    // ASSERT macros need a void function, so a failed start is recorded here and the program is
    // still returned; a test that cannot go on must assert it again.
    EXPECT_TRUE(p.window->startUpCompleted()) << p.window->startUpStage();
    // The first-run wizard opens beside the main window while reference books are empty; the
    // user closes it and works in the main window.
    if (QWidget* wizard = p.window->startMaster())
        wizard->close();
    p.window->resize(1600, 960);
    p.window->show();
    p.window->activateWindow();
    // Showing and activating are only requests to the window system. Keyboard focus depends on the
    // window really being active, so later key and focus steps would be unreliable without these
    // waits.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(p.window.get()));
    EXPECT_TRUE(QTest::qWaitForWindowActive(p.window.get()));
    return p;
}

// Answers null when the document cannot be shown or when no waybill window of that name is found
// in the MDI area.
WaybillWindow* AssembledProgramTest::open(Program& p, const QString& windowName, int document)
{
    if (!MenuCompiler::showOnRecord(p.run->ctx, p.window->windows(), windowName, document))
        return nullptr;
    QApplication::processEvents();
    auto* window = p.window->mdiArea()->findChild<WaybillWindow*>(windowName);
    if (window) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            sub->showMaximized();
        // Lets the maximized layout settle before a test works out click positions from it.
        QTest::qWait(20);
    }
    return window;
}

DataGrid& AssembledProgramTest::lineGrid(WaybillWindow& window)
{
    return *qobject_cast<DataGrid*>(window.lines().lineGrid());
}

QMenu* AssembledProgramTest::contextMenu(DataGrid& grid, int row)
{
    grid.setFocus();
    // The point is in viewport coordinates, which is why the events go to the viewport and not the
    // grid: 5 pixels into column 1, halfway down the row. A row at y 40 and 20 high is clicked at
    // y 50.
    const QPoint at(grid.columnViewportPosition(1) + 5, grid.rowViewportPosition(row) + grid.rowHeight() / 2);
    // This suits a menu that opens without blocking; one that ran its own event loop would hold
    // the call until it closed. The menu is left open for the caller.
    QTest::mousePress(grid.viewport(), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(grid.viewport(), Qt::RightButton, Qt::NoModifier, at);
    QTest::qWait(30);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

ribbon::RibbonControl* AssembledProgramTest::ribbonControl(MainWindow& w, int id)
{
    return shownRibbonControl(*w.ribbonBar(), id);
}

void AssembledProgramTest::refreshCommands(MainWindow& w)
{
    // Pending activations and row changes are delivered first, so that MenuUpdate works from the
    // current window and row and not from the earlier ones.
    QApplication::processEvents();
    if (w.controlState())
        w.controlState()->MenuUpdate();
}

} // namespace orv::test
