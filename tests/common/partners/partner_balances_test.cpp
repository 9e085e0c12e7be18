/*
 * Checks partner balances, totals and turnovers against one small set of March 2021 documents that
 * SetUp inserts anew for each test. A balance is incoming minus outgoing, so a negative figure is
 * the partner's debt and a positive one the firm's. Stored balances come from the point row, while
 * recomputed ones follow from the documents, and the tests compare both with figures worked out by
 * hand. Later tests narrow the documents by filters, look at the query plan of the recomputed
 * read, and break the schema to see each failure raised under its operation's name.
 */
#include "common/partners/partner_balances.h"
#include "common/partners/debt_and_cards.h"

#include "db/cursor.h"
#include "db/transaction.h"
#include "support/calcs_fixture.h"
#include "support/query_plan.h"
#include "support/raises.h"

#include <functional>

namespace orv::test {
namespace {

using F = PartnerDocFilter::Field;

// Every test gets its own fixture object and its own SetUp, so a test may change or drop tables
// without preparing them for the next one.
class PartnerBalancesTest : public CalcsTest {
protected:
    void SetUp() override
    {
        CalcsTest::SetUp();
        // A skip or a fatal failure inside the base SetUp only returns from that function. Without
        // this test the inserts below would still run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The last argument tells own departments (0) from partners (1); the totals take in only
        // the latter.
        shop = addPoint(QStringLiteral("Shop"), 0);
        office = addPoint(QStringLiteral("Office"), 0);
        agentIvanov = addPoint(QStringLiteral("Ivanov"), 1);
        // The stored balances equal what the approved documents below add up to: 60 - 100 = -40,
        // and a tenth of that in the second currency.
        client = addPoint(QStringLiteral("Client"), 1, {{QStringLiteral("saldo"), -40.0}, {QStringLiteral("saldo_dol"), -4.0}});
        supplier = addPoint(QStringLiteral("Supplier"), 1);
        even = addPoint(QStringLiteral("Even"), 1);
        articleRent = insert(QStringLiteral("articl"), QStringLiteral("articl_number"), {{QStringLiteral("articl_name"), QStringLiteral("Rent")}});

        // Client: a sale of 100 on 1 March (agent Ivanov, at the shop), a payment of 60 on 5 March
        // (at the office), a sale that is not approved but already carries its amount.
        doc(client, 0, 100, day(2021, 3, 1), true, shop, agentIvanov);
        doc(client, 1, 60, day(2021, 3, 5), true, office, 0, articleRent);
        // Dated and filled in like a real sale, so only its missing approval can keep it out of a
        // balance.
        doc(client, 0, 1000, day(2021, 3, 2), false, shop);
        // Supplier: a purchase of 250 on 3 March.
        doc(supplier, 1, 250, day(2021, 3, 3), true, shop);
        // Even: a sale and its payment on one day.
        doc(even, 0, 50, day(2021, 3, 4), true, shop);
        doc(even, 1, 50, day(2021, 3, 4), true, shop);
        // Documents naming an own department as partner never count in the totals.
        doc(office, 0, 700, day(2021, 3, 1), true, shop);
    }

    void doc(int partner, int rashPrih, double sum, const QDateTime& date, bool approved, int department, int agent = 0, int article = 0)
    {
        // rashPrih 0 is outgoing and 1 incoming. The second currency is a tenth of the first, so
        // each expected second-currency figure is the first one divided by 10.
        addDoc({{QStringLiteral("point2_number"), partner},
                {QStringLiteral("point1_number"), department},
                {QStringLiteral("agent_number"), agent},
                {QStringLiteral("articl_number"), article},
                {QStringLiteral("rash_prih"), rashPrih},
                {QStringLiteral("sum_vzr"), sum},
                {QStringLiteral("sum_vzr_dol"), sum / 10},
                {QStringLiteral("date_utv"), date},
                {QStringLiteral("utv"), approved ? 1 : 0},
                {QStringLiteral("nakl_type"), rashPrih ? 7 : 0}});
    }

    int shop = 0, office = 0, agentIvanov = 0, client = 0, supplier = 0, even = 0, articleRent = 0;
};

TEST_P(PartnerBalancesTest, SignConventionsOfTheRecomputedAndTheStoredBalance)
{
    EXPECT_DOUBLE_EQ(CliSaldoCalc(ctx(), client, false), -40);   // the partner owes 40
    EXPECT_DOUBLE_EQ(CliSaldoCalc(ctx(), client, true), -4);
    EXPECT_DOUBLE_EQ(CliSaldoCalc(ctx(), supplier, false), 250); // the firm owes the supplier
    EXPECT_DOUBLE_EQ(CliSaldoCalc(ctx(), even, false), 0);
    // A partner without documents, or without a row at all, has a balance of 0 and raises no
    // message.
    EXPECT_DOUBLE_EQ(CliSaldoCalc(ctx(), 9999, false), 0);
    EXPECT_DOUBLE_EQ(CliSaldo(ctx(), client, false), -40);
    EXPECT_DOUBLE_EQ(CliSaldo(ctx(), client, true), -4);
    EXPECT_DOUBLE_EQ(CliSaldo(ctx(), 9999, false), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(PartnerBalancesTest, BothCurrenciesInOneReadAgreeWithTheSingleReads)
{
    // These updates put a null balance, a closed partner and a null flag among the rows; 9999 adds
    // a partner that does not exist. The combined reads must treat each of them as the single
    // reads do.
    db().execute(QStringLiteral("update point set saldo=null where point_number=?"), {even});
    db().execute(QStringLiteral("update point set closed=1 where point_number=?"), {supplier});
    db().execute(QStringLiteral("update point set closed=null where point_number=?"), {even});
    for (const int partner : {client, supplier, even, 9999}) {
        const PartnerBalances stored = CliSaldos(ctx(), partner);
        EXPECT_DOUBLE_EQ(stored.saldo, CliSaldo(ctx(), partner, false)) << partner;
        EXPECT_DOUBLE_EQ(stored.saldoDol, CliSaldo(ctx(), partner, true)) << partner;
        const PartnerState state = ReadPartnerState(ctx(), partner);
        EXPECT_EQ(state.closed, GetClientClosed(ctx(), partner)) << partner;
        EXPECT_DOUBLE_EQ(state.balances.saldo, stored.saldo) << partner;
        EXPECT_DOUBLE_EQ(state.balances.saldoDol, stored.saldoDol) << partner;
        const PartnerBalances computed = CliSaldoCalcs(ctx(), partner);
        EXPECT_DOUBLE_EQ(computed.saldo, CliSaldoCalc(ctx(), partner, false)) << partner;
        EXPECT_DOUBLE_EQ(computed.saldoDol, CliSaldoCalc(ctx(), partner, true)) << partner;
    }
    // Fixed figures, because agreement alone would also hold if both ways of reading returned
    // zeros.
    EXPECT_DOUBLE_EQ(CliSaldos(ctx(), client).saldoDol, -4);
    EXPECT_DOUBLE_EQ(CliSaldoCalcs(ctx(), supplier).saldo, 250);
    EXPECT_TRUE(ReadPartnerState(ctx(), supplier).closed);
}

TEST_P(PartnerBalancesTest, BalanceOnADateCountsTheDayItselfAndNothingLater)
{
    struct Case {
        QDateTime date;
        double client;
        double supplier;
    };
    // The client goes to -100 with the sale of 1 March and to -40 with the payment of 5 March. One
    // minute before midnight on 4 March that payment is still outside.
    const Case cases[] = {
        {day(2021, 2, 28), 0, 0},       // before the first document
        {day(2021, 3, 1), -100, 0},     // the sale's own day
        {day(2021, 3, 2), -100, 0},     // the unapproved sale never counts
        {day(2021, 3, 3), -100, 250},
        {day(2021, 3, 4, 23, 59), -100, 250},
        {day(2021, 3, 5), -40, 250},
        {day(2030, 1, 1), -40, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_DOUBLE_EQ(CliSaldoCalcOnDate(ctx(), client, c.date, false), c.client);
        EXPECT_DOUBLE_EQ(CliSaldoCalcOnDate(ctx(), supplier, c.date, false), c.supplier);
    }
    EXPECT_DOUBLE_EQ(CliSaldoCalcOnDate(ctx(), client, day(2021, 3, 5), true), -4);
}

TEST_P(PartnerBalancesTest, DebtAndCreditTotalsSplitThePartnersBySign)
{
    struct Case {
        QDateTime date;
        double debt;
        double credit;
    };
    // Each partner's balance is formed first and then added to the side of its sign. On 31 March
    // the client gives -40 to the debt, the supplier 250 to the credit, and Even 50 - 50 = 0. The
    // 700 booked on the office would show in the debt from 1 March on if own departments were
    // counted.
    const Case cases[] = {
        {day(2021, 2, 28), 0, 0},
        {day(2021, 3, 1), -100, 0},
        {day(2021, 3, 4), -100, 250},   // Even stands at 0 and adds to neither side
        {day(2021, 3, 31), -40, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_DOUBLE_EQ(ClientDebtSumma(ctx(), c.date, false), c.debt);
        EXPECT_DOUBLE_EQ(ClientCreditSumma(ctx(), c.date, false), c.credit);
    }
    EXPECT_DOUBLE_EQ(ClientDebtSumma(ctx(), day(2021, 3, 31), true), -4);
    EXPECT_DOUBLE_EQ(ClientCreditSumma(ctx(), day(2021, 3, 31), true), 25);
}

TEST_P(PartnerBalancesTest, TurnoversSumEachDirectionOverThePeriodWithBothEndsIncluded)
{
    // A period of a single day still holds that day's payment, so both ends are inclusive.
    EXPECT_DOUBLE_EQ(ClientSumPost(ctx(), client, day(2021, 3, 5), day(2021, 3, 5), false), 60);
    EXPECT_DOUBLE_EQ(ClientSumPost(ctx(), client, day(2021, 3, 1), day(2021, 3, 4), false), 0);   // only outgoing there
    EXPECT_DOUBLE_EQ(ClientSumRash(ctx(), client, day(2021, 3, 1), day(2021, 3, 1), false), 100);
    // No approval test: whatever amount a document holds counts.
    EXPECT_DOUBLE_EQ(ClientSumRash(ctx(), client, day(2021, 3, 1), day(2021, 3, 31), false), 1100);
    EXPECT_DOUBLE_EQ(ClientSumPost(ctx(), client, day(2021, 3, 1), day(2021, 3, 31), true), 6);
    // The supplier's only document is of 3 March, so April is empty and gives 0.
    EXPECT_DOUBLE_EQ(ClientSumPost(ctx(), supplier, day(2021, 4, 1), day(2021, 4, 30), false), 0);
}

TEST_P(PartnerBalancesTest, FiltersNarrowTheDocumentsByAgentDepartmentAndArticle)
{
    const QDateTime end = day(2021, 3, 31);
    struct Case {
        const char* name;
        PartnerDocFilter filter;
        double balance;
        double incoming;
    };
    // Text values are patterns that ignore case, so iva% finds Ivanov. Values included for one
    // field are alternatives: Office or sh% takes both the payment of 60 and the sale of 100,
    // giving -40. Conditions on different fields are joined with and, so Office together with the
    // shop's number leaves nothing. Excluding the Rent article drops the payment and leaves -100.
    const Case cases[] = {
        {"none", PartnerDocFilter{}, -40, 60},
        {"agent number", PartnerDocFilter{}.include(F::AgentNumber, agentIvanov), -100, 0},
        {"agent name", PartnerDocFilter{}.include(F::AgentName, QStringLiteral("iva%")), -100, 0},
        // Documents without an agent stay when an agent is excluded.
        {"agent excluded", PartnerDocFilter{}.exclude(F::AgentName, QStringLiteral("Ivanov")), 60, 60},
        {"department", PartnerDocFilter{}.include(F::DepartmentName, QStringLiteral("Office")), 60, 60},
        {"either department",
         PartnerDocFilter{}.include(F::DepartmentName, QStringLiteral("Office")).include(F::DepartmentName, QStringLiteral("sh%")), -40, 60},
        // Different fields must all hold.
        {"department name and number",
         PartnerDocFilter{}.include(F::DepartmentName, QStringLiteral("Office")).include(F::DepartmentNumber, shop), 0, 0},
        {"department and article",
         PartnerDocFilter{}.include(F::DepartmentNumber, office).include(F::ArticleName, QStringLiteral("Rent")), 60, 60},
        {"article excluded", PartnerDocFilter{}.exclude(F::ArticleNumber, articleRent), -100, 0},
        // A value is a value, never SQL.
        {"quote", PartnerDocFilter{}.include(F::AgentName, QStringLiteral("x') or (1=1")), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(CliSaldoCalcOnDate(ctx(), client, end, false, c.filter), c.balance);
        EXPECT_DOUBLE_EQ(ClientSumPost(ctx(), client, day(2021, 3, 1), end, false, c.filter), c.incoming);
    }
    // Without the filter this turnover is 1100; the unapproved sale of 1000 names no agent and
    // falls out.
    EXPECT_DOUBLE_EQ(ClientSumRash(ctx(), client, day(2021, 3, 1), end, false, PartnerDocFilter{}.include(F::AgentNumber, agentIvanov)), 100);
    EXPECT_TRUE(ui().messages.isEmpty());
}

// A roll-back recomputes its partner's balance. Where one partner holds nearly every document,
// the read of another's, or of that one's, must never walk the documents: that walk made each
// roll-back slower with every document of the books. The database keeps the sum, and the read
// goes to the partner's kept rows by its key.
TEST_P(PartnerBalancesTest, TheRecomputedBalanceIsReadByThePartnersKeyWhateverDocumentsTheBooksHold)
{
    constexpr int kSupplierDocuments = 3000;
    // The recursive query counts from 1 to 3000 and inserts one approved incoming document of 1
    // and 0.1 per number, all in a single statement. The parameters are the partner, the
    // department and the date, in the order of the question marks.
    db().execute(QStringLiteral("insert into nakl (point2_number, point1_number, rash_prih, sum_vzr, sum_vzr_dol, date_utv, utv, nakl_type)"
                                " with recursive s(x) as (select 1 union all select x + 1 from s where x < %1) select ?, ?, 1, 1, 0.1, ?, 1, 1 from s")
                     .arg(kSupplierDocuments),
                 {supplier, shop, day(2021, 2, 1)});
    // Refreshes the planner's statistics, so that the plans below are chosen knowing that one
    // partner holds nearly all rows.
    db().execute(isPostgres() ? QStringLiteral("analyze nakl") : QStringLiteral("analyze"));

    EXPECT_DOUBLE_EQ(CliSaldoCalcs(ctx(), client).saldo, -40);
    // The 250 of SetUp plus 3000 documents of 1 makes 3250. The bulk insert bypassed the fixture's
    // helpers, so this also shows that the kept sums follow plain SQL.
    EXPECT_DOUBLE_EQ(CliSaldoCalcs(ctx(), supplier).saldo, 250 + kSupplierDocuments);
    EXPECT_DOUBLE_EQ(CliSaldoCalcs(ctx(), supplier).saldoDol, 25 + kSupplierDocuments * 0.1);
    // Both the partner with few documents and the one with nearly all are tried, since a planner
    // may choose differently for each.
    for (const int partner : {client, supplier}) {
        const SqlStatement read = partnerBalancesCalcRead(partner);
        const QString plan = queryPlan(db(), read.sql, read.params);
        // Each engine words its plan in its own way, so the expected index name and key condition
        // are given per engine. Both must show a search by the partner's number through the key of
        // cli_saldo_calc.
        EXPECT_TRUE(isPostgres() ? plan.contains(QStringLiteral("cli_saldo_calc_pkey")) && plan.contains(QStringLiteral("(point_number = "))
                                 : plan.contains(QStringLiteral("SEARCH cli_saldo_calc USING INDEX sqlite_autoindex_cli_saldo_calc_1 (point_number=?)")))
            << plan.toStdString();
        // Using the key is not enough: the plan must not touch the documents at all, nor walk any
        // table from end to end.
        EXPECT_FALSE(plan.contains(QStringLiteral("nakl"), Qt::CaseInsensitive)) << plan.toStdString();
        EXPECT_FALSE(plan.contains(isPostgres() ? QStringLiteral("Seq Scan") : QStringLiteral("SCAN "))) << plan.toStdString();
    }
}

TEST_P(PartnerBalancesTest, AFailingReadRaisesUnderTheOperationsNameAndNothingOfTheWorkAroundItStays)
{
    // PostgreSQL refuses to drop a table that other objects depend on unless cascade is given;
    // SQLite has no such clause.
    db().execute(isPostgres() ? QStringLiteral("drop table nakl cascade") : QStringLiteral("drop table nakl"));
    // The table was removed by plain SQL, so what is remembered of the schema has to be dropped as
    // well.
    db().forgetSchemaCache();
    const QDateTime first = day(2021, 3, 1);
    const QDateTime end = day(2021, 3, 31);
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"CliSaldoCalc", [&] { CliSaldoCalc(ctx(), client, false); }},
        {"CliSaldoCalcOnDate", [&] { CliSaldoCalcOnDate(ctx(), client, end, false); }},
        {"ClientDebtSumma", [&] { ClientDebtSumma(ctx(), end, false); }},
        {"ClientCreditSumma", [&] { ClientCreditSumma(ctx(), end, true); }},
        {"ClientSumPost", [&] { ClientSumPost(ctx(), client, first, end, false); }},
        {"ClientSumRash", [&] { ClientSumRash(ctx(), client, first, end, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // A unit of work that would store a balance from the read: it never sees a zero.
            Transaction t(db());
            // Written inside the open transaction before the failing read, so there is a change
            // that must disappear with it.
            db().execute(QStringLiteral("update point set saldo = 0 where point_number = ?"), {client});
            EXPECT_TRUE(raisesIn(QLatin1String(c.name), c.call));
        }
        // The transaction left its scope without a commit, so it must be over and the zero undone.
        // The stored balance is read only now, because PostgreSQL refuses further statements in a
        // transaction after one has failed.
        EXPECT_FALSE(db().inTransaction());
        EXPECT_DOUBLE_EQ(CliSaldo(ctx(), client, false), -40);
    }
    // CliSaldo reads the point row and kept working without nakl, so it needs its own column taken
    // away to fail.
    db().execute(QStringLiteral("alter table point rename column saldo to saldo_gone"));
    db().forgetSchemaCache();
    EXPECT_TRUE(raisesIn(QStringLiteral("CliSaldo"), [&] { CliSaldo(ctx(), client, false); }));
    EXPECT_TRUE(ui().messages.isEmpty());
}

ORV_ON_BOTH_ENGINES(PartnerBalancesTest);

} // namespace
} // namespace orv::test
