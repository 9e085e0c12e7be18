#include "cash/accounts_plan.h"
#include "cash/complex_trans.h"
#include "cash/department_accounts.h"

#include "lang/message_ids.h"
#include "session/global_params.h"
#include "support/posting_fixture.h"

namespace orv::test {
namespace {

class AccountsPlanTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("update \"user\" set articl_sprav = 1 where user_number = ?"), {m_user});
    }
    int account(const QString& code, const QString& name, int type = AccountActive)
    {
        return insert(QStringLiteral("account_plan"), QStringLiteral("account_plan_number"),
                      {{QStringLiteral("account_code"), code}, {QStringLiteral("account_name"), name}, {QStringLiteral("account_type"), type}});
    }
    AccountEntry entry(const QString& code, const QString& name = QStringLiteral("Cash"))
    {
        AccountEntry e;
        e.code = code;
        e.name = name;
        e.classDescription = QStringLiteral("Money");
        e.mainCodeDescription = QStringLiteral("Cash desks");
        return e;
    }
    int count(const QString& table) { return scalar(QStringLiteral("select count(*) from ") + table).toInt(); }
};

// The three type codes map to the card's list positions and back, and anything else falls to
// the stated defaults.
TEST_P(AccountsPlanTest, TypeCodesPositionsAndNames)
{
    struct Case {
        int code;
        int position;
        const char* name;
    };
    for (const Case& c : {Case{1, 0, "Active"}, Case{-1, 1, "Passive"}, Case{0, 2, "Active-Passive"}}) {
        EXPECT_EQ(GetAccountIndexByType(c.code), c.position);
        EXPECT_EQ(GetAccountTypeByIndex(c.position), c.code);
        EXPECT_EQ(GetAccountNameByType(ctx(), c.code), QLatin1String(c.name));
    }
    EXPECT_EQ(GetAccountTypeByIndex(5), 1);
    EXPECT_EQ(GetAccountIndexByType(7), 1);
    EXPECT_EQ(GetAccountNameByType(ctx(), 7), QString());
}

// Codes are looked up as bound text, never as SQL: a code with a quote or a leading zero is
// itself; a code no account has gives 0, type 0 and the word "Account comment". Account numbers
// beyond 16 bits come back whole.
TEST_P(AccountsPlanTest, LookupsByCodeBindTheCodeAsText)
{
    const int passive = account(QStringLiteral("301"), QStringLiteral("Suppliers"), AccountPassive);
    const int quoted = account(QStringLiteral("3' or '1'='1"), QStringLiteral("Odd"));
    const int zero = account(QStringLiteral("010"), QStringLiteral("Leading zero"));
    EXPECT_EQ(GetAccountNumberByCode(ctx(), QStringLiteral("301")), passive);
    EXPECT_EQ(GetAccountTypeByNumber(ctx(), QStringLiteral("301")), AccountPassive);
    EXPECT_EQ(GetAccountCommentByCode(ctx(), QStringLiteral("301")), QStringLiteral("Suppliers"));
    EXPECT_EQ(GetAccountNumberByCode(ctx(), QStringLiteral("3' or '1'='1")), quoted);
    EXPECT_EQ(GetAccountNumberByCode(ctx(), QStringLiteral("010")), zero);
    EXPECT_EQ(GetAccountNumberByCode(ctx(), QStringLiteral("10")), 0);
    EXPECT_EQ(GetAccountNumberByCode(ctx(), QStringLiteral("999")), 0);
    EXPECT_EQ(GetAccountTypeByNumber(ctx(), QStringLiteral("999")), 0);
    EXPECT_EQ(GetAccountCommentByCode(ctx(), QStringLiteral("999")), QStringLiteral("Account comment"));

    db().execute(QStringLiteral("update account_plan set account_plan_number = 70000 where account_plan_number = ?"), {passive});
    EXPECT_EQ(GetAccountNumberByCode(ctx(), QStringLiteral("301")), 70000);
}

// The card's checks run in order and the first that fails is the one shown, with nothing
// stored; a new code already used is refused, and so is a stored account's code changed to
// another's. A stored account keeps its own code.
TEST_P(AccountsPlanTest, TheCardsChecksRefuseWithTheirMessageAndStoreNothing)
{
    const int used = account(QStringLiteral("301"), QStringLiteral("Suppliers"));
    struct Case {
        const char* code;
        const char* name;
        const char* classDescription;
        const char* mainDescription;
        MessageId message;
    };
    const Case cases[] = {
        {"", "", "", "", Msg::AccountCodeEmpty},
        {"302", "  ", "", "", Msg::AccountNameEmpty},
        {"302", "Cash", " ", "", Msg::AccountClassDescriptionEmpty},
        {"302", "Cash", "Money", " ", Msg::AccountMainCodeDescriptionEmpty},
        {"301", "Cash", "Money", "Desks", Msg::AccountCodeUsed},
    };
    for (const Case& c : cases) {
        AccountEntry e = entry(QLatin1String(c.code), QLatin1String(c.name));
        e.classDescription = QLatin1String(c.classDescription);
        e.mainCodeDescription = QLatin1String(c.mainDescription);
        ui().clear();
        EXPECT_EQ(storeAccount(ctx(), e), 0) << c.code;
        EXPECT_EQ(ui().numbers(), QList<int>{c.message}) << c.code;
    }
    EXPECT_EQ(count(QStringLiteral("account_plan")), 1);
    EXPECT_EQ(GetAccountClassDescription(ctx(), QStringLiteral("3")), QString());

    const int other = storeAccount(ctx(), entry(QStringLiteral("302")));
    ASSERT_GT(other, 0);
    AccountEntry changed = entry(QStringLiteral("301"));
    changed.number = other;
    ui().clear();
    EXPECT_EQ(storeAccount(ctx(), changed), 0);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::AccountCodeUsed});
    AccountEntry same = entry(QStringLiteral("301"), QStringLiteral("Suppliers and contractors"));
    same.number = used;
    EXPECT_EQ(storeAccount(ctx(), same), used);
    EXPECT_EQ(GetAccountCommentByCode(ctx(), QStringLiteral("301")), QStringLiteral("Suppliers and contractors"));
}

// Apply stores the account and the shared descriptions of its class and main code, which every
// account of them then shows; a stored passive account reads back as passive; a one-character
// code is its own class and main code. Without the right nothing is stored.
TEST_P(AccountsPlanTest, ApplyStoresTheAccountAndTheSharedDescriptions)
{
    AccountEntry e = entry(QStringLiteral("301"), QStringLiteral("Suppliers"));
    e.type = AccountPassive;
    e.sphere = QStringLiteral("purchases");
    const int number = storeAccount(ctx(), e);
    ASSERT_GT(number, 0);
    EXPECT_EQ(field(QStringLiteral("account_plan"), QStringLiteral("account_plan_number"), number, QStringLiteral("account_type")).toInt(), -1);
    EXPECT_EQ(field(QStringLiteral("account_plan"), QStringLiteral("account_plan_number"), number, QStringLiteral("account_sphere")).toString(),
              QStringLiteral("purchases"));
    EXPECT_EQ(GetAccountClassDescription(ctx(), QStringLiteral("3")), QStringLiteral("Money"));
    EXPECT_EQ(GetAccountMainCodeDescription(ctx(), QStringLiteral("30")), QStringLiteral("Cash desks"));

    AccountEntry next = entry(QStringLiteral("305"));
    next.classDescription = QStringLiteral("Settlements");
    ASSERT_GT(storeAccount(ctx(), next), 0);
    EXPECT_EQ(GetAccountClassDescription(ctx(), QStringLiteral("3")), QStringLiteral("Settlements"));

    AccountEntry single = entry(QStringLiteral("7"));
    single.classDescription = QStringLiteral("Seven");
    single.mainCodeDescription = QStringLiteral("Seven main");
    ASSERT_GT(storeAccount(ctx(), single), 0);
    EXPECT_EQ(accountClassOf(QStringLiteral("7")), QStringLiteral("7"));
    EXPECT_EQ(accountMainCodeOf(QStringLiteral("7")), QStringLiteral("7"));
    EXPECT_EQ(GetORVParam(ctx(), QStringLiteral("AccountClass7Descr"), QString()).toString(), QStringLiteral("Seven"));
    EXPECT_EQ(GetORVParam(ctx(), QStringLiteral("AccountMainCode7Descr"), QString()).toString(), QStringLiteral("Seven main"));

    db().execute(QStringLiteral("update \"user\" set articl_sprav = 0 where user_number = ?"), {m_user});
    ui().clear();
    EXPECT_EQ(storeAccount(ctx(), entry(QStringLiteral("401"))), 0);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoRightAccounts});
    EXPECT_EQ(GetAccountNumberByCode(ctx(), QStringLiteral("401")), 0);
}

// The outline: one row for the whole chart, then per class and per main code a node row with
// its description above its accounts, in code order.
TEST_P(AccountsPlanTest, TheListOutlinesClassesAndMainCodes)
{
    account(QStringLiteral("311"), QStringLiteral("Bank"));
    account(QStringLiteral("301"), QStringLiteral("Cash"));
    account(QStringLiteral("631"), QStringLiteral("Suppliers"), AccountPassive);
    SetAccountClassDescription(ctx(), QStringLiteral("3"), QStringLiteral("Money"));
    SetAccountMainCodeDescription(ctx(), QStringLiteral("31"), QStringLiteral("Banks"));
    QStringList seen;
    for (const ChartRow& r : chartRows(ctx()))
        seen << QStringLiteral("%1:%2:%3").arg(int(r.kind)).arg(r.kind == ChartRow::Account ? r.code : r.kind == ChartRow::MainCode ? r.mainCode : r.accountClass,
                                                                 r.kind == ChartRow::Account ? r.name : r.description);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("0::"), QStringLiteral("1:3:Money"), QStringLiteral("2:30:"), QStringLiteral("3:301:Cash"),
                                 QStringLiteral("2:31:Banks"), QStringLiteral("3:311:Bank"), QStringLiteral("1:6:"), QStringLiteral("2:63:"),
                                 QStringLiteral("3:631:Suppliers")}));
}

// Delete asks first; an account a department account or a template line names is refused with
// everything as it was; a free one goes, its descriptions stay.
TEST_P(AccountsPlanTest, DeletionRefusesAnAccountInUse)
{
    const int held = account(QStringLiteral("301"), QStringLiteral("Cash"));
    const int inTemplate = account(QStringLiteral("302"), QStringLiteral("Till"));
    const int free = account(QStringLiteral("303"), QStringLiteral("Spare"));
    SetAccountClassDescription(ctx(), QStringLiteral("3"), QStringLiteral("Money"));
    insert(QStringLiteral("account"), QStringLiteral("account_number"),
           {{QStringLiteral("account_plan_number"), held}, {QStringLiteral("point_number"), m_department}, {QStringLiteral("rest"), 5.0}});
    insert(QStringLiteral("complex_trans_list"), QStringLiteral("complex_trans_list_number"),
           {{QStringLiteral("complex_trans_number"), 1}, {QStringLiteral("account_plan1_number"), free + 100}, {QStringLiteral("account_plan2_number"), inTemplate}});

    ui().answers.enqueue(vbCancel);
    EXPECT_FALSE(deleteAccount(ctx(), free));
    for (const int used : {held, inTemplate}) {
        ui().clear();
        EXPECT_FALSE(deleteAccount(ctx(), used));
        EXPECT_EQ(ui().numbers(), (QList<int>{Msg::DeleteAccountQuestion, Msg::AccountInUse}));
    }
    EXPECT_EQ(count(QStringLiteral("account_plan")), 3);
    EXPECT_TRUE(deleteAccount(ctx(), free));
    EXPECT_EQ(count(QStringLiteral("account_plan")), 2);
    EXPECT_EQ(GetAccountClassDescription(ctx(), QStringLiteral("3")), QStringLiteral("Money"));

    // A user who may not change the chart is refused before any question.
    const int spare = account(QStringLiteral("304"), QStringLiteral("Spare"));
    db().execute(QStringLiteral("update \"user\" set articl_sprav = 0 where user_number = ?"), {m_user});
    ui().clear();
    EXPECT_FALSE(deleteAccount(ctx(), spare));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoRightAccounts});
    EXPECT_EQ(count(QStringLiteral("account_plan")), 3);
}

// What the cards and lists read: the chart by code (a tie by number), one account, a template's
// heading and lines, a department account's rest; a number nobody has reads as none or 0.
TEST_P(AccountsPlanTest, TheCardsReadTheirRowsAndAMissingOneIsNone)
{
    const int bank = account(QStringLiteral("311"), QStringLiteral("Bank"), AccountPassive);
    const int cash = account(QStringLiteral("301"), QStringLiteral("Cash"));
    db().execute(QStringLiteral("update account_plan set account_sphere = ? where account_plan_number = ?"), {QStringLiteral("tills"), cash});
    QStringList codes;
    Cursor chart = db().query(chartCodesQuery());
    while (chart.next())
        codes << QStringLiteral("%1:%2").arg(chart.value(0).toInt()).arg(chart.value(1).toString());
    EXPECT_EQ(codes, (QStringList{QStringLiteral("%1:301").arg(cash), QStringLiteral("%1:311").arg(bank)}));

    const std::optional<AccountRecord> read = readAccount(ctx(), bank);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->code, QStringLiteral("311"));
    EXPECT_EQ(read->name, QStringLiteral("Bank"));
    EXPECT_EQ(read->type, AccountPassive);
    EXPECT_EQ(readAccount(ctx(), cash)->sphere, QStringLiteral("tills"));
    EXPECT_FALSE(readAccount(ctx(), bank + cash + 100));

    const int row = insert(QStringLiteral("account"), QStringLiteral("account_number"),
                           {{QStringLiteral("account_plan_number"), cash}, {QStringLiteral("point_number"), m_department}, {QStringLiteral("rest"), 12.5}});
    EXPECT_EQ(departmentAccountRest(ctx(), row), 12.5);
    EXPECT_EQ(departmentAccountRest(ctx(), row + 100), 0.0);

    const int plan = storeComplexTransHeading(ctx(), 0, QStringLiteral("Rent's split"), QStringLiteral("monthly"));
    ASSERT_GT(plan, 0);
    const std::optional<ComplexTransHeading> heading = readComplexTransHeading(ctx(), plan);
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->name, QStringLiteral("Rent's split"));
    EXPECT_EQ(heading->comment, QStringLiteral("monthly"));
    EXPECT_FALSE(readComplexTransHeading(ctx(), plan + 100));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from (") + complexTransListQuery() + QStringLiteral(") t")).toInt(), 1);
}

// Deleting lines of a template takes exactly the lines named that belong to it: a line of
// another template, or a number no line has, is left alone.
TEST_P(AccountsPlanTest, DeletingTemplateLinesTakesOnlyTheTemplatesOwnLines)
{
    const int mine = storeComplexTransHeading(ctx(), 0, QStringLiteral("Mine"), QString());
    const int other = storeComplexTransHeading(ctx(), 0, QStringLiteral("Other"), QString());
    ASSERT_GT(mine, 0);
    ASSERT_GT(other, 0);
    const auto line = [&](int plan) {
        return insert(QStringLiteral("complex_trans_list"), QStringLiteral("complex_trans_list_number"), {{QStringLiteral("complex_trans_number"), plan}});
    };
    const int a = line(mine), b = line(mine), c = line(mine), foreign = line(other);
    const auto linesOf = [&](int plan) {
        QList<int> numbers;
        Cursor q = db().query(complexTransLinesQuery(), {plan});
        while (q.next())
            numbers << q.value(QStringLiteral("complex_trans_list_number")).toInt();
        return numbers;
    };
    EXPECT_EQ(linesOf(mine), (QList<int>{a, b, c}));
    struct Case {
        QList<int> named;
        QList<int> mineLeft;
    };
    for (const Case& k : {Case{{}, {a, b, c}}, Case{{b, foreign, foreign + 100}, {a, c}}, Case{{a, c}, {}}}) {
        deleteComplexTransLines(ctx(), mine, k.named);
        EXPECT_EQ(linesOf(mine), k.mineLeft);
        EXPECT_EQ(linesOf(other), QList<int>{foreign});
    }
}

} // namespace

ORV_ON_BOTH_ENGINES(AccountsPlanTest);

} // namespace orv::test
