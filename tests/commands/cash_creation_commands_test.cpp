/*
 * Checks the commands that create a payment order, a cash transfer slip and a write-off, stored as
 * nakl rows of type 8, 9 and 10. The first test runs all three in turn on one database and reads
 * each row back by its type, then looks at windows, working state and the payment order's counter.
 * The second runs commands that must be refused and checks that no row, counter or current
 * document has changed.
 */
#include "support/working_state_probe.h"
#include "commands/cash_creation_commands.h"

#include "commands/command_test_fixture.h"
#include "common/documents/doc_numbering.h"
#include "db/query_runner.h"
#include "lang/message_ids.h"
#include "session/business_date.h"
#include "session/global_params.h"

using namespace orv;
using namespace orv::test;

namespace {

// The cashier has rights at one shop, and the current rate is 40. No client is added here, which
// the missing-client case of the second test relies on.
class CashCreationCommandsTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        addCashCreationCommands(*dispatcher, ctx(), windows);
        shop = addDepartment(QStringLiteral("Shop"));
        user = addUser(QStringLiteral("cashier"), {{QStringLiteral("cli_zad"), 1}});
        // The digits in front of "edit" are the document type. Type 10 has no entry: the write-off
        // goes by cli_zad and still succeeds for this user.
        addRights(user, shop, {{QStringLiteral("08edit"), 1}, {QStringLiteral("09edit"), 1}});
        ctx().setActiveUser(user);
        ctx().setActivePointNumber(shop);
        SetORVParam(ctx(), QStringLiteral("current_kurs"), ParamDouble, 40);
        // Marked open beforehand, so the log of the first command begins with the editor being
        // unloaded.
        window(QStringLiteral("CashOrder")).loaded = true;
    }
    // The columns the commands set, of the one document of the type.
    QVariantMap row(int type)
    {
        // The type alone finds the row, which holds while a test creates one document of each
        // type; a second of the same type would fail the count below.
        RecordsetPtr rs = OpenRecordset(db(),
                                        QStringLiteral("select nakl_number, doc_number, point1_number, point2_number, nakl_type, rash_prih, utv, "
                                                       "kurs, sys_kurs, user_number, osn, agent_number, cena_rozn_select, date_utv, date_nakl "
                                                       "from nakl where nakl_type=?"),
                                        {type});
        // An ASSERT macro can't be used in a function that returns a value, so a wrong count is
        // reported and the function goes on.
        EXPECT_EQ(rs->recordCount(), 1) << type;
        QVariantMap out;
        for (int i = 0; i < rs->fieldCount(); ++i)
            out.insert(rs->fieldName(i), rs->value(i));
        return out;
    }
    int documents() { return OpenRecordset(db(), QStringLiteral("select nakl_number from nakl"))->recordCount(); }
    // Gives 2 after one payment order numbered 1, and still 1 when every command was refused.
    QString nextNumber(int type) { return GetNewDocNumber(ctx(), type, false, shop); }

    int shop = 0;
    int user = 0;
};

// Client rates stay switched on through all three steps and the messages are not cleared between
// them, so the empty message list at the end speaks for all three commands.
TEST_P(CashCreationCommandsTest, EachWritesItsRowNumberedFromItsCounterAndOpensTheEditor)
{
    const int early = addDepartment(QStringLiteral("Anna"), 1);
    const int later = addDepartment(QStringLiteral("Boris"), 1);
    // Only this client gets a rate here. With 41 against the current 40, the order's kurs shows
    // which one was taken.
    db().execute(QStringLiteral("update point set client_kurs=41 where point_number=?"), {later});
    SetORVParam(ctx(), QStringLiteral("use_cli_kurs"), ParamBool, true);

    // A payment order from a client's settlements takes that card's client (whichever client
    // another window made current since) and the client's rate; the journal is not the active
    // window, so no kind is touched.
    activate(QStringLiteral("vzr"));
    // The window's client and the current client differ on purpose, so point2_number shows which
    // one the command used.
    window(QStringLiteral("vzr")).madeFor = later;
    ctx().state().setActiveClientNumber(early);
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::NewPaymentOrder));
    QVariantMap order = row(8);
    EXPECT_EQ(recorded(ctx().state()).ActiveDocNumber, order.value(QStringLiteral("nakl_number")).toInt());
    EXPECT_EQ(order.value(QStringLiteral("doc_number")).toString(), QStringLiteral("1"));
    EXPECT_EQ(order.value(QStringLiteral("point1_number")).toInt(), shop);
    EXPECT_EQ(order.value(QStringLiteral("point2_number")).toInt(), later);
    EXPECT_EQ(order.value(QStringLiteral("rash_prih")).toInt(), 0);
    EXPECT_EQ(order.value(QStringLiteral("utv")).toInt(), 0);
    EXPECT_DOUBLE_EQ(order.value(QStringLiteral("kurs")).toDouble(), 41);
    EXPECT_DOUBLE_EQ(order.value(QStringLiteral("sys_kurs")).toDouble(), 40);
    EXPECT_EQ(order.value(QStringLiteral("user_number")).toInt(), user);
    EXPECT_EQ(order.value(QStringLiteral("osn")).toString(), QStringLiteral(" "));
    EXPECT_EQ(order.value(QStringLiteral("date_utv")).toDateTime().date(), ActiveDate(ctx()));
    EXPECT_EQ(nextNumber(8), QStringLiteral("2"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("CashOrder.unload"), QStringLiteral("CashOrder.openOn(%1)").arg(order.value(QStringLiteral("nakl_number")).toInt()),
                                QStringLiteral("CashOrder")}));

    // A cash transfer slip from the journal: both departments the current one, the current
    // rate, and the journal lists cash transfers from now on.
    FakeWindow& journal = activate(QStringLiteral("nakl_list"));
    // The period ends a day early, so the check below can see the command move it to the active
    // date.
    journal.end = ActiveDate(ctx()).addDays(-1);
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::NewCashTransferSlip));
    QVariantMap transfer = row(9);
    EXPECT_EQ(transfer.value(QStringLiteral("point2_number")).toInt(), shop);
    // The rate is 40 even with use_cli_kurs on: both sides of this document are the shop, and no
    // client takes part.
    EXPECT_DOUBLE_EQ(transfer.value(QStringLiteral("kurs")).toDouble(), 40);
    EXPECT_TRUE(journal.kindShown(JournalKind::CashTransferIssue));
    EXPECT_FALSE(journal.kindShown(JournalKind::CashIssue));
    EXPECT_EQ(journal.end, ActiveDate(ctx()));

    // A write-off from the settlements window takes its card's client even with no current
    // client left, is a receipt, and moves the window's period end to today.
    FakeWindow& settlements = activate(QStringLiteral("vzr"));
    settlements.madeFor = early;
    settlements.end = ActiveDate(ctx()).addDays(-2);
    ctx().state().setActiveClientNumber(0);
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::NewWriteOff));
    QVariantMap writeOff = row(10);
    EXPECT_EQ(writeOff.value(QStringLiteral("point2_number")).toInt(), early);
    EXPECT_EQ(writeOff.value(QStringLiteral("rash_prih")).toInt(), 1);
    EXPECT_EQ(settlements.end, ActiveDate(ctx()));
    EXPECT_TRUE(ui().numbers().isEmpty());
}

// A refused command writes nothing, moves no counter and keeps the current document.
TEST_P(CashCreationCommandsTest, RefusalsChangeNothing)
{
    const int stranger = addUser(QStringLiteral("stranger"));
    // The rows also fix the order of the checks for a payment order: department, then right, then
    // client. There is no client in any row, yet the first reports the missing department and the
    // second the missing right; only the cashier with a department gets as far as NoDefaultClient.
    const struct {
        CommandId id;
        int userNumber;
        bool department;
        int message;
        QStringList params;
    } cases[] = {
        {Cmd::NewPaymentOrder, 0, false, Msg::NoCurrentDepartment, {}},
        {Cmd::NewPaymentOrder, stranger, true, Msg::NoRightToEditType, {QStringLiteral("Shop"), QStringLiteral("Payment Order")}},
        {Cmd::NewCashTransferSlip, stranger, true, Msg::NoRightToEditType, {QStringLiteral("Shop"), QStringLiteral("Cash Transfer (Issue)")}},
        // The write-off needs the client-debt right.
        {Cmd::NewWriteOff, stranger, true, Msg::NoRightToEditType, {QStringLiteral("Shop"), QStringLiteral("Client Debt Correction")}},
        // No client at all: refused before the counter moves.
        {Cmd::NewPaymentOrder, 0, true, Msg::NoDefaultClient, {}},
    };
    for (const auto& c : cases) {
        ui().clear();
        log.clear();
        ctx().setActiveUser(c.userNumber ? c.userNumber : user);
        ctx().setActivePointNumber(c.department ? shop : 0);
        // A marker that no document created here carries; finding 5 again afterwards shows that
        // the refusal left the current document alone.
        ctx().state().setActiveDocNumber(5);
        EXPECT_FALSE(dispatcher->doActiveMenu(c.id)) << c.id;
        // Has to be an ASSERT, since the next line reads the first message and needs one to be
        // there.
        ASSERT_EQ(ui().numbers(), QList<int>{c.message}) << c.id;
        EXPECT_EQ(ui().messages.first().params, c.params) << c.id;
        EXPECT_EQ(documents(), 0) << c.id;
        EXPECT_EQ(recorded(ctx().state()).ActiveDocNumber, 5) << c.id;
        EXPECT_TRUE(log.isEmpty()) << c.id;
    }
    // Read after the loop, so it covers every refused payment order, including the one that failed
    // only for lack of a client.
    EXPECT_EQ(nextNumber(8), QStringLiteral("1"));
}

ORV_ON_BOTH_ENGINES(CashCreationCommandsTest);

} // namespace
