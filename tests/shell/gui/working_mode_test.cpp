/*
 * Runs the main window's start-up, MDIForm_Load, under different stored parameters and with broken
 * local databases, and checks how far it got and what it set going. A fake register, two hooks and
 * a small shell script stand in for the real parts and leave traces: a list of calls, a list of
 * commands, a flag and a marker file. These are put in place before MDIForm_Load runs, since the
 * start-up itself uses them. Both tests loop over cases on one fixture, so each pass undoes its
 * changes before the next.
 */
#include "shell/gui/main_window.h"

#include "windowkit/window_registry.h"
#include "shell/gui/shell_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

using namespace orv;
using namespace orv::test;

namespace {

// The stock register as a fake: counts its shows and reloads.
class FakeRegister : public ProgramWindow, public LoadsData {
public:
    // The list belongs to the test and is held by reference, so the calls can still be read
    // whatever becomes of the window.
    explicit FakeRegister(QStringList& calls) : m_calls(calls) {}
    QString windowName() const override { return WindowNames::StockRegister; }
    bool isLoaded() const override { return m_loaded; }
    void showWindow() override
    {
        m_loaded = true;
        m_calls << QStringLiteral("show");
    }
    void unloadWindow() override { m_loaded = false; }
    void LoadData() override { m_calls << QStringLiteral("LoadData"); }

private:
    QStringList& m_calls;
    bool m_loaded = false;
};

class WorkingModeStartTest : public ShellTest {
protected:
    // A news program beside the program that writes its arguments into a file.
    QString installNewsProgram()
    {
        // The marker's existence proves the program was started, and its content shows with which
        // arguments.
        const QString marker = m_dir.path() + QStringLiteral("/news-started");
        QFile program(QDir(m_roots.program).filePath(QStringLiteral("Tidewell")));
        EXPECT_TRUE(program.open(QIODevice::WriteOnly));
        program.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n").arg(marker).toUtf8());
        // Closed before anything can start it, so the whole script is on disk by then.
        program.close();
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return marker;
    }
};

TEST_P(WorkingModeStartTest, TheThreeModes)
{
    // One row per start: the parameters set beforehand and the traces expected afterwards. An
    // empty storedAfter checks no stored value.
    struct Case {
        QString name;
        QVariantMap params;
        bool registerShown;
        bool newsStarted;
        int cycleMs;           // 0: the import cycle is not armed
        QList<CommandId> commands;   // run through the dispatcher (the blue scheme's style first)
        bool reportsRefreshed;
        QVariantMap storedAfter;
    };
    // In the second row both modes are set and the server mode wins: no register, no news, a 30000
    // ms cycle, and ShopMode stored as false. The third row differs by its own cycle time, so the
    // timer must show 5000.
    const QList<Case> cases{
        {QStringLiteral("normal"), {}, true, true, 0, {Cmd::StyleBlue}, true, {}},
        {QStringLiteral("shop server"), {{QStringLiteral("ShopServerMode"), true}, {QStringLiteral("ShopMode"), true}}, false, false, 30000, {Cmd::StyleBlue}, false,
         {{QStringLiteral("ShopMode"), false}, {QStringLiteral("ShopServerMode"), true}}},
        {QStringLiteral("shop server, own cycle"), {{QStringLiteral("ShopServerMode"), true}, {QStringLiteral("ServerCycleTime"), 5000}}, false, false, 5000, {Cmd::StyleBlue},
         false, {}},
        {QStringLiteral("shop desk"), {{QStringLiteral("ShopMode"), true}}, true, true, 0, {Cmd::StyleBlue, Cmd::NewSalesInvoice}, true, {{QStringLiteral("ShopServerMode"), false}}},
    };
    for (const Case& c : cases) {
        for (auto it = c.params.cbegin(); it != c.params.cend(); ++it)
            setParam(it.key(), it.value());
        setParam(QStringLiteral("ShowNewsPopUp"), true);
        const QString marker = installNewsProgram();
        // A marker left by an earlier pass would pass for a start in this one.
        QFile::remove(marker);

        auto run = newRun();
        MainWindow w(run->ctx, run->host);
        QStringList registerCalls;
        w.windows().define(WindowNames::StockRegister, [&] { return std::make_unique<FakeRegister>(registerCalls); });
        QList<CommandId> commands;
        w.hooks().doActiveMenu = [&](CommandId id) { commands << id; };
        bool refreshed = false;
        w.hooks().findReportPlugIns = [&] { refreshed = true; };
        w.MDIForm_Load({});
        ASSERT_TRUE(w.startUpCompleted()) << c.name.toStdString();

        // The order counts as well: the register is shown first and loaded after.
        EXPECT_EQ(registerCalls, c.registerShown ? (QStringList{QStringLiteral("show"), QStringLiteral("LoadData")}) : QStringList())
            << c.name.toStdString();
        EXPECT_EQ(w.serverCycleTimer()->isActive(), c.cycleMs > 0) << c.name.toStdString();
        if (c.cycleMs > 0) {
            EXPECT_EQ(w.serverCycleTimer()->interval(), c.cycleMs) << c.name.toStdString();
        }
        EXPECT_EQ(commands, c.commands) << c.name.toStdString();
        EXPECT_EQ(refreshed, c.reportsRefreshed) << c.name.toStdString();
        for (auto it = c.storedAfter.cbegin(); it != c.storedAfter.cend(); ++it)
            EXPECT_EQ(run->ctx.localParams().GetLocalParam(it.key(), QVariant()), it.value()) << c.name.toStdString() << " " << it.key().toStdString();
        // The script runs as a separate process, so the test waits up to 5 seconds for a marker
        // with content; the shell creates the file empty before echo writes to it.
        if (c.newsStarted) {
            // Started detached with the pop-up offset and the language.
            ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker) && QFile(marker).size() > 0; }, 5000)) << c.name.toStdString();
            QFile started(marker);
            ASSERT_TRUE(started.open(QIODevice::ReadOnly));
            EXPECT_TRUE(started.readAll().startsWith("0 ")) << c.name.toStdString();
        } else {
            // A start that must not happen gives nothing to wait for, so a fixed pause gives a
            // wrongly started script time to write.
            QTest::qWait(200);
            EXPECT_FALSE(QFile::exists(marker)) << c.name.toStdString();
        }
        // Put back for the next pass: the shop desk row sets only ShopMode and would otherwise
        // inherit ShopServerMode from the row before.
        setParam(QStringLiteral("ShopServerMode"), false);
        setParam(QStringLiteral("ShopMode"), false);
        setParam(QStringLiteral("ServerCycleTime"), 30000);
    }
}

// The stage number tells which database stopped the start-up: 2, 3 or 4 in the order of the list.
TEST_P(WorkingModeStartTest, ALocalDatabaseThatCannotBeOpenedStopsAtItsStage)
{
    const QList<QPair<QString, int>> cases{{QStringLiteral("settings4.db"), 2}, {QStringLiteral("Filter.db"), 3}, {QStringLiteral("orv_jrn.db"), 4}};
    for (const auto& [file, stage] : cases) {
        // A folder where the database should be: it can be neither opened nor made.
        const QString path = dataFile(file);
        // The file must go before a folder can take its name, and SQLite's side files go with it.
        for (const QString& part : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
            QFile::remove(part);
        // The inner folder keeps the outer one from being empty, so a plain remove cannot clear it
        // away.
        ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/x")));
        auto run = newRun();
        // Asked whether to set the file aside and start with a new one: no.
        for (int i = 0; i < 5; ++i)
            run->host.answers.enqueue(vbNo);
        MainWindow w(run->ctx, run->host);
        w.MDIForm_Load({});
        EXPECT_FALSE(w.startUpCompleted()) << file.toStdString();
        EXPECT_EQ(w.startUpStage(), stage) << file.toStdString();
        EXPECT_EQ(w.startWindow(), nullptr);
        EXPECT_EQ(run->ctx.activeUser(), 0);
        // Frees the path again; otherwise the next case would stop at this stage and never reach
        // its own.
        QDir(path).removeRecursively();
    }
}

ORV_ON_BOTH_ENGINES(WorkingModeStartTest);

} // namespace
