// The database tools are the administrators': a clerk who is none reaches each where the
// program offers it and is refused with its message, and nothing is copied, cleared, replaced
// or written for him.
#include "journal/gui/journal_window.h"
#include "lang/message_ids.h"
#include "maintenance/gui/convert_wizard.h"
#include "platform/ribbon/command_ids.h"
#include "settings/gui/settings_form.h"
#include "shell/gui/main_window.h"
#include "shell/gui/ribbon_reach.h"
#include "shell/gui/shell_fixture.h"
#include "shell/gui/start_master.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>

using namespace orv;
using namespace orv::test;

namespace {

class DatabaseToolsRightsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        auto c = mainDb();
        c->execute(QStringLiteral("insert into point(name_point, post) values ('Corner Shop', 0)"));
        const int shop = c->scalar(QStringLiteral("select point_number from point where name_point='Corner Shop'")).toInt();
        addUserWithPassword(*c, QStringLiteral("boss"), QStringLiteral("owner"), true);
        const int clerk = addUserWithPassword(*c, QStringLiteral("clerk"), QStringLiteral("secret"), false);
        // Every list and every document right; only the administrator's flag is not his.
        c->execute(QStringLiteral("update \"user\" set tovar_sprav=1, cli_sprav=1, point_sprav=1, report_access=1 where user_number=?"), {clerk});
        grantAllRights(clerk, {shop});
        setParam(QStringLiteral("ActivePointNumber"), shop);
        setParam(QStringLiteral("SaveDataBaseCopyOnExit"), false);
        // Where a shop database would be written.
        setParam(QStringLiteral("PathToNewBase"), m_dir.path());
    }
    void startAsClerk()
    {
        m_run = newRun();
        m_w = std::make_unique<MainWindow>(m_run->ctx, m_run->host);
        m_w->MDIForm_Load({QStringLiteral("-login:clerk"), QStringLiteral("-password:secret")});
        ASSERT_TRUE(m_w->startUpCompleted()) << m_w->startUpStage();
        if (QWidget* wizard = m_w->startMaster())
            wizard->close();
        m_w->resize(1400, 900);
        m_w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_w.get()));
        ASSERT_FALSE(m_run->ctx.mainConnection().scalar(QStringLiteral("select admin from \"user\" where user_name='clerk'")).toBool());
        m_run->host.messages.clear();
    }
    // The command as the clerk finds it: on a tab of the ribbon, or in the application menu.
    ribbon::RibbonControl* reach(int id, bool inApplicationMenu)
    {
        if (m_w->controlState())
            m_w->controlState()->MenuUpdate();
        if (inApplicationMenu)
            return m_w->ribbonBar()->systemButton()->commandBar()->findControl(id);
        return shownRibbonControl(*m_w->ribbonBar(), id);
    }
    static bool toolWindowShown()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && (qobject_cast<SQLConvertWizard*>(top) || top->objectName() == QLatin1String("SQLFreshCopyWizard")))
                return true;
        return false;
    }

    std::unique_ptr<Run> m_run;
    std::unique_ptr<MainWindow> m_w;
};

TEST_P(DatabaseToolsRightsTest, AClerkIsRefusedEveryDatabaseTool)
{
    ASSERT_NO_FATAL_FAILURE(startAsClerk());
    const struct {
        const char* tool;
        int command;
        bool inApplicationMenu;
        bool onServerOnly;    // the ribbon offers it only while the books are on a server
        bool onFileOnly;      // ... only while they are a file database
        int refusal;
    } tools[] = {
        {"the move of the books to a server", Cmd::SqlServer, false, false, true, Msg::AdministratorsOnly},
        {"the fresh copy of a period", Cmd::UnloadDatabasePeriod, true, true, false, Msg::NoRightForOperation},
        {"the restore from a reserve copy", Cmd::RestoreDatabaseFromReserveCopy, true, false, false, Msg::AdministratorsOnly},
        {"the shop database export", Cmd::ShopExport, true, false, false, Msg::AdministratorsOnly},
    };
    const int departments = mainDb()->scalar(QStringLiteral("select count(*) from point")).toInt();
    for (const auto& t : tools) {
        if ((t.onServerOnly && engine() != Engine::PostgreSQL) || (t.onFileOnly && engine() == Engine::PostgreSQL)) {
            EXPECT_EQ(reach(t.command, t.inApplicationMenu), nullptr) << t.tool << " offered with the books where it does not apply";
            continue;
        }
        bool opened = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (toolWindowShown() || QApplication::activeModalWidget())
                opened = true;
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        watch.start(5);
        ribbon::RibbonControl* control = reach(t.command, t.inApplicationMenu);
        ASSERT_NE(control, nullptr) << t.tool << " is not where the clerk looks for it";
        ASSERT_TRUE(control->isEnabled()) << t.tool;
        control->execute();
        QTest::qWait(30);
        watch.stop();
        EXPECT_EQ(m_run->host.numbers(), QList<int>{t.refusal}) << t.tool;
        EXPECT_FALSE(opened) << t.tool << " opened a window for the clerk";
        EXPECT_FALSE(toolWindowShown()) << t.tool;
        m_run->host.messages.clear();
    }
    // Nothing written: no shop database, the books as they were.
    EXPECT_FALSE(QFile::exists(QDir(m_dir.path()).filePath(QStringLiteral("orv_be_new.db"))));
    EXPECT_EQ(mainDb()->scalar(QStringLiteral("select count(*) from point")).toInt(), departments);
}

// The clearing of the database sits on a page of the settings that only an administrator's
// window has; the clerk's settings window has neither the page nor the button.
TEST_P(DatabaseToolsRightsTest, AClerksSettingsHaveNoClearingOfTheDatabase)
{
    ASSERT_NO_FATAL_FAILURE(startAsClerk());
    bool looked = false;
    whenModal<SettingsForm>([&](SettingsForm* form) {
        EXPECT_EQ(form->findChild<QPushButton*>(QStringLiteral("btnBaseClear")), nullptr);
        looked = true;
        form->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    ribbon::RibbonControl* settings = reach(Cmd::Settings, false);
    ASSERT_NE(settings, nullptr);
    settings->execute();
    EXPECT_TRUE(looked);
    EXPECT_TRUE(m_run->host.messages.isEmpty());
}

// The journal's tool for translators is the administrators' too: the clerk's journal does not
// show it.
TEST_P(DatabaseToolsRightsTest, AClerksJournalHasNoCaptionCollecting)
{
    ASSERT_NO_FATAL_FAILURE(startAsClerk());
    ribbon::RibbonControl* journal = reach(Cmd::FullDocumentList, false);
    ASSERT_NE(journal, nullptr);
    journal->execute();
    QTest::qWait(30);
    auto* window = childWindow<JournalWindow>(*m_w->mdiArea());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    EXPECT_FALSE(window->collectWordsButton()->isVisibleTo(window));
}

ORV_ON_BOTH_ENGINES(DatabaseToolsRightsTest);

} // namespace
