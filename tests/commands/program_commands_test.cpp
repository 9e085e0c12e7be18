/*
 * Checks the action log, report wizard, help, version and window arrangement commands by issuing
 * them through a Dispatcher. Shown windows and the fake frame write to one shared call list, so a
 * case can compare what happened and in what order. The first test varies the user and whether the
 * windows are registered; the second adds the view commands to the same dispatcher and reads the
 * arrangements the frame received.
 */
#include "windowkit/dispatcher.h"
#include "commands/program_commands.h"
#include "commands/view_commands.h"
#include "windowkit/window_registry.h"

#include "lang/message_ids.h"
#include "support/fake_program_frame.h"
#include "support/main_schema_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// A window that notes being shown.
class ShownWindow : public ProgramWindow, public LoadsData {
public:
    // Keeps a reference to the caller's list, so that list must outlive the window.
    ShownWindow(QString name, QStringList& calls) : m_name(std::move(name)), m_calls(calls) {}
    QString windowName() const override { return m_name; }
    bool isLoaded() const override { return m_loaded; }
    void showWindow() override
    {
        // Loaded is set before the name is noted, and it stays set until unloadWindow.
        m_loaded = true;
        m_calls << m_name;
    }
    void unloadWindow() override { m_loaded = false; }
    // Noted under its own suffix so that a reload can be told from a show: the action log expects
    // "LogViewer" first and "LogViewer.LoadData" after it.
    void LoadData() override { m_calls << m_name + QStringLiteral(".LoadData"); }

private:
    QString m_name;
    QStringList& m_calls;
    bool m_loaded = false;
};

class ProgramCommandsTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        dispatcher = std::make_unique<Dispatcher>(ctx());
        addProgramCommands(*dispatcher, ctx(), windows, frame);
    }
    WindowRegistry windows;
    std::unique_ptr<Dispatcher> dispatcher;
    FakeProgramFrame frame;
    // An alias of the frame's list, not a copy. Windows built on it and the frame's own "help" and
    // "version" entries therefore land in one sequence, and clearing it clears both.
    QStringList& calls = frame.calls;
};

TEST_P(ProgramCommandsTest, TheCommandsByUserAndWindowsBuilt)
{
    const int admin = addUser(QStringLiteral("anna"), {{QStringLiteral("admin"), 1}});
    const int clerk = addUser(QStringLiteral("boris"), {{QStringLiteral("admin"), 0}});
    const struct {
        CommandId id;
        int user;
        // When false, neither window is attached. The log and the wizard then answer
        // NotAvailableYet, while help and version still work because they need no registered
        // window.
        bool windowsBuilt;
        QStringList calls;
        QList<int> messages;
        bool result;
    } cases[] = {
        // The action log: administrators only; it reloads on every show.
        {Cmd::UserActionLog, clerk, true, {}, {Msg::JournalForAdministratorsOnly}, false},
        {Cmd::UserActionLog, admin, true, {QStringLiteral("LogViewer"), QStringLiteral("LogViewer.LoadData")}, {}, false},
        {Cmd::UserActionLog, admin, false, {}, {Msg::NotAvailableYet}, false},
        // The report wizard is the one that answers true.
        {Cmd::ReportWizard, clerk, true, {QStringLiteral("report_wizard")}, {}, true},
        {Cmd::ReportWizard, clerk, false, {}, {Msg::NotAvailableYet}, false},
        {Cmd::Help, clerk, false, {QStringLiteral("help")}, {}, false},
        {Cmd::Version, clerk, false, {QStringLiteral("version")}, {}, false},
    };
    for (const auto& c : cases) {
        calls.clear();
        ui().clear();
        ctx().setActiveUser(c.user);
        // Built anew for each case, so both windows start unloaded whatever the case before did.
        ShownWindow log(QStringLiteral("LogViewer"), calls);
        ShownWindow wizard(WindowNames::ReportWizard, calls);
        if (c.windowsBuilt) {
            windows.attach(&log);
            windows.attach(&wizard);
        }
        EXPECT_EQ(dispatcher->doActiveMenu(c.id), c.result) << c.id << " user " << c.user;
        EXPECT_EQ(calls, c.calls) << c.id << " user " << c.user;
        EXPECT_EQ(ui().numbers(), c.messages) << c.id << " user " << c.user;
        // Runs for every case, including those that attached nothing. The windows are locals of
        // the loop body, so the registry must not keep them past this point.
        windows.detach(&log);
        windows.detach(&wizard);
    }
}

TEST_P(ProgramCommandsTest, TheArrangementCommands)
{
    // Only this test needs the view commands, so they are added here and not in SetUp.
    addViewCommands(*dispatcher, frame);
    for (CommandId id : {Cmd::Cascade, Cmd::TileHorizontal, Cmd::TileVertical})
        EXPECT_FALSE(dispatcher->doActiveMenu(id)) << id;
    // The frame must get one arrangement per command, in the order issued; a swapped pair of tile
    // commands would show up here.
    EXPECT_EQ(frame.arranged, (QList<WindowArrangement>{WindowArrangement::Cascade, WindowArrangement::TileHorizontal, WindowArrangement::TileVertical}));
    EXPECT_TRUE(ui().messages.isEmpty());
}

ORV_ON_BOTH_ENGINES(ProgramCommandsTest);

} // namespace
