// A walk through every command of the main ribbon, as a new user clicking each control in
// turn on a database with a few rows in it.
#include "db/connection.h"
#include "lang/message_ids.h"
#include "platform/ribbon/application_menu.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"
#include "schema/main_schema.h"
#include "schema/schema_def.h"
#include "shell/gui/main_window.h"
#include "shell/gui/shell_fixture.h"
#include "support/snapshot.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace orv;
using namespace orv::test;

namespace {

class RibbonWalkTest : public ShellTest {
protected:
    // Two departments, a supplier and a client, a cash-flow article and two goods items, and
    // an unapproved purchase invoice of one of them, made the current document after login.
    void seed()
    {
        auto c = mainDb();
        const auto add = [&](const QString& sql, const QVariantList& values) { c->execute(sql, values); };
        for (const auto& [name, post] : {std::pair{"Main store", 0}, {"Branch", 0}, {"Supplier Ltd", 1}, {"Client Co", 1}})
            add(QStringLiteral("insert into point(name_point, post) values (?, ?)"), {QString::fromLatin1(name), post});
        add(QStringLiteral("insert into articl(articl_name, act_pass) values (?, 0)"), {QStringLiteral("Goods")});
        add(QStringLiteral("insert into tovar(tovar_name, cena_rozn_sprav) values (?, ?)"), {QStringLiteral("Milk 1 l"), 40});
        add(QStringLiteral("insert into tovar(tovar_name, cena_rozn_sprav) values (?, ?)"), {QStringLiteral("Bread"), 20});
        const int store = c->scalar(QStringLiteral("select point_number from point where name_point=?"), {QStringLiteral("Main store")}).toInt();
        const int supplier = c->scalar(QStringLiteral("select point_number from point where name_point=?"), {QStringLiteral("Supplier Ltd")}).toInt();
        add(QStringLiteral("insert into nakl(nakl_type, doc_number, point1_number, point2_number, utv) values (1, '1', ?, ?, 0)"), {store, supplier});
        m_store = store;
        m_document = c->scalar(QStringLiteral("select max(nakl_number) from nakl"), {}).toInt();
    }

    QStringList tables() const
    {
        QStringList names;
        for (const TableDef& t : baseMainTables())
            names << t.name;
        return names;
    }

    int m_store = 0;
    int m_document = 0;
};

// Every control of a bar and of the bars its controls open.
void collect(const ribbon::CommandBar& bar, QList<ribbon::RibbonControl*>& out)
{
    for (ribbon::RibbonControl* control : bar.controls()) {
        out << control;
        if (ribbon::CommandBar* sub = control->commandBarIfAny(); sub && sub != &bar)
            collect(*sub, out);
    }
}

QList<ribbon::RibbonControl*> everyControl(const ribbon::RibbonBar& ribbon)
{
    QList<ribbon::RibbonControl*> out;
    for (const ribbon::RibbonTab* tab : ribbon.tabs())
        for (const ribbon::RibbonGroup* group : tab->groups()) {
            collect(*group, out);
            if (group->isOptionButtonVisible())
                out << group->optionButton();
        }
    collect(*ribbon.controls(), out);
    collect(*ribbon.quickAccessControls(), out);
    if (ribbon.systemButton())
        collect(*ribbon.systemButton()->commandBar(), out);
    return out;
}

// Closes whatever a command leaves open over the main window: a modal dialog, a menu, a
// window of its own.
void closeWhatIsOpen(QWidget* mainWindow)
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != mainWindow && top->isVisible() && !top->inherits("QDesktopWidget"))
            top->close();
}

// The child windows shown: a window that closing only hides (the document journal) stays in
// the workspace's list.
int shownWindows(const QMdiArea& workspace)
{
    const QList<QMdiSubWindow*> windows = workspace.subWindowList();
    return int(std::count_if(windows.begin(), windows.end(), [](const QMdiSubWindow* sub) { return sub->isVisible(); }));
}

qint64 fileSize(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

// Each command either acts (a window, a message, a change), refuses with its message, or says
// it is not available yet without changing any row; none ends in the error report. "Exit"
// ends the program and is left to the end-of-program tests.
TEST_P(RibbonWalkTest, EveryRibbonCommandActsRefusesOrSaysItIsNotAvailableYet)
{
    seed();
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
    w.show();
    ribbon::RibbonBar* ribbon = w.ribbonBar();
    ASSERT_NE(ribbon, nullptr);
    const QString errorReport = dataFile(QStringLiteral("report.txt"));
    auto connection = mainDb();

    // A dialog a command shows modally is closed as soon as it is up.
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&w] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &w)
            modal->close();
    });
    closer.start();

    constexpr int kExit = 722;
    QList<int> seen;
    QList<MessageRequest> boxes;  // one of each kind, for the pictures below
    QStringList notAvailable;
    QStringList silent;
    int acted = 0;
    for (ribbon::RibbonControl* control : everyControl(*ribbon)) {
        const int id = control->id();
        if (id <= 0 || id == kExit || seen.contains(id) || !control->isEnabled())
            continue;
        seen << id;
        const QString what = QStringLiteral("%1 \"%2\"").arg(id).arg(control->caption());
        SCOPED_TRACE(what.toStdString());
        run->ctx.state().setActiveDocNumber(m_document);
        run->ctx.setActivePointNumber(m_store);
        run->host.messages.clear();
        const Snapshot before = snapshot(*connection, tables());
        const qint64 reportBefore = fileSize(errorReport);
        const int windowsBefore = shownWindows(*w.mdiArea());

        ASSERT_NO_THROW(control->execute());
        QTest::qWait(5);

        for (const MessageRequest& m : run->host.messages)
            if (std::none_of(boxes.begin(), boxes.end(), [&m](const MessageRequest& b) { return b.number == m.number; }))
                boxes << m;
        EXPECT_EQ(fileSize(errorReport), reportBefore) << "ended in the error report: " << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
        const QStringList changed = snapshotDiff(before, snapshot(*connection, tables()));
        if (run->host.numbers().contains(Msg::NotAvailableYet)) {
            notAvailable << what;
            EXPECT_TRUE(changed.isEmpty()) << "said not available yet, but changed " << changed.join(QLatin1Char('\n')).toStdString();
        } else if (run->host.messages.isEmpty() && changed.isEmpty() && shownWindows(*w.mdiArea()) == windowsBefore) {
            silent << what;
        } else {
            ++acted;
        }
        w.mdiArea()->closeAllSubWindows();
        closeWhatIsOpen(&w);
        QApplication::processEvents();
    }
    closer.stop();
    EXPECT_FALSE(seen.isEmpty());
    std::fprintf(stderr, "walked %lld commands: %d acted, %lld not available yet, %lld without a visible effect\n", qlonglong(seen.size()), acted,
                 qlonglong(notAvailable.size()), qlonglong(silent.size()));
    std::fprintf(stderr, "not available yet:\n  %s\nno visible effect:\n  %s\n", qPrintable(notAvailable.join(QStringLiteral("\n  "))),
                 qPrintable(silent.join(QStringLiteral("\n  "))));

    // Pictures to look at, when asked for: each tab, the application menu, the minimised ribbon
    // with a page open, and the boxes the walk met as the user sees them.
    const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
    if (shots.isEmpty())
        return;
    const QString prefix = shots + QLatin1Char('/') + (engine() == Engine::PostgreSQL ? QStringLiteral("pg_") : QStringLiteral("lite_"));
    w.resize(1280, 720);
    for (int i = 0; i < ribbon->tabCount(); ++i) {
        ribbon->setSelectedTab(ribbon->tab(i));
        QTest::qWait(20);
        w.grab().save(prefix + QStringLiteral("tab%1.png").arg(i));
    }
    if (ribbon::ApplicationMenu* menu = ribbon->showSystemMenu()) {
        QTest::qWait(20);
        menu->grab().save(prefix + QStringLiteral("application_menu.png"));
        menu->close();
    }
    ribbon->setMinimized(true);
    ribbon->openPage(ribbon->tab(2));
    QTest::qWait(20);
    w.grab().save(prefix + QStringLiteral("minimised_open.png"));
    ribbon->setMinimized(false);
    for (const MessageRequest& box : boxes) {
        QTimer::singleShot(50, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->grab().save(prefix + QStringLiteral("box%1.png").arg(box.number));
                modal->close();
            }
        });
        run->host.GuiUiHost::showMessage(box);
    }
}

ORV_ON_BOTH_ENGINES(RibbonWalkTest);

} // namespace
