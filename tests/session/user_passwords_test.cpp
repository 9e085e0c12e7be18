#include "db/connection.h"
#include "session/passwd.h"
#include "session/user_passwords.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "support/main_schema_fixture.h"

#include <future>
#include <stdexcept>

using namespace orv;
using namespace orv::test;

namespace {

class UserPasswordsTest : public MainSchemaTest {
protected:
    QVariant stored(int user) { return db().scalar(QStringLiteral("select user_passwd from \"user\" where user_number=?"), {user}); }
};

TEST_P(UserPasswordsTest, AUserCreatedWithAPasswordLogsInByItsHash)
{
    const int u = addUser(QStringLiteral("ann"));
    const QString written = WritePasswdByNumber(ctx(), u, QStringLiteral("Пароль 1"));
    ASSERT_TRUE(isPasswordHash(written));
    EXPECT_EQ(stored(u).toString(), written);
    EXPECT_FALSE(written.contains(QStringLiteral("Пароль")));

    EXPECT_TRUE(CheckUserPassword(ctx(), u, QStringLiteral("Пароль 1")));
    EXPECT_FALSE(CheckUserPassword(ctx(), u, QStringLiteral("пароль 1")));
    EXPECT_FALSE(CheckUserPassword(ctx(), u, QString()));
    EXPECT_EQ(stored(u).toString(), written);

    // The same password hashes differently each time: the salt is the hash's own.
    const int v = addUser(QStringLiteral("bob"));
    EXPECT_NE(WritePasswdByNumber(ctx(), v, QStringLiteral("Пароль 1")), written);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(UserPasswordsTest, ALegacyScrambledPasswordIsAcceptedOnceAndRehashed)
{
    const QString scrambled = ReadPasswd(QStringLiteral("secret"));
    const int u = addUser(QStringLiteral("old"), {{QStringLiteral("user_passwd"), scrambled}});
    EXPECT_FALSE(CheckUserPassword(ctx(), u, QStringLiteral("wrong")));
    EXPECT_EQ(stored(u).toString(), scrambled);
    // The scrambled text itself is not the password.
    EXPECT_FALSE(CheckUserPassword(ctx(), u, scrambled));

    EXPECT_TRUE(CheckUserPassword(ctx(), u, QStringLiteral("secret")));
    const QString now = stored(u).toString();
    EXPECT_TRUE(isPasswordHash(now));
    EXPECT_TRUE(CheckUserPassword(ctx(), u, QStringLiteral("secret")));
    EXPECT_EQ(stored(u).toString(), now);
    EXPECT_FALSE(CheckUserPassword(ctx(), u, QStringLiteral("wrong")));
    EXPECT_TRUE(ui().messages.isEmpty());
}

// The old form that cannot be replaced by the hash: the login stands, the failure is shown and
// written to the report once, and the old form stays for the next login to try again. A check
// that is no login (Session alone) only reads.
TEST_P(UserPasswordsTest, AHashThatCannotBeStoredIsReportedAndTheLoginStands)
{
    const QString scrambled = ReadPasswd(QStringLiteral("secret"));
    const int u = addUser(QStringLiteral("old"), {{QStringLiteral("user_passwd"), scrambled}});
    Session& session = ctx();
    EXPECT_TRUE(CheckUserPassword(session, u, QStringLiteral("secret")));
    EXPECT_EQ(stored(u).toString(), scrambled);

    if (isPostgres()) {
        db().execute(QStringLiteral("CREATE FUNCTION refuse_password() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'passwords are read-only'; END $$ LANGUAGE plpgsql"));
        db().execute(QStringLiteral("CREATE TRIGGER refuse_password BEFORE UPDATE ON \"user\" FOR EACH ROW EXECUTE FUNCTION refuse_password()"));
    } else {
        db().execute(QStringLiteral("CREATE TRIGGER refuse_password BEFORE UPDATE ON \"user\" BEGIN SELECT RAISE(ABORT, 'passwords are read-only'); END"));
    }
    EXPECT_TRUE(CheckUserPassword(ctx(), u, QStringLiteral("secret")));
    EXPECT_EQ(stored(u).toString(), scrambled);
    ASSERT_EQ(ui().numbers(), QList<int>{Msg::FreeText});
    EXPECT_TRUE(ui().messages[0].text.contains(QStringLiteral("passwords are read-only"))) << ui().messages[0].text.toStdString();
    EXPECT_EQ(reportText().count(QStringLiteral("Report Created")), 1);
    EXPECT_TRUE(reported(QStringLiteral("CheckUserPassword")));

    db().execute(QStringLiteral("DROP TRIGGER refuse_password") + (isPostgres() ? QStringLiteral(" ON \"user\"") : QString()));
    EXPECT_TRUE(CheckUserPassword(ctx(), u, QStringLiteral("secret")));
    EXPECT_TRUE(isPasswordHash(stored(u).toString()));
    EXPECT_EQ(ui().messages.size(), 1);
}

TEST_P(UserPasswordsTest, EmptyAndNullPasswordsAndMissingUsers)
{
    const int nullUser = addUser(QStringLiteral("null"), {{QStringLiteral("user_passwd"), nullValue()}});
    const int emptyUser = addUser(QStringLiteral("empty"), {{QStringLiteral("user_passwd"), QString()}});
    EXPECT_FALSE(CheckUserPassword(ctx(), nullUser, QStringLiteral("x")));
    EXPECT_TRUE(isNullValue(stored(nullUser)));
    EXPECT_TRUE(CheckUserPassword(ctx(), nullUser, QString()));
    EXPECT_TRUE(isPasswordHash(stored(nullUser).toString()));
    EXPECT_TRUE(CheckUserPassword(ctx(), emptyUser, QString()));
    EXPECT_TRUE(isPasswordHash(stored(emptyUser).toString()));

    const QString emptyHash = WritePasswdByNumber(ctx(), emptyUser, QString());
    EXPECT_TRUE(isPasswordHash(emptyHash));
    EXPECT_TRUE(CheckUserPassword(ctx(), emptyUser, QString()));

    EXPECT_FALSE(CheckUserPassword(ctx(), 999, QString()));
    EXPECT_EQ(WritePasswdByNumber(ctx(), 999, QStringLiteral("x")), QString());
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from \"user\"")).toInt(), 2);
    EXPECT_TRUE(ui().messages.isEmpty());
}

// A start with a lone user checks the empty password twice; the second answer is the first's
// only while the stored password is the same: one set since is asked for at once, on this
// workstation or another, and an empty one set again is accepted again.
TEST_P(UserPasswordsTest, AnEmptyPasswordCheckedAgainFollowsThePasswordStoredSince)
{
    const int u = addUser(QStringLiteral("lone"));
    const QString empty = WritePasswdByNumber(ctx(), u, QString());
    EXPECT_TRUE(CheckUserPassword(static_cast<Session&>(ctx()), u, QString()));
    EXPECT_TRUE(CheckUserPassword(ctx(), u, QString()));
    EXPECT_FALSE(CheckUserPassword(ctx(), u, QStringLiteral(" ")));

    // Set by another workstation: the row is written behind this one's back.
    db().execute(QStringLiteral("update \"user\" set user_passwd=? where user_number=?"), {hashPassword(QStringLiteral("abc")), u});
    EXPECT_FALSE(CheckUserPassword(ctx(), u, QString()));
    EXPECT_TRUE(CheckUserPassword(ctx(), u, QStringLiteral("abc")));

    // The first hash of the empty password back again, and a new one of it.
    db().execute(QStringLiteral("update \"user\" set user_passwd=? where user_number=?"), {empty, u});
    EXPECT_TRUE(CheckUserPassword(ctx(), u, QString()));
    EXPECT_TRUE(isPasswordHash(WritePasswdByNumber(ctx(), u, QString())));
    EXPECT_TRUE(CheckUserPassword(ctx(), u, QString()));
    EXPECT_FALSE(CheckUserPassword(ctx(), u, QStringLiteral("abc")));

    // Another user's empty password is that user's own question.
    const int other = addUser(QStringLiteral("other"));
    WritePasswdByNumber(ctx(), other, QStringLiteral("x"));
    EXPECT_FALSE(CheckUserPassword(ctx(), other, QString()));
    EXPECT_TRUE(ui().messages.isEmpty());
}

// The empty password hashed ahead on another thread, under the setting of the stored password
// that thread read: the login's answer is the one for the password stored when the login reads
// it, whatever the check ahead read before (a password set between the two, another user's, a
// failed read).
TEST_P(UserPasswordsTest, AnEmptyPasswordCheckedAheadAnswersOnlyForTheTextItRead)
{
    enum class Ahead { ReadsTheSame, ReadsTheEmptyPasswordsOtherHash, Fails, ReadsNothing };
    struct Case {
        const char* name;
        QString storedAhead;   // the password stored when the check ahead reads
        Ahead ahead;
        QString storedAtLogin; // the password stored when the login reads
        QString typed;
        bool passes;
    };
    const Case cases[] = {
        {"no password, unchanged", QString(), Ahead::ReadsTheSame, QString(), QString(), true},
        {"no password, a blank typed", QString(), Ahead::ReadsTheSame, QString(), QStringLiteral(" "), false},
        {"a password set after the read", QString(), Ahead::ReadsTheSame, QStringLiteral("abc"), QString(), false},
        {"a password set after the read, typed", QString(), Ahead::ReadsTheSame, QStringLiteral("abc"), QStringLiteral("abc"), true},
        {"a password all along", QStringLiteral("abc"), Ahead::ReadsTheSame, QStringLiteral("abc"), QString(), false},
        {"the password taken off after the read", QStringLiteral("abc"), Ahead::ReadsTheSame, QString(), QString(), true},
        {"another hash of no password", QString(), Ahead::ReadsTheEmptyPasswordsOtherHash, QString(), QString(), true},
        {"the read failed", QString(), Ahead::Fails, QString(), QString(), true},
        {"nothing read", QString(), Ahead::ReadsNothing, QStringLiteral("abc"), QString(), false},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const int u = addUser(QStringLiteral("lone%1").arg(++n));
        const QString before = WritePasswdByNumber(ctx(), u, k.storedAhead);
        std::shared_future<void> read = checkEmptyPasswordAhead([&]() -> std::optional<PasswordSetting> {
            switch (k.ahead) {
            case Ahead::ReadsTheSame:
                return readPasswordSetting(db(), u);
            case Ahead::ReadsTheEmptyPasswordsOtherHash:
                return passwordSettingOf(hashPassword(QString()));
            case Ahead::Fails:
                throw std::runtime_error("the database is locked");
            case Ahead::ReadsNothing:
                break;
            }
            return std::nullopt;
        });
        read.wait();
        if (k.storedAtLogin != k.storedAhead)
            db().execute(QStringLiteral("update \"user\" set user_passwd=? where user_number=?"), {hashPassword(k.storedAtLogin), u});
        EXPECT_EQ(CheckUserPassword(static_cast<Session&>(ctx()), u, k.typed), k.passes);
        EXPECT_EQ(CheckUserPassword(ctx(), u, k.typed), k.passes);
        EXPECT_TRUE(isPasswordHash(before));
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

ORV_ON_BOTH_ENGINES(UserPasswordsTest);

} // namespace
