/*
 * Checks how a run reports its progress to the screen and what it leaves in the status bar.
 * RunProgress is driven against a scripted host whose clock the tests control, and which records
 * the texts, the pane and the event passes. A run shows its pane, takes steps, and closes by end()
 * or by its destructor; steps that come too soon after the last one shown are held back until
 * then. The last test covers WorkingStatusText, which puts a text up for its own lifetime.
 */
#include "lang/messages.h"
#include "support/db_fixture.h"
#include "workstation/context.h"
#include "workstation/run_progress.h"

#include <QTemporaryDir>
#include <stdexcept>

using namespace orv;
using namespace orv::test;

namespace {

// Ten steps of a run, the status text of step i being "i"; what the screen got.
struct Screen {
    QStringList texts;
    int eventPasses = 0;
};

Screen tenSteps(qint64 clockStep)
{
    ScriptedUiHost ui;
    ui.clockStep = clockStep;
    RunProgress run(ui);
    run.showPane();
    for (int i = 1; i <= 10; ++i)
        run.step(i * 10, QString::number(i));
    run.end();
    // Read after end(), which writes the last step's text if it was held back.
    return {ui.statusTexts, ui.eventPasses};
}

// The clock moves by `clockStep` milliseconds at each reading, the run reading it once a step.
TEST(RunProgressTest, TheScreenGetsTheFirstStepTheLastAndOneInFiftyMillisecondsBetween)
{
    struct Case {
        qint64 clockStep;
        QStringList texts;
        int eventPasses;
    };
    // With 20 ms a step, step 4 is the first to come at least 50 ms after step 1 (60 ms), then 7
    // and 10. With 49, two steps make 98 ms, so the odd steps show and end() adds "10" without an
    // event pass: six texts, five passes. With 50 no step is held back.
    const QList<Case> cases{
        {0, {QStringLiteral("1"), QStringLiteral("10")}, 1},
        {20, {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("7"), QStringLiteral("10")}, 4},
        {49, {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("10")}, 5},
        {50, QString(QStringLiteral("1 2 3 4 5 6 7 8 9 10")).split(QLatin1Char(' ')), 10},
    };
    for (const Case& c : cases) {
        const Screen s = tenSteps(c.clockStep);
        EXPECT_EQ(s.texts, c.texts) << c.clockStep;
        EXPECT_EQ(s.eventPasses, c.eventPasses) << c.clockStep;
    }
}

TEST(RunProgressTest, ThePaneShowsFromTheStartToTheEndAndEndsAtTheLastStep)
{
    ScriptedUiHost ui;
    RunProgress run(ui);
    run.showPane();
    EXPECT_TRUE(ui.progressVisible);
    EXPECT_EQ(ui.progressValue, 0);
    run.step(33, QStringLiteral("one"));
    run.step(66, QStringLiteral("two"));
    run.step(100, QStringLiteral("three"));
    // The second and third steps were held back, so the pane still stands at the first one's 33
    // until end() brings it to 100.
    EXPECT_EQ(ui.progressValue, 33);
    EXPECT_TRUE(ui.progressVisible);
    run.end();
    EXPECT_EQ(ui.progressValue, 100);
    EXPECT_FALSE(ui.progressVisible);
    EXPECT_EQ(ui.writtenStatusText(), QStringLiteral("three"));
    // A second end shows nothing more.
    run.end();
    EXPECT_EQ(ui.statusTexts, (QStringList{QStringLiteral("one"), QStringLiteral("three")}));
}

TEST(RunProgressTest, ARunThatClearsItsTextLeavesTheBarEmpty)
{
    ScriptedUiHost ui;
    RunProgress run(ui);
    run.showPane();
    run.step(50, QStringLiteral("half"));
    // "half" is already on the screen as the first step, so this ending has to take it away, not
    // just write nothing.
    run.end(RunProgress::Ending::ClearsText);
    EXPECT_EQ(ui.writtenStatusText(), QString());
    EXPECT_FALSE(ui.progressVisible);
}

// A run that goes without end() ends as end() does; one left by an error leaves the status bar
// to the error's report, and its pane goes.
TEST(RunProgressTest, ARunLeftByAnErrorOnlyHidesThePane)
{
    for (const bool error : {false, true}) {
        ScriptedUiHost ui;
        try {
            // Declared inside the try block so that its destructor runs before the checks, on the
            // normal way out as well as while the error unwinds; ui lives outside to be looked at
            // afterwards.
            RunProgress run(ui);
            run.showPane();
            run.step(10, QStringLiteral("first"));
            run.step(20, QStringLiteral("second"));
            if (error) {
                // Written before the throw, as the run's destructor comes after it: if that wrote
                // the held-back "second", the error's text would be lost.
                ui.writeStatusText(QStringLiteral("5 : the error"));
                throw std::runtime_error("the error");
            }
        } catch (const std::runtime_error&) {
        }
        EXPECT_FALSE(ui.progressVisible) << error;
        EXPECT_EQ(ui.writtenStatusText(), error ? QStringLiteral("5 : the error") : QStringLiteral("second")) << error;
    }
}

// What a window's reading puts back when it ends.
TEST(WorkingStatusTextTest, AReadingPutsBackATextTheUserHasNotSeen)
{
    QTemporaryDir dir;
    TestWorkstation ws(dir.path(), QString());
    Context& ctx = *ws.ctx;
    ScriptedUiHost& ui = ws.ui;
    struct Case {
        const char* what;
        bool userActs;          // between the result and the reading
        bool errorWhileReading;
        QString after;
    };
    const QList<Case> cases{
        {"the result not yet seen", false, false, QStringLiteral("Records Affected: 3 All Records: 3")},
        {"the result seen", true, false, QString()},
        {"an error while reading", false, true, QStringLiteral("5 : no link")},
    };
    for (const Case& c : cases) {
        WriteStatusBarText(ctx, QStringLiteral("Records Affected: 3 All Records: 3"));
        if (c.userActs)
            ui.userActed();
        {
            // The inner block ends the reading before the checks. An unseen result comes back, a
            // seen one gives an empty bar, and a text written during the reading stays.
            const WorkingStatusText reading(ctx, QStringLiteral("Reading Data"));
            EXPECT_EQ(ui.writtenStatusText(), QStringLiteral("Reading Data")) << c.what;
            if (c.errorWhileReading)
                WriteStatusBarText(ctx, QStringLiteral("5 : no link"));
        }
        EXPECT_EQ(ui.writtenStatusText(), c.after) << c.what;
        EXPECT_EQ(ui.statusTexts.last(), c.after) << c.what;
    }
}

} // namespace
