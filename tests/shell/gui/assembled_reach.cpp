// What a clerk can reach in the program as main.cpp assembles it: every command and window of
// the table in reach_table.cpp is looked for where its row says it stands, and a row that
// nothing reaches fails. Then each window in the states its design names (a list with a current
// row and an empty one, an approved and an unapproved document in the journal): a command
// enabled there must act, and the commands the design enables there must be enabled.
#include "support/working_state_probe.h"
#include "shell/gui/assembled_program.h"
#include "shell/gui/reach_table.h"

#include "clients/gui/client_card_window.h"
#include "windowkit/command_window_members.h"
#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "db/cursor.h"
#include "platform/grid/data_grid.h"
#include "platform/report/display_list.h"
#include "platform/ribbon/application_menu.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/key_bindings.h"
#include "platform/ribbon/popup_menu.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"
#include "lang/message_ids.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_wizard.h"
#include "schema/default_main_database.h"
#include "platform/grid/flex_grid.h"
#include "shell/gui/start_master.h"
#include "stock/gui/rests_point_compare.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <optional>

using namespace orv;
using namespace orv::test;
using orv::test::reach::On;

namespace {

// Gives the journal time to read its period (its progress pane shows meanwhile): its current
// row, and so what its commands act on, is set once the rows are in, and a row clicked on the
// first screen is bound again when the rest of the period comes. The checks that follow say
// what is wrong if it never ends.
void letTheJournalRead(MainWindow& w)
{
    (void)QTest::qWaitFor([&] { return !w.paneProgress() || !w.paneProgress()->isVisible(); }, 20000);
}


// A report of three pages, as the viewer shows a finished one.
ReportShown shownReport()
{
    ReportShown shown;
    shown.caption = QStringLiteral("Sales Invoices");
    shown.number = 15;
    shown.params.number = 15;
    shown.params.start = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    shown.params.end = QDateTime(QDate(2100, 1, 1), QTime(0, 0));
    auto doc = std::make_shared<report::ReportDocument>();
    for (int p = 1; p <= 3; ++p) {
        report::DisplayItem text;
        text.rect = QRectF(1000, 1000, 4000, 300);
        text.text = QStringLiteral("Page %1").arg(p);
        doc->pages << report::ReportPage{QSizeF(11906, 16838), {text}};
    }
    shown.document = doc;
    return shown;
}

// Closes the pop-up menus and modal windows a step opens, as soon as they are up, and notes the
// design names (object names) of what it closed and of the windows it saw shown meanwhile.
class Closer {
public:
    explicit Closer(QWidget* main)
    {
        m_timer.setInterval(25);
        QObject::connect(&m_timer, &QTimer::timeout, [this, main] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible())
                    m_seen << top->objectName();
            if (auto* area = main->findChild<QMdiArea*>())
                for (QMdiSubWindow* sub : area->subWindowList())
                    if (sub->isVisible() && sub->widget())
                        m_seen << sub->widget()->objectName();
            if (QWidget* popup = QApplication::activePopupWidget()) {
                m_seen << popup->objectName();
                popup->close();
            }
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != main) {
                m_seen << modal->objectName();
                modal->close();
            }
        });
        m_timer.start();
    }
    bool saw(const QString& name) const
    {
        for (const QString& s : m_seen)
            if (s.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

private:
    QTimer m_timer;
    QStringList m_seen;
};

class AssembledReachTest : public AssembledProgramTest {
protected:
    void SetUp() override
    {
        AssembledProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const Books& b = m_books;
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        const auto document = [&](int type, const QString& number, int partner, bool incoming) {
            return insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                          {{QStringLiteral("nakl_type"), type}, {QStringLiteral("doc_number"), number}, {QStringLiteral("point1_number"), b.store},
                           {QStringLiteral("point2_number"), partner}, {QStringLiteral("kurs"), 1.0}, {QStringLiteral("date_nakl"), today},
                           {QStringLiteral("date_utv"), today}, {QStringLiteral("rash_prih"), incoming ? 1 : 0}, {QStringLiteral("utv"), 0}});
        };
        const auto line = [&](int doc, int item, double kol) {
            insert(QStringLiteral("list"), QStringLiteral("list_number"),
                   {{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), item}, {QStringLiteral("kol"), kol},
                    {QStringLiteral("cena_rozn"), 20.0}, {QStringLiteral("cena_dol"), 20.0}, {QStringLiteral("cena_zak"), 15.0}});
        };
        m_transfer = document(2, QStringLiteral("T-1"), b.branch, false);
        line(m_transfer, b.bread, 1);
        m_correction = document(5, QStringLiteral("C-1"), b.store, false);
        m_purchaseOrder = document(19, QStringLiteral("PO-1"), b.supplier, true);
        line(m_purchaseOrder, b.bread, 3);
        m_transferQuery = document(21, QStringLiteral("Q-1"), b.branch, false);
        m_payIn = document(7, QStringLiteral("K-1"), b.client, true);
        // The administrator holds every right of the user card as well, so that every command
        // is given as a user who may give it.
        mainDb()->execute(QStringLiteral("update \"user\" set tovar_sprav=1, cli_sprav=1, articl_sprav=1, route_sprav=1, point_sprav=1, "
                                         "cash_report_access=1, report_access=1, settlements_access=1, r_l_view=1, r_l_edit=1, "
                                         "r_l_approve=1, r_l_rollback=1, r_l_delete=1 where user_name='1'"));
        // Every batch came in with an approved receipt (the stock card lists it; a sale issues
        // from it).
        m_receipt = document(1, QStringLiteral("P-0"), b.supplier, true);
        mainDb()->execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {m_receipt});
        {
            Cursor batches = mainDb()->query(QStringLiteral("select reestr_number, tovar_number, kol from reestr"));
            QList<std::tuple<int, int, double>> all;
            while (batches.next())
                all << std::tuple{batches.value(0).toInt(), batches.value(1).toInt(), batches.value(2).toDouble()};
            for (const auto& [batch, item, kol] : all) {
                const int receiptLine = insert(QStringLiteral("list"), QStringLiteral("list_number"),
                                               {{QStringLiteral("nakl_number"), m_receipt}, {QStringLiteral("tovar_number"), item},
                                                {QStringLiteral("kol"), kol}, {QStringLiteral("kol_current"), kol}, {QStringLiteral("reestr_number"), batch},
                                                {QStringLiteral("cena_zak"), 3.0}, {QStringLiteral("cena_opt"), 3.0}, {QStringLiteral("cena_rozn"), 4.0},
                                                {QStringLiteral("cena_dol"), 4.0}});
                insert(QStringLiteral("jrn"), QStringLiteral("jrn_number"),
                       {{QStringLiteral("reestr_number"), batch}, {QStringLiteral("nakl_number"), m_receipt}, {QStringLiteral("list_number"), receiptLine},
                        {QStringLiteral("nakl_type"), 1}, {QStringLiteral("rash_prih"), 1}, {QStringLiteral("kol"), kol},
                        {QStringLiteral("date_move"), today}, {QStringLiteral("cena_opt"), 3.0}, {QStringLiteral("cena_rozn"), 4.0},
                        {QStringLiteral("cena_dol"), 4.0}, {QStringLiteral("kurs"), 1.0}});
            }
        }
        // A restaurant hall, whose card redirects orders to other departments.
        m_hall = insert(QStringLiteral("point"), QStringLiteral("point_number"),
                        {{QStringLiteral("name_point"), QStringLiteral("Hall")}, {QStringLiteral("post"), 0}, {QStringLiteral("point_type"), 2}});
    }

    void closeAll(MainWindow& w)
    {
        for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
            if (sub->isVisible())
                sub->close();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &w && top->isVisible() && top->isWindow() && !qobject_cast<QMenu*>(top))
                top->close();
        QApplication::processEvents();
    }

    // Shows the document in its editor as the journal would.
    bool openDocument(Program& p, const QString& window, int doc)
    {
        return MenuCompiler::showOnRecord(p.run->ctx, p.window->windows(), window, doc);
    }

    bool runCommand(Program& p, int id)
    {
        p.window->dispatcher().doActiveMenu(CommandId(id));
        QApplication::processEvents();
        return true;
    }

    // Puts the program where a row stands: the main window alone, or the place's window shown
    // and active (see reach_table.cpp).
    bool enter(Program& p, const QString& place)
    {
        MainWindow& w = *p.window;
        Context& ctx = p.run->ctx;
        closeAll(w);
        Closer closer(&w);
        const Books& b = m_books;
        // The user works at the store (the journal's tree may have left all departments chosen).
        ctx.setActivePointNumber(b.store);
        const QMap<QString, std::pair<QString, int>> documents{
            {QStringLiteral("nakl_prihod"), {QStringLiteral("nakl_prihod"), b.purchase}},
            {QStringLiteral("nakl_rashod"), {QStringLiteral("nakl_rashod"), b.sale}},
            {QStringLiteral("nakl_rashod transfer"), {QStringLiteral("nakl_rashod"), m_transfer}},
            {QStringLiteral("akt_per"), {QStringLiteral("akt_per"), b.act}},
            {QStringLiteral("akt_per correction"), {QStringLiteral("akt_per"), m_correction}},
            {QStringLiteral("ProdAct"), {QStringLiteral("ProdAct"), b.production}},
            {QStringLiteral("Order"), {QStringLiteral("Order"), b.order}},
            {QStringLiteral("Order purchase"), {QStringLiteral("Order"), m_purchaseOrder}},
            {QStringLiteral("Order transfer"), {QStringLiteral("Order"), m_transferQuery}},
            {QStringLiteral("CashOrder"), {QStringLiteral("CashOrder"), m_payIn}},
        };
        bool shown = true;
        if (place.isEmpty()) {
            shown = true;
        } else if (documents.contains(place)) {
            const auto& [window, doc] = documents.value(place);
            shown = openDocument(p, window, doc);
        } else if (place == QLatin1String("nakl_list")) {
            runCommand(p, Cmd::FullDocumentList);
            letTheJournalRead(w);
        } else if (place == QLatin1String("nakl_list purchases")) {
            runCommand(p, Cmd::PurchaseInvoices);
            letTheJournalRead(w);
        } else if (place == QLatin1String("main_form") || place == QLatin1String("reestr_card")) {
            ctx.state().setActiveReestrNumber(0);
            shown = MenuCompiler::FormShowRefresh(ctx, w.windows(), WindowNames::StockRegister) &&
                    QTest::qWaitFor([&] { return recorded(ctx.state()).ActiveReestrNumber > 0; }, 20000);
            if (shown && place == QLatin1String("reestr_card"))
                shown = MenuCompiler::showOnRecord(ctx, w.windows(), QStringLiteral("reestr_card"), recorded(ctx.state()).ActiveReestrNumber);
        } else if (place == QLatin1String("tovar_form")) {
            shown = MenuCompiler::showOnRecord(ctx, w.windows(), place, b.bread);
        } else if (place == QLatin1String("PointCard") || place == QLatin1String("PointCard hall")) {
            ctx.setActivePointNumber(place == QLatin1String("PointCard") ? b.store : m_hall);
            shown = MenuCompiler::FormShowRefresh(ctx, w.windows(), QStringLiteral("PointCard"));
        } else if (place == QLatin1String("vzr")) {
            shown = MenuCompiler::reopenOnRecord(ctx, w.windows(), place, b.client);
        } else if (place == QLatin1String("client_form")) {
            shown = MenuCompiler::showOnRecord(ctx, w.windows(), place, b.client);
        } else if (place == QLatin1String("report_view")) {
            shown = MenuCompiler::FormShowRefresh(ctx, w.windows(), WindowNames::ReportViewer);
            if (auto* viewer = w.mdiArea()->findChild<ReportViewer*>())
                viewer->setReport(shownReport());
        } else if (place == QLatin1String("RestsPointCompare")) {
            shown = runReport(p, 20);
        } else {
            shown = MenuCompiler::FormShowRefresh(ctx, w.windows(), place);
        }
        const QString expected = place.section(QLatin1Char(' '), 0, 0);
        if (!place.isEmpty() && shown)
            shown = QTest::qWaitFor([&] { return ctx.ui.activeFormName().compare(expected, Qt::CaseInsensitive) == 0; }, 5000);
        QTest::qWait(30);
        if (QMdiSubWindow* sub = w.mdiArea()->activeSubWindow())
            sub->showMaximized();
        refreshCommands(w);
        QApplication::processEvents();
        return shown;
    }

    // The report wizard, the report chosen in its list and shown, as a user runs it.
    bool runReport(Program& p, int number)
    {
        MainWindow& w = *p.window;
        if (!MenuCompiler::FormShowRefresh(p.run->ctx, w.windows(), WindowNames::ReportWizard))
            return false;
        auto* wizard = w.mdiArea()->findChild<ReportWizard*>();
        if (!wizard || !wizard->selectReport(number))
            return false;
        auto* show = wizard->findChild<QAbstractButton*>(QStringLiteral("ShowReport"));
        if (!show)
            return false;
        show->click();
        QTest::qWait(50);
        return true;
    }

    // The controls of the ribbon as the window shows it; a pop-up that fills itself as it opens
    // is asked to.
    QList<ribbon::RibbonControl*> ribbonControls(MainWindow& w)
    {
        ribbon::RibbonBar* ribbon = w.ribbonBar();
        QList<ribbon::RibbonControl*> out;
        const auto take = [&](ribbon::CommandBar& bar) {
            for (ribbon::RibbonControl* c : controlsOf(bar)) {
                ribbon::CommandBar* sub = c->commandBarIfAny();
                // A pop-up makes its bar as it first opens.
                if (!sub && (c->kind() == ribbon::ControlKind::Popup || c->kind() == ribbon::ControlKind::ButtonPopup))
                    sub = c->commandBar();
                if (sub)
                    emit w.commandBars()->popupAboutToOpen(sub);
            }
            out << controlsOf(bar);
        };
        for (ribbon::RibbonTab* tab : ribbon->tabs()) {
            if (!tab->isVisible())
                continue;
            for (ribbon::RibbonGroup* group : tab->groups()) {
                if (!group->isVisible())
                    continue;
                take(*group);
                if (group->isOptionButtonVisible())
                    out << group->optionButton();
            }
        }
        take(*ribbon->quickAccessControls());
        return out;
    }

    static QSet<int> idsOf(const QList<ribbon::RibbonControl*>& controls)
    {
        QSet<int> ids;
        for (ribbon::RibbonControl* c : controls)
            if (c->isVisible() || c->role() != ribbon::ControlRole::Normal)
                ids << c->id();
        return ids;
    }

    // The widget of the active window with that name, its page brought to the front when it
    // stands on a page of tabs.
    QWidget* named(MainWindow& w, const QString& name)
    {
        QMdiSubWindow* sub = w.mdiArea()->activeSubWindow();
        if (!sub)
            return nullptr;
        for (QWidget* c : sub->findChildren<QWidget*>(name))
            if (c->isVisible())
                return c;
        QWidget* hidden = sub->findChild<QWidget*>(name);
        for (QWidget* page = hidden; page && page != sub; page = page->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr);
                tabs && tabs->indexOf(page) >= 0)
                tabs->setCurrentWidget(page);
        QApplication::processEvents();
        return hidden;
    }

    // Opens the context menu of the named grid, tree or button and hands it to `look` while it
    // is up (a menu a button opens runs its own loop); false when no menu opened.
    bool withContextMenu(MainWindow& w, const QString& control, const std::function<void(QMenu&)>& look)
    {
        QWidget* target = named(w, control);
        if (!target)
            return false;
        bool opened = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                poll.stop();
                opened = true;
                look(*menu);
                if (menu->isVisible())
                    menu->close();
            }
        });
        poll.start();
        if (auto* button = qobject_cast<QAbstractButton*>(target)) {
            button->click();
        } else {
            // The list or page view itself, or the first one shown inside the named widget.
            auto* area = qobject_cast<QAbstractScrollArea*>(target);
            if (!area)
                for (QAbstractScrollArea* inner : target->findChildren<QAbstractScrollArea*>())
                    if (inner->isVisible() && !area)
                        area = inner;
            auto* view = qobject_cast<QAbstractItemView*>(area);
            QWidget* surface = area ? area->viewport() : target;
            QPoint at = surface->rect().center();
            // On the current row, or the first when there is none.
            if (view && view->model() && view->model()->rowCount() > 0) {
                QModelIndex on = view->currentIndex();
                if (!on.isValid()) {
                    on = view->model()->index(0, std::min(1, view->model()->columnCount() - 1));
                    view->setCurrentIndex(on);
                }
                at = view->visualRect(on).center();
            }
            target->setFocus();
            QTest::mousePress(surface, Qt::RightButton, Qt::NoModifier, at);
            QTest::mouseRelease(surface, Qt::RightButton, Qt::NoModifier, at);
            // A window that answers the desktop's context-menu request rather than the button.
            if (!QTest::qWaitFor([&] { return opened; }, 300)) {
                QContextMenuEvent request(QContextMenuEvent::Mouse, at, surface->mapToGlobal(at));
                QApplication::sendEvent(surface, &request);
            }
        }
        // A loaded machine may take long to put the menu up.
        (void)QTest::qWaitFor([&] { return opened; }, 10000);
        poll.stop();
        if (!opened && qEnvironmentVariableIsSet("ORV_REACH_DEBUG"))
            std::fprintf(stderr, "no menu on %s (%s, visible %d)\n", qPrintable(control), target->metaObject()->className(), target->isVisible());
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        return opened;
    }

    // The command ids of a context menu: those of its controls, or, for a menu of plain entries,
    // what each entry sends when it is chosen.
    QSet<int> contextMenuIds(Program& p, const QString& control)
    {
        MainWindow& w = *p.window;
        QSet<int> ids;
        int plainEntries = 0;
        const bool opened = withContextMenu(w, control, [&](QMenu& menu) {
            if (auto* ribbonMenu = qobject_cast<ribbon::PopupMenu*>(&menu)) {
                for (ribbon::RibbonControl* c : controlsOf(*ribbonMenu->bar()))
                    ids << c->id();
            } else {
                plainEntries = int(menu.actions().size());
            }
        });
        if (!opened)
            return ids;
        for (int i = 0; i < plainEntries; ++i) {
            Closer closer(&w);
            p.run->ctx.state().setDoMenuCmd(-1);
            withContextMenu(w, control, [&](QMenu& menu) {
                if (i < menu.actions().size())
                    menu.actions().at(i)->trigger();
            });
            // The entry's command may come through the event queue, late on a loaded machine (the
            // walks run side by side with the other tests): it is waited for as long as a menu is.
            (void)QTest::qWaitFor([&] { return recorded(p.run->ctx.state()).DoMenuCmd != -1; }, 10000);
            ids << recorded(p.run->ctx.state()).DoMenuCmd;
        }
        return ids;
    }

    // What the walk found at a place, by surface.
    struct Offered {
        QSet<int> ribbon, menu, options, keys;
        QMap<QString, QSet<int>> contextMenus;
    };

    Offered offered(Program& p)
    {
        MainWindow& w = *p.window;
        Offered o;
        o.ribbon = idsOf(ribbonControls(w));
        ribbon::RibbonBar* ribbon = w.ribbonBar();
        if (ribbon->systemButton()) {
            ribbon::CommandBar* menu = ribbon->systemButton()->commandBar();
            emit w.commandBars()->popupAboutToOpen(menu);
            o.menu = idsOf(controlsOf(*menu));
        }
        o.options = idsOf(controlsOf(*ribbon->controls()));
        for (const ribbon::KeyBindings::Binding& b : w.commandBars()->keyBindings().bindings())
            o.keys << b.commandId;
        return o;
    }

    static QString rowText(const reach::CommandReach& r)
    {
        const QString ids = r.last ? QStringLiteral("%1-%2").arg(r.first).arg(r.last) : QString::number(r.first);
        return QStringLiteral("%1 (%2) in \"%3\"").arg(ids, QString::fromUtf8(r.names), QString::fromUtf8(r.place));
    }

    // Whether the ids a row names are all there; a range of entries made from data (columns,
    // printers, departments, papers, recent documents) needs one of them.
    static bool covers(const QSet<int>& ids, const reach::CommandReach& r)
    {
        if (r.last == 0)
            return ids.contains(r.first);
        const bool fromData = r.last - r.first > 20 || r.first == Cmd::FirstPrinter || r.first == 5151;
        bool any = false;
        for (int id = r.first; id <= r.last; ++id) {
            if (ids.contains(id))
                any = true;
            else if (!fromData)
                return false;
        }
        return any;
    }

    int m_transfer = 0;
    int m_correction = 0;
    int m_purchaseOrder = 0;
    int m_transferQuery = 0;
    int m_payIn = 0;
    int m_hall = 0;
    int m_receipt = 0;
};

TEST_P(AssembledReachTest, EveryCommandAndWindowOfTheDesignIsReachedFromTheProgram)
{
    Program p = start();
    ASSERT_TRUE(p.window->startUpCompleted());
    MainWindow& w = *p.window;
    p.run->host.refuseQuestions = true;
    QStringList failures;
    QStringList unplaced;

    // Commands, place by place.
    QMap<QString, QList<const reach::CommandReach*>> byPlace;
    for (const reach::CommandReach& r : reach::commandReaches()) {
        if (r.on == On::Unplaced)
            unplaced << rowText(r) + QStringLiteral(": ") + QString::fromUtf8(r.control);
        else if (r.serverOnly && engine() != Engine::PostgreSQL)
            unplaced << rowText(r) + QStringLiteral(": offered only when the books are on a database server");
        else if (r.fileOnly && engine() == Engine::PostgreSQL)
            unplaced << rowText(r) + QStringLiteral(": offered only while the books are a file database");
        else
            byPlace[QString::fromUtf8(r.place)] << &r;
    }
    // ORV_REACH_ONLY=place,place looks only there (looking into one place's gaps).
    const QStringList only = qEnvironmentVariable("ORV_REACH_ONLY").split(QLatin1Char(','));
    const auto skipped = [&](const QString& place) { return !qEnvironmentVariableIsEmpty("ORV_REACH_ONLY") && !only.contains(place); };
    for (auto it = byPlace.cbegin(); it != byPlace.cend(); ++it) {
        const QString& place = it.key();
        if (skipped(place))
            continue;
        SCOPED_TRACE(place.toStdString());
        if (!enter(p, place)) {
            for (const reach::CommandReach* r : it.value())
                failures << rowText(*r) + QStringLiteral(": the place does not open");
            continue;
        }
        const Offered o = offered(p);
        QMap<QString, QSet<int>> menus;
        for (const reach::CommandReach* r : it.value()) {
            const QString control = QString::fromUtf8(r->control);
            QSet<int> ids;
            switch (r->on) {
            case On::Ribbon: ids = o.ribbon; break;
            case On::Menu: ids = o.menu; break;
            case On::Options: ids = o.options; break;
            case On::Keys: ids = o.keys; break;
            case On::ContextMenu:
                if (!menus.contains(control)) {
                    enter(p, place);
                    menus[control] = contextMenuIds(p, control);
                }
                ids = menus.value(control);
                break;
            case On::Button: {
                enter(p, place);
                auto* button = qobject_cast<QAbstractButton*>(named(w, control));
                if (!button) {
                    failures << rowText(*r) + QStringLiteral(": no button ") + control;
                    continue;
                }
                if (!button->isEnabled())
                    continue;  // there; its state is the state walk's
                Closer closer(&w);
                p.run->ctx.state().setDoMenuCmd(-1);
                button->click();
                (void)QTest::qWaitFor([&] { return recorded(p.run->ctx.state()).DoMenuCmd != -1; }, 10000);
                ids << recorded(p.run->ctx.state()).DoMenuCmd;
                break;
            }
            case On::Unplaced: break;
            }
            // The printers are listed only where the system has some.
            if (r->first == Cmd::FirstPrinter && QPrinterInfo::availablePrinterNames().isEmpty())
                continue;
            if (r->pending) {
                if (covers(ids, *r))
                    failures << rowText(*r) + QStringLiteral(": reached now, the row's note can go");
                else
                    unplaced << rowText(*r) + QStringLiteral(": ") + QString::fromUtf8(r->pending);
            } else if (!covers(ids, *r)) {
                failures << rowText(*r) + QStringLiteral(": nothing reaches it");
                if (qEnvironmentVariableIsSet("ORV_REACH_DEBUG"))
                    for (ribbon::RibbonTab* tab : w.ribbonBar()->tabs())
                        std::fprintf(stderr, "tab %s visible %d groups %d active %s\n", qPrintable(tab->caption()), tab->isVisible(),
                                     int(tab->groups().size()), qPrintable(p.run->ctx.ui.activeFormName()));
            }
        }
    }

    // Windows: the command given where the row says, through its carrier there.
    for (const reach::WindowReach& r : reach::windowReaches()) {
        const QString window = QString::fromUtf8(r.window);
        const QString place = QString::fromUtf8(r.place);
        const QString control = QString::fromUtf8(r.control);
        const QString what = QStringLiteral("window %1 (%2) from \"%3\"").arg(window, QString::fromUtf8(r.names), place);
        SCOPED_TRACE(what.toStdString());
        bool unreached = false;
        for (const reach::CommandReach& c : reach::commandReaches())
            if ((c.on == On::Unplaced || (c.fileOnly && engine() == Engine::PostgreSQL) || (c.serverOnly && engine() != Engine::PostgreSQL)) &&
                r.command >= c.first && r.command <= std::max(c.first, c.last))
                unreached = true;
        if (unreached) {
            unplaced << what;
            continue;
        }
        if (skipped(place))
            continue;
        if (!enter(p, place)) {
            failures << what + QStringLiteral(": the place does not open");
            continue;
        }
        // A window kept loaded from an earlier row must be opened anew by this one.
        if (ProgramWindow* open = w.windows().loaded(window); open && place.section(QLatin1Char(' '), 0, 0).compare(window, Qt::CaseInsensitive) != 0)
            open->unloadWindow();
        // Started once a context menu is up, so that it does not close the menu first.
        std::optional<Closer> closer;
        p.run->host.messages.clear();
        if (control.startsWith(QLatin1String("report "))) {
            closer.emplace(&w);
            runReport(p, control.section(QLatin1Char(' '), 1).toInt());
        } else if (!control.isEmpty()) {
            auto* button = qobject_cast<QAbstractButton*>(named(w, control));
            if (button && button->isEnabled()) {
                closer.emplace(&w);
                button->click();
            } else {
                withContextMenu(w, control, [&](QMenu& menu) {
                    closer.emplace(&w);
                    for (QAction* a : menu.actions())
                        if (const ribbon::RibbonControl* c = ribbon::PopupMenu::controlOf(a); c && c->id() == r.command && a->isEnabled())
                            a->trigger();
                });
            }
            if (!closer)
                closer.emplace(&w);
        } else {
            closer.emplace(&w);
            ribbon::RibbonControl* carrier = nullptr;
            QList<ribbon::RibbonControl*> all = ribbonControls(w);
            if (ribbon::RibbonControl* system = w.ribbonBar()->systemButton())
                all << controlsOf(*system->commandBar());
            all << controlsOf(*w.ribbonBar()->controls());
            // A list that reads its rows off the window's thread enables its commands once its
            // current row is in.
            (void)QTest::qWaitFor([&] {
                for (ribbon::RibbonControl* c : all)
                    if (c->id() == r.command && c->isEnabled() && !carrier)
                        carrier = c;
                return carrier != nullptr;
            }, 5000);
            if (!carrier) {
                failures << what + QStringLiteral(": no enabled control sends %1").arg(r.command);
                continue;
            }
            carrier->execute();
        }
        QTest::qWait(50);
        const bool opened = QTest::qWaitFor([&] { return w.windows().loaded(window) || closer->saw(window); }, 10000);
        if (!opened) {
            QStringList said;
            for (int n : p.run->host.numbers())
                said << QString::number(n);
            failures << what + QStringLiteral(": does not open; messages ") + said.join(QLatin1Char(' ')) +
                            QStringLiteral(" (user %1, department %2)").arg(p.run->ctx.activeUser()).arg(p.run->ctx.activePointNumber());
        }
        p.run->host.messages.clear();
    }
    closeAll(w);
    std::fprintf(stderr, "unplaced by design:\n  %s\n", qPrintable(unplaced.join(QStringLiteral("\n  "))));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

ORV_ON_BOTH_ENGINES(AssembledReachTest);

} // namespace

namespace {

// The windows in the states their design names, with the commands it enables there.
class AssembledStatesTest : public AssembledReachTest {
protected:
    // The record a card or editor shows: a document's number, a user's, a department's, a
    // client's; 0 when the window is not open.
    int shownRecord(Program& p, const QString& window)
    {
        ProgramWindow* w = p.window->windows().loaded(window);
        if (!w)
            return 0;
        if (auto* doc = dynamic_cast<ShowsDocument*>(w))
            return doc->headerNaklNumber();
        if (auto* point = dynamic_cast<PointCardActions*>(w))
            return point->pointNumber();
        if (auto* client = p.window->mdiArea()->findChild<ClientCardWindow*>())
            return client->card().pointNumber();
        if (auto* record = dynamic_cast<RecordWindow*>(w))
            return record->record();
        return 0;
    }

    // The middle of the row's widest shown cell (a name or a number, never a drop-down's
    // button column).
    QPoint cellCentre(DataGrid& grid, int row)
    {
        int widest = -1;
        for (int c = 0; c < grid.model()->columnCount(); ++c)
            if (!grid.isColumnHidden(c) && (widest < 0 || grid.columnWidth(c) > grid.columnWidth(widest)))
                widest = c;
        const QModelIndex at = grid.model()->index(row, std::max(widest, 0));
        grid.scrollTo(at);
        return grid.visualRect(at).center();
    }
    QPoint cellCentre(DataGrid& grid) { return cellCentre(grid, grid.currentIndex().isValid() ? grid.currentIndex().row() : 0); }

    // Clicks the grid's row whose field holds the key, as a user chooses it; false when no row
    // does.
    bool selectRow(DataGrid& grid, const QString& field, int key)
    {
        for (int row = 0; row < grid.recordRowCount(); ++row) {
            if (grid.fieldValue(row, field).toInt() == key) {
                grid.setFocus();
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(grid, row));
                QTest::qWait(30);
                return grid.row() == row;
            }
        }
        return false;
    }

    // The ways a user gives Edit on a list's current row.
    enum class Way { Ribbon, Button, DoubleClick, Enter, ContextMenu };
    static const char* wayName(Way way)
    {
        switch (way) {
        case Way::Ribbon: return "the ribbon's Edit";
        case Way::Button: return "the Edit button";
        case Way::DoubleClick: return "a double click";
        case Way::Enter: return "Enter";
        case Way::ContextMenu: return "the context menu's Edit";
        }
        return "";
    }
    // Gives Edit the way; false when the way is not there or not enabled.
    bool giveEdit(Program& p, DataGrid& grid, Way way)
    {
        MainWindow& w = *p.window;
        // Started once a context menu is up, so that it does not close the menu first.
        std::optional<Closer> closer;
        if (way != Way::ContextMenu)
            closer.emplace(&w);
        refreshCommands(w);
        switch (way) {
        case Way::Ribbon: {
            ribbon::RibbonControl* edit = ribbonControl(w, Cmd::Edit);
            if (!edit || !edit->isEnabled())
                return false;
            edit->execute();
            break;
        }
        case Way::Button: {
            auto* button = qobject_cast<QAbstractButton*>(named(w, QStringLiteral("btnEdit")));
            if (!button || !button->isEnabled())
                return false;
            button->click();
            break;
        }
        case Way::DoubleClick:
            QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(grid));
            break;
        case Way::Enter:
            grid.setFocus();
            QTest::keyClick(&grid, Qt::Key_Return);
            break;
        case Way::ContextMenu: {
            bool chosen = false;
            withContextMenu(w, grid.objectName(), [&](QMenu& menu) {
                closer.emplace(&w);
                for (QAction* a : menu.actions())
                    if (const ribbon::RibbonControl* c = ribbon::PopupMenu::controlOf(a); c && c->id() == Cmd::Edit && a->isEnabled()) {
                        a->trigger();
                        chosen = true;
                    }
            });
            if (!chosen)
                return false;
            break;
        }
        }
        QTest::qWait(50);
        return true;
    }

    DataGrid* activeGrid(Program& p, const QString& name)
    {
        return qobject_cast<DataGrid*>(named(*p.window, name));
    }

    bool enabledOnRibbon(Program& p, int id)
    {
        refreshCommands(*p.window);
        ribbon::RibbonControl* c = ribbonControl(*p.window, id);
        return c && c->isEnabled();
    }

    int approval(int doc) { return scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {doc}).toInt(); }
};

// The journal's commands follow the document of its current row: Edit opens it (from the
// ribbon, by a double click, by Enter, from its menu), Approve and Roll Back take it, Delete
// follows its approval; with no document nothing acts on one, and Delete stays offered.
TEST_P(AssembledStatesTest, TheJournalsCommandsFollowTheDocumentOfItsRow)
{
    Program p = start();
    MainWindow& w = *p.window;
    const int sale = m_books.sale;
    const struct {
        const char* state;
        QList<int> enabled;
        QList<int> disabled;
    } cases[] = {
        {"an unapproved document", {Cmd::Edit, Cmd::Approve, Cmd::Delete, Cmd::DocumentToReport, Cmd::SetCheckPoint}, {Cmd::RollBack}},
        {"an approved document", {Cmd::Edit, Cmd::RollBack, Cmd::DocumentToReport, Cmd::SetCheckPoint}, {Cmd::Approve, Cmd::ApproveAsFiscal, Cmd::Delete}},
    };
    // The journal shown anew, the sale's row chosen once its rows are read.
    DataGrid* grid = nullptr;
    const auto saleRow = [&] {
        if (!enter(p, QStringLiteral("nakl_list")))
            return false;
        grid = activeGrid(p, QStringLiteral("list_nakl"));
        letTheJournalRead(w);
        return grid && QTest::qWaitFor([&] { return selectRow(*grid, QStringLiteral("nakl_number"), sale); }, 10000);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        const bool approved = QLatin1String(c.state) == QLatin1String("an approved document");
        ASSERT_TRUE(saleRow());
        ASSERT_EQ(approval(sale), approved ? 1 : 0);
        for (int id : c.enabled)
            EXPECT_TRUE(enabledOnRibbon(p, id)) << id;
        for (int id : c.disabled)
            EXPECT_FALSE(enabledOnRibbon(p, id)) << id;
        for (Way way : {Way::Ribbon, Way::DoubleClick, Way::Enter, Way::ContextMenu}) {
            SCOPED_TRACE(wayName(way));
            ASSERT_TRUE(saleRow());
            if (ProgramWindow* open = w.windows().loaded(QStringLiteral("nakl_rashod")))
                open->unloadWindow();
            ASSERT_TRUE(giveEdit(p, *grid, way));
            EXPECT_EQ(shownRecord(p, QStringLiteral("nakl_rashod")), sale);
            EXPECT_EQ(p.run->ctx.ui.activeFormName(), QStringLiteral("nakl_rashod"));
        }
        // Approve on the unapproved document approves it; Roll Back on the approved one takes
        // the approval back.
        ASSERT_TRUE(saleRow());
        refreshCommands(w);
        ribbon::RibbonControl* command = ribbonControl(w, approved ? Cmd::RollBack : Cmd::Approve);
        ASSERT_TRUE(command && command->isEnabled());
        for (int i = 0; i < 4; ++i)
            p.run->host.answers.enqueue(approved ? vbOK : vbYes);
        Closer closer(&w);
        command->execute();
        QTest::qWait(100);
        QStringList said;
        for (int n : p.run->host.numbers())
            said << QString::number(n);
        EXPECT_EQ(approval(sale), approved ? 0 : 1) << said.join(QLatin1Char(' ')).toStdString();
        p.run->host.answers.clear();
        p.run->host.messages.clear();
    }

    // A view with no document: nothing acts on one.
    mainDb()->execute(QStringLiteral("delete from nakl where nakl_type in (7, 8, 9, 15)"));
    closeAll(w);
    runCommand(p, Cmd::CashList);
    refreshCommands(w);
    QTest::qWait(200);
    ASSERT_EQ(p.run->ctx.ui.activeFormName(), QStringLiteral("nakl_list"));
    for (int id : {Cmd::Edit, Cmd::Approve, Cmd::ApproveAsFiscal, Cmd::RollBack})
        EXPECT_FALSE(enabledOnRibbon(p, id)) << id;
    // Delete follows the approval alone: with no document it stays offered (and deletes nothing).
    EXPECT_TRUE(enabledOnRibbon(p, Cmd::Delete));
    EXPECT_TRUE(enabledOnRibbon(p, Cmd::Refresh));
    // Document to Report has no rule: offered, it prints nothing and says nothing.
    ASSERT_TRUE(enabledOnRibbon(p, Cmd::DocumentToReport));
    p.run->host.messages.clear();
    ribbonControl(w, Cmd::DocumentToReport)->execute();
    QTest::qWait(200);
    EXPECT_EQ(w.windows().loaded(WindowNames::ReportViewer), nullptr);
    EXPECT_TRUE(p.run->host.messages.isEmpty());
}

// In the lists with a card, Edit opens the card of the current row, however the user gives it:
// the ribbon's Edit, the Edit button, a double click, Enter. In an empty list Edit, like New,
// opens a new card.
TEST_P(AssembledStatesTest, EditInAListOpensTheCardOfItsRow)
{
    Program p = start();
    MainWindow& w = *p.window;
    // A second user, made once the administrator is in (the start window would ask who logs in).
    const int clerk = insert(QStringLiteral("user"), QStringLiteral("user_number"),
                             {{QStringLiteral("user_name"), QStringLiteral("clerk")}, {QStringLiteral("admin"), 0}, {QStringLiteral("closed"), 0}});
    const struct {
        QString list;
        QString grid;
        QString key;
        int row;
        QString card;
    } cases[] = {
        {QStringLiteral("user_list"), QStringLiteral("list_user"), QStringLiteral("user_number"), clerk, QStringLiteral("UserCard")},
        {QStringLiteral("point_list"), QStringLiteral("list_point"), QStringLiteral("point_number"), m_books.branch, QStringLiteral("PointCard")},
        {QStringLiteral("cli_list"), QStringLiteral("list_client"), QStringLiteral("point_number"), m_books.client, QStringLiteral("client_form")},
    };
    for (const auto& c : cases) {
        for (Way way : {Way::Ribbon, Way::Button, Way::DoubleClick, Way::Enter}) {
            SCOPED_TRACE(c.list.toStdString() + ", " + wayName(way));
            ASSERT_TRUE(enter(p, c.list));
            DataGrid* grid = activeGrid(p, c.grid);
            ASSERT_NE(grid, nullptr);
            ASSERT_TRUE(selectRow(*grid, c.key, c.row));
            EXPECT_TRUE(enabledOnRibbon(p, Cmd::Edit));
            if (ProgramWindow* open = w.windows().loaded(c.card))
                open->unloadWindow();
            ASSERT_TRUE(giveEdit(p, *grid, way));
            EXPECT_EQ(shownRecord(p, c.card), c.row);
            EXPECT_EQ(p.run->ctx.ui.activeFormName().toLower(), c.card.toLower());
        }
    }

    // The route waybills, none yet: Edit and New each open an empty card.
    for (const char* button : {"btnEdit", "btnNew"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(enter(p, QStringLiteral("RouteNaklList")));
        if (ProgramWindow* open = w.windows().loaded(QStringLiteral("RouteNaklCard")))
            open->unloadWindow();
        EXPECT_TRUE(enabledOnRibbon(p, Cmd::Edit));
        auto* press = qobject_cast<QAbstractButton*>(named(w, QLatin1String(button)));
        ASSERT_TRUE(press && press->isEnabled());
        press->click();
        QTest::qWait(50);
        EXPECT_EQ(p.run->ctx.ui.activeFormName(), QStringLiteral("RouteNaklCard"));
        EXPECT_EQ(shownRecord(p, QStringLiteral("RouteNaklCard")), 0);
    }
}

// The windows that list documents open the document of their current row: the stock card's
// movements and a route waybill's invoices.
TEST_P(AssembledStatesTest, EditInADocumentListOpensTheDocumentOfItsRow)
{
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    const int waybill = insert(QStringLiteral("route_list"), QStringLiteral("route_list_number"),
                               {{QStringLiteral("route_number"), scalar(QStringLiteral("select max(route_number) from route"))},
                                {QStringLiteral("car_number"), scalar(QStringLiteral("select max(car_number) from car"))},
                                {QStringLiteral("date_utv"), today}, {QStringLiteral("start_date"), today}, {QStringLiteral("end_date"), today},
                                {QStringLiteral("utv"), 0}});
    mainDb()->execute(QStringLiteral("update nakl set route_list_number=? where nakl_number=?"), {waybill, m_books.sale});
    const int receipt = m_receipt;
    Program p = start();
    MainWindow& w = *p.window;
    Context& ctx = p.run->ctx;

    // The stock card's movements: the receipt of the batch.
    ASSERT_TRUE(enter(p, QStringLiteral("reestr_card")));
    QMdiSubWindow* stockCard = w.mdiArea()->activeSubWindow();
    auto* pages = stockCard ? stockCard->findChild<QTabWidget*>(QStringLiteral("TabControl1")) : nullptr;
    ASSERT_NE(pages, nullptr);
    pages->setCurrentIndex(1);
    DataGrid* moves = activeGrid(p, QStringLiteral("card_move"));
    ASSERT_NE(moves, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return moves->recordRowCount() > 0; }, 10000));
    for (Way way : {Way::Ribbon, Way::DoubleClick}) {
        SCOPED_TRACE(std::string("stock card, ") + wayName(way));
        if (ProgramWindow* open = w.windows().loaded(QStringLiteral("nakl_prihod")))
            open->unloadWindow();
        w.mdiArea()->setActiveSubWindow(stockCard);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ctx.ui.activeFormName() == QLatin1String("reestr_card"); }, 3000));
        // The card reads its lists again as it comes back.
        QTest::qWait(300);
        ASSERT_TRUE(QTest::qWaitFor([&] { return moves->recordRowCount() > 0; }, 10000));
        ASSERT_TRUE(selectRow(*moves, QStringLiteral("nakl_number"), receipt));
        if (qEnvironmentVariableIsSet("ORV_REACH_DEBUG"))
            std::fprintf(stderr, "moves rows %d row %d visible %d focus %s\n", moves->recordRowCount(), moves->row(), moves->isVisible(),
                         QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "-");
        ASSERT_TRUE(giveEdit(p, *moves, way));
        EXPECT_EQ(shownRecord(p, QStringLiteral("nakl_prihod")), receipt)
            << p.run->ctx.ui.activeFormName().toStdString() << " " << p.run->host.messages.size() << " row " << moves->row();
    }

    // A route waybill opened from its list, its invoice edited.
    ASSERT_TRUE(enter(p, QStringLiteral("RouteNaklList")));
    DataGrid* list = activeGrid(p, QStringLiteral("list_RouteNakl"));
    ASSERT_TRUE(list && selectRow(*list, QStringLiteral("route_list_number"), waybill));
    ASSERT_TRUE(giveEdit(p, *list, Way::Ribbon));
    ASSERT_EQ(ctx.ui.activeFormName(), QStringLiteral("RouteNaklCard"));
    QMdiSubWindow* card = w.mdiArea()->activeSubWindow();
    DataGrid* invoices = card ? card->findChild<DataGrid*>() : nullptr;
    ASSERT_TRUE(invoices && selectRow(*invoices, QStringLiteral("nakl_number"), m_books.sale));
    for (Way way : {Way::Ribbon, Way::DoubleClick}) {
        SCOPED_TRACE(wayName(way));
        if (ProgramWindow* open = w.windows().loaded(QStringLiteral("nakl_rashod")))
            open->unloadWindow();
        w.mdiArea()->setActiveSubWindow(card);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ctx.ui.activeFormName() == QLatin1String("RouteNaklCard"); }, 3000));
        ASSERT_TRUE(selectRow(*invoices, QStringLiteral("nakl_number"), m_books.sale));
        ASSERT_TRUE(giveEdit(p, *invoices, way));
        EXPECT_EQ(shownRecord(p, QStringLiteral("nakl_rashod")), m_books.sale);
    }
}

// Report 20 from the report wizard opens the comparison of rests between departments, with its
// tab on the ribbon; the tab's Print prints the comparison and its Export to Microsoft Excel
// writes it to a workbook. Closed, the window takes its tab with it.
TEST_P(AssembledReachTest, Report20OpensTheComparisonWhoseTabPrintsAndExports)
{
    insert(QStringLiteral("reestr"), QStringLiteral("reestr_number"),
           {{QStringLiteral("point_number"), m_books.branch}, {QStringLiteral("tovar_number"), m_books.bread}, {QStringLiteral("kol"), 7},
            {QStringLiteral("cena_rozn"), 21.0}, {QStringLiteral("cena_dol"), 21.0}, {QStringLiteral("post_number"), 0}});
    Program p = start();
    MainWindow& w = *p.window;
    p.run->host.refuseQuestions = true;
    ASSERT_TRUE(runReport(p, 20));
    QTest::qWait(50);
    auto* compare = w.mdiArea()->findChild<RestsPointCompare*>();
    ASSERT_NE(compare, nullptr);
    EXPECT_EQ(p.run->ctx.ui.activeFormName(), QStringLiteral("RestsPointCompare"));
    // One column a department, each item's quantity there.
    QStringList heading;
    for (int c = 1; c < compare->grid()->cols(); ++c)
        heading << compare->grid()->text(0, c);
    EXPECT_TRUE(heading.contains(QStringLiteral("Main store"))) << heading.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(heading.contains(QStringLiteral("Branch"))) << heading.join(QLatin1Char('|')).toStdString();
    ASSERT_NE(compare->ribbonTab(), nullptr);
    EXPECT_EQ(w.ribbonBar()->selectedTab(), compare->ribbonTab());
    if (!qEnvironmentVariable("ORV_WALK_SHOTS").isEmpty())
        shot(w, QStringLiteral("comparison_of_rests"));

    const QString pdf = m_dir.path() + QStringLiteral("/comparison.pdf");
    const QString book = m_dir.path() + QStringLiteral("/comparison.xlsx");
    compare->setPrinterAsker([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    compare->setSaveAsker([&](const QString&, const QString&) { return book; });
    for (const int id : {Cmd::ComparisonPrint, Cmd::ComparisonToExcel}) {
        refreshCommands(w);
        ribbon::RibbonControl* command = ribbonControl(w, id);
        ASSERT_TRUE(command && command->isEnabled()) << id;
        command->execute();
        QTest::qWait(30);
    }
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_GT(QFileInfo(book).size(), 0);
    // The question whether to open the workbook, answered Cancel.
    EXPECT_EQ(p.run->host.messages.size(), 1);

    closeAll(w);
    EXPECT_EQ(ribbonControl(w, Cmd::ComparisonPrint), nullptr);
}

// The shop database export from the application menu, for an administrator: the shop's file
// is made from the template with the head office's reference tables.
TEST_P(AssembledReachTest, TheShopDatabaseIsMadeFromTheApplicationMenu)
{
    QString why;
    ASSERT_TRUE(writeDefaultMainDatabase(m_roots.program + QLatin1Char('/') + defaultMainDatabaseFileName(), &why)) << why.toStdString();
    setParam(QStringLiteral("PathToNewBase"), m_dir.path());
    Program p = start();
    MainWindow& w = *p.window;
    ribbon::RibbonControl* command = w.ribbonBar()->systemButton()->commandBar()->findControl(Cmd::ShopExport);
    ASSERT_TRUE(command && command->isEnabled());
    if (ribbon::ApplicationMenu* menu = w.ribbonBar()->showSystemMenu()) {
        QTest::qWait(50);
        shot(*menu, QStringLiteral("application_menu"));
        menu->close();
    }
    p.run->host.messages.clear();
    command->execute();
    QTest::qWait(30);
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::ShopDatabaseExported});
    Connection shop;
    ASSERT_TRUE(shop.open(QStringLiteral("Provider=SQLite;Data Source=") + m_dir.path() + QStringLiteral("/orv_be_new.db")));
    EXPECT_EQ(shop.scalar(QStringLiteral("select count(*) from tovar")).toInt(), 3);
    EXPECT_EQ(shop.scalar(QStringLiteral("select count(*) from reestr")).toInt(), 3);
}

// A clerk who is no administrator takes a reserve copy from the application menu (the program
// ends after it, as after every copy); the restore and the shop database stay the
// administrators'. On a server database the copy is not made, and the clerk is told why.
TEST_P(AssembledReachTest, AClerkTakesAReserveCopyButRestoresNothing)
{
    {
        auto c = mainDb();
        const int clerk = addUserWithPassword(*c, QStringLiteral("clerk"), QStringLiteral("secret"), false);
        grantAllRights(clerk, {m_books.store, m_books.branch});
    }
    setParam(QStringLiteral("SaveDataBaseCopyOnExit"), false);
    const auto clerkProgram = [&] {
        Program p;
        p.run = newRun();
        p.window = std::make_unique<MainWindow>(p.run->ctx, p.run->host);
        p.window->MDIForm_Load({QStringLiteral("-login:clerk"), QStringLiteral("-password:secret")});
        EXPECT_TRUE(p.window->startUpCompleted()) << p.window->startUpStage();
        if (QWidget* wizard = p.window->startMaster())
            wizard->close();
        p.window->show();
        p.run->host.messages.clear();
        return p;
    };
    const auto menuCommand = [](Program& p, int id) {
        ribbon::RibbonControl* command = p.window->ribbonBar()->systemButton()->commandBar()->findControl(id);
        EXPECT_TRUE(command && command->isEnabled()) << id;
        if (command)
            command->execute();
    };
    {
        Program p = clerkProgram();
        ASSERT_NE(p.run->ctx.activeUser(), 0);
        menuCommand(p, Cmd::RestoreDatabaseFromReserveCopy);
        menuCommand(p, Cmd::ShopExport);
        EXPECT_EQ(p.run->host.numbers(), (QList<int>{Msg::AdministratorsOnly, Msg::AdministratorsOnly}));
    }
    const QString backups = m_dir.path() + QStringLiteral("/docs/ORV3DataBase/Backup");
    Program p = clerkProgram();
    if (engine() == Engine::PostgreSQL) {
        // The server's tool makes the copy; the program goes on.
        whenModal<QFileDialog>([](QFileDialog* d) { static_cast<QDialog*>(d)->accept(); });
        menuCommand(p, Cmd::CreateDatabaseReserveCopy);
        EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::ServerCopyDone});
        EXPECT_EQ(QDir(backups).entryList({QStringLiteral("*.orvpgbk")}).size(), 1);
        return;
    }
    whenModal<QFileDialog>([](QFileDialog* d) { static_cast<QDialog*>(d)->accept(); });
    EXPECT_THROW(menuCommand(p, Cmd::CreateDatabaseReserveCopy), ProgramTerminated);
    EXPECT_EQ(p.run->host.numbers(), QList<int>{Msg::ReserveCopySaved});
    EXPECT_EQ(QDir(backups).entryList({QStringLiteral("*.orvbk")}).size(), 1);
}

// The cards print their own record: the route card its route, the stock card the movements of
// its batch on their page (and, offered on the other pages, nothing there).
TEST_P(AssembledStatesTest, TheCardsPrintTheirOwnRecord)
{
    Program p = start();
    MainWindow& w = *p.window;
    const auto reportShown = [&] {
        return QTest::qWaitFor([&] { return w.windows().loaded(WindowNames::ReportViewer) != nullptr; }, 5000);
    };
    const auto unloadViewer = [&] {
        if (ProgramWindow* viewer = w.windows().loaded(WindowNames::ReportViewer))
            viewer->unloadWindow();
    };

    // The route card of the list's route: its Print, and the ribbon's Document to Report.
    for (const bool button : {true, false}) {
        SCOPED_TRACE(button ? "the card's Print" : "the ribbon's Document to Report");
        ASSERT_TRUE(enter(p, QStringLiteral("route_list")));
        DataGrid* routes = activeGrid(p, QStringLiteral("list_route"));
        if (!routes)
            routes = w.mdiArea()->activeSubWindow()->findChild<DataGrid*>();
        ASSERT_TRUE(routes && routes->recordRowCount() > 0);
        ASSERT_TRUE(selectRow(*routes, QStringLiteral("route_number"), routes->fieldValue(0, QStringLiteral("route_number")).toInt()));
        ASSERT_TRUE(giveEdit(p, *routes, Way::Ribbon));
        ASSERT_EQ(p.run->ctx.ui.activeFormName(), QStringLiteral("RouteCard"));
        unloadViewer();
        Closer closer(&w);
        if (button) {
            auto* print = qobject_cast<QAbstractButton*>(named(w, QStringLiteral("btnPrint")));
            ASSERT_TRUE(print && print->isEnabled());
            print->click();
        } else {
            EXPECT_TRUE(enabledOnRibbon(p, Cmd::DocumentToReport));
            ribbonControl(w, Cmd::DocumentToReport)->execute();
        }
        EXPECT_TRUE(reportShown());
    }

    // The stock card: on its details page there is nothing to print, on its movements page the
    // movements print.
    ASSERT_TRUE(enter(p, QStringLiteral("reestr_card")));
    QMdiSubWindow* card = w.mdiArea()->activeSubWindow();
    auto* pages = card ? card->findChild<QTabWidget*>(QStringLiteral("TabControl1")) : nullptr;
    ASSERT_NE(pages, nullptr);
    pages->setCurrentIndex(0);
    unloadViewer();
    ASSERT_TRUE(enabledOnRibbon(p, Cmd::DocumentToReport));
    p.run->host.messages.clear();
    ribbonControl(w, Cmd::DocumentToReport)->execute();
    QTest::qWait(200);
    EXPECT_EQ(w.windows().loaded(WindowNames::ReportViewer), nullptr);
    EXPECT_TRUE(p.run->host.messages.isEmpty());
    pages->setCurrentIndex(1);
    DataGrid* moves = activeGrid(p, QStringLiteral("card_move"));
    ASSERT_TRUE(moves && QTest::qWaitFor([&] { return moves->recordRowCount() > 0; }, 10000));
    ASSERT_TRUE(selectRow(*moves, QStringLiteral("nakl_number"), m_receipt));
    unloadViewer();
    ASSERT_TRUE(enabledOnRibbon(p, Cmd::DocumentToReport));
    Closer closer(&w);
    ribbonControl(w, Cmd::DocumentToReport)->execute();
    EXPECT_TRUE(reportShown());
}

ORV_ON_BOTH_ENGINES(AssembledStatesTest);

} // namespace
