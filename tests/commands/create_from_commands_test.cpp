/*
 * Checks the commands that create documents from existing ones: copying the journal's selection or
 * an editor's document, the two copy options, and uniting correction acts. The commands run
 * through a real dispatcher, but the document routines are fakes that note their arguments and
 * return a number set by the test. The fake windows write to the same list, so one comparison
 * covers both the calls and their order. Tests steer the outcome through the active form, the
 * window fields and the made, united and failingSource members.
 */
#include "support/working_state_probe.h"
#include "commands/create_from_commands.h"
#include "windowkit/dispatcher.h"
#include "windowkit/window_registry.h"

#include "commands/fake_command_windows.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "support/fake_routines.h"
#include "support/main_schema_fixture.h"

#include <QFile>

using namespace orv;
using namespace orv::test;

namespace {

class CreateFromCommandsTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        dispatcher = std::make_unique<Dispatcher>(ctx());
        // The throw comes before the note, so a failed copy leaves no entry in calls. Options at
        // their defaults add no text: a plain copy reads "copy 11 to 18", and a suffix appears
        // just for an option that is set.
        routines.onCopy = [this](int source, int type, const CopyOptions& o) {
            if (source == failingSource)
                throw errors::unspecified(QStringLiteral("copy failed"));
            calls << QStringLiteral("copy %1 to %2%3%4%5")
                         .arg(source)
                         .arg(type)
                         .arg(o.onlyExisting ? QStringLiteral(" only existing") : QString())
                         .arg(o.reverseDirection ? QStringLiteral(" reversed") : QString())
                         .arg(o.goodsType != CopyOptions::kAllGoodsTypes ? QStringLiteral(" goods type %1").arg(o.goodsType) : QString());
            return made;
        };
        routines.onUnite = [this] {
            calls << QStringLiteral("unite");
            return united;
        };
        options = addCreateFromCommands(*dispatcher, ctx(), windows, routines);
        // The journal has to stay first, because the tests reach it through open.front(). The act
        // window is left out on purpose of the uniting test, which needs it absent at first.
        for (const QString& name : {QStringLiteral("nakl_list"), QStringLiteral("nakl_rashod"), QStringLiteral("CashOrder"), QStringLiteral("Order")}) {
            open.push_back(std::make_unique<FakeCommandWindow>(name, calls));
            windows.attach(open.back().get());
        }
    }
    void TearDown() override
    {
        for (auto& w : open)
            windows.detach(w.get());
        MainSchemaTest::TearDown();
    }
    QString report()
    {
        // A report that can't be opened reads as empty text, so a check that something is not in
        // it proves little unless another check finds text that is.
        QFile f(ctx().paths().dataFile(QStringLiteral("report.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    WindowRegistry windows;
    FakeDocumentRoutines routines;
    std::unique_ptr<Dispatcher> dispatcher;
    // The commands keep changing this shared object after registration, so a test sees the current
    // options through it.
    std::shared_ptr<const CreateFromOptions> options;
    std::vector<std::unique_ptr<FakeCommandWindow>> open;
    QStringList calls;
    // Differs from the source numbers used in the tests, so a change of the current document to
    // the new copy is visible. Zero stands for nothing made, in united as well.
    int made = 700;
    int united = 0;
    int failingSource = -1;
};

TEST_P(CreateFromCommandsTest, CopiesOfTheSelectedDocumentsOrOfTheCurrentOne)
{
    FakeCommandWindow& journal = *open.front();
    const QList<int> three{11, 12, 13};
    // The offset from FirstCreateFrom is not the target type: +22 copies to 18, +7 to 9 and +25 to
    // 21. Copies from the journal leave document 40 current and end with a requery, even with
    // nothing selected; a copy from an editor makes 700 current, unless the routine returned 0.
    const struct {
        CommandId id;
        QString active;
        QList<int> selected;
        int current;
        int made;
        QStringList calls;
        int currentAfter;
    } cases[] = {
        {CommandId(Cmd::FirstCreateFrom + 22), QStringLiteral("nakl_list"), three, 40, 700,
         {QStringLiteral("copy 11 to 18"), QStringLiteral("copy 12 to 18"), QStringLiteral("copy 13 to 18"), QStringLiteral("nakl_list.Requery")}, 40},
        {CommandId(Cmd::FirstCreateFrom + 22), QStringLiteral("nakl_list"), {}, 40, 700, {QStringLiteral("nakl_list.Requery")}, 40},
        {CommandId(Cmd::FirstCreateFrom + 2), QStringLiteral("Order"), {}, 0, 700, {}, 40},
        // The copy opens afresh in the editor of its kind.
        {CommandId(Cmd::FirstCreateFrom + 7), QStringLiteral("Order"), {}, 40, 700, {QStringLiteral("copy 40 to 9"), QStringLiteral("CashOrder.unload"), QStringLiteral("CashOrder.show")}, 700},
        {CommandId(Cmd::FirstCreateFrom + 8), QStringLiteral("Order"), {}, 40, 700, {QStringLiteral("copy 40 to 8"), QStringLiteral("CashOrder.unload"), QStringLiteral("CashOrder.show")}, 700},
        {CommandId(Cmd::FirstCreateFrom + 2), QStringLiteral("CashOrder"), {}, 40, 700,
         {QStringLiteral("copy 40 to 0"), QStringLiteral("nakl_rashod.unload"), QStringLiteral("nakl_rashod.show"), QStringLiteral("nakl_rashod.LoadData")}, 700},
        {Cmd::NewTransferQueryProductsOnly, QStringLiteral("CashOrder"), {}, 40, 700, {QStringLiteral("copy 40 to 21 goods type 1"), QStringLiteral("Order.unload"), QStringLiteral("Order.show"), QStringLiteral("Order.LoadData")}, 700},
        // Nothing made: the current document stays.
        {CommandId(Cmd::FirstCreateFrom + 25), QStringLiteral("CashOrder"), {}, 40, 0, {QStringLiteral("copy 40 to 21")}, 40},
        // A window that shows no document copies nothing.
        {CommandId(Cmd::FirstCreateFrom + 2), QString(), {}, 40, 700, {}, 40},
    };
    for (const auto& c : cases) {
        calls.clear();
        ui().activeForm = c.active;
        journal.rows = c.selected;
        // The window's number and the session's current document are set apart. In the case with
        // current 0 the session still holds 40, yet nothing is copied, so the source is what the
        // window shows.
        for (auto& w : open)
            w->naklNumber = c.current;  // what the window shows
        ctx().state().setActiveDocNumber(40);
        made = c.made;
        // An earlier case may have unloaded an editor; starting each one loaded keeps the expected
        // unload before show independent of the order of cases.
        for (auto& w : open)
            w->loaded = true;
        EXPECT_FALSE(dispatcher->doActiveMenu(c.id));
        EXPECT_EQ(calls, c.calls) << c.id << " " << qPrintable(c.active);
        EXPECT_EQ(recorded(ctx().state()).ActiveDocNumber, c.currentAfter) << c.id;
    }
    EXPECT_TRUE(ui().numbers().isEmpty());
}

TEST_P(CreateFromCommandsTest, TheOptionsTurnOverAndShapeTheCopy)
{
    ui().activeForm = QStringLiteral("nakl_list");
    open.front()->rows = {11};
    dispatcher->doActiveMenu(Cmd::OnlyExist);
    EXPECT_TRUE(options->onlyExisting);
    dispatcher->doActiveMenu(Cmd::ReverseDirectionOfDocument);
    // Leaves just the copy's own calls, so that the first entry is the copy with both options
    // applied.
    calls.clear();
    dispatcher->doActiveMenu(CommandId(Cmd::FirstCreateFrom + 22));
    EXPECT_EQ(calls.value(0), QStringLiteral("copy 11 to 18 only existing reversed"));
    // The same commands switch the options off again, which shows that they toggle and don't
    // merely set.
    dispatcher->doActiveMenu(Cmd::OnlyExist);
    dispatcher->doActiveMenu(Cmd::ReverseDirectionOfDocument);
    EXPECT_FALSE(options->onlyExisting);
    EXPECT_FALSE(options->reverseDirection);
}

TEST_P(CreateFromCommandsTest, AFailedCopyIsReportedUnderItsProcedureAndEarlierCopiesStay)
{
    ui().activeForm = QStringLiteral("nakl_list");
    open.front()->rows = {11, 12, 13};
    failingSource = 12;
    EXPECT_FALSE(dispatcher->doActiveMenu(CommandId(Cmd::FirstCreateFrom + 22)));
    // Document 11 stays copied, 13 is never tried after 12 fails, and the closing requery is
    // missing too.
    EXPECT_EQ(calls, QStringList{QStringLiteral("copy 11 to 18")});
    EXPECT_TRUE(report().contains(QStringLiteral("MakeNaklFromNakl")));
    // The error is caught inside the command, under the copying procedure's name, before it could
    // reach the dispatcher and be reported under doActiveMenu.
    EXPECT_FALSE(report().contains(QStringLiteral("doActiveMenu")));
}

// The acts are united from the journal only, and only when the act window can show the result.
TEST_P(CreateFromCommandsTest, UnitingCorrectionActsOpensTheNewActOrRefusesBeforeWriting)
{
    ui().activeForm = QStringLiteral("Order");
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::UniteCorrectionActs));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(ui().numbers().isEmpty());

    ui().activeForm = QStringLiteral("nakl_list");
    // No akt_per window is attached yet, so the command refuses with a message, and the empty call
    // list shows that unite was not reached.
    dispatcher->doActiveMenu(Cmd::UniteCorrectionActs);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NotAvailableYet});

    FakeCommandWindow act(QStringLiteral("akt_per"), calls);
    // Starting unloaded means there is no unload to expect before the show.
    act.loaded = false;
    windows.attach(&act);
    ui().clear();
    // Here united is still 0: the routine runs, but with no new act the window is not shown.
    dispatcher->doActiveMenu(Cmd::UniteCorrectionActs);
    EXPECT_EQ(calls, QStringList{QStringLiteral("unite")});
    united = 55;
    calls.clear();
    dispatcher->doActiveMenu(Cmd::UniteCorrectionActs);
    // The act window loads the new act on every show.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("unite"), QStringLiteral("akt_per.show"), QStringLiteral("akt_per.LoadData")}));
    EXPECT_TRUE(ui().numbers().isEmpty());
    // The act window is a local that dies before the fixture's registry, and TearDown detaches
    // only the windows in open, so it has to be detached here.
    windows.detach(&act);
}

ORV_ON_BOTH_ENGINES(CreateFromCommandsTest);

} // namespace
