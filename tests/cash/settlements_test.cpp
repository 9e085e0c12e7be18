/*
 * Checks the settlement queries, and the invoice made from reservations, against the fixture's
 * March documents. The first three tests run the statements for documents, reservations and
 * clients and compute the balances. The last two call CreateNaklFromRezerv and compare table
 * snapshots from before and after, so an unwanted write shows up as well as a wrong value.
 * Refusals are read from the messages collected by ui(), which is cleared between two refusals in
 * one test.
 */
#include "cash/invoice_from_reserve.h"

#include "db/query_runner.h"
#include "lang/message_ids.h"
#include "posting/expected_rows.h"
#include "cash/settlements_fixture.h"

namespace orv::test {
namespace {

class SettlementsTest : public SettlementsFixture {};

TEST_P(SettlementsTest, TheCardListsTheClientsDocumentsOfThePeriodAtTheUsersDepartments)
{
    // The client order of the 11th is approved and inside the period but is not listed here,
    // though it does count in the balances.
    EXPECT_EQ(numbers(settlementDocuments(ctx(), m_partner, start, end, m_user)), (QStringList{"first day", "last day late"}));
    // Another user with rights at the hidden department only sees its document.
    const int clerk = insert(QStringLiteral("user"), QStringLiteral("user_number"), {{QStringLiteral("user_name"), QStringLiteral("clerk")}});
    // The new user starts without rights, so this grant alone decides what both clerk queries
    // return.
    grantAll(clerk, hidden);
    EXPECT_EQ(numbers(settlementDocuments(ctx(), m_partner, start, end, clerk)), QStringList{"hidden department"});
    EXPECT_EQ(numbers(settlementDocuments(ctx(), other, start, end, m_user)), QStringList{"other partner"});

    // Reservations: the open line of the approved reserving order at the user's departments.
    EXPECT_EQ(numbers(settlementReservations(ctx(), m_partner, start, end, m_user), "list_number"), QStringList{QString::number(reserved)});
    EXPECT_EQ(numbers(settlementReservations(ctx(), m_partner, start, end, clerk), "doc_number"), QStringList{"hidden order"});
    // The lines stay as they are; clearing the flag on the order alone must empty the list.
    db().execute(QStringLiteral("update nakl set order_rezerved=0 where nakl_number=?"), {order});
    EXPECT_EQ(numbers(settlementReservations(ctx(), m_partner, start, end, m_user)), QStringList{});
}

TEST_P(SettlementsTest, BalancesCountEveryApprovedDocumentUpToTheDayBeforeAndTheLastDayWhole)
{
    // Before: the sale of the 9th. At the end: also the slip, the order, the hidden department's
    // sale and the late sale of the 20th; not the sale of the 21st.
    const SettlementBalances b = settlementBalances(ctx(), m_partner, start, end);
    EXPECT_DOUBLE_EQ(b.in.saldo, -100);
    EXPECT_DOUBLE_EQ(b.in.saldoDol, -4);
    // Sales and the client order lower the balance and the pay-in slip raises it, which gives
    // -150.
    EXPECT_DOUBLE_EQ(b.out.saldo, -100 + 30 - 50 - 20 - 10);
    // Documents created without sum_vzr_dol enter with their whole amount, hence the 20 and the
    // 10; the total is -35.
    EXPECT_DOUBLE_EQ(b.out.saldoDol, -4 + 1 - 2 - 20 - 10);
    // A start equal to the end gives the day's own change.
    const SettlementBalances day = settlementBalances(ctx(), m_partner, QDate(2024, 3, 21), QDate(2024, 3, 21));
    // The opening balance stops after the 20th at -150 and the closing one takes in the 21st at
    // -157, leaving the sale of 7.
    EXPECT_DOUBLE_EQ(day.out.saldo - day.in.saldo, -7);
}

TEST_P(SettlementsTest, NoNullSaldoKeepsTheClientsOwingInBothCurrencies)
{
    // 0.004 has to count as no balance, and the 15 in the other currency is not enough to keep the
    // client when noNull is set.
    db().execute(QStringLiteral("update point set saldo=15, saldo_dol=0.004 where point_number=?"), {other});
    const auto names = [&](bool noNull) {
        QStringList out = numbers(settlementClients(ctx(), noNull), "name_point");
        out.sort();
        return out;
    };
    EXPECT_TRUE(names(false).contains(QStringLiteral("Other")));
    EXPECT_EQ(names(true), QStringList{"Partner"});
}

TEST_P(SettlementsTest, AnInvoiceFromReservationsIsWrittenWholeAndLeavesTheReservationsAlone)
{
    // With these two parameters on, the batch's rezerv2 and rezerv5 are expected in the new line's
    // rez_list2 and rez_list5; rez_list1 stays empty.
    setParam(QStringLiteral("rez_on2"), 1, true);
    setParam(QStringLiteral("rez_on5"), 1, true);
    ctx().setActivePointNumber(m_department);
    const QStringList tables{QStringLiteral("nakl"), QStringLiteral("list"), QStringLiteral("reestr"), QStringLiteral("jrn_rezerv")};
    const Snapshot before = snapshot(db(), tables);
    // The 25 pieces at 3 and at 0.5 dollars must give the header sums 75 and 12.5 checked below.
    const int n = CreateNaklFromRezerv(ctx(), m_partner, {{teaBatch, 25, 3, 0.5}});
    ASSERT_GT(n, 0);
    EXPECT_TRUE(ui().messages.isEmpty());
    RecordsetPtr head = OpenRecordset(db(), QStringLiteral("select * from nakl where nakl_number=?"), {n});
    EXPECT_EQ(head->value(QStringLiteral("nakl_type")).toInt(), 0);
    EXPECT_EQ(head->value(QStringLiteral("utv")).toInt(), 0);
    EXPECT_EQ(head->value(QStringLiteral("point1_number")).toInt(), m_department);
    EXPECT_EQ(head->value(QStringLiteral("point2_number")).toInt(), m_partner);
    EXPECT_DOUBLE_EQ(head->value(QStringLiteral("sum_rozn")).toDouble(), 75);
    EXPECT_DOUBLE_EQ(head->value(QStringLiteral("sum_dol")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(head->value(QStringLiteral("sum_vzr")).toDouble(), 0);
    EXPECT_EQ(head->value(QStringLiteral("user_number")).toInt(), m_user);
    RecordsetPtr lines = OpenRecordset(db(), QStringLiteral("select * from list where nakl_number=?"), {n});
    ASSERT_EQ(lines->recordCount(), 1);
    EXPECT_EQ(lines->value(QStringLiteral("reestr_number")).toInt(), teaBatch);
    EXPECT_DOUBLE_EQ(lines->value(QStringLiteral("kol")).toDouble(), 25);
    // Tea has 12 to a pack, so 25 pieces split into 2 packs and 1 loose piece.
    EXPECT_DOUBLE_EQ(lines->value(QStringLiteral("kol_pak")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(lines->value(QStringLiteral("kol_add")).toDouble(), 1);
    EXPECT_EQ(lines->value(QStringLiteral("comment")).toString(), QStringLiteral("shelf 2"));
    EXPECT_EQ(lines->value(QStringLiteral("rez_list2")).toString(), QStringLiteral("red"));
    EXPECT_EQ(lines->value(QStringLiteral("rez_list5")).toString(), QStringLiteral("big"));
    EXPECT_TRUE(lines->value(QStringLiteral("rez_list1")).toString().isEmpty());
    EXPECT_EQ(lines->value(QStringLiteral("zakazlist_number")).toInt(), 0);
    // Nothing else changed: the orders, their lines and the batch are as they were.
    Snapshot after = snapshot(db(), tables);
    QStringList added = snapshotDiff(before, after);
    // The two rows are the header in nakl and its line in list; a change to a batch or an existing
    // order line would add further entries.
    EXPECT_EQ(added.size(), 2);
    for (const QString& row : added)
        EXPECT_TRUE(row.startsWith(QLatin1Char('+'))) << row.toStdString();
}

TEST_P(SettlementsTest, AnInvoiceFromReservationsIsRefusedWholeBeforeAnythingIsWritten)
{
    ctx().setActivePointNumber(m_department);
    const Snapshot before = snapshot(db(), {QStringLiteral("nakl"), QStringLiteral("list")});
    // A batch gone after the list was read: message 144 naming it, no header, no number used.
    EXPECT_EQ(CreateNaklFromRezerv(ctx(), m_partner, {{teaBatch, 25, 3, 0.5}, {987654, 1, 1, 1}}), 0);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::BatchNoLongerExists});
    EXPECT_EQ(ui().messages[0].params, QStringList{QStringLiteral("987654")});
    // No right to edit sales invoices at the department.
    ui().clear();
    const int clerk = insert(QStringLiteral("user"), QStringLiteral("user_number"), {{QStringLiteral("user_name"), QStringLiteral("clerk")}});
    ctx().setActiveUser(clerk);
    // The batch exists this time, so the missing right is the only ground for refusal.
    EXPECT_EQ(CreateNaklFromRezerv(ctx(), m_partner, {{teaBatch, 25, 3, 0.5}}), 0);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoRightToEditType});
    // The snapshot predates both calls, so one comparison covers both refusals; the user inserted
    // in between is in neither table.
    EXPECT_EQ(snapshotDiff(before, snapshot(db(), {QStringLiteral("nakl"), QStringLiteral("list")})), QStringList());
}

ORV_ON_BOTH_ENGINES(SettlementsTest);

} // namespace
} // namespace orv::test
