#include "db/connection.h"
#include "db/connection_string.h"
#include "session/main_connection.h"
#include "session/secret_params.h"
#include "support/main_schema_fixture.h"
#include "workstation/local_params.h"
#include "workstation/secret_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace orv;
using namespace orv::test;

namespace {

// Without a session bus the secrets are sealed under the user's own key, which lies in the
// user's configuration folder, outside the data folder.
class SecretParamsTest : public MainSchemaTest {
protected:
    QVariant storedGlobal(const QString& name)
    {
        return db().scalar(QStringLiteral("select text_value from orv_par where param_name=?"), {name});
    }
    QString storedLocal(const QString& name)
    {
        return ctx().local(LocalDatabase::Settings).scalar(QStringLiteral("select param_value from local_par where param_name=?"), {name}).toString();
    }
};

// Whatever the secret holds (blanks at its ends, letters of any script, quotes), it reads back
// exactly; the parameters hold only its sealed form, and the books none at all.
TEST_P(SecretParamsTest, ASecretReadsBackExactlyAndIsStoredOnlySealed)
{
    const QStringList secrets{QStringLiteral("s3cret-key"), QStringLiteral("  padded  "), QStringLiteral("ключ"), QStringLiteral("`quoted`"),
                              QStringLiteral("鍵;Password=x"), QString()};
    for (const QString& secret : secrets) {
        SCOPED_TRACE(secret.toStdString());
        SetORVSecret(ctx(), QStringLiteral("MapsServiceKey"), secret);
        SetLocalSecret(ctx(), QStringLiteral("FTPPassword"), secret);
        EXPECT_EQ(GetORVSecret(ctx(), QStringLiteral("MapsServiceKey")), secret);
        EXPECT_EQ(GetLocalSecret(ctx(), QStringLiteral("FTPPassword")), secret);
        EXPECT_FALSE(storedGlobal(QStringLiteral("MapsServiceKey")).isValid());
        for (const QString& stored : {storedLocal(QStringLiteral("orv_par.MapsServiceKey")), storedLocal(QStringLiteral("FTPPassword"))}) {
            EXPECT_EQ(stored.startsWith(QLatin1String("orv-sealed:")), !secret.isEmpty()) << stored.toStdString();
            if (!secret.trimmed().isEmpty()) {
                EXPECT_FALSE(stored.contains(secret.trimmed()));
            }
        }
    }
    // A key never stored reads as its default.
    EXPECT_EQ(GetORVSecret(ctx(), QStringLiteral("BarcodeCatalogUserKey"), QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_EQ(GetLocalSecret(ctx(), QStringLiteral("NoSuchSecret"), QStringLiteral("none")), QStringLiteral("none"));
    // The key is the user's alone, beside no file of the data folder.
    const QFileInfo key(sealingKeyFile(ctx().paths()));
    EXPECT_TRUE(key.exists());
    EXPECT_EQ(key.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther), QFileDevice::Permissions());
    EXPECT_FALSE(key.absoluteFilePath().startsWith(ctx().DefaultPath()));
}

// What an older program stored, scrambled or in clear, is read once and moved: the workstation
// keeps it sealed, and a file database's books let it go (a server's once it is set anew).
TEST_P(SecretParamsTest, AnOlderProgramsSecretsAreReadOnceAndMoved)
{
    const QString digest = QStringLiteral("0cc175b9c0f1b6a831c399e269772661");
    db().execute(QStringLiteral("insert into orv_par (param_name, param_type, text_value) values (?, 0, ?)"), {QStringLiteral("FranchiseServicePassword"), digest});
    db().execute(QStringLiteral("insert into orv_par (param_name, param_type, text_value) values (?, 0, ?)"),
                 {QStringLiteral("MapsServiceKey"), scrambledSecret(QStringLiteral("map key"))});
    SetLocalParam(ctx(), QStringLiteral("FTPPassword"), QStringLiteral("1.50"));
    SetLocalParam(ctx(), QStringLiteral("SomePassword"), scrambledSecret(QStringLiteral("ftp pass")));
    for (int reading = 0; reading < 2; ++reading) {
        EXPECT_EQ(GetORVSecret(ctx(), QStringLiteral("FranchiseServicePassword")), digest);
        EXPECT_EQ(GetORVSecret(ctx(), QStringLiteral("MapsServiceKey")), QStringLiteral("map key"));
        EXPECT_EQ(GetLocalSecret(ctx(), QStringLiteral("FTPPassword")), QStringLiteral("1.50"));
        EXPECT_EQ(GetLocalSecret(ctx(), QStringLiteral("SomePassword")), QStringLiteral("ftp pass"));
    }
    for (const char* name : {"orv_par.FranchiseServicePassword", "orv_par.MapsServiceKey", "FTPPassword", "SomePassword"})
        EXPECT_TRUE(storedLocal(QLatin1String(name)).startsWith(QLatin1String("orv-sealed:"))) << name;
    EXPECT_EQ(storedGlobal(QStringLiteral("MapsServiceKey")).isValid(), isPostgres());
    SetORVSecret(ctx(), QStringLiteral("MapsServiceKey"), QStringLiteral("new key"));
    EXPECT_FALSE(storedGlobal(QStringLiteral("MapsServiceKey")).isValid());
    EXPECT_EQ(GetORVSecret(ctx(), QStringLiteral("MapsServiceKey")), QStringLiteral("new key"));
}

// A connection string keeps its server, database and user in clear and its password sealed; an
// older program's scrambled string, or one with its password in clear, is moved as it is read.
TEST_P(SecretParamsTest, AConnectionStringKeepsItsPasswordSealed)
{
    const QString server = QStringLiteral("Provider=PostgreSQL;Data Source=db.example:5432;Initial Catalog=shop;User ID=clerk;Password=\"pa;ss word\"");
    StoreConnectionParam(ctx(), QStringLiteral("FreshCopyConnectionString"), server);
    const QString stored = storedLocal(QStringLiteral("FreshCopyConnectionString"));
    EXPECT_FALSE(stored.contains(QStringLiteral("pa;ss")));
    EXPECT_TRUE(stored.contains(QStringLiteral("Initial Catalog=shop")));
    EXPECT_TRUE(isKeptSecret(GetParameterFromConnection(stored, QStringLiteral("Password"))));
    EXPECT_EQ(GetParameterFromConnection(ReadConnectionParam(ctx(), QStringLiteral("FreshCopyConnectionString")), QStringLiteral("Password")),
              QStringLiteral("pa;ss word"));
    // Without a password there is nothing to keep.
    const QString file = QStringLiteral("Provider=SQLite;Data Source=/tmp/orv_be.db");
    StoreConnectionParam(ctx(), QStringLiteral("FreshCopyConnectionString"), file);
    EXPECT_EQ(storedLocal(QStringLiteral("FreshCopyConnectionString")), file);

    for (const QString& older : {storedConnectionString(server), server}) {
        SetLocalParam(ctx(), QStringLiteral("ORVConnectionString"), older);
        EXPECT_EQ(GetParameterFromConnection(ReadConnectionParam(ctx(), QStringLiteral("ORVConnectionString")), QStringLiteral("Password")),
                  QStringLiteral("pa;ss word"));
        const QString moved = storedLocal(QStringLiteral("ORVConnectionString"));
        EXPECT_FALSE(moved.contains(QStringLiteral("pa;ss")));
        EXPECT_FALSE(moved.startsWith(QStringLiteral("xyz")));
        EXPECT_EQ(GetParameterFromConnection(openedConnectionString(ctx(), moved), QStringLiteral("Password")), QStringLiteral("pa;ss word"));
    }
}

// A key file left empty (a program stopped between making it and writing the key) holds no key
// anything was sealed under: the key made next takes its place, whole and owner-only, and an
// older program's password in clear is sealed under it as it is read. A key file with other
// content is no key of this program's and is left as it is: nothing is sealed under it, and
// setting a secret says so.
TEST_P(SecretParamsTest, AnEmptyKeyFileIsReplacedAndADamagedOneLeftAlone)
{
    const QString key = sealingKeyFile(ctx().paths());
    struct Case {
        const char* what;
        QByteArray content;
        bool sealed;
    };
    for (const Case& c : {Case{"empty", QByteArray(), true}, Case{"damaged", QByteArray("short"), false}}) {
        SCOPED_TRACE(c.what);
        QFile::remove(key);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(key).absolutePath()));
        QFile f(key);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        SetLocalParam(ctx(), QStringLiteral("FTPPassword"), QStringLiteral("clear pass"));

        EXPECT_EQ(GetLocalSecret(ctx(), QStringLiteral("FTPPassword")), QStringLiteral("clear pass"));
        EXPECT_EQ(storedLocal(QStringLiteral("FTPPassword")).startsWith(QLatin1String("orv-sealed:")), c.sealed) << storedLocal(QStringLiteral("FTPPassword")).toStdString();
        EXPECT_EQ(GetLocalSecret(ctx(), QStringLiteral("FTPPassword")), QStringLiteral("clear pass"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray now = f.readAll();
        f.close();
        if (c.sealed) {
            EXPECT_EQ(now.size(), 32);
            EXPECT_EQ(QFileInfo(key).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        } else {
            EXPECT_EQ(now, c.content);
            EXPECT_THROW(SetLocalSecret(ctx(), QStringLiteral("FTPPassword"), QStringLiteral("new pass")), Error);
        }
        EXPECT_FALSE(QFileInfo::exists(key + QStringLiteral(".part")));
    }
}

// A copy of the data folder on another account (another configuration folder) holds no secret:
// what was sealed there cannot be opened, and reads as nothing.
TEST_P(SecretParamsTest, ACopyOfTheDataFolderAloneYieldsNoSecret)
{
    SetLocalSecret(ctx(), QStringLiteral("FTPPassword"), QStringLiteral("ftp pass"));
    StoreConnectionParam(ctx(), QStringLiteral("MovedToServerConnectionString"),
                         QStringLiteral("Provider=PostgreSQL;Data Source=h;Initial Catalog=d;User ID=u;Password=server pass"));
    const QString key = sealingKeyFile(ctx().paths());
    ASSERT_TRUE(QFile::exists(key));
    // The same settings file, read with another user's key.
    ASSERT_TRUE(QFile::remove(key));
    EXPECT_EQ(GetLocalSecret(ctx(), QStringLiteral("FTPPassword"), QStringLiteral("none")), QStringLiteral("none"));
    const QString connection = ReadConnectionParam(ctx(), QStringLiteral("MovedToServerConnectionString"));
    EXPECT_TRUE(GetParameterFromConnection(connection, QStringLiteral("Password")).isEmpty()) << connection.toStdString();
    EXPECT_EQ(GetParameterFromConnection(connection, QStringLiteral("Initial Catalog")), QStringLiteral("d"));
}

ORV_ON_BOTH_ENGINES(SecretParamsTest);

} // namespace
