/*
 * Checks the two-way translation between the fields of a connection dialog and a connection
 * string. Plain cases compare connectionStringOf with literal text and connectionFieldsOf with the
 * single fields. The harder values go through both functions, with GetParameterFromConnection
 * reading the string in between, so a quoting mistake in either direction shows. The parameterized
 * test at the end needs a live database from the fixture and opens it with a rebuilt string.
 */
#include "shell/connection_fields.h"

#include "db/connection.h"
#include "db/connection_string.h"
#include "support/db_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

TEST(ConnectionFields, ConnectionStringOfEachPanel)
{
    struct Case {
        QString name;
        ConnectionFields fields;
        QString connectionString;
    };
    // The type is left unset here, and the expected SQLite string relies on File being the
    // default.
    ConnectionFields file;
    file.path = QStringLiteral("/home/u/ORV3DataBase/orv_be.db");
    file.password = QStringLiteral("ignored");   // a file database has no password of its own
    ConnectionFields server;
    server.type = ConnectionFields::Server;
    server.server = QStringLiteral("db1:5433");
    // The blanks around the database name are dropped: "  shop " is written as Initial
    // Catalog=shop.
    server.database = QStringLiteral("  shop ");
    server.userName = QStringLiteral("clerk");
    server.password = QStringLiteral("pw");
    // The copy still holds "clerk" and "pw", so this case shows that the operating-system choice
    // alone keeps User ID and Password out of the string.
    ConnectionFields osUser = server;
    osUser.authentication = ConnectionFields::OperatingSystemUser;
    // An empty password still writes its key, as a bare "Password=" at the end, unlike the
    // operating-system case where the key is absent.
    ConnectionFields emptyPassword = server;
    emptyPassword.password.clear();
    const QList<Case> cases{
        {QStringLiteral("file"), file, QStringLiteral("Provider=SQLite;Data Source=/home/u/ORV3DataBase/orv_be.db")},
        {QStringLiteral("server, user and password"), server,
         QStringLiteral("Provider=PostgreSQL;Initial Catalog=shop;Data Source=db1:5433;User ID=clerk;Password=pw")},
        {QStringLiteral("server, operating-system user"), osUser,
         QStringLiteral("Provider=PostgreSQL;Integrated Security=SSPI;Initial Catalog=shop;Data Source=db1:5433")},
        {QStringLiteral("server, empty password"), emptyPassword,
         QStringLiteral("Provider=PostgreSQL;Initial Catalog=shop;Data Source=db1:5433;User ID=clerk;Password=")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(connectionStringOf(c.fields), c.connectionString) << c.name.toStdString();
}

TEST(ConnectionFields, ValuesReadBackAsTypedAndAddNoKey)
{
    ConnectionFields f;
    f.type = ConnectionFields::Server;
    // Blanks around the server name survive the round trip, unlike those around a database name.
    f.server = QStringLiteral(" host ");
    f.database = QStringLiteral("shop");
    f.userName = QStringLiteral("o'neil");
    // A ";" in a password must not end the value and start a key of its own.
    f.password = QStringLiteral("a;Initial Catalog=other;\"q\"");
    const QString cs = connectionStringOf(f);
    EXPECT_EQ(GetParameterFromConnection(cs, QStringLiteral("Initial Catalog")), QStringLiteral("shop"));
    EXPECT_EQ(GetParameterFromConnection(cs, QStringLiteral("Password")), f.password);
    EXPECT_EQ(GetParameterFromConnection(cs, QStringLiteral("User ID")), f.userName);
    EXPECT_EQ(GetParameterFromConnection(cs, QStringLiteral("Data Source")), f.server);
    const ConnectionFields back = connectionFieldsOf(cs);
    EXPECT_EQ(back.password, f.password);
    EXPECT_EQ(back.server, f.server);
    EXPECT_EQ(back.database, f.database);
    // Nothing of the password is left where it is masked or taken out.
    EXPECT_FALSE(maskPasswords(cs).contains(QStringLiteral("other")));
    // "other" occurs in no field but the password, so finding it would mean that the cut stopped
    // at the first ";" inside the quoted value.
    EXPECT_FALSE(withoutPassword(cs).contains(QStringLiteral("other")));
    EXPECT_EQ(GetParameterFromConnection(withoutPassword(cs), QStringLiteral("Initial Catalog")), QStringLiteral("shop"));
}

TEST(ConnectionFields, FieldsOfAGivenString)
{
    const ConnectionFields os = connectionFieldsOf(QStringLiteral("Provider=PostgreSQL;Integrated Security=SSPI;Initial Catalog=shop;Data Source=db1"));
    EXPECT_EQ(os.type, ConnectionFields::Server);
    EXPECT_EQ(os.authentication, ConnectionFields::OperatingSystemUser);
    EXPECT_EQ(os.database, QStringLiteral("shop"));
    EXPECT_EQ(os.server, QStringLiteral("db1"));
    const ConnectionFields file = connectionFieldsOf(QStringLiteral("Provider=SQLite;Data Source=/data/orv_be.db"));
    EXPECT_EQ(file.type, ConnectionFields::File);
    EXPECT_EQ(file.path, QStringLiteral("/data/orv_be.db"));
}

// The strings the dialog builds open the database on both engines.
class ConnectionFieldsTest : public DbTest {};

TEST_P(ConnectionFieldsTest, TheBuiltStringOpensTheDatabase)
{
    // The fixture's own string is taken apart and built again, so a field lost on the way would
    // make the open fail or reach the wrong engine.
    const ConnectionFields f = connectionFieldsOf(database().connectionString());
    Connection c;
    ASSERT_TRUE(c.open(connectionStringOf(f))) << c.lastErrorText().toStdString();
    EXPECT_EQ(c.engine(), engine());
}

ORV_ON_BOTH_ENGINES(ConnectionFieldsTest);

} // namespace
