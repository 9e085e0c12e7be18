/*
 * Sends the grid and document commands through a Dispatcher to fake windows, tools and a fake
 * dialogue, and compares the ordered calls they leave with those expected. The fixture registers
 * the commands and attaches six windows; the first two tests are tables whose rows set the active
 * window, what the windows show and the user's answer before the command runs. The third test
 * looks at the database instead and checks by a query whether a stored code was replaced. Windows,
 * tools, grid and the question hook write to one list, so the tables empty it before each row.
 */
#include "windowkit/dispatcher.h"
#include "commands/grid_commands.h"
#include "windowkit/window_registry.h"

#include "commands/fake_command_windows.h"
#include "lang/message_ids.h"
#include "support/fake_document_tools.h"
#include "support/fake_routines.h"
#include "support/main_schema_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

class GridCommandsTest : public MainSchemaTest {
protected:
    // The base part comes first because the rest uses ctx(). A fatal failure or a skip inside it
    // ends only that function, so it has to be asked about here before going on.
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        dispatcher = std::make_unique<Dispatcher>(ctx());
        // Puts the question into the same list as the calls, together with the default text
        // offered, so "ask 0" ahead of "minimum 2.5 on 7,8" proves that the user was asked before
        // the change.
        dialogue.onAsk = [this](const QString&, const QString& defaultText) { calls << QStringLiteral("ask ") + defaultText; };
        addGridCommands(*dispatcher, ctx(), windows, dialogue, tools, grid);
        for (const QString& name : {QStringLiteral("nakl_list"), QStringLiteral("main_form"), QStringLiteral("akt_per"), QStringLiteral("nakl_prihod"),
                                    QStringLiteral("nakl_rashod"), QStringLiteral("vzr")}) {
            // Each window lives on the heap, so the raw pointer given to the registry stays valid
            // when the vector grows.
            open.push_back(std::make_unique<FakeCommandWindow>(name, calls));
            windows.attach(open.back().get());
        }
    }
    // Detaches the windows while they still exist. This also runs after a SetUp() that stopped
    // early; open is then empty and the loop does nothing.
    void TearDown() override
    {
        for (auto& w : open)
            windows.detach(w.get());
        MainSchemaTest::TearDown();
    }
    // Returns a reference so that a test can change what the window shows. An unknown name throws,
    // which fails the test at once.
    FakeCommandWindow& window(const QString& name)
    {
        for (auto& w : open)
            if (w->windowName() == name)
                return *w;
        throw std::logic_error("no such window");
    }
    // Declared ahead of tools and grid, which are built with a reference to it; members are
    // initialised in the order of their declaration.
    QStringList calls;
    WindowRegistry windows;
    FakeDocumentTools tools{calls};
    FakeActiveGridView grid{calls};
    std::unique_ptr<Dispatcher> dispatcher;
    std::vector<std::unique_ptr<FakeCommandWindow>> open;
    FakeUserDialogue dialogue;
    // Another name for the answer held inside dialogue, so it has to be declared after dialogue.
    std::optional<QString>& answer = dialogue.answer;
};

TEST_P(GridCommandsTest, ColumnJournalAndRegisterCommands)
{
    // This one date must come back as both ends of the period, before the journal is rebuilt and
    // read again. The row where the windows show document 0 expects no calls in spite of it.
    window(QStringLiteral("nakl_list")).approvalDate = QDateTime(QDate(2026, 4, 2), QTime(0, 0));
    // These keys return in "minimum 2.5 on 7,8". The quantity there comes from the answer " 2.5
    // kg", with the leading space and the unit dropped.
    window(QStringLiteral("main_form")).keys = {7, 8};
    // The column command carries its column in the id: FirstGridColumn + 3 must toggle column 3.
    const struct {
        CommandId id;
        QString active;
        int current;
        std::optional<QString> answer;
        QStringList calls;
    } cases[] = {
        {CommandId(Cmd::FirstGridColumn + 3), QString(), 0, {}, {QStringLiteral("toggle 3")}},
        {Cmd::ApprovalDay, QStringLiteral("nakl_list"), 40, {},
         {QStringLiteral("nakl_list.setStartDate:2026-04-02"), QStringLiteral("nakl_list.setEndDate:2026-04-02"), QStringLiteral("nakl_list.CreatePG"),
          QStringLiteral("nakl_list.Requery")}},
        {Cmd::ApprovalDay, QStringLiteral("nakl_list"), 0, {}, {}},
        {Cmd::SetMinimumQuantity, QStringLiteral("main_form"), 0, QStringLiteral(" 2.5 kg"),
         {QStringLiteral("ask 0"), QStringLiteral("minimum 2.5 on 7,8"), QStringLiteral("main_form.Form_Activate")}},
        // An empty answer or Cancel changes nothing and reloads nothing.
        {Cmd::SetMinimumQuantity, QStringLiteral("main_form"), 0, QStringLiteral("  "), {QStringLiteral("ask 0")}},
        {Cmd::SetMinimumQuantity, QStringLiteral("main_form"), 0, std::nullopt, {QStringLiteral("ask 0")}},
        {Cmd::SetMinimumQuantity, QStringLiteral("nakl_list"), 0, QStringLiteral("3"), {}},
    };
    for (const auto& c : cases) {
        calls.clear();
        ui().activeForm = c.active;
        for (auto& w : open)
            w->naklNumber = c.current;  // what the window shows
        answer = c.answer;
        // False is expected even when the command did its work, so the result doesn't tell success
        // from refusal; the recorded calls do.
        EXPECT_FALSE(dispatcher->doActiveMenu(c.id));
        EXPECT_EQ(calls, c.calls) << c.id << " " << qPrintable(c.active);
    }
}

TEST_P(GridCommandsTest, DocumentToolsAskFirstAndReloadWhatShowsTheLines)
{
    // The 40 in the expected calls is the document all windows show. The last digit of "unite 40
    // 1" sets the variant with the difference sum apart from "unite 40 0". FirstPriceLevel + 2
    // must arrive as level 3: the offset in the id starts at 0, the level at 1.
    const struct {
        CommandId id;
        QString active;
        // Windows that are loaded besides the active one.
        QStringList loaded;
        int answer;
        QStringList calls;
        // The message numbers expected, in order; empty means that the command went ahead or
        // stopped without asking.
        QList<int> messages;
    } cases[] = {
        {Cmd::ClearEqualRecords, QStringLiteral("nakl_list"), {QStringLiteral("akt_per")}, vbOK, {QStringLiteral("clear 40"), QStringLiteral("akt_per.DataRefresh")}, {Msg::ClearEqualRecordsQuestion}},
        {Cmd::ClearEqualRecords, QStringLiteral("akt_per"), {QStringLiteral("akt_per")}, vbCancel, {}, {Msg::ClearEqualRecordsQuestion}},
        // With the act closed: no question, nothing.
        {Cmd::ClearEqualRecords, QStringLiteral("nakl_list"), {}, vbOK, {}, {}},
        // The lines of the active waybill are read again, the other loaded one is left alone.
        {Cmd::ClearNullRecords, QStringLiteral("nakl_rashod"), {QStringLiteral("nakl_prihod"), QStringLiteral("nakl_rashod")}, vbOK,
         {QStringLiteral("clear 40"), QStringLiteral("nakl_rashod.requeryLines")}, {Msg::ClearNullRecordsQuestion}},
        {Cmd::UniteRepeatedRecords, QStringLiteral("nakl_prihod"), {QStringLiteral("nakl_prihod")}, vbOK, {QStringLiteral("unite 40 0"), QStringLiteral("nakl_prihod.DataRefresh")},
         {Msg::UniteRepeatedRecordsQuestion}},
        {Cmd::UniteRepeatedRecordsWithDifferenceSum, QStringLiteral("nakl_list"), {QStringLiteral("akt_per")}, vbOK, {QStringLiteral("unite 40 1")}, {Msg::UniteRepeatedRecordsQuestion}},
        {Cmd::AddAllReestrRecords, QStringLiteral("akt_per"), {QStringLiteral("akt_per")}, vbOK, {QStringLiteral("add all 40"), QStringLiteral("akt_per.DataRefresh")}, {}},
        {Cmd::NegativeRestsPartiesEquation, QStringLiteral("nakl_list"), {QStringLiteral("akt_per")}, vbOK, {QStringLiteral("akt_per.NegativePartiesCorrection")}, {}},
        {Cmd::SetPricesFromDepartmentReceiver, QStringLiteral("nakl_rashod"), {}, vbOK, {QStringLiteral("receiver prices 40"), QStringLiteral("nakl_rashod.DataRefresh")}, {}},
        {CommandId(Cmd::FirstPriceLevel + 2), QStringLiteral("nakl_list"), {QStringLiteral("akt_per")}, vbOK, {QStringLiteral("akt_per.CenaRoznSelect:3"), QStringLiteral("akt_per.CreatePG")}, {}},
        {Cmd::CreateNewSiFromReserve, QStringLiteral("nakl_list"), {QStringLiteral("vzr")}, vbOK, {QStringLiteral("vzr.CreateNaklFromRezerv")}, {}},
        {Cmd::CreateAsCopy, QString(), {}, vbOK, {QStringLiteral("create copy")}, {}},
    };
    for (const auto& c : cases) {
        calls.clear();
        ui().clear();
        // A row that asks nothing leaves its answer unused, so the queue is emptied here and holds
        // just the answer of the current row.
        ui().answers.clear();
        ui().answers.enqueue(c.answer);
        ui().activeForm = c.active;
        for (auto& w : open)
            w->naklNumber = 40;  // what the window shows
        // Sets the flag both ways, so a window loaded for one row is closed again for the next.
        // For CreateAsCopy, with no active window and an empty list, all six are closed.
        for (auto& w : open)
            w->loaded = c.loaded.contains(w->windowName()) || w->windowName() == c.active;
        EXPECT_FALSE(dispatcher->doActiveMenu(c.id));
        EXPECT_EQ(calls, c.calls) << c.id << " " << qPrintable(c.active);
        EXPECT_EQ(ui().numbers(), c.messages) << c.id << " " << qPrintable(c.active);
    }
}

TEST_P(GridCommandsTest, CodesAreRegeneratedOnlyWithTheCatalogueRightAndAfterTheQuestion)
{
    // Both users have an entry for the same right and differ in its value, 1 or 0, so the refusal
    // rests on the value and not on a missing entry.
    const int editor = addUser(QStringLiteral("anna"), {{QStringLiteral("tovar_sprav"), 1}});
    const int clerk = addUser(QStringLiteral("boris"), {{QStringLiteral("tovar_sprav"), 0}});
    const int tovar = addRow(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), QStringLiteral("Cheese")}});
    const QString placeholder = QStringLiteral("250000000000");
    // One row serves all cases and isn't reset between them. The case that replaces the code must
    // stay last, or the check would report a replacement for those after it.
    const int code = addRow(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
                            {{QStringLiteral("tovar_number"), tovar}, {QStringLiteral("tovar_bar_code"), placeholder}});
    // True once the row no longer holds its starting code: it searches for this key and that code
    // together and expects no match. The new code itself isn't compared with anything.
    auto barcode = [&] {
        return count(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number = ? and tovar_bar_code = ?"), {code, placeholder}) == 0;
    };
    const struct {
        int user;
        // Queued for the clerk too, whose OK must change nothing: the right comes before the
        // question, so the refusal is the one message expected.
        int answer;
        QList<int> messages;
        bool replaced;
    } cases[] = {
        {clerk, vbOK, {Msg::NoRightToEditGoods}, false},
        {editor, vbCancel, {Msg::UpdateWeightCodesQuestion}, false},
        {editor, vbOK, {Msg::UpdateWeightCodesQuestion}, true},
    };
    for (const auto& c : cases) {
        ui().clear();
        ui().answers.clear();
        ui().answers.enqueue(c.answer);
        ctx().setActiveUser(c.user);
        dispatcher->doActiveMenu(Cmd::UpdateAllWeightCodes);
        EXPECT_EQ(ui().numbers(), c.messages) << c.user << " " << c.answer;
        EXPECT_EQ(barcode(), c.replaced) << c.user << " " << c.answer;
    }
}

ORV_ON_BOTH_ENGINES(GridCommandsTest);

} // namespace
