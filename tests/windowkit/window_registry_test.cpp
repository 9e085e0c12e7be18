/*
 * Checks how windows are shown by name and how they are all unloaded when the program ends. Fake
 * windows write each call they receive into one shared list, and the tests compare that list with
 * the full expected sequence, so order and repeats count too. Windows reach the registry in two
 * ways: a defined factory makes one when it is first shown, or a test attaches its own and must
 * detach it before it is destroyed. Unloading everything finishes with a ProgramTerminated
 * exception, which the tests catch in place of a real exit.
 */
#include "windowkit/window_registry.h"

#include "lang/message_ids.h"
#include "support/db_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// What the fake windows were asked, in order, by all of them.
using Calls = QStringList;

// Also offers LoadsData, so every fake could be reloaded; whether LoadData is called then depends
// on the window's name alone.
class FakeWindow : public ProgramWindow, public LoadsData {
public:
    // Keeps a reference to the list, which must therefore outlive the window.
    FakeWindow(QString name, Calls& calls) : m_name(std::move(name)), m_calls(calls) {}
    QString windowName() const override { return m_name; }
    bool isLoaded() const override { return loaded; }
    void showWindow() override
    {
        loaded = true;
        m_calls << m_name + QStringLiteral(".show");
    }
    void repaintWindow() override { m_calls << m_name + QStringLiteral(".repaint"); }
    void unloadWindow() override
    {
        m_calls << m_name + QStringLiteral(".unload");
        // Cleared before onUnload runs, so that a nested UnloadAllForms finds this window already
        // unloaded. Otherwise the main window's callback would unload it again without end.
        loaded = false;
        if (onUnload)
            onUnload();
    }
    void applySkin() override { m_calls << m_name + QStringLiteral(".skin"); }
    void LoadData() override { m_calls << m_name + QStringLiteral(".LoadData"); }

    bool loaded = false;
    std::function<void()> onUnload;

private:
    QString m_name;
    Calls& m_calls;
};

// A workstation without a main database: the registry needs only the messages.
class WindowRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_ws = std::make_unique<TestWorkstation>(m_dir.path(), QString());
    }
    Context& ctx() { return *m_ws->ctx; }
    ScriptedUiHost& ui() { return m_ws->ui; }

    // Declared before the workstation, so the workstation is destroyed first and the folder is
    // removed after it.
    QTemporaryDir m_dir;
    std::unique_ptr<TestWorkstation> m_ws;
    // Declared before the registry, because the windows made by the factories write to this list
    // and must not outlast it.
    Calls calls;
    WindowRegistry windows;
};

// A first show ends with the skin, which a second show does not repeat. A window that reloads is
// also repainted and loaded on both shows.
TEST_F(WindowRegistryTest, TheSixReloadOnEveryShowTheOthersOnlyComeForward)
{
    struct Case {
        QString name;
        Calls firstShow;
        Calls secondShow;
    };
    const QList<Case> cases{
        {QStringLiteral("main_form"),
         {QStringLiteral("main_form.show"), QStringLiteral("main_form.repaint"), QStringLiteral("main_form.LoadData"), QStringLiteral("main_form.skin")},
         {QStringLiteral("main_form.show"), QStringLiteral("main_form.repaint"), QStringLiteral("main_form.LoadData")}},
        {QStringLiteral("nakl_list"),
         {QStringLiteral("nakl_list.show"), QStringLiteral("nakl_list.repaint"), QStringLiteral("nakl_list.LoadData"), QStringLiteral("nakl_list.skin")},
         {QStringLiteral("nakl_list.show"), QStringLiteral("nakl_list.repaint"), QStringLiteral("nakl_list.LoadData")}},
        {QStringLiteral("route_card"), {QStringLiteral("route_card.show"), QStringLiteral("route_card.skin")}, {QStringLiteral("route_card.show")}},
    };
    // These four, with main_form and nakl_list from the table, make up the six.
    for (const QString& name : {QStringLiteral("nakl_prihod"), QStringLiteral("nakl_rashod"), QStringLiteral("tovar_form"), QStringLiteral("LogViewer")})
        EXPECT_TRUE(MenuCompiler::reloadsOnShow(name)) << name.toStdString();
    for (const Case& c : cases) {
        // The name is copied into the factory, which runs later, inside FormShowRefresh.
        windows.define(c.name, [this, name = c.name] { return std::make_unique<FakeWindow>(name, calls); });
        calls.clear();
        EXPECT_TRUE(MenuCompiler::FormShowRefresh(ctx(), windows, c.name));
        EXPECT_EQ(calls, c.firstShow) << c.name.toStdString();
        calls.clear();
        // The upper-case name must find the window that is already loaded. The log keeps the
        // lower-case name given by the factory, and a second window would show up as another skin
        // call.
        EXPECT_TRUE(MenuCompiler::FormShowRefresh(ctx(), windows, c.name.toUpper()));
        EXPECT_EQ(calls, c.secondShow) << c.name.toStdString();
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_F(WindowRegistryTest, ANameWithoutAWindowSaysSoAndChangesNothing)
{
    EXPECT_FALSE(MenuCompiler::FormShowRefresh(ctx(), windows, QStringLiteral("uom_list")));
    ASSERT_EQ(ui().numbers(), QList<int>{Msg::NotAvailableYet});
    EXPECT_EQ(ui().messages.first().params.size(), 1);
    EXPECT_FALSE(ui().messages.first().params.first().isEmpty());
    // Asking for an unknown name must not leave an entry behind in the registry.
    EXPECT_FALSE(windows.isDefined(QStringLiteral("uom_list")));
    EXPECT_EQ(windows.loaded(QStringLiteral("uom_list")), nullptr);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(WindowRegistryTest, UnloadAllFormsInOrderTheMainWindowOnce)
{
    // The windows a program may have open at its end; the main window's own unload step comes
    // back to UnloadAllForms, as the program's does.
    Calls order;
    // The windows hold references to the list declared above them, so it is destroyed after them.
    FakeWindow connection(WindowNames::ConnectionDialog, order);
    FakeWindow settings(WindowNames::SettingsDialog, order), viewer(WindowNames::ReportViewer, order);
    FakeWindow wizard(WindowNames::ReportWizard, order), main(WindowNames::MainWindow, order), other(QStringLiteral("cli_list"), order);
    for (FakeWindow* w : {&connection, &settings, &viewer, &wizard, &main, &other}) {
        w->loaded = true;
        windows.attach(w);
    }
    int nested = 0;
    // Stands in for the main window's own unload step. The exception thrown by the nested call
    // passes through this callback and through the outer call, so the outer call never reaches
    // cli_list.
    main.onUnload = [&] {
        ++nested;
        MenuCompiler::UnloadAllForms(ctx().ui, windows);
    };
    try {
        MenuCompiler::UnloadAllForms(ctx().ui, windows);
        // Reached only if the call returns, which it must not do.
        FAIL() << "the program did not end";
    } catch (const ProgramTerminated& end) {
        EXPECT_EQ(end.exitCode, 0);
    }
    // A second nested call would mean that the main window was unloaded twice.
    EXPECT_EQ(nested, 1);
    // The nested call ends the program after the viewer and the wizard; the list is discarded
    // with it.
    EXPECT_EQ(order, (Calls{QStringLiteral("BaseConnector.unload"), QStringLiteral("settingsForm.unload"), QStringLiteral("orv.unload"),
                            QStringLiteral("report_view.unload"), QStringLiteral("report_wizard.unload")}));
    // The registry belongs to the fixture and outlives these local windows, so it must let go of
    // them first.
    for (FakeWindow* w : {&connection, &settings, &viewer, &wizard, &main, &other})
        windows.detach(w);
}

TEST_F(WindowRegistryTest, UnloadAllFormsWithNothingLoadedEndsTheProgram)
{
    // Attached but never marked as loaded, so it must be passed over without an unload call.
    FakeWindow settings(WindowNames::SettingsDialog, calls);
    windows.attach(&settings);
    EXPECT_THROW(MenuCompiler::UnloadAllForms(ctx().ui, windows), ProgramTerminated);
    EXPECT_TRUE(calls.isEmpty());
    windows.detach(&settings);
}

} // namespace
