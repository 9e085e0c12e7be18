#include "shell/command_line.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

struct CommandLineCase {
    QStringList arguments;
    QString login;
    QString password;
};

TEST(CommandLine, LoginAndPasswordTokens)
{
    const QList<CommandLineCase> cases{
        {{}, {}, {}},
        {{QStringLiteral("-LOGIN:anna")}, QStringLiteral("anna"), {}},
        {{QStringLiteral("-login:")}, QString(), {}},
        {{QStringLiteral("-login:anna"), QStringLiteral("-Password:s3cret")}, QStringLiteral("anna"), QStringLiteral("s3cret")},
        // A later token of the same kind wins; anything else is ignored.
        {{QStringLiteral("-login:anna"), QStringLiteral("/x"), QStringLiteral("-login:boris")}, QStringLiteral("boris"), {}},
        // The command line is split at blanks: a value cannot hold one.
        {{QStringLiteral("-login:anna maria")}, QStringLiteral("anna"), {}},
        // The value keeps its letter case and what follows the colon; a password may hold ":".
        {{QStringLiteral("-password:a:B;c")}, {}, QStringLiteral("a:B;c")},
        {{QStringLiteral("login:anna"), QStringLiteral("--login:x")}, {}, {}},
    };
    for (const CommandLineCase& c : cases) {
        const CommandLineLogin got = parseCommandLine(c.arguments);
        EXPECT_EQ(got.login, c.login) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(got.password, c.password) << c.arguments.join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace
