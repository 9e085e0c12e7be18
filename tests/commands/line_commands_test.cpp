/*
 * Tests the commands that put chosen register rows into a document, and the line tools of the open
 * editors. The goods commands must find an open document of the right type at the active point or
 * create one, add the rows, make it the active document and reopen its editor. The fake routines
 * write to the same list as the fake windows, so one comparison covers both the choice of document
 * and the order of the steps. Existing documents are rows in the test database, while creating and
 * adding are faked, with outcomes set case by case.
 */
#include "support/working_state_probe.h"
#include "windowkit/dispatcher.h"
#include "commands/line_commands.h"
#include "windowkit/window_registry.h"

#include "commands/fake_command_windows.h"
#include "lang/message_ids.h"
#include "support/fake_routines.h"
#include "support/main_schema_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// Returned by the fake create routine unless a case sets another number, so 500 in an expected
// call means the document just created.
constexpr int kNewDocument = 500;

class LineCommandsTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        dispatcher = std::make_unique<Dispatcher>(ctx());
        // Reads createdNumber when it is called, not when it is set up, so each case can change
        // the outcome. A 0 stands for a document that wasn't made, and no rows may be added after
        // it.
        routines.onCreate = [this](DocType type) {
            calls << QStringLiteral("create(%1)").arg(code(type));
            return createdNumber;
        };
        // Records type, document and rows in the order given: type 0, document 500 and rows 9 and
        // 7 become "add(0):500 rows 9,7". The number comes by reference and is left unchanged.
        routines.onAddRows = [this](DocType type, int& n, const QList<int>& rows) {
            QStringList keys;
            for (const int row : rows)
                keys << QString::number(row);
            calls << QStringLiteral("add(%1):%2 rows %3").arg(code(type)).arg(n).arg(keys.join(QLatin1Char(',')));
            return addSucceeds;
        };
        for (const QString& name : {QStringLiteral("main_form"), QStringLiteral("nakl_rashod"), QStringLiteral("akt_per"), QStringLiteral("nakl_prihod"),
                                    QStringLiteral("Order"), QStringLiteral("nakl_list")}) {
            open.push_back(std::make_unique<FakeCommandWindow>(name, calls));
            windows.attach(open.back().get());
        }
    }
    // The windows leave the registry before the base clean-up and before the vector frees them.
    void TearDown() override
    {
        for (auto& w : open)
            windows.detach(w.get());
        MainSchemaTest::TearDown();
    }
    // Inserts a document and returns its key. An approved one gets utv 1, which the commands must
    // not reuse.
    int doc(int point, int type, bool approved)
    {
        return addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                      {{QStringLiteral("point1_number"), point}, {QStringLiteral("nakl_type"), type}, {QStringLiteral("utv"), approved ? 1 : 0}});
    }
    FakeCommandWindow& window(const QString& name)
    {
        for (auto& w : open)
            if (w->windowName() == name)
                return *w;
        throw std::logic_error("no such window");
    }
    WindowRegistry windows;
    std::unique_ptr<Dispatcher> dispatcher;
    FakeDocumentRoutines routines;
    std::vector<std::unique_ptr<FakeCommandWindow>> open;
    QStringList calls;
    int createdNumber = kNewDocument;
    // Setting this to false refuses the rows after a document has been created; the editor must
    // then stay as it is.
    bool addSucceeds = true;
};

TEST_P(LineCommandsTest, GoodsGoToTheOpenDocumentOrANewOneThatThenOpens)
{
    addLineCommands(*dispatcher, ctx(), windows, routines);
    // A decoy: right point and type, but approved. The one at point 4 is open but in the wrong
    // place. No document of type 2 is added, so the transfer note has to be created.
    doc(3, 0, true);
    const int openInvoice = doc(3, 0, false);
    doc(4, 0, false);
    const int openAct = doc(3, 5, false);
    // The editor is unloaded first so that it opens afresh on the document. The same three steps
    // are expected for a reused document and for a new one.
    const QStringList reopenOutgoing{QStringLiteral("nakl_rashod.unload"), QStringLiteral("nakl_rashod.show"), QStringLiteral("nakl_rashod.LoadData")};
    const struct {
        const char* what;
        CommandId id;
        QString active;
        QList<int> selected;
        int created;
        bool addSucceeds;
        QStringList calls;
        QList<int> messages;
        // The active document number expected afterwards. The -1 is the value set before each
        // case, so it means that the command left the number alone.
        int current;
    } cases[] = {
        {"open invoice reused", Cmd::AddGoodsToIssueNote, QStringLiteral("main_form"), {7}, kNewDocument, true,
         QStringList{QStringLiteral("add(0):%1 rows 7").arg(openInvoice)} + reopenOutgoing, {}, openInvoice},
        // The rows go in the order they were chosen.
        {"always new", Cmd::AddGoodsToNewIssueNote, QStringLiteral("main_form"), {9, 7}, kNewDocument, true,
         QStringList{QStringLiteral("create(0)"), QStringLiteral("add(0):500 rows 9,7")} + reopenOutgoing, {}, kNewDocument},
        {"no open transfer note", Cmd::AddGoodsToTransferNote, QStringLiteral("main_form"), {7}, kNewDocument, true,
         QStringList{QStringLiteral("create(2)"), QStringLiteral("add(2):500 rows 7")} + reopenOutgoing, {}, kNewDocument},
        {"act reused", Cmd::AddGoodsToCorrection, QStringLiteral("main_form"), {7}, kNewDocument, true,
         {QStringLiteral("add(5):%1 rows 7").arg(openAct), QStringLiteral("akt_per.unload"), QStringLiteral("akt_per.show"),
          QStringLiteral("akt_per.LoadData")},
         {},
         openAct},
        {"goods refused", Cmd::AddGoodsToNewCorrection, QStringLiteral("main_form"), {7}, kNewDocument, false,
         {QStringLiteral("create(5)"), QStringLiteral("add(5):500 rows 7")}, {}, -1},
        {"nothing made", Cmd::AddGoodsToNewIssueNote, QStringLiteral("main_form"), {7}, 0, true, {QStringLiteral("create(0)")}, {}, -1},
        // Nothing is created for no rows: an empty document would be left behind.
        {"no rows", Cmd::AddGoodsToNewIssueNote, QStringLiteral("main_form"), {}, kNewDocument, true, {}, {Msg::NoRegisterRowsSelected}, -1},
        {"other window", Cmd::AddGoodsToIssueNote, QStringLiteral("nakl_list"), {7}, kNewDocument, true, {}, {}, -1},
    };
    for (const auto& c : cases) {
        calls.clear();
        ui().clear();
        // Point 3 is where the reusable invoice and act were placed above.
        ctx().setActivePointNumber(3);
        // Without this reset, a number left by an earlier case could pass for the result of this
        // one.
        ctx().state().setActiveDocNumber(-1);
        ui().activeForm = c.active;
        window(QStringLiteral("main_form")).keys = c.selected;
        createdNumber = c.created;
        addSucceeds = c.addSucceeds;
        // False is expected whether or not the goods were added, so the calls, messages and active
        // document carry the real check.
        EXPECT_FALSE(dispatcher->doActiveMenu(c.id)) << c.what;
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_EQ(ui().numbers(), c.messages) << c.what;
        EXPECT_EQ(recorded(ctx().state()).ActiveDocNumber, c.current) << c.what;
    }
}

TEST_P(LineCommandsTest, LineToolsOfTheOpenEditors)
{
    addLineCommands(*dispatcher, ctx(), windows, routines);
    // For expanding rows the active window decides: nakl_prihod gets the call, and with
    // nakl_rashod active nothing happens.
    const struct {
        CommandId id;
        QString active;
        // Names just the windows that can take the discount card. The others keep the loaded state
        // they were created with.
        QStringList loaded;
        QStringList calls;
    } cases[] = {
        {Cmd::ExpandRowsByQuantity, QStringLiteral("nakl_prihod"), {}, {QStringLiteral("nakl_prihod.ExpandRowByQuantity")}},
        {Cmd::ExpandRowsByQuantity, QStringLiteral("nakl_rashod"), {}, {}},
        // The discount card goes to both windows that are loaded, whichever is active.
        {Cmd::DiscountCard, QStringLiteral("nakl_list"), {QStringLiteral("nakl_rashod"), QStringLiteral("Order")},
         {QStringLiteral("nakl_rashod.DiscountCardInput"), QStringLiteral("Order.DiscountCardInput")}},
        {Cmd::DiscountCard, QStringLiteral("nakl_list"), {QStringLiteral("Order")}, {QStringLiteral("Order.DiscountCardInput")}},
        {Cmd::DiscountCard, QStringLiteral("nakl_list"), {}, {}},
    };
    for (const auto& c : cases) {
        calls.clear();
        ui().activeForm = c.active;
        for (const QString& name : {QStringLiteral("nakl_rashod"), QStringLiteral("Order")})
            window(name).loaded = c.loaded.contains(name) || c.id == 5174;
        dispatcher->doActiveMenu(c.id);
        EXPECT_EQ(calls, c.calls) << c.id << " " << qPrintable(c.active);
    }
}

ORV_ON_BOTH_ENGINES(LineCommandsTest);

} // namespace
