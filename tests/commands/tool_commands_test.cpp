/*
 * Sends tool command ids through a Dispatcher and checks what each one did to fake windows, fake
 * document tools and the current document. A test names the active window, gives it a document,
 * calls doActiveMenu and compares the shared list of noted calls, the messages and the active
 * document number. The rounding tests look at check marks in a CommandRegistry instead. The price
 * copy test goes round the dispatcher: it runs the program's own tools and reads the outcome back
 * from the tovar table. Windows local to a test are attached to the registry first and detached
 * before the test ends.
 */
#include "support/working_state_probe.h"
#include "windowkit/command_registry.h"
#include "windowkit/dispatcher.h"
#include "commands/document_slots.h"
#include "commands/tool_commands.h"
#include "windowkit/window_registry.h"

#include "commands/fake_command_windows.h"
#include "lang/message_ids.h"
#include "support/fake_document_tools.h"
#include "support/fake_routines.h"
#include "support/main_schema_fixture.h"

#include <QFile>

using namespace orv;
using namespace orv::test;

namespace {

// calls stands before tools and grid because both are constructed with it. dispatcher stands last
// and so is destroyed first, while the windows, steps and tools its commands were registered with
// still exist.
class ToolCommandsTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be asked for here before ctx() is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        dispatcher = std::make_unique<Dispatcher>(ctx());
        addToolCommands(*dispatcher, ctx(), windows, steps, tools, grid);
    }
    // The checked state of the five rounding steps.
    QMap<CommandId, bool> checked()
    {
        // Keyed by id, so two results compare equal whatever order the marks were set in.
        QMap<CommandId, bool> marks;
        for (CommandId id : {Cmd::RoundToHundredth, Cmd::RoundToTenth, Cmd::RoundToOne, Cmd::RoundToTen, Cmd::RoundToHundred})
            marks[id] = steps.command(id).isChecked();
        return marks;
    }
    QStringList calls;
    WindowRegistry windows;
    CommandRegistry steps;
    FakeDocumentTools tools{calls};
    FakeActiveGridView grid{calls};
    std::unique_ptr<Dispatcher> dispatcher;
};

TEST_P(ToolCommandsTest, EditorToolsAndRoutinesByWindowAndDocument)
{
    // The two documents differ only in utv. With the same command and window, GoodSelect calls
    // pickGoods for the one with 0 and does nothing for the one with 1.
    const int approved = addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"), {{QStringLiteral("utv"), 1}});
    const int open = addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"), {{QStringLiteral("utv"), 0}});
    FakeCommandWindow outgoing(QStringLiteral("nakl_rashod"), calls);
    FakeCommandWindow journal(QStringLiteral("nakl_list"), calls);
    FakeCommandWindow order(QStringLiteral("Order"), calls);
    for (auto* w : {&outgoing, &journal, &order})
        windows.attach(w);
    // The current document is 40 before each case and the outgoing window mostly shows 41, so
    // "tare 41 0" proves that the window's own document was taken. TransferQuery with made 900
    // reloads the order window and leaves 900 as the current document; ProductionRequirement with
    // made 0 builds its query, passes 1 instead of 0 as the second number, opens nothing and
    // leaves 40.
    const struct {
        CommandId id;
        QString active;
        // Goes to the outgoing window in every case, also when another window is active.
        int header;
        int made;  // what the transfer query makes
        QStringList calls;
        int current;
    } cases[] = {
        {Cmd::Payment, QStringLiteral("nakl_rashod"), 0, 0, {QStringLiteral("nakl_rashod.btnPay_Click")}, 40},
        {Cmd::Payment, QStringLiteral("nakl_list"), 0, 0, {}, 40},
        // The picker only for a document that is not approved; no message either way.
        {Cmd::GoodSelect, QStringLiteral("nakl_rashod"), open, 0, {QStringLiteral("nakl_rashod.pickGoods")}, 40},
        {Cmd::GoodSelect, QStringLiteral("nakl_rashod"), approved, 0, {}, 40},
        // The price columns follow the column names.
        {Cmd::PriceFromReference, QString(), 0, 0, {QStringLiteral("price column 1")}, 40},
        {Cmd::PriceLevel2, QString(), 0, 0, {QStringLiteral("price column 2")}, 40},
        {Cmd::PriceLevel5, QString(), 0, 0, {QStringLiteral("price column 5")}, 40},
        // The tare and the transfer query of the active window's own document, not of the
        // current document another window left.
        {Cmd::AddLinkedTare, QStringLiteral("nakl_rashod"), 41, 0, {QStringLiteral("tare 41 0")}, 40},
        {Cmd::AddLinkedTare, QStringLiteral("nakl_list"), 41, 0, {}, 40},
        {Cmd::AddLinkedTareFromList, QString(), 0, 0, {QStringLiteral("tare from list")}, 40},
        // The note shows its filled-in lines.
        {Cmd::AutoFillGtn, QStringLiteral("nakl_rashod"), 41, 0, {QStringLiteral("fill 41"), QStringLiteral("nakl_rashod.requeryLines")}, 40},
        {Cmd::GridPreview, QString(), 0, 0, {QStringLiteral("preview")}, 40},
        {Cmd::Copy, QString(), 0, 0, {QStringLiteral("copy")}, 40},
        {Cmd::Paste, QString(), 0, 0, {QStringLiteral("paste")}, 40},
        // A transfer query made opens afresh in the order window as the current document.
        {Cmd::TransferQuery, QStringLiteral("nakl_rashod"), 41, 900, {QStringLiteral("transfer query 41 0"), QStringLiteral("Order.unload"), QStringLiteral("Order.show"), QStringLiteral("Order.LoadData")}, 900},
        {Cmd::ProductionRequirement, QStringLiteral("nakl_rashod"), 41, 0, {QStringLiteral("transfer query 41 1")}, 40},
    };
    for (const auto& c : cases) {
        calls.clear();
        ui().clear();
        ui().activeForm = c.active;
        outgoing.naklNumber = c.header;
        tools.transferQueryMade = c.made;
        // Set again for each case, since a transfer query that was made moves it to 900 and the
        // next case expects 40.
        ctx().state().setActiveDocNumber(40);
        // The result is false whether the command acted or not, so only the noted calls tell the
        // two apart.
        EXPECT_FALSE(dispatcher->doActiveMenu(c.id));
        EXPECT_EQ(calls, c.calls) << c.id << " " << qPrintable(c.active);
        EXPECT_EQ(recorded(ctx().state()).ActiveDocNumber, c.current) << c.id;
        EXPECT_TRUE(ui().numbers().isEmpty()) << c.id;
    }
    // The registry belongs to the fixture and outlives these local windows. The checks above are
    // all EXPECT, which do not leave the test early, so the detach is reached after a failed case
    // too.
    for (auto* w : {&outgoing, &journal, &order})
        windows.detach(w);
}

TEST_P(ToolCommandsTest, AtMostOneRoundingStepIsChecked)
{
    // The mark is set directly on the registry, as a state the dispatcher did not bring about
    // itself; the next command must still take it off.
    steps.command(Cmd::RoundToTenth).setChecked(true);  // "0.1"
    dispatcher->doActiveMenu(Cmd::RoundToTen);  // "10"
    EXPECT_EQ(checked(), (QMap<CommandId, bool>{{Cmd::RoundToHundredth, false},
                                              {Cmd::RoundToTenth, false},
                                              {Cmd::RoundToOne, false},
                                              {Cmd::RoundToTen, true},
                                              {Cmd::RoundToHundred, false}}));
    // The same step once more takes its own mark off, so no step checked is a valid state as well.
    dispatcher->doActiveMenu(Cmd::RoundToTen);
    EXPECT_EQ(checked().values(), QList<bool>(5, false));
}

TEST_P(ToolCommandsTest, TheRibbonCommandsHoldTheRoundingSteps)
{
    CommandRegistry ribbon;
    // Asking for a command is enough to make its entry; the result is not needed.
    for (CommandId id : {Cmd::RoundToHundredth, Cmd::RoundToTenth, Cmd::RoundToOne, Cmd::RoundToTen, Cmd::RoundToHundred})
        ribbon.command(id);
    // A second dispatcher over the same windows and tools but with its own registry: the marks
    // move in the registry given to addToolCommands, not in the fixture's steps.
    Dispatcher d(ctx());
    addToolCommands(d, ctx(), windows, ribbon, tools, grid);
    ribbon.command(Cmd::RoundToTenth).setChecked(true);
    d.doActiveMenu(Cmd::RoundToHundredth);
    EXPECT_TRUE(ribbon.command(Cmd::RoundToHundredth).isChecked());
    EXPECT_FALSE(ribbon.command(Cmd::RoundToTenth).isChecked());
    // The steps of a tab built after the main ribbon are made on first use: the mark moves.
    CommandRegistry later;
    // Only this one step has been asked for when the commands are added. RoundToHundred has no
    // entry made by the test, yet it must end up checked and this one unchecked.
    later.command(Cmd::RoundToTenth).setChecked(true);
    Dispatcher e(ctx());
    addToolCommands(e, ctx(), windows, later, tools, grid);
    e.doActiveMenu(Cmd::RoundToHundred);
    EXPECT_TRUE(later.command(Cmd::RoundToHundred).isChecked());
    EXPECT_FALSE(later.command(Cmd::RoundToTenth).isChecked());
    // Moving the marks must leave no report.txt among the data files.
    EXPECT_FALSE(QFile::exists(ctx().paths().dataFile(QStringLiteral("report.txt"))));
}

// A transfer query opens in the order window: without one nothing is built.
TEST_P(ToolCommandsTest, TheTransferQueryIsRefusedBeforeItIsBuiltWhileTheOrderWindowIsNot)
{
    FakeCommandWindow outgoing(QStringLiteral("nakl_rashod"), calls);
    outgoing.naklNumber = 41;
    windows.attach(&outgoing);
    ui().activeForm = QStringLiteral("nakl_rashod");
    // The fake would report document 900 as made, so the empty call list below shows that the
    // order window is looked for before the query is built.
    tools.transferQueryMade = 900;
    dispatcher->doActiveMenu(Cmd::TransferQuery);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NotAvailableYet});
    // value(0) gives a default instead of reading past the end, so a missing message fails the
    // check and does not crash the test.
    EXPECT_EQ(ui().messages.value(0).params.value(0), QStringLiteral("Order"));
    windows.detach(&outgoing);
}

// The program's tools copy the register's chosen rows, else its current row, and only while the
// register is the active window.
TEST_P(ToolCommandsTest, TheProgramsPriceCopyTakesTheRegistersChosenRowsElseItsCurrentOne)
{
    ctx().setActiveUser(addUser(QStringLiteral("anna"), {{QStringLiteral("tovar_sprav"), 1}}));
    const int milk = addRow(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), QStringLiteral("Milk")}});
    const int cheese = addRow(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), QStringLiteral("Cheese")}});
    // Adds one reestr row for the goods and returns its key. The retail price in cena_rozn is what
    // the copy should carry into tovar: 44 for milk, 80 for cheese.
    auto batch = [&](int goods, double price) {
        return addRow(QStringLiteral("reestr"), QStringLiteral("reestr_number"),
                      {{QStringLiteral("tovar_number"), goods}, {QStringLiteral("kol"), 1}, {QStringLiteral("cena_rozn"), price}, {QStringLiteral("cena_dol"), price / 40}});
    };
    const int milkBatch = batch(milk, 44);
    const int cheeseBatch = batch(cheese, 80);
    FakeCommandWindow reg(QStringLiteral("main_form"), calls);
    // The current row is milk throughout. The chosen rows change with each case and go before it:
    // with cheese chosen, milk's price stays 0.
    reg.recordKey = milkBatch;
    windows.attach(&reg);
    FakeUserDialogue clipboard;
    const std::unique_ptr<DocumentTools> real = programDocumentTools(ctx(), windows, clipboard);
    // Each case writes to a price level of its own, because the rows in tovar stay between cases.
    // Level 2 with cheese chosen gives cheese 80; level 3 with nothing chosen falls back to the
    // current row and gives milk 44.
    const struct {
        QString active;
        QList<int> chosen;
        int level;
        double milk, cheese;  // the level's price afterwards
    } cases[] = {
        {QStringLiteral("main_form"), {cheeseBatch}, 2, 0, 80},
        {QStringLiteral("main_form"), {}, 3, 44, 0},
        // Another active window: no question, nothing copied.
        {QStringLiteral("nakl_list"), {cheeseBatch}, 4, 0, 0},
    };
    for (const auto& c : cases) {
        ui().clear();
        // Drops an answer the case before did not use, so that exactly one OK waits for the
        // question.
        ui().answers.clear();
        ui().answers.enqueue(vbOK);
        ui().activeForm = c.active;
        reg.keys = c.chosen;
        real->copyRegisterPrices(c.level);
        // Level 2 reads cena_rozn2. A column that was not written reads as 0 here, whether it
        // holds null or zero.
        const QString column = QStringLiteral("cena_rozn%1").arg(c.level);
        EXPECT_EQ(ui().numbers(), c.active == QStringLiteral("main_form") ? QList<int>{Msg::UpdatePriceListQuestion} : QList<int>{}) << c.level;
        EXPECT_EQ(scalar(QStringLiteral("select %1 from tovar where tovar_number=?").arg(column), {milk}).toDouble(), c.milk) << c.level;
        EXPECT_EQ(scalar(QStringLiteral("select %1 from tovar where tovar_number=?").arg(column), {cheese}).toDouble(), c.cheese) << c.level;
    }
    windows.detach(&reg);
}

// TEST_P bodies run only for a suite that has been given its parameters; here these are the
// database engines.
ORV_ON_BOTH_ENGINES(ToolCommandsTest);

} // namespace
