/*
 * Runs the login rules against a real schema: appointing an administrator at start, choosing the
 * login mode, checking and changing passwords, and counting failures. Each test builds its users,
 * calls the function with ctx(), then checks the return value, the message numbers collected by
 * ui() and the rows left in the database. Messages pile up until ui().clear(), so a test that
 * looks at a second step clears them first. A LoginAttempts object carries the failure count from
 * press to press, so one object stands for one login dialogue.
 */
#include "shell/login.h"

#include "lang/message_ids.h"
#include "schema/right_actions.h"
#include "session/rights.h"
#include "session/user_passwords.h"
#include "session/users.h"
#include "support/main_schema_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

class LoginTest : public MainSchemaTest {
protected:
    // Reads the local Journal database, not the main one, so count() cannot be used for these
    // rows. The operation name must match exactly.
    int journalCount(const QString& operation)
    {
        return ctx().local(LocalDatabase::Journal).scalar(QStringLiteral("select count(*) from sys_jrn where name_oper=?"), {operation}).toInt();
    }
    // The user row is added first because the password is written by user number. The test leaves
    // the stored form to WritePasswdByNumber and never needs to know it. An empty password takes
    // the same path, which the login mode cases rely on.
    int withPassword(const QString& name, const QString& password, bool closed = false)
    {
        const int user = addUser(name, {{QStringLiteral("closed"), closed ? 1 : 0}});
        WritePasswdByNumber(ctx(), user, password);
        return user;
    }
};

TEST_P(LoginTest, AFreshDatabaseGetsAnAdministratorWithoutPassword)
{
    // True means that an administrator had to be appointed; the repeated call further down returns
    // false.
    EXPECT_TRUE(ensureAdministrator(ctx()));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::AdministratorCreated});
    EXPECT_EQ(count(QStringLiteral("user")), 1);
    // The password column has to be null here, not just an empty text.
    EXPECT_EQ(count(QStringLiteral("user"), QStringLiteral("user_name='1' and admin<>0 and sprav<>0 and closed=0 and user_passwd is null")), 1);
    // It may do everything the program checks: every list, the reports, a markdown of up to
    // 100 %; the restriction on sale prices below purchase prices it is not given.
    const int one = ctx().mainConnection().scalar(QStringLiteral("select user_number from \"user\" where user_name='1'")).toInt();
    // Rights with the same signature are checked through one list of function pointers. A right
    // that takes more arguments or has another expected answer gets its own line below.
    for (bool (*right)(Session&, int) : {PointEditIsAccess, TovarListIsAccess, ClientListIsAccess, ArticlListIsAccess, RouteListIsAccess, CliZadIsAccess,
                                         NegativeRestsIsAccess, CashReportIsAccess, ReportIsAccess, SettlementsIsAccess, AllowChangePurchaseKurs,
                                         AllowChangeSalesKurs})
        EXPECT_TRUE(right(ctx(), one));
    // The words come from the program's own list, so a newly added action word is covered without
    // a change here.
    for (const QString& word : rightActionWords())
        EXPECT_TRUE(GetRouteListRight(ctx(), one, word)) << word.toStdString();
    EXPECT_FALSE(SaleMorePurchase(ctx(), one));
    // The limit is a fraction: 1.0 stands for 100 %.
    EXPECT_EQ(MaxDiscount(ctx(), one), 1.0);
    // Every later start finds it.
    ui().clear();
    EXPECT_FALSE(ensureAdministrator(ctx()));
    EXPECT_TRUE(ui().messages.isEmpty());
    // The only user has no password, so with an empty command line the mode is SingleUser and the
    // choice already carries the name to log in with.
    const LoginChoice choice = chooseLoginMode(ctx(), QString());
    EXPECT_EQ(choice.mode, LoginMode::SingleUser);
    EXPECT_EQ(choice.userName, QStringLiteral("1"));
}

// Books with departments and no administrator: user "1" made one may do everything at each
// of them, every document type.
TEST_P(LoginTest, UserOneMadeAdministratorGetsEveryRightAtEachDepartment)
{
    const int one = addUser(QStringLiteral("1"));
    const QList<int> points{addDepartment(QStringLiteral("Shop")), addDepartment(QStringLiteral("Store"))};
    // This point is added with 1 as its second argument and is left out of the list above. The
    // count of 2 below shows that it gets no rights row.
    addDepartment(QStringLiteral("Supplier"), 1);
    EXPECT_TRUE(ensureAdministrator(ctx()));
    // One row for each department, not for each document type: the loop below asks about 2
    // departments and 12 types, 24 pairs for every action word, and these two rows answer them
    // all.
    EXPECT_EQ(count(QStringLiteral("user_rights"), QStringLiteral("user_number=?"), {one}), 2);
    for (int point : points)
        for (int type : {0, 1, 2, 3, 4, 7, 8, 9, 15, 19, 21, 22})
            for (const QString& action : rightActionWords())
                EXPECT_TRUE(GetRight(ctx(), one, point, type, action)) << point << " " << type << " " << action.toStdString();
    EXPECT_TRUE(ReportIsAccess(ctx(), one));
}

// The existing user "1" is promoted in place: the number of users stays 2 and the closed flag is
// kept.
TEST_P(LoginTest, AClosedUserOneBecomesAdministratorAndStaysClosed)
{
    const int one = addUser(QStringLiteral("1"), {{QStringLiteral("closed"), 1}});
    addUser(QStringLiteral("clerk"));
    EXPECT_TRUE(ensureAdministrator(ctx()));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::AdministratorCreated});
    EXPECT_EQ(count(QStringLiteral("user")), 2);
    EXPECT_EQ(count(QStringLiteral("user"), QStringLiteral("user_number=? and admin<>0 and closed<>0"), {one}), 1);
    // A closed user cannot log in.
    LoginAttempts attempts;
    // Without this the list compared below would still begin with AdministratorCreated.
    ui().clear();
    EXPECT_EQ(attempts.pressStart(ctx(), QStringLiteral("1"), QString()), LoginOutcome::UnknownUser);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::UserNameEmptyOrUnknown});
}

// Any user with the admin flag counts, whatever the name and even when closed, so no user "1" is
// added beside it.
TEST_P(LoginTest, AnAdministratorClosedOrNotIsEnough)
{
    addUser(QStringLiteral("boss"), {{QStringLiteral("admin"), 1}, {QStringLiteral("closed"), 1}});
    EXPECT_FALSE(ensureAdministrator(ctx()));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_EQ(count(QStringLiteral("user")), 1);
}

TEST_P(LoginTest, TheLoginModeOfThisStart)
{
    struct Case {
        QString name;
        // A function, not ready-made rows: the users of a case may only be added after the table
        // has been emptied for it. Added while the list is built, they would all be there at once.
        std::function<void()> users;
        QString commandLine;
        LoginMode mode;
    };
    // The order of the rules: a name on the command line decides first, and "anna" need not exist
    // for that. Otherwise exactly one user with no password or an empty one gives SingleUser,
    // closed or not. A set password or a second user gives Ask.
    const QList<Case> cases{
        {QStringLiteral("command line wins"), [&] { addUser(QStringLiteral("1")); }, QStringLiteral("anna"), LoginMode::CommandLine},
        {QStringLiteral("one user, password set"), [&] { withPassword(QStringLiteral("1"), QStringLiteral("pass")); }, QString(), LoginMode::Ask},
        {QStringLiteral("one user, empty password set"), [&] { withPassword(QStringLiteral("1"), QString()); }, QString(), LoginMode::SingleUser},
        {QStringLiteral("one closed user without password"), [&] { addUser(QStringLiteral("1"), {{QStringLiteral("closed"), 1}}); }, QString(), LoginMode::SingleUser},
        {QStringLiteral("two users without passwords"), [&] { addUser(QStringLiteral("1")); addUser(QStringLiteral("2")); }, QString(), LoginMode::Ask},
    };
    for (const Case& c : cases) {
        // The mode depends on how many users there are, so each case starts from none.
        db().execute(QStringLiteral("delete from \"user\""));
        c.users();
        EXPECT_EQ(chooseLoginMode(ctx(), c.commandLine).mode, c.mode) << c.name.toStdString();
    }
}

TEST_P(LoginTest, ALoginIsJournalledUnderTheUser)
{
    const int anna = withPassword(QStringLiteral("anna"), QStringLiteral("Secret1"));
    LoginAttempts attempts;
    // The name's surrounding blanks and letter case do not matter; the password's case does.
    EXPECT_EQ(attempts.pressStart(ctx(), QStringLiteral("  ANNA "), QStringLiteral("secret1")), LoginOutcome::WrongPassword);
    // A failed press must leave nobody logged in.
    EXPECT_EQ(ctx().activeUser(), 0);
    EXPECT_EQ(attempts.pressStart(ctx(), QStringLiteral("  ANNA "), QStringLiteral("Secret1")), LoginOutcome::LoggedIn);
    EXPECT_EQ(ctx().activeUser(), anna);
    // The successful press neither adds to the count nor sets it back.
    EXPECT_EQ(attempts.failedLogins(), 1);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::WrongPassword});
    // Two presses but one row: only the successful login is journalled.
    EXPECT_EQ(journalCount(QStringLiteral("Registration")), 1);
    EXPECT_EQ(ctx().local(LocalDatabase::Journal).scalar(QStringLiteral("select user_number from sys_jrn where name_oper='Registration'")).toInt(), anna);
}

TEST_P(LoginTest, ThreeFailuresThenTheFourthPressEndsTheProgram)
{
    withPassword(QStringLiteral("anna"), QStringLiteral("Secret1"));
    // Any mix of the two buttons' failures counts.
    LoginAttempts attempts;
    // The new password may be asked for only after the current one has been accepted and while
    // attempts remain. Neither holds in this test, so any call is a failure.
    const auto neverAsked = [] { ADD_FAILURE() << "asked for a new password"; return QString(); };
    // A variable rather than a literal, because pressChangePassword writes the new password back
    // into this argument when it succeeds.
    QString wrong = QStringLiteral("nope");
    EXPECT_EQ(attempts.pressStart(ctx(), QStringLiteral("nobody"), QString()), LoginOutcome::UnknownUser);
    EXPECT_EQ(attempts.pressChangePassword(ctx(), QStringLiteral("anna"), wrong, neverAsked), LoginOutcome::WrongPassword);
    EXPECT_EQ(attempts.pressStart(ctx(), QStringLiteral("anna"), QStringLiteral("SECRET1")), LoginOutcome::WrongPassword);
    // One unknown name, one wrong password on the change button and one in the wrong letter case
    // make 3.
    EXPECT_EQ(attempts.failedLogins(), 3);
    // Even the right password no longer helps.
    QString right = QStringLiteral("Secret1");
    EXPECT_EQ(attempts.pressChangePassword(ctx(), QStringLiteral("anna"), right, neverAsked), LoginOutcome::ProgramEnds);
    EXPECT_EQ(attempts.pressStart(ctx(), QStringLiteral("anna"), QStringLiteral("Secret1")), LoginOutcome::ProgramEnds);
    // The extra parentheses keep the commas of the list inside one macro argument. The last
    // message comes twice because every press after the third failure reports it again.
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::UserNameEmptyOrUnknown, Msg::WrongPassword, Msg::WrongPassword, Msg::TooManyFailedLogins, Msg::TooManyFailedLogins}));
    EXPECT_EQ(ctx().activeUser(), 0);
    EXPECT_EQ(journalCount(QStringLiteral("Registration")), 0);
}

TEST_P(LoginTest, ChangePassword)
{
    struct Case {
        QString newPassword;
        LoginOutcome outcome;
        QList<int> messages;
        QString loginWith;   // the password that logs in afterwards
    };
    // The first three are refused and leave the old password valid. The last holds a semicolon and
    // both kinds of quote, which must come back unchanged from storing and checking.
    const QList<Case> cases{
        {QStringLiteral("ab"), LoginOutcome::TooShort, {Msg::NewPasswordTooShort}, QStringLiteral("Old-pass")},
        {QString(), LoginOutcome::TooShort, {Msg::NewPasswordTooShort}, QStringLiteral("Old-pass")},
        {QStringLiteral("Old-pass"), LoginOutcome::SameAsCurrent, {Msg::NewPasswordSameAsCurrent}, QStringLiteral("Old-pass")},
        // Compared exactly: another letter case is another password.
        {QStringLiteral("OLD-PASS"), LoginOutcome::PasswordChanged, {Msg::NewPasswordStored}, QStringLiteral("OLD-PASS")},
        {QStringLiteral("a;b'c\"d"), LoginOutcome::PasswordChanged, {Msg::NewPasswordStored}, QStringLiteral("a;b'c\"d")},
    };
    for (const Case& c : cases) {
        // An earlier case may have changed the password, so the user is made anew with the old one
        // each time.
        db().execute(QStringLiteral("delete from \"user\""));
        const int user = withPassword(QStringLiteral("anna"), QStringLiteral("Old-pass"));
        ui().clear();
        LoginAttempts attempts;
        QString password = QStringLiteral("Old-pass");
        EXPECT_EQ(attempts.pressChangePassword(ctx(), QStringLiteral("anna"), password, [&] { return c.newPassword; }), c.outcome)
            << c.newPassword.toStdString();
        EXPECT_EQ(ui().numbers(), c.messages) << c.newPassword.toStdString();
        // A refused new password is not a failed login, since the current password was right.
        EXPECT_EQ(attempts.failedLogins(), 0);
        EXPECT_EQ(password, c.loginWith) << "the password field holds what logs in now";
        // Asks the database, while the line above looks at the caller's variable; the two must
        // agree.
        EXPECT_TRUE(CheckUserPassword(ctx(), user, c.loginWith)) << c.newPassword.toStdString();
        // The new password is shown nowhere: no message carries it.
        for (const MessageRequest& m : ui().messages)
            EXPECT_TRUE(m.params.isEmpty());
    }
}

// Put straight into the SQL text, this name would make the condition true for every user and find
// anna. As a plain value it matches no name.
TEST_P(LoginTest, ANameWithAQuoteFindsNobody)
{
    addUser(QStringLiteral("anna"));
    LoginAttempts attempts;
    EXPECT_EQ(attempts.pressStart(ctx(), QStringLiteral("x' or '1'='1"), QString()), LoginOutcome::UnknownUser);
    EXPECT_EQ(ctx().activeUser(), 0);
}

// TEST_P bodies run only for an instantiated suite, so each such fixture needs its own line of
// this kind.
ORV_ON_BOTH_ENGINES(LoginTest);

} // namespace
