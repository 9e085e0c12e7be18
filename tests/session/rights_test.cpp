#include "db/connection.h"
#include "session/rights.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "session/business_date.h"
#include "support/raises.h"
#include "support/main_schema_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

class RightsTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        client = addDepartment(QStringLiteral("Client"), 1);
        a = addDepartment(QStringLiteral("Shop A"));
        b = addDepartment(QStringLiteral("Shop B"));
        c = addDepartment(QStringLiteral("Shop C"));
        user = addUser(QStringLiteral("clerk"), {{QStringLiteral("cli_zad"), 1}});
        addRights(user, a,
                  {{QStringLiteral("01approve"), 1}, {QStringLiteral("04approve"), 1}, {QStringLiteral("00delete"), 1},
                   {QStringLiteral("19rollback"), 1}, {QStringLiteral("02edit"), 0}, {QStringLiteral("03edit"), 0},
                   {QStringLiteral("09approve"), nullValue()}});
        addRights(user, b, {{QStringLiteral("03edit"), 1}, {QStringLiteral("15approve"), 1}});
    }
    int client = 0, a = 0, b = 0, c = 0, user = 0;
};

TEST_P(RightsTest, RightsOfTheDocumentTypeAtTheDepartment)
{
    struct Case {
        int point;
        int type;
        const char* action;
        int second;
        bool expected;
    };
    const auto cases = {
        Case{1, 16, "Approve", 0, true},    // return report reads the purchase invoice's rights
        Case{1, 1, "Approve", 0, true},
        Case{1, 6, "approve", 0, true},     // currency revaluation reads the revaluation's rights
        Case{1, 23, "Delete", 0, true},     // return to vendor reads the sales invoice's rights
        Case{1, 19, "RollBack", 0, true},   // the action's letter case never matters
        Case{1, 19, "ROLLBACK", 0, true},
        Case{1, 19, "Approve", 0, false},
        Case{1, 3, "Edit", 2, true},        // 02edit at A is 0, 03edit at B holds
        Case{1, 2, "Edit", 2, true},
        Case{1, 3, "Edit", 0, false},       // 03edit at A
        Case{2, 3, "Edit", 0, true},        // 03edit at B
        Case{2, 2, "Edit", 0, false},       // 02edit at B
        Case{1, 9, "Approve", 2, true},     // Null at A, 15approve at B
        Case{1, 9, "Approve", 0, false},    // a Null right is no right
        Case{1, 1, "Approve", 3, true},     // a one-sided type ignores the second department
        Case{3, 1, "Approve", 0, false},    // no rights row at C
        Case{3, 3, "Edit", 2, true},        // ...but the second department still counts
    };
    const int points[] = {0, a, b, c};
    for (const Case& k : cases)
        EXPECT_EQ(GetRight(ctx(), user, points[k.point], k.type, QString::fromLatin1(k.action), k.second ? points[k.second] : 0), k.expected)
            << "point " << k.point << " type " << k.type << " " << k.action << " second " << k.second;
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(RightsTest, DebtCorrectionsFollowTheUsersSwitchAtAnyDepartment)
{
    const int none = addUser(QStringLiteral("none"));
    EXPECT_TRUE(GetRight(ctx(), user, 0, 10, QStringLiteral("Edit")));
    EXPECT_TRUE(GetRight(ctx(), user, c, 10, QStringLiteral("Approve")));
    EXPECT_FALSE(GetRight(ctx(), none, a, 10, QStringLiteral("Edit")));
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(RightsTest, NoDepartmentShowsMessage349AndAnswersNo)
{
    EXPECT_FALSE(GetRight(ctx(), user, 0, 1, QStringLiteral("Approve")));
    EXPECT_FALSE(GetRight(ctx(), user, -1, 16, QStringLiteral("Approve")));
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::NoDepartmentChosen, Msg::NoDepartmentChosen}));
}

TEST_P(RightsTest, ARightThatCannotBeReadIsNeverAssumed)
{
    // No such rights column, and no such action word: neither becomes part of a statement.
    EXPECT_TRUE(raisesIn(QStringLiteral("GetRight"), [&] { GetRight(ctx(), user, a, 25, QStringLiteral("Edit")); }));
    EXPECT_TRUE(raisesIn(QStringLiteral("GetRight"), [&] { GetRight(ctx(), user, a, 1, QStringLiteral("approve] from user_rights; --")); }));
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(RightsTest, DepartmentAccessAndTheFirstAllowedDepartment)
{
    EXPECT_TRUE(PointIsAccess(ctx(), a, user));
    EXPECT_TRUE(PointIsAccess(ctx(), b, user));
    EXPECT_FALSE(PointIsAccess(ctx(), c, user));

    EXPECT_EQ(FirstAllowedPoint(ctx(), user, a, 1, QStringLiteral("Approve")), a);
    EXPECT_EQ(FirstAllowedPoint(ctx(), user, c, 1, QStringLiteral("Approve")), a);
    EXPECT_EQ(FirstAllowedPoint(ctx(), user, a, 3, QStringLiteral("Edit")), b);
    EXPECT_EQ(FirstAllowedPoint(ctx(), user, c, 7, QStringLiteral("Edit")), 0);
    // A client's rights row never makes the client a department to work at.
    addRights(user, client, {{QStringLiteral("07edit"), 1}});
    EXPECT_EQ(FirstAllowedPoint(ctx(), user, c, 7, QStringLiteral("Edit")), 0);
    EXPECT_EQ(FirstAllowedPoint(ctx(), user, c, 10, QStringLiteral("Edit")), c);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(RightsTest, DateWindowAroundTheBusinessDate)
{
    const int u = addUser(QStringLiteral("dated"), {{QStringLiteral("days_backward"), 2}, {QStringLiteral("days_forward"), 0}});
    const QDate today = ActiveDate(ctx());
    const QDateTime midnight(today, QTime(0, 0));
    struct Case {
        QDateTime date;
        bool expected;
    };
    const Case cases[] = {
        {midnight.addDays(-2), true},
        {midnight, true},
        {midnight.addSecs(1), false},          // the last day after its midnight is outside
        {midnight.addDays(-2).addSecs(-1), false},
        {midnight.addDays(-1).addSecs(43200), true},
        {QDateTime(), false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(DateIsAccess(ctx(), k.date, u), k.expected) << k.date.toString(Qt::ISODate).toStdString();

    const int forward = addUser(QStringLiteral("forward"), {{QStringLiteral("days_forward"), 1}});
    EXPECT_TRUE(DateIsAccess(ctx(), midnight.addDays(1), forward));
    EXPECT_FALSE(DateIsAccess(ctx(), midnight.addDays(1).addSecs(1), forward));
    EXPECT_FALSE(DateIsAccess(ctx(), midnight.addDays(-1), forward));
    // A user without a row has the business date at midnight alone.
    EXPECT_TRUE(DateIsAccess(ctx(), midnight, 999));
    EXPECT_FALSE(DateIsAccess(ctx(), midnight.addDays(-1), 999));
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(RightsTest, ADateCheckThatCannotBeMadeRaises)
{
    const int u = addUser(QStringLiteral("dated"), {{QStringLiteral("days_backward"), 2}});
    const QDateTime midnight(ActiveDate(ctx()), QTime(0, 0));
    ASSERT_TRUE(DateIsAccess(ctx(), midnight, u));
    ctx().setMainConnection(nullptr);   // no main connection any more
    EXPECT_TRUE(raisesIn(QStringLiteral("Property Get ActiveDate"), [&] { DateIsAccess(ctx(), midnight, u); }));
}

ORV_ON_BOTH_ENGINES(RightsTest);

} // namespace
