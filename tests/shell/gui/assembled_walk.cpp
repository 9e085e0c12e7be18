// Every command of the assembled program, window by window, as a user clicking through it:
// each acts, refuses with its message, is disabled, or says that what it needs is not built
// yet, and what it names so is never a window the program has. The hooks and service slots
// the program leaves empty are those of parts not built yet, and no others.
#include "support/working_state_probe.h"
#include "shell/gui/assembled_program.h"
#include "ui/gui/active_grid.h"

#include "windowkit/window_steps.h"
#include "commands/delete_commands.h"
#include "commands/refresh_commands.h"
#include "lang/message_ids.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/ribbon/application_menu.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/key_bindings.h"
#include "platform/ribbon/popup_menu.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/report/display_list.h"
#include "platform/report/gui/report_page_view.h"
#include "platform/ribbon/ribbon_tab.h"
#include "reports/designer/designer_commands.h"
#include "reports/gui/report_viewer.h"
#include "schema/main_schema.h"
#include "schema/schema_def.h"
#include "support/snapshot.h"
#include "waybill/gui/waybill_window.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace orv;
using namespace orv::test;

namespace {

constexpr int kWalkedReportNumber = 15;   // the sales list: its variants and a run to redo

QStringList baseTables()
{
    QStringList names;
    for (const TableDef& t : baseMainTables())
        names << t.name;
    return names;
}

struct WalkPart {
    int index = 0;
    int count = 1;
};

WalkPart walkPart()
{
    const QStringList given = qEnvironmentVariable("ORV_WALK_PART").split(QLatin1Char('/'));
    if (given.size() != 2)
        return {};
    bool indexRead = false;
    bool countRead = false;
    const WalkPart part{given[0].toInt(&indexRead), given[1].toInt(&countRead)};
    return indexRead && countRead ? part : WalkPart{-1, 0};
}

qint64 fileSize(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

// Three pages with a text each, as the viewer shows a finished report.
ReportShown walkedReport()
{
    ReportShown shown;
    shown.caption = QStringLiteral("Walked Report");
    // A shipped report's number: the viewer lists its variants, and a style chosen runs it again.
    shown.number = kWalkedReportNumber;
    shown.params.number = kWalkedReportNumber;
    shown.params.start = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    shown.params.end = QDateTime(QDate(2100, 1, 1), QTime(0, 0));
    auto doc = std::make_shared<report::ReportDocument>();
    for (int p = 1; p <= 3; ++p) {
        report::DisplayItem text;
        text.rect = QRectF(1000, 1000, 4000, 300);
        text.text = QStringLiteral("Page %1").arg(p);
        doc->pages << report::ReportPage{QSizeF(11906, 16838), {text}};
    }
    doc->toc = {{QStringLiteral("Page 1"), 0, 0, 0}, {QStringLiteral("Page 3"), 0, 2, 0}};
    shown.document = doc;
    return shown;
}

struct Command {
    int id;
    QString caption;
};

// The commands that stay offered where they have nothing to do: run there, they change
// nothing at all, and the walk takes that silence as their answer. A window of "any" means
// every window but those the command acts in, where silence is still a fault.
struct OfferedButIdle {
    int id;
    QString window;
    QStringList actsIn;
    const char* why;
    bool onServerOnly = false;  // idle on a server database only
};

const QList<OfferedButIdle>& offeredButIdle()
{
    static const QList<OfferedButIdle> table = {
        {Cmd::Print, QStringLiteral("any"), {QStringLiteral("report_view")},
         "the print key prints the report on view in the active viewer and nothing elsewhere"},
        // The windows Refresh reloads, the program's list among them; elsewhere it reads the
        // business date, whose pane already shows today.
        {Cmd::Refresh, QStringLiteral("any"),
         QStringList{QStringLiteral("main_form"), QStringLiteral("nakl_list"), QStringLiteral("nakl_prihod"), QStringLiteral("nakl_rashod"),
                     QStringLiteral("reestr_card"), QStringLiteral("point_list"), QStringLiteral("cli_list"), QStringLiteral("articl_list"),
                     QStringLiteral("uom_list"), QStringLiteral("tovar_sprav_list"), QStringLiteral("vzr_list"), QStringLiteral("CashBottomLine")}
             << refreshedWindows(),
         "Refresh reloads the windows it knows and does nothing more in the others"},
        {Cmd::RemoveCheckPoint, QStringLiteral("any"),
         {QStringLiteral("nakl_list"), QStringLiteral("vzr"), QStringLiteral("nakl_prihod"), QStringLiteral("nakl_rashod"), QStringLiteral("akt_per"),
          QStringLiteral("Order"), QStringLiteral("ProdAct"), QStringLiteral("CashOrder"), QStringLiteral("reestr_card")},
         "for the administrator, a window with no document (or a document whose department has no marks) leaves no mark to clear"},
        {Cmd::Paste, QStringLiteral("any"),
         {QStringLiteral("report_wizard"), QStringLiteral("nakl_rashod"), QStringLiteral("nakl_prihod"), QStringLiteral("akt_per"), QStringLiteral("Order"),
          QStringLiteral("nakl_list")},
         "a window that takes no pasted text lets Paste pass"},
        {Cmd::NoFlag, QStringLiteral("any"), {QStringLiteral("nakl_list"), QStringLiteral("vzr")}, "the flags go on the documents chosen in the journal or the settlements card"},
        {Cmd::GreenFlag, QStringLiteral("any"), {QStringLiteral("nakl_list"), QStringLiteral("vzr")}, "the same"},
        {Cmd::YellowFlag, QStringLiteral("any"), {QStringLiteral("nakl_list"), QStringLiteral("vzr")}, "the same"},
        {Cmd::RedFlag, QStringLiteral("any"), {QStringLiteral("nakl_list"), QStringLiteral("vzr")}, "the same"},
        {Cmd::Cascade, QStringLiteral("no window"), {}, "with no child window there is nothing to arrange"},
        {Cmd::TileHorizontal, QStringLiteral("no window"), {}, "the same"},
        {Cmd::TileVertical, QStringLiteral("no window"), {}, "the same"},
        {Cmd::CardMove, QStringLiteral("any"),
         {QStringLiteral("tovar_sprav_list"), QStringLiteral("reestr_card"), QStringLiteral("main_form"),
          QStringLiteral("nakl_prihod"), QStringLiteral("nakl_rashod"), QStringLiteral("akt_per"), QStringLiteral("Order"), QStringLiteral("ProdAct")},
         "a window with no current goods item or batch (the goods card opened for a new item among them) has no card to open"},
        {Cmd::CreateDatabaseReserveCopy, QStringLiteral("any"), {}, "on a server database the server's own tools keep the copies", true},
        {Cmd::RestoreDatabaseFromReserveCopy, QStringLiteral("any"), {}, "the same", true},
        // Edit and Delete are offered in every window: where a window has nothing for them (a
        // card without a document of its own, a page without rows to delete) nothing happens.
        {Cmd::Edit, QStringLiteral("any"),
         {QStringLiteral("cli_list"), QStringLiteral("point_list"), QStringLiteral("route_list"), QStringLiteral("user_list"), QStringLiteral("RouteNaklList"),
          QStringLiteral("nakl_list"), QStringLiteral("reestr_card")},
         "Edit opens the card or document of the window's current row, and nothing in a window without one"},
        {Cmd::Delete, QStringLiteral("any"),
         [] {
             QStringList windows = windowsDeletingSelected();
             windows.removeAll(QStringLiteral("PointCard"));
             return windows;
         }(),
         "Delete hands the window's chosen rows to its own deletion; the department card deletes on its redirection page only"},
        {Cmd::DocumentToReport, QStringLiteral("any"),
         {QStringLiteral("ProdAct"), QStringLiteral("Order"), QStringLiteral("nakl_prihod"), QStringLiteral("nakl_rashod"), QStringLiteral("akt_per"),
          QStringLiteral("CashOrder"), QStringLiteral("vzr"), QStringLiteral("RouteCard"), QStringLiteral("RouteNaklCard")},
         "the report of the window's document or record; the stock card on its movements page, the client card on its routes page"},
        {Cmd::Goods, QStringLiteral("tovar_sprav_list"), {}, "the goods list shown again shows what it shows"},
        {Cmd::Uom, QStringLiteral("uom_list"), {}, "the same"},
        {Cmd::Users, QStringLiteral("user_list"), {}, "the same"},
        {Cmd::ExcelImportWizard, QStringLiteral("TovarImport"), {}, "the same"},
        {Cmd::ReportWizard, QStringLiteral("report_wizard"), {}, "the same"},
        {Cmd::InventoryReestr, QStringLiteral("main_form"), {}, "an open stock register is brought forward as it is"},
        {Cmd::PasteDiscount, QStringLiteral("any"), {}, "a discount on the clipboard goes to the chosen clients of the client list, and nowhere else"},
        {Cmd::GridPreview, QStringLiteral("any"), {}, "the preview prints the active window's grid, and nothing without one"},
        {Cmd::Copy, QStringLiteral("any"), {}, "the chosen rows of the lines, the journal or a report's records, and nothing elsewhere"},
        {Cmd::UniteCorrectionActs, QStringLiteral("any"), {QStringLiteral("nakl_list")}, "the acts are chosen in the journal"},
        {Cmd::AddLinkedTareFromList, QStringLiteral("any"), {QStringLiteral("nakl_list")}, "the documents are chosen in the journal"},
        {Cmd::ExpandRowsByQuantity, QStringLiteral("any"), {QStringLiteral("nakl_prihod")}, "the rows are expanded in the incoming waybill only"},
        {Cmd::RollBack, QStringLiteral("reestr_card"), {},
         "the stock card shows an approved receipt, but roll-back acts from the journal, the settlements card and the editors only"},
    };
    return table;
}

// Whether the command may change nothing in that window, on a server database or a file.
bool idleThere(int id, const QString& window, bool server)
{
    return std::any_of(offeredButIdle().begin(), offeredButIdle().end(), [&](const OfferedButIdle& e) {
        if (e.id != id || (e.onServerOnly && !server))
            return false;
        if (e.window == QLatin1String("any"))
            return !e.actsIn.contains(window, Qt::CaseInsensitive);
        return e.window.compare(window, Qt::CaseInsensitive) == 0;
    });
}

class AssembledWalkTest : public AssembledProgramTest {
protected:
    // What the user sees, and what the books hold, around one command.
    struct Scene {
        Snapshot rows;
        QImage picture;
        QList<QMdiSubWindow*> windows;
        QMdiSubWindow* active = nullptr;
        QString status;
        QString clipboard;
        QMap<CommandId, bool> checked;
        QSet<QWidget*> topLevels;
    };

    Scene scene(Program& p)
    {
        QApplication::processEvents();
        MainWindow& w = *p.window;
        Scene s;
        s.rows = rows();
        s.picture = w.grab().toImage();
        for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
            if (sub->isVisible())
                s.windows << sub;
        s.active = w.mdiArea()->activeSubWindow();
        s.status = w.paneText() ? w.paneText()->text() : QString();
        s.clipboard = QGuiApplication::clipboard()->text();
        for (CommandId id : w.commands().ids())
            s.checked[id] = w.commands().find(id)->isChecked();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                s.topLevels << top;
        return s;
    }

    // The books' rows, read again only when the engine says something was written since the
    // last reading: the mark is taken before the rows, so a write during the reading shows as
    // a new mark the next time. A command's "before" is thus the last command's "after" unless
    // something wrote in between, and then it is read afresh.
    Snapshot rows()
    {
        const QVariant mark = writeMark();
        if (!m_rowsMark.isValid() || mark != m_rowsMark) {
            m_rows = snapshot(*m_db, m_tables);
            m_rowsMark = mark;
        }
        return m_rows;
    }

    // What moves with every committed write another connection makes: SQLite's data version of
    // this connection; on the server, a digest of the walked tables' rows taken by the server in
    // one statement. (The server's write-ahead log position would move with every write to any
    // of its databases, and the suite's other tests write to theirs all the time.)
    QVariant writeMark()
    {
        if (!m_db->isPostgres())
            return m_db->scalar(QStringLiteral("pragma data_version"));
        if (m_markStatement.isEmpty()) {
            QStringList digests;
            for (const QString& table : m_tables)
                digests << QStringLiteral("(select count(*) || ':' || coalesce(md5(string_agg(t::text, '|' order by t::text)), '') from %1 t)").arg(table);
            m_markStatement = QStringLiteral("select md5(array_to_string(array[%1], ','))").arg(digests.join(QStringLiteral(", ")));
        }
        return m_db->scalar(m_markStatement);
    }

    // Lets the program handle what the command posted, until the event queue has nothing left
    // that is due now (a timer due later is the "unchanged" loop's to wait for).
    static void settle()
    {
        QElapsedTimer spent;
        spent.start();
        while (spent.elapsed() < 2000) {
            QCoreApplication::sendPostedEvents();
            if (!QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents))
                break;
        }
    }

    // Whether the command may change nothing in the window being walked, on this database.
    bool quietByDesign(int id) const { return idleThere(id, m_window, m_db->isPostgres()); }

    // Runs one command and files what came of it.
    void run(Program& p, const QString& where, const Command& c, const std::function<void()>& act)
    {
        const QString what = QStringLiteral("%1: %2 \"%3\"").arg(where).arg(c.id).arg(c.caption);
        RecordingHost& host = p.run->host;
        arrange(p, c.id);
        const Scene before = scene(p);
        const qint64 reportBefore = fileSize(dataFile(QStringLiteral("report.txt")));
        host.messages.clear();
        QStringList dialogs;
        // A dialog or menu the command opens is noted and closed as soon as it is up.
        QTimer watcher;
        watcher.setInterval(25);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                dialogs << QString::fromLatin1(popup->metaObject()->className());
                popup->close();
            }
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != p.window.get()) {
                dialogs << QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char(' ') + modal->windowTitle();
                modal->close();
            }
        });
        watcher.start();
        try {
            act();
            settle();
        } catch (const ProgramTerminated&) {
            m_failures << what + QStringLiteral(": ended the program");
        }
        Scene after = scene(p);
        // A list that reads its rows off the window's thread shows them a moment later, and on a
        // loaded machine later still: a command that seems to have done nothing is given time.
        QElapsedTimer waited;
        waited.start();
        const auto unchanged = [&] {
            return host.messages.isEmpty() && dialogs.isEmpty() && after.topLevels == before.topLevels && after.rows == before.rows && after.picture == before.picture &&
                   after.windows == before.windows && after.active == before.active && after.status == before.status &&
                   after.clipboard == before.clipboard && after.checked == before.checked;
        };
        while (unchanged() && !quietByDesign(c.id) && waited.elapsed() < 5000) {
            QTest::qWait(100);
            after = scene(p);
        }
        watcher.stop();
        for (QWidget* top : after.topLevels) {
            if (!before.topLevels.contains(top)) {
                dialogs << QString::fromLatin1(top->metaObject()->className()) + QLatin1Char(' ') + top->windowTitle();
                top->close();
            }
        }
        if (fileSize(dataFile(QStringLiteral("report.txt"))) != reportBefore)
            m_failures << what + QStringLiteral(": ended in the error report: ") + host.plainTexts().join(QLatin1Char('|'));
        const QStringList changed = snapshotDiff(before.rows, after.rows);
        for (const MessageRequest& m : host.messages) {
            if (m.number != Msg::NotAvailableYet)
                continue;
            const QString named = m.params.value(0);
            if (m_built.contains(named))
                m_failures << what + QStringLiteral(": says the built window %1 is not available yet").arg(named);
            else
                m_notAvailable.insert(named);
            if (!changed.isEmpty())
                m_failures << what + QStringLiteral(": said not available yet, but changed ") + changed.join(QLatin1Char(' '));
        }
        const bool seen = !host.messages.isEmpty() || !dialogs.isEmpty() || !changed.isEmpty() || before.picture != after.picture ||
                          before.windows != after.windows || before.active != after.active || before.status != after.status ||
                          before.clipboard != after.clipboard || before.checked != after.checked;
        if (seen)
            ++m_acted;
        else if (quietByDesign(c.id))
            ++m_idle;
        else
            m_failures << what + QStringLiteral(": does nothing and shows nothing");
    }

    // What a command needs to show its work on the seeded books.
    void arrange(Program& p, int id)
    {
        const int doc = ActiveWindowDocument(p);
        // A refresh shows a name changed behind the window: the document's own number, or in a
        // list both seeded documents' numbers and the goods' unit.
        if (id == Cmd::Refresh) {
            for (int shown : doc > 0 ? QList<int>{doc} : QList<int>{m_books.purchase, m_books.sale})
                mainDb()->execute(QStringLiteral("update nakl set doc_number=? where nakl_number=?"),
                                  {QStringLiteral("R-%1").arg(++m_refreshes), shown});
            if (doc == 0) {
                mainDb()->execute(QStringLiteral("update izmer set izmer_name=? where izmer_number=?"),
                                  {QStringLiteral("U-%1").arg(++m_refreshes), m_books.unit});
                // The article list and the cash totals show the articles' and the departments'
                // names (renamed keeping their order).
                mainDb()->execute(QStringLiteral("update articl set articl_name=?"), {QStringLiteral("Goods %1").arg(++m_refreshes)});
                mainDb()->execute(QStringLiteral("update point set name_point=? where point_number=?"),
                                  {QStringLiteral("Branch %1").arg(++m_refreshes), m_books.branch});
                // The account windows show the chart's names, the rests and the templates' names.
                mainDb()->execute(QStringLiteral("update account_plan set account_name=?"), {QStringLiteral("Account %1").arg(++m_refreshes)});
                mainDb()->execute(QStringLiteral("update account set rest=rest+1"));
                mainDb()->execute(QStringLiteral("update complex_trans set complex_trans_name=?"), {QStringLiteral("Scheme %1").arg(++m_refreshes)});
            }
            // The stock card lists its batch's movements: their documents are renamed too.
            if (const int batch = recorded(p.run->ctx.state()).ActiveReestrNumber; doc == 0 && batch > 0)
                mainDb()->execute(QStringLiteral("update nakl set doc_number=? where nakl_number in (select nakl_number from jrn where reestr_number=?)"),
                                  {QStringLiteral("M-%1").arg(++m_refreshes), batch});
        }
        // A copy is seen on the clipboard: it starts empty.
        if (id == Cmd::Copy)
            QGuiApplication::clipboard()->clear();
        // Taking the flag off is seen on a flagged row: the first row of an unordered tie may be
        // another document after the requery, so every document carries a flag.
        if (id == Cmd::NoFlag)
            mainDb()->execute(QStringLiteral("update nakl set flag=3"));
        // So is putting a flag on: on a row without one, whichever row is current after the
        // requery (an earlier flag command may have left that very colour on it).
        if (id == Cmd::GreenFlag || id == Cmd::YellowFlag || id == Cmd::RedFlag)
            mainDb()->execute(QStringLiteral("update nakl set flag=0"));
        if (id == Cmd::RemoveCheckPoint)
            mainDb()->execute(QStringLiteral("update nakl set check_point=2 where nakl_number=?"), {m_books.sale});
        // The report designer's page commands are seen on a page they change: Portrait on a
        // landscape page, a length box with a length the page has not.
        if (id == Cmd::DesignerPortrait)
            if (ribbon::RibbonControl* landscape = ribbonControl(*p.window, Cmd::DesignerLandscape))
                landscape->execute();
        // The zoom box is seen at a zoom the page is not at; the style gallery with a style
        // picked, which runs the report again.
        if (id == Cmd::Zoom)
            if (ribbon::RibbonControl* box = ribbonControl(*p.window, id))
                box->setText(QStringLiteral("50%"));
        if (id == Cmd::Styles)
            if (ribbon::RibbonControl* gallery = ribbonControl(*p.window, id))
                gallery->setSelectedItem(2);
        // A colour style is seen from another style: the walk may come to it with that style on.
        if (id >= Cmd::StyleBlue && id <= Cmd::StyleSilver) {
            p.window->commandBars()->executeCommand(id == Cmd::StyleBlue ? Cmd::StyleBlack : Cmd::StyleBlue);
            settle();
        }
        if (id >= DesignerId::PaperWidth && id <= DesignerId::RightMargin)
            if (ribbon::RibbonControl* box = ribbonControl(*p.window, id))
                box->setText(QString::number(12.5 + ++m_refreshes));
    }

    static int ActiveWindowDocument(Program& p)
    {
        QMdiSubWindow* sub = p.window->mdiArea()->activeSubWindow();
        auto* waybill = sub ? qobject_cast<WaybillWindow*>(sub->widget()) : nullptr;
        return waybill && waybill->hasDocument() ? waybill->documentNumber() : 0;
    }

    // The commands of the ribbon as the window shows it: its visible tabs (the window's context
    // tabs among them), quick access and the application menu; each id once.
    QList<Command> ribbonCommands(MainWindow& w)
    {
        ribbon::RibbonBar* ribbon = w.ribbonBar();
        QList<ribbon::RibbonControl*> controls;
        for (ribbon::RibbonTab* tab : ribbon->tabs())
            if (tab->isVisible())
                for (ribbon::RibbonGroup* group : tab->groups())
                    if (group->isVisible())
                        controls << controlsOf(*group);
        controls << controlsOf(*ribbon->controls()) << controlsOf(*ribbon->quickAccessControls());
        if (ribbon->systemButton())
            controls << controlsOf(*ribbon->systemButton()->commandBar());
        return commandsOf(controls);
    }

    static QList<Command> commandsOf(const QList<ribbon::RibbonControl*>& controls)
    {
        QList<Command> out;
        QSet<int> seen;
        for (ribbon::RibbonControl* c : controls) {
            if (c->id() <= 0 || c->id() == Cmd::Exit || !c->isVisible() || !c->isExecutable() || seen.contains(c->id()))
                continue;
            seen << c->id();
            out << Command{c->id(), c->caption()};
        }
        return out;
    }

    // The ribbon's commands, the context menu of the window's grid and the key bindings, each
    // run from the window as the user left it (`prepare` puts it back).
    void walk(Program& p, const QString& where, const QPointer<DataGrid>& grid, const std::function<void()>& prepareWindow)
    {
        MainWindow& w = *p.window;
        m_window = where;
        // The main window has the focus again after whatever the last command opened and closed.
        const auto prepare = [&w, &prepareWindow] {
            if (!w.isActiveWindow()) {
                w.activateWindow();
                (void)QTest::qWaitForWindowActive(&w);
            }
            prepareWindow();
        };
        prepare();
        refreshCommands(w);
        for (const Command& c : ribbonCommands(w)) {
            prepare();
            refreshCommands(w);
            ribbon::RibbonControl* control = ribbonControl(w, c.id);
            if (!control) {
                // A control of the application menu or the options (not on a tab), unless it is
                // disabled there.
                QList<ribbon::RibbonControl*> carriers = controlsOf(*w.ribbonBar()->controls());
                if (w.ribbonBar()->systemButton())
                    carriers << controlsOf(*w.ribbonBar()->systemButton()->commandBar());
                if (std::none_of(carriers.begin(), carriers.end(), [&c](ribbon::RibbonControl* r) { return r->id() == c.id && r->isEnabled(); })) {
                    ++m_disabled;
                    continue;
                }
                run(p, where + QStringLiteral(" menu"), c, [&w, id = c.id] { w.commandBars()->executeCommand(id); });
                continue;
            }
            if (!control->isEnabled()) {
                ++m_disabled;
                continue;
            }
            run(p, where + QStringLiteral(" ribbon"), c, [control] { control->execute(); });
        }
        if (grid) {
            prepare();
            QList<Command> menu;
            if (auto* popup = qobject_cast<ribbon::PopupMenu*>(contextMenu(*grid))) {
                menu = commandsOf(controlsOf(*popup->bar()));
                popup->close();
            } else if (qobject_cast<WaybillWindow*>(grid->window()) || grid->objectName() == QLatin1String("perech")) {
                m_failures << where + QStringLiteral(": the lines' context menu did not open");
            }
            for (const Command& c : menu) {
                const int times = c.id >= Cmd::FirstGridColumn && c.id <= Cmd::LastGridColumn ? 2 : 1;
                for (int i = 0; i < times; ++i) {
                    prepare();
                    // Chosen in the menu as a click chooses it: the menu closes, the entry runs.
                    auto* popup = qobject_cast<ribbon::PopupMenu*>(contextMenu(*grid));
                    QPointer<ribbon::RibbonControl> chosen;
                    if (popup)
                        for (ribbon::RibbonControl* control : controlsOf(*popup->bar()))
                            if (control->id() == c.id)
                                chosen = control;
                    if (!chosen || !chosen->isEnabled()) {
                        if (popup)
                            popup->close();
                        ++m_disabled;
                        break;
                    }
                    run(p, where + QStringLiteral(" context menu"), c, [popup, chosen] {
                        popup->close();
                        if (chosen)
                            chosen->execute();
                    });
                }
            }
        }
        for (const ribbon::KeyBindings::Binding& b : w.commandBars()->keyBindings().bindings()) {
            prepare();
            refreshCommands(w);
            const QKeySequence keys = ribbon::KeyBindings::keySequences(b.flags, b.keyCode).value(0);
            const Command c{b.commandId, keys.toString()};
            const QList<ribbon::RibbonControl*> carriers = w.ribbonBar()->findControls(b.commandId);
            if (!carriers.isEmpty() && std::none_of(carriers.begin(), carriers.end(), [](ribbon::RibbonControl* r) { return r->isEnabled(); })) {
                ++m_disabled;
                continue;
            }
            run(p, where + QStringLiteral(" keys"), c, [&w, keys] {
                QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w.window();
                const QKeyCombination k = keys[0];
                QTest::keyClick(target, k.key(), k.keyboardModifiers());
            });
        }
    }

    void closeChildren(MainWindow& w)
    {
        for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
            if (sub->isVisible())
                sub->close();
        QApplication::processEvents();
    }

    std::unique_ptr<Connection> m_db;
    QStringList m_tables;
    Snapshot m_rows;
    QVariant m_rowsMark;
    QString m_markStatement;
    QStringList m_built;           // the built windows' names as "not available yet" shows them
    QStringList m_failures;
    QString m_window;              // the window being walked
    QSet<QString> m_notAvailable;  // what commands said is not built yet
    int m_acted = 0;
    int m_disabled = 0;
    int m_idle = 0;
    int m_refreshes = 0;
};

TEST_P(AssembledWalkTest, EveryCommandOfEveryBuiltWindowActsIsDisabledOrNamesWhatIsNotBuiltYet)
{
    Program p = start();
    ASSERT_TRUE(p.window->startUpCompleted());
    MainWindow& w = *p.window;
    RecordingHost& host = p.run->host;
    host.refuseQuestions = true;
    m_db = newMainConnection();
    m_tables = baseTables();
    // The account windows' books: two chart accounts, the store's rest on one, a template.
    {
        const auto chart = [&](const QString& code, const QString& name) {
            return insert(QStringLiteral("account_plan"), QStringLiteral("account_plan_number"),
                          {{QStringLiteral("account_code"), code}, {QStringLiteral("account_name"), name}, {QStringLiteral("account_type"), 1}});
        };
        const int till = chart(QStringLiteral("301"), QStringLiteral("Till"));
        const int bank = chart(QStringLiteral("311"), QStringLiteral("Bank"));
        insert(QStringLiteral("account"), QStringLiteral("account_number"),
               {{QStringLiteral("account_plan_number"), till}, {QStringLiteral("point_number"), m_books.store}, {QStringLiteral("rest"), 100.0}});
        const int scheme = insert(QStringLiteral("complex_trans"), QStringLiteral("complex_trans_number"),
                                  {{QStringLiteral("complex_trans_name"), QStringLiteral("Takings")}, {QStringLiteral("complex_trans_author"), QStringLiteral("1")}});
        insert(QStringLiteral("complex_trans_list"), QStringLiteral("complex_trans_list_number"),
               {{QStringLiteral("complex_trans_number"), scheme}, {QStringLiteral("account_plan1_number"), till}, {QStringLiteral("account_plan2_number"), bank},
                {QStringLiteral("percent_sum"), 100.0}});
    }
    const QStringList defined = w.windows().definedNames();
    for (const QString& name : defined)
        m_built << TranslateWord(p.run->ctx, name, QStringLiteral("orv"), QStringLiteral("WindowName"));
    const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
    const QString prefix = shots + QLatin1Char('/') + (engine() == Engine::PostgreSQL ? QStringLiteral("pg_") : QStringLiteral("lite_"));

    // ORV_WALK_PART=k/n walks the k-th of n parts (k from 0): the windows whose place in the
    // registry's list leaves k when divided by n, and the main window alone in part 0, so n runs
    // side by side walk every window once between them. Without it, one run walks them all.
    const WalkPart part = walkPart();
    ASSERT_TRUE(part.count > 0 && part.index >= 0 && part.index < part.count) << "ORV_WALK_PART is k/n with 0 <= k < n";

    // The main window alone.
    if (part.index == 0)
        walk(p, QStringLiteral("no window"), nullptr, [&] { closeChildren(w); });

    // Each built window in turn, as the registry lists them: the document windows on a seeded
    // document, the others as they open.
    const QMap<QString, int> documents{{QStringLiteral("nakl_prihod"), m_books.purchase},
                                       {QStringLiteral("nakl_rashod"), m_books.sale},
                                       {QStringLiteral("akt_per"), m_books.act},
                                       {QStringLiteral("Order"), m_books.order},
                                       {QStringLiteral("ProdAct"), m_books.production}};
    // ORV_WALK_ONLY=name,name walks only those windows (looking into one window's gaps).
    const QStringList only = qEnvironmentVariable("ORV_WALK_ONLY").split(QLatin1Char(','), Qt::SkipEmptyParts);
    int walked = 0;
    for (qsizetype i = 0; i < defined.size(); ++i) {
        const QString& name = defined[i];
        if ((!only.isEmpty() && !only.contains(name)) || i % part.count != part.index)
            continue;
        ++walked;
        SCOPED_TRACE(name.toStdString());
        closeChildren(w);
        host.messages.clear();
        const int doc = documents.value(name);
        // What the window opens on: the document of a document window, the client of the
        // settlements card, the batch of the stock card.
        int record = name.compare(QStringLiteral("vzr"), Qt::CaseInsensitive) == 0 ? m_books.client : doc;
        // The stock card shows the batch of the register's current row: the register is made
        // the current window first, as the user opens the card from it.
        if (name.compare(QStringLiteral("reestr_card"), Qt::CaseInsensitive) == 0) {
            p.run->ctx.state().setActiveReestrNumber(0);
            ASSERT_TRUE(MenuCompiler::FormShowRefresh(p.run->ctx, w.windows(), WindowNames::StockRegister));
            EXPECT_TRUE(QTest::qWaitFor([&] { return recorded(p.run->ctx.state()).ActiveReestrNumber > 0; }, 20000));
            // The seeded batches came in without a document; this one is given an approved
            // receipt, so the card has a receipt and a movement to show (and a refresh to show
            // them renamed).
            const int batch = record = recorded(p.run->ctx.state()).ActiveReestrNumber;
            const QVariant item = scalar(QStringLiteral("select tovar_number from reestr where reestr_number=?"), {batch});
            const QDateTime today(QDate::currentDate(), QTime(0, 0));
            const int receipt = insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                                       {{QStringLiteral("nakl_type"), 1}, {QStringLiteral("doc_number"), QStringLiteral("P-0")},
                                        {QStringLiteral("point1_number"), m_books.store}, {QStringLiteral("point2_number"), m_books.supplier},
                                        {QStringLiteral("kurs"), 1.0}, {QStringLiteral("date_nakl"), today}, {QStringLiteral("date_utv"), today},
                                        {QStringLiteral("rash_prih"), 1}, {QStringLiteral("utv"), 1}});
            const int receiptLine = insert(QStringLiteral("list"), QStringLiteral("list_number"),
                                           {{QStringLiteral("nakl_number"), receipt}, {QStringLiteral("tovar_number"), item},
                                            {QStringLiteral("kol"), 5}, {QStringLiteral("kol_current"), 5}, {QStringLiteral("reestr_number"), batch},
                                            {QStringLiteral("cena_zak"), 3.0}, {QStringLiteral("cena_rozn"), 4.0}, {QStringLiteral("cena_dol"), 4.0}});
            insert(QStringLiteral("jrn"), QStringLiteral("jrn_number"),
                   {{QStringLiteral("reestr_number"), batch}, {QStringLiteral("nakl_number"), receipt}, {QStringLiteral("list_number"), receiptLine},
                    {QStringLiteral("nakl_type"), 1}, {QStringLiteral("rash_prih"), 1}, {QStringLiteral("kol"), 5}, {QStringLiteral("date_move"), today},
                    {QStringLiteral("cena_rozn"), 4.0}, {QStringLiteral("cena_dol"), 4.0}, {QStringLiteral("kurs"), 1.0}});
        }
        // A window that opens modally (the database wizards) is closed as soon as it is up.
        QTimer closer;
        closer.setInterval(30);
        QObject::connect(&closer, &QTimer::timeout, [&w] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &w)
                modal->close();
        });
        closer.start();
        ASSERT_TRUE(MenuCompiler::showOnRecord(p.run->ctx, w.windows(), name, record));
        QTest::qWait(30);
        closer.stop();
        EXPECT_FALSE(host.numbers().contains(Msg::NotAvailableYet)) << name.toStdString();
        if (p.run->ctx.ui.activeFormName().compare(name, Qt::CaseInsensitive) != 0) {
            // A window of its own over the main window: its commands are its buttons.
            if (ProgramWindow* own = w.windows().loaded(name))
                own->unloadWindow();
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != &w && top->isVisible())
                    top->close();
            continue;
        }
        // A command may close the window and open it anew: what the walk holds of it is found
        // again then.
        QPointer<QMdiSubWindow> sub;
        QPointer<WaybillWindow> waybill;
        QPointer<DataGrid> grid;
        const auto locate = [&] {
            sub = w.mdiArea()->activeSubWindow();
            waybill = sub ? qobject_cast<WaybillWindow*>(sub->widget()) : nullptr;
            // A window that names no active grid has none, as the program's grid commands see it.
            const QString named = sub && !waybill ? activeGridOf(*sub->widget()) : QString();
            grid = !sub ? nullptr : waybill ? &lineGrid(*waybill) : named.isEmpty() ? nullptr : sub->widget()->findChild<DataGrid*>(named);
        };
        locate();
        ASSERT_NE(sub.data(), nullptr);
        const bool isWaybill = waybill;
        const auto prepare = [&, doc, name, isWaybill] {
            for (QMdiSubWindow* other : w.mdiArea()->subWindowList())
                if (other != sub && other->isVisible())
                    other->close();
            // A command may have opened another document in the window (a new one, a copy).
            if (isWaybill && (!waybill || !waybill->isShowingDocument() || waybill->documentNumber() != doc)) {
                open(p, name, doc);
                locate();
            } else if (!sub || !sub->isVisible()) {
                MenuCompiler::FormShowRefresh(p.run->ctx, w.windows(), name);
                locate();
            }
            if (!sub)
                return;
            sub->showMaximized();
            w.mdiArea()->setActiveSubWindow(sub);
            // The report viewer is walked over a report of three pages, given again when a
            // command took it away, each command from the page at its natural size.
            if (auto* viewer = qobject_cast<ReportViewer*>(sub->widget())) {
                if (!viewer->shown().document)
                    viewer->setReport(walkedReport());
                viewer->pageView().setZoom(100);
            }
            if (grid) {
                grid->setFocus();
                grid->clearSelBookmarks();
                grid->setRow(0);
                if (const auto first = grid->rowBookmark(0))
                    grid->addSelBookmark(*first);
            }
            QApplication::processEvents();
        };
        prepare();
        if (!shots.isEmpty())
            w.grab().save(prefix + name + QStringLiteral(".png"));
        // A window whose every command is greyed is no window a clerk can work in.
        const int actedBefore = m_acted;
        walk(p, name, grid, prepare);
        if (m_acted == actedBefore)
            m_failures << name + QStringLiteral(": no command acted");
    }
    closeChildren(w);

    std::fprintf(stderr, "%d commands acted, %d were disabled, %d had nothing to do; said not built yet: %s\n", m_acted, m_disabled, m_idle,
                 qPrintable(QStringList(m_notAvailable.begin(), m_notAvailable.end()).join(QStringLiteral(", "))));
    EXPECT_TRUE(m_failures.isEmpty()) << m_failures.join(QLatin1Char('\n')).toStdString();
    // Every window walked had a command that acted (checked above); over the whole walk that
    // is more than fifty, and each part has its share of them.
    EXPECT_GT(walked, 0);
    EXPECT_GT(m_acted, 50 / part.count);
}

// The hooks and slots the assembled program leaves empty, each waiting for a part that is not
// built yet. A slot filled since is taken off the list; any other empty slot is a gap.
TEST_P(AssembledWalkTest, OnlyTheRoutinesOfPartsNotBuiltYetAreLeftEmpty)
{
    Program p = start();
    const QStringList notBuilt{};
    const QStringList empty = p.window->emptySlots();
    QStringList gaps;
    for (const QString& slot : empty)
        if (!notBuilt.contains(slot))
            gaps << slot;
    QStringList filled;
    for (const QString& slot : notBuilt)
        if (!empty.contains(slot))
            filled << slot;
    EXPECT_TRUE(gaps.isEmpty()) << "left empty in the assembled program:\n  " << gaps.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(filled.isEmpty()) << "filled now, take them off the list:\n  " << filled.join(QStringLiteral("\n  ")).toStdString();
}

ORV_ON_BOTH_ENGINES(AssembledWalkTest);

} // namespace
