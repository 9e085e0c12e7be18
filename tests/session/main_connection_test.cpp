#include "db/connection.h"
#include "db/connection_string.h"
#include "workstation/local_params.h"
#include "session/main_connection.h"
#include "session/passwd.h"
#include "schema/default_main_database.h"
#include "support/db_fixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace orv;
using namespace orv::test;

namespace {

TEST(ConnectionString, ParametersTypesAndAuthentication)
{
    const QString file = QStringLiteral("Provider=SQLite;Data Source=/home/u/ORV3DataBase/orv_be.db;Jet OLEDB:Database Password=qq");
    EXPECT_EQ(GetParameterFromConnection(file, QStringLiteral("Data Source")), QStringLiteral("/home/u/ORV3DataBase/orv_be.db"));
    EXPECT_EQ(GetParameterFromConnection(file, QStringLiteral("Password")), QStringLiteral("qq"));
    EXPECT_EQ(GetParameterFromConnection(file, QStringLiteral("database password")), QStringLiteral("qq"));
    EXPECT_EQ(GetConnectionType(file), 0);
    const QString server = QStringLiteral("Provider=PostgreSQL;Data Source=db1:5433;User ID=sa;Password=;Initial Catalog=shop");
    EXPECT_EQ(GetParameterFromConnection(server, QStringLiteral("User ID")), QStringLiteral("sa"));
    EXPECT_EQ(GetParameterFromConnection(server, QStringLiteral("Password")), QString());
    EXPECT_EQ(GetParameterFromConnection(server, QStringLiteral("Missing")), QString());
    EXPECT_EQ(GetConnectionType(server), 1);
    EXPECT_EQ(GetConnectionType(QStringLiteral("Provider=SQLOLEDB.1;Data Source=x")), 1);
    EXPECT_EQ(GetConnectionType(QStringLiteral("Data Source=x")), 1);
    EXPECT_EQ(GetAuthentificationMode(QStringLiteral("Provider=PostgreSQL;Integrated Security=sspi")), 0);
    EXPECT_EQ(GetAuthentificationMode(server), 1);
}

TEST(ReadPasswd, ScramblesBothWaysCharacterForCharacter)
{
    for (const QString& t : {QStringLiteral("Provider=PostgreSQL;Password=Пароль-1;"), QString(), QStringLiteral("aaa")}) {
        bool ok = false;
        const QString s = scrambleText(t, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(s.size(), t.size());
        EXPECT_EQ(scrambleText(s, &ok), t);
    }
    bool ok = true;
    const QString s = scrambleText(QStringLiteral("aaa"), &ok);
    EXPECT_EQ(s.at(0), s.at(2));
    EXPECT_NE(s, QStringLiteral("aaa"));
    scrambleText(QStringLiteral("漢字"), &ok);
    EXPECT_FALSE(ok);
}

class MainConnectionTest : public DbTest {};

TEST_P(MainConnectionTest, OpensStoredAndDefaultStrings)
{
    Context& c = ctx();
    // No stored string: the default file database in the data folder.
    ASSERT_TRUE(installDefaultMainDatabase(c));
    createMainSchema(db());
    QString cs;
    ASSERT_TRUE(OpenDatabase(c, cs));
    EXPECT_EQ(cs, defaultConnectionString(c));
    EXPECT_EQ(c.mainConnection().type(), 0);

    // A stored scrambled string, its mark in capitals, opens this test's database.
    SetLocalParam(c, QStringLiteral("ORVConnectionString"),
                              QStringLiteral("  XYZ") + ReadPasswd(database().connectionString()));
    cs.clear();
    ASSERT_TRUE(OpenDatabase(c, cs));
    EXPECT_EQ(cs, database().connectionString());
    EXPECT_EQ(c.mainConnection().type(), isPostgres() ? 1 : 0);

    // Plain text is used unchanged.
    cs = database().connectionString();
    ASSERT_TRUE(OpenDatabase(c, cs));
    EXPECT_EQ(cs, database().connectionString());
}

TEST_P(MainConnectionTest, FailureShowsThePlainTextAndLeavesNoConnection)
{
    ui().clear();
    QString cs = isPostgres() ? QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1:1;Initial Catalog=x;User ID=u;Password=topsecret")
                              : QStringLiteral("Provider=SQLite;Data Source=") + tempPath() + QStringLiteral("/missing.db");
    EXPECT_FALSE(OpenDatabase(ctx(), cs));
    EXPECT_FALSE(ctx().hasMainConnection());
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages[0].number, 0);
    EXPECT_FALSE(ui().messages[0].text.contains(QStringLiteral("topsecret")));
}

TEST_P(MainConnectionTest, TimeOutsAreWholeSecondsAndSavingStoresTheScrambledStringWithItsPassword)
{
    Context& c = ctx();
    SetLocalParam(c, QStringLiteral("ConnectionTimeOut"), 45.7);
    SetLocalParam(c, QStringLiteral("CommandTimeOut"), QStringLiteral("abc"));
    auto conn = OpenConnection(c, database().connectionString(), true);
    ASSERT_TRUE(conn);
    EXPECT_EQ(conn->connectionTimeout(), 45);
    EXPECT_EQ(conn->commandTimeout(), 300);

    // A server string with a password: the opened connection no longer shows it; saving adds it back.
    Connection server;
    server.setConnectionString(QStringLiteral("Provider=PostgreSQL;Data Source=h;Initial Catalog=d;User ID=u;Password=pw"));
    EXPECT_FALSE(server.connectionString().contains(QStringLiteral("pw")));
    EXPECT_EQ(AddPasswordToConnectionString(&server),
              QStringLiteral("Provider=PostgreSQL;Data Source=h;Initial Catalog=d;User ID=u;Password=pw"));
    const QString withDbPassword = QStringLiteral("Provider=SQLite;Data Source=x;Persist Security Info=True;Database Password=p");
    server.setConnectionString(withDbPassword);
    EXPECT_EQ(AddPasswordToConnectionString(&server), withDbPassword);

    // A closed connection stores nothing.
    Connection closed;
    SaveFreshCopyConnectionString(c, &closed);
    EXPECT_EQ(GetLocalParam(c, QStringLiteral("FreshCopyConnectionString"), QStringLiteral("none")), QVariant(QStringLiteral("none")));
    SaveFreshCopyConnectionString(c, conn.get());
    const QString stored = GetLocalParam(c, QStringLiteral("FreshCopyConnectionString"), QString()).toString();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("xyz")));
    EXPECT_EQ(unscrambledConnectionString(stored), AddPasswordToConnectionString(conn.get()));

    auto copy = CopyConnectionSettings(conn.get());
    EXPECT_FALSE(copy->isOpen());
    EXPECT_EQ(copy->connectionTimeout(), 45);
    EXPECT_TRUE(copy->reopen());

    // Saving the main string ends the program after message 326.
    ui().clear();
    EXPECT_THROW(SaveORVConnectionString(c, conn.get()), ProgramTerminated);
    EXPECT_EQ(ui().numbers(), QList<int>{326});
}

ORV_ON_BOTH_ENGINES(MainConnectionTest);

} // namespace
