/*
 * Runs the FTP client and the bulk transport against a real server on loopback and compares what
 * is left on both sides. The fixture gives the server one folder and the transport another, so a
 * test prepares files directly on disk, starts the server, copies, and reads the folders again.
 * Failures are checked through two channels: the message numbers shown to the user and the text of
 * the error report file. The last test writes to that report without any server.
 */
#include "exchange/ftp/file_transport.h"
#include "exchange/ftp/ftp_client.h"
#include "exchange/ftp/ftp_error_report.h"
#include "exchange/ftp_server.h"
#include "lang/message_ids.h"
#include "lang/workstation_fixture.h"
#include "support/file_access.h"
#include "workstation/local_params.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

const QString kPassword = QStringLiteral("secret");

// The transfer window as the transport sees it, recording what it is told.
class FakeTransportView : public TransportView {
public:
    void setShown(bool s) override { shown = s; }
    void stopIdle() override {}
    void setCaption(const QString& text) override { caption = text; }
    void setMaximum(int total) override { maximum = total; }
    void step() override { ++steps; }
    // The hook gives a test control in the middle of a copy, between the transport's own steps.
    void letEventsRun() override
    {
        if (onEvents)
            onEvents();
    }
    bool shown = false;
    QString caption;
    // Starts at -1, so a maximum that was never set differs from one set to 0.
    int maximum = -1;
    int steps = 0;
    std::function<void()> onEvents;
};

// The served folder and the local one are siblings under tempPath(), so a file that escapes the
// local folder can be looked for one level up.
class FtpExchange : public LocalWorkstationTest {
protected:
    void SetUp() override
    {
        LocalWorkstationTest::SetUp();
        QDir(tempPath()).mkpath(QStringLiteral("server/sub"));
        QDir(tempPath()).mkpath(QStringLiteral("local"));
    }
    QString server(const QString& name = QString()) const { return tempPath() + QStringLiteral("/server/") + name; }
    QString local(const QString& name = QString()) const { return tempPath() + QStringLiteral("/local/") + name; }
    // A failed ASSERT leaves just this helper: the test is marked as failed but goes on. The file
    // is closed on return, so the bytes are on disk before a server lists them.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        // The marker keeps a file that cannot be opened apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QStringList files(const QString& folder)
    {
        QStringList out = QDir(folder).entryList(QDir::Files);
        // The plain sort is case sensitive, so expected lists do not depend on the order QDir
        // uses.
        out.sort();
        return out;
    }
    QString report() { return QString::fromLatin1(read(ctx().paths().dataFile(QStringLiteral("err_ftp_report.txt")))); }

    // A transport on the server, user "shop".
    std::unique_ptr<FileTransport> transport(const LoopbackFtpServer& srv, int direction, const QString& mask, TransportView* view = nullptr,
                                             const QString& password = kPassword)
    {
        auto t = std::make_unique<FileTransport>(ctx(), view);
        t->ServerWithDir = QStringLiteral("ftp://") + srv.address();
        t->UserName = QStringLiteral("shop");
        t->Password = password;
        t->CopyDirection = direction;
        t->FileMask = mask;
        QString folder = local();
        t->setLocalFolder(folder);
        return t;
    }
};

// A macro, because ASSERT_TRUE must return from the test itself and the server must live until the
// test ends. Commas inside a braced option list split the macro's arguments, and __VA_ARGS__ joins
// them again.
#define START_SERVER(name, ...)                      \
    LoopbackFtpServer name(server(), ##__VA_ARGS__); \
    ASSERT_TRUE(name.running()) << name.error().toStdString()

TEST_F(FtpExchange, ClientListsChangesFolderGetsPutsAndDeletes)
{
    write(server(QStringLiteral("a.grr")), "alpha");
    write(server(QStringLiteral("B.GRR")), "bravo!");
    write(server(QStringLiteral("c.zip")), "zip");
    write(server(QStringLiteral("sub/d.grr")), "delta");
    START_SERVER(srv);

    FTP ftp(ctx());
    ftp.ConnectionOpen();
    ftp.Init(srv.address(), QStringLiteral("shop"), kPassword);
    ftp.SessionOpen();
    ASSERT_TRUE(ftp.IsSessionOpen());

    ftp.FillItemsCollections(QString(), QStringLiteral("*.grr"));
    QStringList names = ftp.names();
    names.sort();
    // The mask ignores case, since "*.grr" also finds B.GRR. Capitals sort before small letters,
    // hence the order.
    EXPECT_EQ(names, (QStringList{QStringLiteral("B.GRR"), QStringLiteral("a.grr")}));
    // Sizes run parallel to names, in the server's order, so the index comes from the unsorted
    // list: "bravo!" is 6 bytes.
    EXPECT_EQ(ftp.sizes().at(ftp.names().indexOf(QStringLiteral("B.GRR"))), 6);
    EXPECT_FALSE(ftp.ItemCollection(4).has_value());
    // A new listing replaces the previous one, and no match leaves the collections empty.
    ftp.FillItemsCollections(QString(), QStringLiteral("*.none"));
    EXPECT_TRUE(ftp.names().isEmpty());

    QString got = local(QStringLiteral("a.grr"));
    {
        // A download is for this program to read: its owner's only, in any folder.
        const FolderOthersMayRead open(local());
        EXPECT_TRUE(ftp.CommandGet(QStringLiteral("a.grr"), got));
    }
    EXPECT_EQ(read(got), QByteArray("alpha"));
    EXPECT_EQ(accessOf(got), mode_t(0600));
    QDir().mkpath(ctx().paths().path_to_prog());
    // An empty target means the program folder under the remote name; the path chosen is handed
    // back through the argument. The folder is created first so that the file has somewhere to go.
    QString intoProgram;
    EXPECT_TRUE(ftp.CommandGet(QStringLiteral("a.grr"), intoProgram));
    EXPECT_EQ(intoProgram, ctx().paths().path_to_prog() + QStringLiteral("/a.grr"));

    write(local(QStringLiteral("up.grr")), "uploaded");
    // Left empty, the remote name is taken from the local file and handed back.
    QString remote;
    EXPECT_TRUE(ftp.CommandPut(local(QStringLiteral("up.grr")), remote));
    EXPECT_EQ(remote, QStringLiteral("up.grr"));
    EXPECT_EQ(read(server(QStringLiteral("up.grr"))), QByteArray("uploaded"));
    QString none;
    EXPECT_FALSE(ftp.CommandPut(local(QStringLiteral("missing.grr")), none));

    EXPECT_TRUE(ftp.CommandDelete(QStringLiteral("up.grr")));
    EXPECT_FALSE(QFile::exists(server(QStringLiteral("up.grr"))));
    EXPECT_FALSE(ftp.CommandDelete(QStringLiteral("up.grr")));

    // Four commands fail in this test, but the missing local file and the empty folder name add no
    // block to the report, which leaves two.
    EXPECT_FALSE(ftp.CommandCWD(QString()));
    EXPECT_FALSE(ftp.CommandCWD(QStringLiteral("missing")));
    EXPECT_TRUE(ftp.CommandCWD(QStringLiteral("sub")));
    // With no folder given, the listing follows the session's current folder, now "sub".
    ftp.FillItemsCollections(QString(), QStringLiteral("*.grr"));
    EXPECT_EQ(ftp.names(), QStringList{QStringLiteral("d.grr")});
    // The failed delete and change of folder left a block each; the password is never there.
    EXPECT_EQ(report().count(QStringLiteral("--- Catch error from FTP Application (Class Module) ---")), 2) << report().toStdString();
    EXPECT_FALSE(report().contains(kPassword));
}

TEST_F(FtpExchange, ARefusedLoginIsSaidAndReportedWithoutThePassword)
{
    START_SERVER(srv);
    const QString wrong = QStringLiteral("Wr0ng-pass");
    auto t = transport(srv, FileTransport::Download, QStringLiteral("*.grr"), nullptr, wrong);
    EXPECT_EQ(t->CopyBulk(false, 0), 0);
    // The whole list is compared, so the user sees exactly one message for the refused login.
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::FtpSessionNotOpened});
    const QString text = report();
    EXPECT_TRUE(text.startsWith(QStringLiteral("--- Catch error from FTP Application (Class Module) ---\r\nWhen:\t"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Where:\tftp: SessionOpen\r\nWhat:\t(67) "))) << text.toStdString();
    EXPECT_FALSE(text.contains(wrong));
}

TEST_F(FtpExchange, NamesWithSeparatorsFromTheServerAreRefused)
{
    write(server(QStringLiteral("ok.grr")), "fine");
    START_SERVER(srv, {QStringLiteral("--odd-names")});
    // The listing now also holds names with path separators. One valid file beside them shows that
    // a refused name is skipped and does not end the copy.
    auto t = transport(srv, FileTransport::Download, QStringLiteral("*.grr"));
    EXPECT_EQ(t->CopyBulk(false, 0), 1);
    EXPECT_EQ(files(local()), QStringList{QStringLiteral("ok.grr")});
    // Joined to the local folder, a name such as "../up.grr" would land here, one level above it.
    EXPECT_FALSE(QFile::exists(tempPath() + QStringLiteral("/up.grr")));
    // The backslash is refused as well, although POSIX allows it in a plain file name. Refusals go
    // to the report alone, with no message to the user.
    EXPECT_TRUE(report().contains(QStringLiteral("(refused name) the server listed \"sub\\in.grr\""))) << report().toStdString();
    EXPECT_TRUE(ui().numbers().isEmpty());
}

TEST_F(FtpExchange, DownloadNumbersTakenNamesChecksSizesAndDeletesOnTheServer)
{
    write(server(QStringLiteral("a.grr")), "alpha");
    write(server(QStringLiteral("b.grr")), "new bravo");
    write(server(QStringLiteral("liar.grr")), "listed one byte larger");
    write(server(QStringLiteral("c.zip")), "zip");
    write(local(QStringLiteral("b.grr")), "old bravo");
    START_SERVER(srv);

    FakeTransportView view;
    auto t = transport(srv, FileTransport::Download, QStringLiteral("*.grr"), &view);
    // The mask picks a, b and liar, so the result is 3. It counts liar.grr too, although its copy
    // is removed after the size check and two new files remain.
    EXPECT_EQ(t->CopyBulk(true, 0), 3);
    EXPECT_EQ(view.maximum, 3);
    EXPECT_EQ(view.steps, 3);
    EXPECT_TRUE(view.caption.contains(QStringLiteral("shop@ftp://127.0.0.1"))) << view.caption.toStdString();
    EXPECT_TRUE(view.caption.endsWith(QStringLiteral(" 3"))) << view.caption.toStdString();
    // With mode 0 a taken name gets a number: b.grr exists here, so the new one becomes b_1.grr
    // and the old one stays untouched.
    EXPECT_EQ(files(local()), (QStringList{QStringLiteral("a.grr"), QStringLiteral("b.grr"), QStringLiteral("b_1.grr")}));
    EXPECT_EQ(read(local(QStringLiteral("b.grr"))), QByteArray("old bravo"));
    EXPECT_EQ(read(local(QStringLiteral("b_1.grr"))), QByteArray("new bravo"));
    // The size that did not check out: the copy is gone, the server keeps its file.
    EXPECT_EQ(files(server()), (QStringList{QStringLiteral("c.zip"), QStringLiteral("liar.grr")}));

    // bife 2 leaves a file whose name is taken here on the server, uncounted.
    write(server(QStringLiteral("a.grr")), "alpha again");
    EXPECT_EQ(transport(srv, FileTransport::Download, QStringLiteral("a.grr"))->CopyBulk(false, 2), 0);
    EXPECT_TRUE(QFile::exists(server(QStringLiteral("a.grr"))));
    EXPECT_EQ(read(local(QStringLiteral("a.grr"))), QByteArray("alpha"));
    EXPECT_TRUE(ui().numbers().isEmpty());
}

TEST_F(FtpExchange, UploadNumbersNamesTakenOnTheServerOrOverwrites)
{
    write(server(QStringLiteral("a.grr")), "first");
    write(server(QStringLiteral("a_1.grr")), "second");
    write(server(QStringLiteral("e.grr")), "old e");
    write(local(QStringLiteral("a.grr")), "third");
    START_SERVER(srv);
    // Both a.grr and a_1.grr are taken on the server, so the search goes on to a_2.grr. After the
    // upload the source leaves the local folder, and a folder named after the context's date
    // stands under "arh".
    EXPECT_EQ(transport(srv, FileTransport::Upload, QStringLiteral("a.grr"))->CopyBulk(false, 0), 1);
    EXPECT_EQ(read(server(QStringLiteral("a_2.grr"))), QByteArray("third"));
    EXPECT_EQ(read(server(QStringLiteral("a.grr"))), QByteArray("first"));
    EXPECT_FALSE(QFile::exists(local(QStringLiteral("a.grr"))));
    EXPECT_TRUE(QDir(local(QStringLiteral("arh/") + ctx().now().date().toString(QStringLiteral("yyyy-MM-dd")))).exists());

    write(local(QStringLiteral("e.grr")), "new e");
    // Mode 1 overwrites: the name is taken, yet no number is added.
    EXPECT_EQ(transport(srv, FileTransport::Upload, QStringLiteral("e.grr"))->CopyBulk(false, 1), 1);
    EXPECT_EQ(read(server(QStringLiteral("e.grr"))), QByteArray("new e"));
    // Without an extension the number goes at the end; with one it goes before the dot, as in
    // a_2.grr.
    EXPECT_EQ(FileTransport::numberedName(QStringLiteral("README"), 2), QStringLiteral("README_2"));
}

TEST_F(FtpExchange, AServerThatStopsMidwayLeavesNoPartOfAFile)
{
    // At 50 000 bytes a second the server sends some 128 KiB of a file and then pauses for about
    // two seconds, so the second file is caught halfway whatever the speed of the machine.
    write(server(QStringLiteral("one.grr")), QByteArray(200000, '1'));
    write(server(QStringLiteral("two.grr")), QByteArray(200000, '2'));
    START_SERVER(srv, {QStringLiteral("--slow"), QStringLiteral("50000")});
    FakeTransportView view;
    view.onEvents = [&] {
        // The step count stays at 2 while the second file is under way, so this may call stop()
        // repeatedly, which does no harm.
        if (view.steps == 2)   // the second file is on its way
            srv.stop();
    };
    auto t = transport(srv, FileTransport::Download, QStringLiteral("*.grr"), &view);
    // Just the completed file counts. The broken one gives a message, and its partial copy must
    // not stay behind.
    EXPECT_EQ(t->CopyBulk(true, 0), 1);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::FtpDownloadFailed});
    const QStringList arrived = files(local());
    // Which file comes first depends on the server's listing, so the test checks the number and
    // size, not the name. The assertion also guards first() against an empty list.
    ASSERT_EQ(arrived.size(), 1) << arrived.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(read(local(arrived.first())).size(), 200000);
}

TEST_F(FtpExchange, TheErrorReportStartsAnewPastItsLimit)
{
    const QString path = ctx().paths().dataFile(QStringLiteral("err_ftp_report.txt"));
    // Ten bytes short of the limit, any block takes the file over it. The block is still written
    // to the old file, which is then renamed with the time, so the usual path is gone until the
    // next error.
    write(path, QByteArray(kFtpErrorReportLimit - 10, '.'));
    // A fixed clock makes the name of the moved file predictable.
    ctx().setClock([] { return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)); });
    // The last argument is the secret: each place where it occurs in the text becomes "***".
    WriteFtpErrorReport(ctx(), QStringLiteral("ftp: CommandGet"), QStringLiteral("(7) no answer from pass"), QStringLiteral("pass"));
    EXPECT_FALSE(QFile::exists(path));
    const QByteArray moved = read(ctx().paths().dataFile(QStringLiteral("err_ftp_report_at_2024-05-06_07-08-09.txt")));
    EXPECT_GT(moved.size(), kFtpErrorReportLimit);
    EXPECT_TRUE(moved.endsWith("Where:\tftp: CommandGet\r\nWhat:\t(7) no answer from ***\r\n")) << moved.right(100).toStdString();
    // An empty secret masks nothing, and the text arrives unchanged in a fresh file.
    WriteFtpErrorReport(ctx(), QStringLiteral("ftp: CommandPut"), QStringLiteral("(9) refused"), QString());
    EXPECT_TRUE(read(path).startsWith("--- Catch error from FTP Application (Class Module) ---\r\nWhen:\t"));
    EXPECT_TRUE(read(path).contains("Where:\tftp: CommandPut\r\nWhat:\t(9) refused\r\n"));
}

} // namespace
