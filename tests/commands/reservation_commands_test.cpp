/*
 * Tests the reserve, release, forecasting and fiscal approval commands with the posting routine
 * replaced by a function the test controls. A command that passes its checks and gets vbOK to its
 * question reaches FakeReservations::post, which runs that function inside RunPosting. The
 * fixture's function writes the order's mark and then returns succeed, which decides whether the
 * mark is kept. The active window, the current document and the queued answer must therefore be in
 * place before each dispatch.
 */
#include "commands/reservation_commands.h"

#include "commands/command_test_fixture.h"
#include "db/query_runner.h"
#include "lang/message_ids.h"
#include "posting/entry/document_posting.h"
#include "session/posting_transaction.h"
#include "workstation/context.h"

using namespace orv;
using namespace orv::test;

namespace {

// The postings' entry with the reservation's routines faked: each runs in its posting
// transaction under its procedure's name, noted, and marks the order, so a rolled-back
// transaction shows.
class FakeReservations : public DocumentPostings {
public:
    // Must be set before anything is posted, since calling an empty std::function throws. SetUp
    // assigns it and a test may replace it later, because post looks it up on each call.
    std::function<bool(Context&, const PostingRequest&)> routine;
    Outcome post(Context& ctx, const PostingRequest& r) const override
    {
        return RunPosting(ctx, postingProcedure(r.type, r.direction), r.options.answers, [&] { return routine(ctx, r); });
    }
};

class ReservationCommandsTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        addReservationCommands(*dispatcher, ctx(), windows, postings);
        order = addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"), {{QStringLiteral("nakl_type"), 18}, {QStringLiteral("order_rezerved"), 0}});
        postings.routine = [this](Context& c, const PostingRequest& r) {
            // For an order, type 18, the direction picks the name: Reserve gives OrderRezerv and
            // the release gives OrderRezervOtk.
            called << postingProcedure(r.type, r.direction);
            EXPECT_TRUE(r.options.interactive);
            EXPECT_TRUE(c.inPosting());
            // Written before the result is returned, even when succeed is false, so a refused
            // reservation reads 0 afterwards only if the transaction was rolled back.
            db().execute(QStringLiteral("update nakl set order_rezerved=? where nakl_number=?"),
                         {r.direction == PostingDirection::Reserve ? 1 : 0, r.naklNumber});
            return succeed;
        };
    }
    int reserved() { return OpenRecordset(db(), QStringLiteral("select order_rezerved from nakl where nakl_number=?"), {order})->value(0).toInt(); }

    FakeReservations postings;
    int order = 0;
    bool succeed = true;
    QStringList called;
};

// (id, current document, active window, answer, routine's answer) -> messages, routine, mark.
TEST_P(ReservationCommandsTest, ReserveAndReleaseInTheOrderEditorOnly)
{
    const QString editor = QStringLiteral("Order");
    // All rows work on one order, so the mark carries over: the fifth sets it to 1, the cancelled
    // release keeps it at 1 and the last returns it to 0. The refused row has to come while the
    // mark is still 0, or its rollback would not show.
    const struct {
        CommandId id;
        bool currentDoc;
        QString active;
        int answer;
        bool succeeds;
        QList<int> messages;
        QStringList called;
        int reservedAfter;
    } cases[] = {
        {Cmd::SetToReserve, false, editor, vbOK, true, {Msg::NoDocumentChosen}, {}, 0},
        {Cmd::SetToReserve, true, QStringLiteral("nakl_list"), vbOK, true, {}, {}, 0},
        {Cmd::SetToReserve, true, editor, vbCancel, true, {Msg::ReserveQuestion}, {}, 0},
        // Refused by the routine: its work is rolled back and nothing more is said.
        {Cmd::SetToReserve, true, editor, vbOK, false, {Msg::ReserveQuestion}, {QStringLiteral("OrderRezerv")}, 0},
        {Cmd::SetToReserve, true, editor, vbOK, true, {Msg::ReserveQuestion, Msg::ReserveDone}, {QStringLiteral("OrderRezerv")}, 1},
        {Cmd::ReserveRollBack, true, editor, vbCancel, true, {Msg::ReserveRollBackQuestion}, {}, 1},
        {Cmd::ReserveRollBack, true, editor, vbOK, true, {Msg::ReserveRollBackQuestion, Msg::ReserveRollBackDone}, {QStringLiteral("OrderRezervOtk")}, 0},
    };
    for (const auto& c : cases) {
        ui().clear();
        called.clear();
        activate(c.active);
        showDocument(c.currentDoc ? order : 0);
        ui().answers.enqueue(c.answer);
        succeed = c.succeeds;
        EXPECT_FALSE(dispatcher->doActiveMenu(c.id)) << c.id;
        EXPECT_EQ(ui().numbers(), c.messages) << c.id;
        EXPECT_EQ(called, c.called) << c.id;
        EXPECT_EQ(reserved(), c.reservedAfter) << c.id;
        EXPECT_FALSE(ctx().inTransaction()) << c.id;
        // The first two rows ask nothing and leave their vbOK in the queue, where the third row's
        // question could take it instead of its own vbCancel.
        ui().answers.clear();
    }
}

TEST_P(ReservationCommandsTest, ForecastingIsModalWithTheDefaultPointerAndFiscalApprovalGoesWhole)
{
    window(QStringLiteral("OrderPurchasePlanning"));
    activate(QStringLiteral("nakl_list"));
    showDocument(order);
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::ForecastingCalculation));
    EXPECT_TRUE(log.isEmpty());

    // The name differs in case from the editor's "Order" used above, yet the command must still
    // recognise the window.
    activate(QStringLiteral("ORDER"));
    showDocument(0);
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::ForecastingCalculation));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoDocumentChosen});

    showDocument(order);
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::ForecastingCalculation));
    // The log is never cleared, so a single entry after three dispatches also shows that the first
    // two opened nothing.
    EXPECT_EQ(log, QStringList{QStringLiteral("OrderPurchasePlanning.modal")});

    // The fiscal approval: the journal's chosen document posted through the entry as a fiscal one.
    QList<bool> fiscal;
    // Replaces the fixture's routine, so no mark is written here. It refers to the local list and
    // is valid only while this test runs.
    postings.routine = [&](Context&, const PostingRequest& r) {
        fiscal << r.options.fiscal;
        return true;
    };
    FakeWindow& journal = activate(DocWindows::Journal);
    journal.rows.insert(1, order);
    // The selection holds a row key, not a document number: key 1 leads to the order through the
    // rows entry above.
    journal.selected << QVariant(1);
    showDocument(order);
    // Drops the NoDocumentChosen left by the forecasting part, since the final check compares the
    // whole list of messages.
    ui().clear();
    ui().answers.enqueue(vbOK);
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::ApproveAsFiscal));
    EXPECT_EQ(fiscal, QList<bool>{true});
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ApproveSelectedDocumentsQuestion});
}

ORV_ON_BOTH_ENGINES(ReservationCommandsTest);

} // namespace
