#include "db/connection.h"
#include "db/connection_string.h"
#include "session/main_connection.h"
#include "session/secret_params.h"
#include "support/db_fixture.h"
#include "support/password_checked_server.h"
#include "workstation/local_params.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <unistd.h>

using namespace orv;
using namespace orv::test;

namespace {

// A password with ";", quotes, "=" or blanks at its ends is written into the stored connection
// string so that it reads back as typed: the stored, scrambled and unscrambled string logs in on
// a server that checks it, and the masked form shows nothing of it.
TEST(ConnectionPassword, AwkwardPasswordsRoundTripOnAServerThatChecksThem)
{
    PasswordCheckedServer server;
    QString why;
    if (!server.start(why)) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << "CI=true but no password-checked PostgreSQL cluster could be started: " << why.toStdString();
        GTEST_SKIP() << why.toStdString();
    }
    Connection admin;
    ASSERT_TRUE(admin.open(server.adminConnectionString())) << admin.lastErrorText().toStdString();
    admin.execute(QStringLiteral("CREATE ROLE clerk LOGIN"));

    QTemporaryDir dir;
    TestWorkstation ws(dir.path(), QString());
    const QStringList passwords{
        QStringLiteral("ab;cd"),           QStringLiteral("a\"b"),          QStringLiteral("it's"),
        QStringLiteral(" leading blank"),  QStringLiteral("trailing blank "), QStringLiteral("x=y;Password=z"),
        QStringLiteral("\"quoted\""),      QStringLiteral("ab;Initial Catalog=template1"), QStringLiteral("пароль; с пробелом "),
    };
    for (const QString& password : passwords) {
        SCOPED_TRACE(password.toStdString());
        QString literal = password;
        literal.replace(QLatin1Char('\''), QStringLiteral("''"));
        admin.execute(QStringLiteral("ALTER ROLE clerk PASSWORD '%1'").arg(literal));

        Connection typed;
        ASSERT_TRUE(typed.open(server.loginConnectionString(QStringLiteral("clerk"), password))) << typed.lastErrorText().toStdString();
        EXPECT_EQ(typed.password(), password);

        // Stored as the program stores it, read back as the next start reads it.
        SaveFreshCopyConnectionString(*ws.ctx, &typed);
        const QString readBack = ReadConnectionParam(*ws.ctx, QStringLiteral("FreshCopyConnectionString"));
        EXPECT_EQ(GetParameterFromConnection(readBack, QStringLiteral("Password")), password) << readBack.toStdString();
        EXPECT_EQ(GetParameterFromConnection(readBack, QStringLiteral("Initial Catalog")), QStringLiteral("postgres"));
        Connection again;
        EXPECT_TRUE(again.open(readBack)) << again.lastErrorText().toStdString();
        const auto copy = CopyConnectionSettings(&typed);
        EXPECT_TRUE(copy->reopen()) << copy->lastErrorText().toStdString();

        // The masked form shows none of it.
        const qsizetype key = readBack.indexOf(QStringLiteral("Password="));
        ASSERT_GT(key, 0) << readBack.toStdString();
        EXPECT_EQ(maskPasswords(readBack), readBack.left(key) + QStringLiteral("Password=***"));

        // The server does check it.
        Connection wrong;
        EXPECT_FALSE(wrong.open(server.loginConnectionString(QStringLiteral("clerk"), password + QLatin1Char('x'))));
    }
}

} // namespace
