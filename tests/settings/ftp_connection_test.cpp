/*
 * Runs the FTP connection test against a loopback server and checks what it tells the user and
 * which files it leaves. One good login comes first, then a table of failing ones, all sharing one
 * server and one test folder. Files are counted on both sides, below the server's root and below
 * the workstation's folder.
 */
#include <QDir>
#include <QDirIterator>
#include <QTcpServer>

#include "exchange/ftp_server.h"
#include "lang/message_ids.h"
#include "lang/workstation_fixture.h"
#include "settings/ftp_test.h"

using namespace orv;
using namespace orv::test;
using orv::settings::TestFtpConnection;

namespace {

class FtpConnectionTest : public LocalWorkstationTest {
protected:
    // Every file below a folder (the test folder's archive included), by relative path.
    static QStringList filesBelow(const QString& folder)
    {
        QStringList out;
        // A folder that doesn't exist yields an empty list, so callers needn't check for it first.
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(folder).relativeFilePath(it.next());
        return out;
    }
    QString testFolder() { return ctx().paths().MyDocumentsPath() + QStringLiteral("/ORV3DataBase"); }
    QStringList testFiles() { return filesBelow(testFolder()).filter(QStringLiteral("test_ftp_at_")); }
};

TEST_F(FtpConnectionTest, ASucceedingTestLeavesNoFileAndFailuresAreToldOnceKeepingTheFile)
{
    QDir(tempPath()).mkpath(QStringLiteral("server"));
    const QString root = tempPath() + QStringLiteral("/server");
    LoopbackFtpServer server(root);
    ASSERT_TRUE(server.running()) << server.error().toStdString();

    // The blanks round the address and after the login are deliberate: the test must succeed
    // despite them.
    EXPECT_TRUE(TestFtpConnection(ctx(), {QStringLiteral(" ftp://") + server.address() + QStringLiteral(" "), QStringLiteral("shop "), QStringLiteral("secret")}));
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::FtpTestSucceeded});
    EXPECT_EQ(testFiles(), QStringList{});
    EXPECT_EQ(filesBelow(root), QStringList{});

    // A port where nothing listens: a closed server that was there a moment ago.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // Read before close(), since a closed QTcpServer reports port 0.
    const quint16 nothingThere = closed.serverPort();
    closed.close();

    struct Case {
        const char* what;
        QString address;
        QString password;
        QList<int> told;
    };
    const Case cases[] = {
        {"a wrong password", QStringLiteral("ftp://") + server.address(), QStringLiteral("wrong"), {Msg::FtpSessionNotOpened}},
        {"no server at the address", QStringLiteral("ftp://127.0.0.1:%1").arg(nothingThere), QStringLiteral("secret"), {Msg::FtpSessionNotOpened}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Otherwise the first case would also see FtpTestSucceeded from the good login.
        ui().clear();
        EXPECT_FALSE(TestFtpConnection(ctx(), {c.address, QStringLiteral("shop"), c.password}));
        EXPECT_EQ(ui().numbers(), c.told);
        EXPECT_EQ(testFiles().size(), 1) << testFiles().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(filesBelow(root), QStringList{});
        // A case needs a non-empty password, because contains() finds an empty string in any text.
        for (const MessageRequest& m : ui().messages)
            EXPECT_FALSE(m.params.join(QLatin1Char(' ')).contains(c.password)) << "the password is never shown";
        // The file kept by one case could otherwise be counted in the next.
        QDir(testFolder()).removeRecursively();
    }
}

} // namespace
