#include "clients/department_card.h"
#include "clients/user_card.h"

#include "clients/clients_fixture.h"
#include "common/documents/doc_numbering.h"
#include "lang/message_ids.h"

#include <functional>

namespace orv::test {
namespace {

class DepartmentUserTest : public ClientsTest {
protected:
    QString counter(int series, int point)
    {
        return scalar(QStringLiteral("select text_value from orv_par where param_name=?"), {QStringLiteral("NewDocNumber%1Point%2").arg(series).arg(point)})
            .toString();
    }
    int rightsRow(int user, int point)
    {
        return scalar(QStringLiteral("select user_rights_number from user_rights where user_number=? and point_number=?"), {user, point}).toInt();
    }
};

// A new department is written with only the counters the user changed (the others stay
// unwritten) and takes the firm's details from the settings. A department group's name, a
// blank name and a counter that is no number refuse and write nothing; lowering a counter
// asks, and No writes nothing.
TEST_P(DepartmentUserTest, DepartmentSaveWritesTheRowAndTheChangedCountersOrNothing)
{
    SetNewDocNumber(ctx(), QStringLiteral("150"), 0, north, true);
    const QStringList tables{QStringLiteral("point"), QStringLiteral("orv_par")};
    const struct {
        const char* what;
        const char* name;
        int series;
        const char* typed;
        QList<int> answers;
        QList<int> messages;
    } refusals[] = {
        {"blank name", "  ", 0, "1", {}, {Msg::DepartmentNameEmpty}},
        {"a department group's name", "stores", 0, "1", {}, {Msg::DepartmentNameIsGroup}},
        {"a counter that is no number", "North", 0, "12a", {}, {Msg::CounterNotNumber}},
        {"a counter of 0", "North", 1, "0", {}, {Msg::CounterNotNumber}},
        {"lowering answered No", "North", 0, "100", {vbNo}, {Msg::CounterLowerQuestion}},
    };
    for (const auto& r : refusals) {
        ui().clear();
        ui().answers.clear();
        for (int a : r.answers)
            ui().answers.enqueue(a);
        const Snapshot before = rows(tables);
        DepartmentCard card(ctx());
        card.load(north);
        EXPECT_FALSE(card.save(QString::fromUtf8(r.name), {{r.series, QString::fromUtf8(r.typed)}})) << r.what;
        EXPECT_EQ(ui().numbers(), r.messages) << r.what;
        EXPECT_TRUE(snapshotDiff(before, rows(tables)).isEmpty()) << r.what;
    }

    // Lowering answered Yes re-issues numbers from there; a client group's name is fine.
    ui().clear();
    ui().answers.enqueue(vbYes);
    DepartmentCard north2(ctx());
    north2.load(north);
    EXPECT_EQ(north2.counters().value(0), QStringLiteral("151"));
    north2.row().setValue(QStringLiteral("name_point"), QStringLiteral("Retail"));
    ASSERT_TRUE(north2.save(QStringLiteral("Retail"), {{0, QStringLiteral("100")}}));
    EXPECT_EQ(counter(0, north), QStringLiteral("99"));

    DepartmentCard fresh(ctx());
    fresh.load(0);
    fresh.row().setValue(QStringLiteral("name_point"), QStringLiteral("East"));
    fresh.row().setValue(QStringLiteral("cli_group_number"), stores);
    ui().clear();
    const Snapshot before = rows(tables);
    QMap<int, QString> typed = fresh.counters();
    typed[8] = QStringLiteral("7");
    ASSERT_TRUE(fresh.save(QStringLiteral("East"), typed));
    const int east = fresh.pointNumber();
    const QStringList diff = snapshotDiff(before, rows(tables));
    EXPECT_EQ(diff.size(), 2) << diff.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(counter(8, east), QStringLiteral("6"));
    EXPECT_TRUE(diff.filter(QStringLiteral("+point:")).value(0).contains(QStringLiteral("name_point=East|post=0|cli_group_number=%1").arg(stores)));
    // A new department takes the firm's details from the settings until it is given its own.
    EXPECT_EQ(count(QStringLiteral("point"), QStringLiteral("point_number=? and name_firm_from_param=1 and name_firm_from_param_fiscal=1 and bank_from_param=1"),
                    {east}),
              1);
}

// Rights for a department nobody may work in: every administrator may do everything there
// at once, asked nothing. Where clerks work, an administrator is asked whether to give them
// rights and the answer is done: No gives them nothing, Yes adds the department to a lone
// clerk's rights with nothing ticked (his card is to show it) and leads to the user list where
// there are several; a user who is not an administrator is told. Without a clerk, or with a closed one only, nothing is
// asked.
TEST_P(DepartmentUserTest, ANewDepartmentGetsRightsOnlyThroughAnAdministrator)
{
    const auto everyRight = [&](int user, int point) {
        const QList<RightsLine> lines = readRightsLines(ctx(), rightsRow(user, point));
        if (lines.size() != 17)
            return false;
        for (const RightsLine& line : lines)
            if (std::count(std::begin(line.rights), std::end(line.rights), true) != 5)
                return false;
        return true;
    };
    const int clerk2 = user(QStringLiteral("second clerk"));
    const struct {
        const char* what;
        bool administrator;     // the user who saves the department
        QList<int> clerks;      // the users who are no administrators and not closed
        QList<int> answers;
        RightsFollowUp next;
        QList<int> messages;
        QList<int> clerksGiven;  // the clerks given the department, nothing ticked
    } cases[] = {
        {"Yes, several clerks", true, {clerk, clerk2}, {vbYes}, RightsFollowUp::UserList, {Msg::GrantDepartmentQuestion}, {}},
        {"Yes, one clerk", true, {clerk}, {vbYes}, RightsFollowUp::UserCard, {Msg::GrantDepartmentQuestion}, {clerk}},
        {"No", true, {clerk, clerk2}, {vbNo}, RightsFollowUp::None, {Msg::GrantDepartmentQuestion}, {}},
        {"no clerk but a closed one", true, {}, {}, RightsFollowUp::None, {}, {}},
        {"saved by a user who is not an administrator", false, {clerk}, {}, RightsFollowUp::None, {Msg::NoRightToGrantDepartment}, {}},
    };
    for (const auto& c : cases) {
        const int point = department(QString::fromUtf8(c.what));
        db().execute(QStringLiteral("update \"user\" set admin=? where user_number=?"), {c.administrator ? 1 : 0, m_user});
        for (const int u : {clerk, clerk2})
            db().execute(QStringLiteral("update \"user\" set closed=? where user_number=?"), {c.clerks.contains(u) ? 0 : 1, u});
        ui().clear();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        DepartmentCard card(ctx());
        card.load(point);
        int user = -1;
        EXPECT_EQ(card.rightsForNewDepartment(user), c.next) << c.what;
        EXPECT_EQ(ui().numbers(), c.messages) << c.what;
        EXPECT_EQ(user, c.clerksGiven.value(0)) << c.what;
        EXPECT_TRUE(everyRight(admin2, point)) << c.what;
        EXPECT_EQ(everyRight(m_user, point), c.administrator) << c.what;
        for (const int u : {clerk, clerk2})
            EXPECT_EQ(rightsRow(u, point) != 0, c.clerksGiven.contains(u)) << c.what << " user " << u;
        if (!c.clerksGiven.isEmpty()) {
            EXPECT_EQ(count(QStringLiteral("user_rights"), QStringLiteral("user_number=? and point_number=? and \"00view\"<>0"),
                            {c.clerksGiven.value(0), point}),
                      0)
                << c.what;
        }
        // It has rights now: nothing is asked again.
        ui().clear();
        EXPECT_EQ(card.rightsForNewDepartment(user), RightsFollowUp::None) << c.what;
        EXPECT_TRUE(ui().messages.isEmpty()) << c.what;
    }
}

// Closing needs the batches empty within a ten-millionth; deletion refuses a department that a
// document on either side or a batch names, and a user without the department right.
TEST_P(DepartmentUserTest, DepartmentClosingAndDeletionRefusals)
{
    const int tea = goods(QStringLiteral("Tea"));
    const int batchRow = batch(tea, 0.00000005, 1, 1, {{"point_number", north}});
    DepartmentCard card(ctx());
    card.load(north);
    EXPECT_TRUE(card.closingAllowed());
    db().execute(QStringLiteral("update reestr set kol=-0.5 where reestr_number=?"), {batchRow});
    EXPECT_FALSE(card.closingAllowed());
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DepartmentHasStock});

    const int receiver = department(QStringLiteral("Receiver"));
    document(DocType::TransferIssue, {{"point2_number", receiver}});
    const int bare = department(QStringLiteral("Bare"));
    insert(QStringLiteral("delive_point"), QStringLiteral("delive_point_number"), {{"point_number", bare}, {"delive_address", "Table 1"}});
    grantAll(clerk, bare);
    const QStringList tables{QStringLiteral("point"), QStringLiteral("user_rights"), QStringLiteral("delive_point")};
    const struct {
        const char* what;
        int point;
        std::function<void()> arrange;
        QList<int> messages;
    } refusals[] = {
        {"a document's first department", m_department, [] {}, {Msg::DepartmentInUse}},
        {"a document's second department", receiver, [] {}, {Msg::DepartmentInUse}},
        {"a stock batch", north, [] {}, {Msg::DepartmentInUse}},
        {"no such department", 999999, [] {}, {}},
        {"a client is no department", acme, [] {}, {}},
        {"no department right", bare, [&] { db().execute(QStringLiteral("update \"user\" set point_sprav=0 where user_number=?"), {m_user}); },
         {Msg::NoRightForOperation}},
    };
    for (const auto& r : refusals) {
        ui().clear();
        r.arrange();
        const Snapshot before = rows(tables);
        EXPECT_FALSE(DeletePointItem(ctx(), r.point)) << r.what;
        EXPECT_EQ(ui().numbers(), r.messages) << r.what;
        EXPECT_TRUE(snapshotDiff(before, rows(tables)).isEmpty()) << r.what;
    }
    db().execute(QStringLiteral("update \"user\" set point_sprav=1 where user_number=?"), {m_user});
    EXPECT_TRUE(DeletePointItem(ctx(), bare));
    EXPECT_EQ(count(QStringLiteral("user_rights"), QStringLiteral("point_number=?"), {bare}), 0);
    EXPECT_EQ(count(QStringLiteral("delive_point"), QStringLiteral("point_number=?"), {bare}), 0);
    EXPECT_EQ(count(QStringLiteral("point"), QStringLiteral("point_number=?"), {bare}), 0);
}

// The user card keeps an open administrator, never closes its own user, refuses a taken name
// whole and letter case ignored and an empty one, and keeps the limits in range.
TEST_P(DepartmentUserTest, UserCardChecks)
{
    UserCard own(ctx());
    own.load(m_user);
    EXPECT_TRUE(own.adminMayBeCleared());   // the second administrator
    EXPECT_FALSE(own.closingAllowed());
    db().execute(QStringLiteral("update \"user\" set closed=1 where user_number=?"), {admin2});
    EXPECT_FALSE(own.adminMayBeCleared());   // a closed administrator does not count
    UserCard other(ctx());
    other.load(clerk);
    EXPECT_TRUE(other.closingAllowed());
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::CannotCloseSelf, Msg::LastAdministrator}));

    ui().clear();
    user(QStringLiteral("a_b"));
    const int users = count(QStringLiteral("\"user\""), QStringLiteral("1=1"));
    for (const char* taken : {"CLERK", " Second Admin ", "A_B"}) {
        UserCard card(ctx());
        card.load(0);
        card.row().setValue(QStringLiteral("user_name"), QString::fromUtf8(taken));
        EXPECT_FALSE(card.save(QString::fromUtf8(taken))) << taken;
    }
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::UserNameTaken, Msg::UserNameTaken, Msg::UserNameTaken}));
    // A new user without a name is neither saved by Apply nor before its departments, under the
    // number the login shows for a name that finds no user.
    ui().clear();
    UserCard nameless(ctx());
    nameless.load(0);
    EXPECT_FALSE(nameless.save(QStringLiteral("  ")));
    EXPECT_FALSE(nameless.insertIfNew(QString()));
    EXPECT_EQ(ui().numbers(), (QList<int>{197, 197}));
    EXPECT_EQ(count(QStringLiteral("\"user\""), QStringLiteral("1=1")), users);
    UserCard fresh(ctx());
    fresh.load(0);
    EXPECT_EQ(fresh.row().value(QStringLiteral("days_backward")).toInt(), 30);
    fresh.row().setValue(QStringLiteral("user_name"), QStringLiteral("axb"));
    fresh.row().setValue(QStringLiteral("max_discount"), 1.5);
    fresh.row().setValue(QStringLiteral("days_forward"), -3);
    ASSERT_TRUE(fresh.save(QStringLiteral("axb")));
    EXPECT_EQ(count(QStringLiteral("\"user\""), QStringLiteral("1=1")), users + 1);
    EXPECT_EQ(scalar(QStringLiteral("select max_discount from \"user\" where user_name='axb'")).toDouble(), 1.0);
    EXPECT_EQ(scalar(QStringLiteral("select days_forward from \"user\" where user_name='axb'")).toInt(), 0);
}

// The rights pivot: one line per document type in column order, written back as it was read;
// a heading inverts each line on its own; all departments are added once, without rights.
TEST_P(DepartmentUserTest, RightsLinesRoundTripInvertAndAllDepartments)
{
    UserCard card(ctx());
    card.load(clerk);
    EXPECT_EQ(card.departments().recordCount(), 1);   // the fixture's store
    const int north = this->north;
    const int rights = card.addDepartment(north);
    ASSERT_GT(rights, 0);
    EXPECT_EQ(card.addDepartment(north), 0);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DepartmentAlreadyGranted});
    QList<RightsLine> lines = readRightsLines(ctx(), rights);
    ASSERT_EQ(lines.size(), 17);
    EXPECT_EQ(lines.first().naklType, 0);
    EXPECT_EQ(lines.last().naklType, 22);
    lines[0].rights[2] = true;   // approve sales invoices
    lines[3].rights[0] = true;
    invertRights(lines, 0);      // the View heading
    writeRightsLines(ctx(), rights, lines);
    const QList<RightsLine> back = readRightsLines(ctx(), rights);
    EXPECT_EQ(back, lines);
    EXPECT_EQ(std::count_if(back.begin(), back.end(), [](const RightsLine& l) { return l.rights[0]; }), 16);
    EXPECT_TRUE(back[0].rights[2]);
    EXPECT_FALSE(back[3].rights[0]);

    card.addAllDepartments();
    card.addAllDepartments();
    EXPECT_EQ(count(QStringLiteral("user_rights"), QStringLiteral("user_number=?"), {clerk}), count(QStringLiteral("point"), QStringLiteral("post=0")));
    EXPECT_EQ(readRightsLines(ctx(), rights), back);   // kept as they were
    card.deleteDepartments({rights});
    EXPECT_EQ(rightsRow(clerk, north), 0);
}

// Deleting users: each with its rights rows; the logged-in user and the last open
// administrator stay.
TEST_P(DepartmentUserTest, UserDeletionKeepsSelfAndTheLastAdministrator)
{
    const int third = user(QStringLiteral("third admin"), {{"admin", 1}});
    // The logged-in administrator was closed meanwhile: the second one is the last open one.
    db().execute(QStringLiteral("update \"user\" set closed=1 where user_number in (?, ?)"), {m_user, third});
    EXPECT_EQ(deleteUsers(ctx(), {clerk, m_user, admin2, third}), 2);
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::CannotDeleteSelf, Msg::CannotDeleteLastAdministrator}));
    EXPECT_EQ(ui().messages.value(1).params, QStringList{QStringLiteral("second admin")});
    for (const int gone : {clerk, third}) {
        EXPECT_EQ(count(QStringLiteral("\"user\""), QStringLiteral("user_number=?"), {gone}), 0);
        EXPECT_EQ(count(QStringLiteral("user_rights"), QStringLiteral("user_number=?"), {gone}), 0);
    }
    EXPECT_EQ(count(QStringLiteral("\"user\""), QStringLiteral("user_number in (?, ?)"), {m_user, admin2}), 2);
    db().execute(QStringLiteral("update \"user\" set admin=0 where user_number=?"), {m_user});
    ui().clear();
    EXPECT_EQ(deleteUsers(ctx(), {admin2}), 0);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::NoRightAdministrator});
}

ORV_ON_BOTH_ENGINES(DepartmentUserTest);

} // namespace
} // namespace orv::test
