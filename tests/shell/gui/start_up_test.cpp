#include "support/working_state_probe.h"
#include "shell/gui/main_window.h"

#include "windowkit/window_registry.h"
#include "db/connection_string.h"
#include "db/error.h"
#include "journal/journal_tree.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/users.h"
#include "common/settings/date_change.h"
#include "lang/message_ids.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"
#include "session/business_date.h"
#include "session/main_connection.h"
#include "session/secret_params.h"
#include "session/user_passwords.h"
#include "shell/gui/base_connector.h"
#include "shell/gui/start_master.h"
#include "stock/gui/stock_register_window.h"
#include "shell/gui/start_window.h"
#include "shell/gui/shell_fixture.h"
#include "ui/gui/log_viewer.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace orv;
using namespace orv::test;

namespace {

class StartUpTest : public ShellTest {};

TEST_P(StartUpTest, AFreshDatabaseLogsTheNewAdministratorInAndOpensTheMainWindow)
{
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
    EXPECT_EQ(w.startUpStage(), 16);
    // The new administrator "1" without a password is logged in without a question.
    EXPECT_EQ(run->host.numbers(), QList<int>{Msg::AdministratorCreated});
    EXPECT_GT(run->ctx.activeUser(), 0);
    EXPECT_EQ(journalCount(QStringLiteral("Registration")), 1);
    EXPECT_EQ(w.startWindow(), nullptr);
    EXPECT_TRUE(w.isMaximized());
    // The caption, and the user who works.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("QUONSEL ORV - 1"));
    ASSERT_NE(w.ribbonBar(), nullptr);

    // Status panes left to right: date, text (stretching), progress (hidden), the lock keys.
    w.show();
    QTest::qWait(1);
    QStatusBar* bar = w.statusBar();
    EXPECT_TRUE(bar->isVisible());
    const StatusPanes& panes = w.statusPanes();
    EXPECT_LT(panes.activeDate()->x(), panes.text()->x());
    EXPECT_LT(panes.text()->x(), panes.capsLock()->x());
    EXPECT_LT(panes.capsLock()->x(), panes.numLock()->x());
    EXPECT_LT(panes.numLock()->x(), panes.scrollLock()->x());
    EXPECT_GT(panes.text()->width(), panes.activeDate()->width());
    // The stock register opened at the start reads in the background; its progress goes once
    // it has its rows (at once on an idle machine).
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panes.progress()->isVisible(); }, 30000));
    EXPECT_EQ(panes.progress()->maximum(), 100);

    // The business date on a server follows its clock from the default time of date change,
    // which start-up has set: the local date, not the next day.
    EXPECT_DOUBLE_EQ(run->ctx.timeOfDateChange(), TimeOfDateChange(run->ctx));
    const QDate today = ActiveDate(run->ctx);
    EXPECT_EQ(today, QDate::currentDate());
    EXPECT_EQ(panes.activeDate()->text(), QLocale::c().toString(today, QLocale::ShortFormat));
    EXPECT_FALSE(panes.activeDate()->toolTip().isEmpty());

    // Without a stock register the start says so in the status bar, with no box.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panes.text()->text() != QStringLiteral("QUONSEL"); }, 30000)) << panes.text()->text().toStdString();
    // Every reference book is empty: the wizard is open, beside the main window.
    ASSERT_NE(w.startMaster(), nullptr);
    EXPECT_TRUE(w.startMaster()->isVisible());
    EXPECT_EQ(w.startMaster()->parentWidget(), nullptr);
    EXPECT_FALSE(w.serverCycleTimer()->isActive());
}

TEST_P(StartUpTest, SeveralUsersAreAskedForNameAndPassword)
{
    {
        auto c = mainDb();
        addUserWithPassword(*c, QStringLiteral("anna"), QStringLiteral("Pass-1"), true);
        addUserWithPassword(*c, QStringLiteral("boris"), QStringLiteral("Pass-2"), false);
    }
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    bool asked = false;
    whenModal<StartWindow>([&](StartWindow* start) {
        auto* name = start->findChild<QLineEdit*>(QStringLiteral("user_name"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return name->isVisible(); }, 5000));
        asked = true;
        EXPECT_FALSE(start->findChild<QLabel*>(QStringLiteral("Log"))->isVisible());
        name->setText(QStringLiteral("boris"));
        start->findChild<QLineEdit*>(QStringLiteral("Password"))->setText(QStringLiteral("Pass-2"));
        QTest::mouseClick(start->findChild<QPushButton*>(QStringLiteral("StartBtn")), Qt::LeftButton);
    });
    w.MDIForm_Load({});
    EXPECT_TRUE(asked);
    EXPECT_TRUE(w.startUpCompleted());
    EXPECT_TRUE(run->host.messages.isEmpty());
    EXPECT_EQ(GetUserName(run->ctx, run->ctx.activeUser()), QStringLiteral("boris"));
}

TEST_P(StartUpTest, ACommandLineLoginNeedsNoQuestion)
{
    {
        auto c = mainDb();
        addUserWithPassword(*c, QStringLiteral("anna"), QStringLiteral("Pass-1"), true);
        addUserWithPassword(*c, QStringLiteral("boris"), QStringLiteral("Pass-2"), false);
    }
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({QStringLiteral("-LOGIN:anna"), QStringLiteral("-password:Pass-1")});
    EXPECT_TRUE(w.startUpCompleted());
    EXPECT_EQ(w.commandLineLogin().login, QStringLiteral("anna"));
    EXPECT_EQ(GetUserName(run->ctx, run->ctx.activeUser()), QStringLiteral("anna"));
}

TEST_P(StartUpTest, AFourthPressAfterThreeFailuresEndsAtOnceWithoutShutDown)
{
    {
        auto c = mainDb();
        addUserWithPassword(*c, QStringLiteral("anna"), QStringLiteral("Pass-1"), true);
        addUserWithPassword(*c, QStringLiteral("boris"), QStringLiteral("Pass-2"), false);
    }
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    whenModal<StartWindow>([&](StartWindow* start) {
        auto* name = start->findChild<QLineEdit*>(QStringLiteral("user_name"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return name->isVisible(); }, 5000));
        name->setText(QStringLiteral("anna"));
        start->findChild<QLineEdit*>(QStringLiteral("Password"))->setText(QStringLiteral("pass-1"));
        auto* startBtn = start->findChild<QPushButton*>(QStringLiteral("StartBtn"));
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(startBtn, Qt::LeftButton);
    });
    EXPECT_THROW(w.MDIForm_Load({}), ProgramTerminated);
    EXPECT_EQ(run->host.endings, QList<int>{0});
    EXPECT_EQ(run->host.numbers(), (QList<int>{Msg::WrongPassword, Msg::WrongPassword, Msg::WrongPassword, Msg::TooManyFailedLogins}));
    EXPECT_EQ(w.startUpStage(), 8);
    EXPECT_EQ(journalCount(QStringLiteral("Registration")), 0);
    EXPECT_EQ(journalCount(QStringLiteral("End")), 0);
}

// The string a failed start tried: the test database's, pointing at what does not exist.
QString brokenConnectionString(Engine engine, const QString& good)
{
    QString broken = good;
    if (engine == Engine::SQLite)
        return broken.replace(QStringLiteral("/main.db"), QStringLiteral("/missing.db"));
    const QString database = GetParameterFromConnection(good, QStringLiteral("Initial Catalog"));
    return broken.replace(database, database + QStringLiteral("_missing"));
}

TEST_P(StartUpTest, AFailedOpenThenCancelOrTheFrameEndsAtOnce)
{
    setParam(QStringLiteral("ORVConnectionString"), brokenConnectionString(engine(), m_db->connectionString()));
    for (const bool byFrame : {false, true}) {
        auto run = newRun();
        MainWindow w(run->ctx, run->host);
        QString shownString;
        whenModal<BaseConnector>([&](BaseConnector* bc) {
            shownString = bc->ConnectionString();
            if (byFrame)
                bc->close();
            else
                QTest::mouseClick(bc->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
        });
        EXPECT_THROW(w.MDIForm_Load({}), ProgramTerminated);
        EXPECT_EQ(run->host.endings, QList<int>{0});
        // The dialog was given the string that failed, and the failure was told once.
        EXPECT_EQ(shownString, brokenConnectionString(engine(), m_db->connectionString()));
        EXPECT_EQ(run->host.messages.size(), 1);
        EXPECT_EQ(journalCount(QStringLiteral("End")), 0);
    }
}

TEST_P(StartUpTest, SaveInTheConnectionDialogStoresTheStringAndEndsThroughUnloadAll)
{
    const QString good = m_db->connectionString();
    setParam(QStringLiteral("ORVConnectionString"), brokenConnectionString(engine(), good));
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    whenModal<BaseConnector>([&](BaseConnector* bc) {
        if (engine() == Engine::SQLite) {
            bc->setFileChooser([&](const QString&, const QString&, const QString&, const QString&) { return GetParameterFromConnection(good, QStringLiteral("Data Source")); });
            QTest::mouseClick(bc->findChild<QPushButton*>(QStringLiteral("btnPathConnect")), Qt::LeftButton);
        } else {
            bc->findChild<QLineEdit*>(QStringLiteral("DatabaseName"))->setText(GetParameterFromConnection(good, QStringLiteral("Initial Catalog")));
        }
        QTest::mouseClick(bc->findChild<QPushButton*>(QStringLiteral("btnSaveConnection")), Qt::LeftButton);
    });
    EXPECT_THROW(w.MDIForm_Load({}), ProgramTerminated);
    EXPECT_TRUE(run->host.numbers().contains(Msg::ConnectionSavedProgramCloses));
    const QString stored = param(QStringLiteral("ORVConnectionString")).toString();
    // A password it holds is in the secret store; the rest reads as it is.
    EXPECT_FALSE(stored.startsWith(QStringLiteral("xyz")));
    const QString password = GetParameterFromConnection(good, QStringLiteral("Password"));
    EXPECT_TRUE(password.isEmpty() || !stored.contains(password));
    // The saved string opens the database.
    Connection c;
    withWorkstation([&](Context& ws) { EXPECT_TRUE(c.open(ReadConnectionParam(ws, QStringLiteral("ORVConnectionString")))) << c.lastErrorText().toStdString(); });
    // The end went through the main window's shut-down: one "End".
    EXPECT_EQ(journalCount(QStringLiteral("End")), 1);
    EXPECT_EQ(run->ctx.mainConnectionIfAny(), nullptr);
}

TEST_P(StartUpTest, ShutDownWritesOneEndAndTheNextStartRestoresWindowRibbonAndDepartment)
{
    int shop = 0;
    {
        auto c = mainDb();
        c->execute(QStringLiteral("insert into point(name_point, post) values ('Shop', 0)"));
        shop = c->scalar(QStringLiteral("select point_number from point where name_point='Shop'")).toInt();
    }
    const auto twoTabs = [](ribbon::RibbonBar& r) {
        r.insertTab(0, QStringLiteral("Home"));
        r.insertTab(1, QStringLiteral("Lists"));
    };
    {
        auto run = newRun();
        MainWindow w(run->ctx, run->host);
        w.hooks().ribbonSteps.tabs = twoTabs;
        int copies = 0;
        w.hooks().saveBaseArchSub = [&](int) { ++copies; };
        w.MDIForm_Load({});
        ASSERT_TRUE(w.startUpCompleted());
        // The department is chosen in the stock register, which keeps its node for the next start.
        mainDb()->execute(QStringLiteral("insert into user_rights(user_number, point_number) values (?, ?)"), {run->ctx.activeUser(), shop});
        auto* stock = w.findChild<StockRegisterWindow*>();
        ASSERT_NE(stock, nullptr);
        stock->DataRequery(departmentKey(shop));
        EXPECT_EQ(run->ctx.activePointNumber(), shop);
        w.ribbonBar()->setSelectedTab(w.ribbonBar()->tab(1));
        EXPECT_THROW(w.closeProgram(), ProgramTerminated);
        // The reserve copy is offered for a file database only.
        EXPECT_EQ(copies, engine() == Engine::SQLite ? 1 : 0);
        EXPECT_EQ(run->ctx.mainConnectionIfAny(), nullptr);
        // The status bar writer does nothing once the window is going, and raises nothing.
        EXPECT_NO_THROW(WriteStatusBarText(run->ctx, QStringLiteral("late")));
    }
    EXPECT_EQ(journalCount(QStringLiteral("End")), 1);
    EXPECT_EQ(param(QStringLiteral("ActivePointNumber")).toInt(), shop);

    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.hooks().ribbonSteps.tabs = twoTabs;
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted());
    EXPECT_EQ(run->ctx.activePointNumber(), shop);
    EXPECT_TRUE(w.isMaximized());
    EXPECT_EQ(w.ribbonBar()->selectedTab(), w.ribbonBar()->tab(1));
}

TEST_P(StartUpTest, AnErrorInTheQueryUnloadStepIsReportedAndTheEndGoesOn)
{
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted());
    w.hooks().saveBaseArchSub = [](int) { throw errors::unspecified(QStringLiteral("the copy failed")); };
    // A file database offers the copy; on a server the hook is not reached, so the layout
    // store fails instead.
    w.hooks().saveFormLayout = [](QWidget*) { throw errors::unspecified(QStringLiteral("the layout failed")); };
    EXPECT_THROW(w.closeProgram(), ProgramTerminated);
    QFile report(dataFile(QStringLiteral("report.txt")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(report.readAll());
    EXPECT_EQ(text.contains(QStringLiteral("the copy failed")), engine() == Engine::SQLite);
    EXPECT_TRUE(text.contains(QStringLiteral("the layout failed")));
    // The unload stopped before "End", but the database was let go all the same.
    EXPECT_EQ(journalCount(QStringLiteral("End")), 0);
    EXPECT_EQ(run->ctx.mainConnectionIfAny(), nullptr);
}

TEST_P(StartUpTest, RibbonCommandsRunThroughTheDispatcherOrSayTheyAreNotBuilt)
{
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.hooks().ribbonSteps.tabs = [](ribbon::RibbonBar& r) {
        ribbon::RibbonGroup* g = r.insertTab(0, QStringLiteral("Home"))->addGroup(QStringLiteral("Tools"), 1);
        g->addControl(ribbon::ControlKind::Button, Cmd::UserActionLog, QStringLiteral("User Action Log"));
        g->addControl(ribbon::ControlKind::Button, 4999, QStringLiteral("Unknown Command"));
        g->addControl(ribbon::ControlKind::Button, Cmd::StyleSilver, QStringLiteral("Silver"));
    };
    int refreshes = 0;
    w.hooks().menuUpdate = [&] { ++refreshes; };
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted());
    // The logged-in administrator "1" may see the action log.
    const struct {
        int id;
        QList<int> messages;
        QString named;
        bool dispatched;
        // A command that opens a window may see a second refresh when the window's activation
        // reaches the area after the first one ran (a slow machine); one that opens none sees one.
        int mostRefreshes;
    } cases[] = {
        {Cmd::UserActionLog, {}, QString(), true, 2},
        // A control whose id is no command names itself by its caption.
        {4999, {Msg::NotAvailableYet}, QStringLiteral("Unknown Command"), false, 0},
        {Cmd::StyleSilver, {}, QString(), true, 1},
    };
    for (const auto& c : cases) {
        run->host.messages.clear();
        refreshes = 0;
        ribbon::RibbonControl* control = w.ribbonBar()->findControl(c.id);
        ASSERT_NE(control, nullptr) << c.id;
        control->execute();
        EXPECT_EQ(run->host.numbers(), c.messages) << c.id;
        if (!c.named.isEmpty()) {
            ASSERT_FALSE(run->host.messages.isEmpty());
            EXPECT_EQ(run->host.messages[0].params.value(0), TranslateWord(run->ctx, c.named, QStringLiteral("orv"), QStringLiteral("WindowName"))) << c.id;
        }
        if (c.dispatched) {
            EXPECT_EQ(recorded(run->ctx.state()).DoMenuCmd, c.id);
        }
        // After a dispatched command the refresh comes once control is back in the event loop.
        EXPECT_EQ(refreshes, 0) << c.id;
        if (c.dispatched) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return refreshes > 0; }, 5000)) << c.id;
        }
        QTest::qWait(20);
        EXPECT_LE(refreshes, c.mostRefreshes) << c.id;
        if (!c.dispatched) {
            EXPECT_EQ(refreshes, 0) << c.id;
        }
        // A window the command opened may be activated late on a loaded machine; its refresh
        // must run out here, not be counted against the next command.
        if (c.mostRefreshes > 1) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return w.mdiArea()->activeSubWindow() != nullptr; }, 5000)) << c.id;
        }
        auto* pending = w.findChild<QTimer*>(QStringLiteral("MenuUpdateTimer"));
        ASSERT_NE(pending, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !pending->isActive(); }, 5000)) << c.id;
    }
    // The silver style stored its scheme.
    EXPECT_EQ(param(QStringLiteral("ORVStyle")).toString(), QStringLiteral("Silver"));

    // The controls show their command's state.
    ribbon::RibbonControl* silver = w.ribbonBar()->findControl(Cmd::StyleSilver);
    w.commands().command(Cmd::StyleSilver).setChecked(true);
    EXPECT_TRUE(silver->isChecked());
    w.commands().command(Cmd::StyleSilver).setEnabled(false);
    EXPECT_FALSE(silver->isEnabled());
    w.commands().command(Cmd::StyleSilver).setEnabled(true);
    EXPECT_TRUE(silver->isEnabled());
}

TEST_P(StartUpTest, TheFreshCopyOfAPeriodOpensForAnAdministratorOnly)
{
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted());
    auto wizard = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("SQLFreshCopyWizard") && top->isVisible())
                return top;
        return static_cast<QWidget*>(nullptr);
    };

    const int user = run->ctx.activeUser();
    run->ctx.mainConnection().execute(QStringLiteral("update \"user\" set admin=0 where user_number=?"), {user});
    run->host.messages.clear();
    w.commands().execute(Cmd::UnloadDatabasePeriod);
    EXPECT_EQ(run->host.numbers(), QList<int>{Msg::NoRightForOperation});
    EXPECT_EQ(wizard(), nullptr);

    run->ctx.mainConnection().execute(QStringLiteral("update \"user\" set admin=1 where user_number=?"), {user});
    run->host.messages.clear();
    w.commands().execute(Cmd::UnloadDatabasePeriod);
    EXPECT_TRUE(run->host.numbers().isEmpty());
    QWidget* shown = wizard();
    ASSERT_NE(shown, nullptr);
    shown->close();
}

TEST_P(StartUpTest, TheUserActionLogOpensForAnAdministratorOnly)
{
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted());
    auto viewer = [] {
        for (QWidget* top : QApplication::allWidgets())
            if (auto* v = qobject_cast<LogViewer*>(top))
                return v;
        return static_cast<LogViewer*>(nullptr);
    };

    const int user = run->ctx.activeUser();
    run->ctx.mainConnection().execute(QStringLiteral("update \"user\" set admin=0 where user_number=?"), {user});
    run->host.messages.clear();
    w.commands().execute(Cmd::UserActionLog);
    EXPECT_EQ(run->host.numbers(), QList<int>{Msg::JournalForAdministratorsOnly});
    EXPECT_EQ(viewer(), nullptr);

    run->ctx.mainConnection().execute(QStringLiteral("update \"user\" set admin=1 where user_number=?"), {user});
    run->host.messages.clear();
    for (int opening = 0; opening < 2; ++opening) {
        w.commands().execute(Cmd::UserActionLog);
        EXPECT_TRUE(run->host.numbers().isEmpty()) << run->host.messages.value(0).text.toStdString();
        LogViewer* shown = viewer();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown->isFetching(); }, 20000));
        QCoreApplication::processEvents();
        // The journal holds this session's own log-in.
        ASSERT_NE(shown->rows(), nullptr);
        EXPECT_GT(shown->rows()->recordCount(), 0);
        EXPECT_TRUE(shown->isVisibleTo(&w));
        // Closing only hides it; the next command shows the same window again.
        shown->parentWidget()->close();
        EXPECT_FALSE(shown->parentWidget()->isVisible());
        EXPECT_EQ(viewer(), shown);
    }
}

ORV_ON_BOTH_ENGINES(StartUpTest);

} // namespace
