/*
 * Tests an FTP target by sending a small file there and deleting it again. TestFtpConnection
 * writes the file locally, runs it through a FileTransport, and removes the local copy only after
 * both remote steps worked.
 */
#include "settings/ftp_test.h"

#include <QFile>

#include "db/error.h"
#include "exchange/ftp/file_transport.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "workstation/context.h"
#include "workstation/private_files.h"
#include "workstation/uihost.h"

namespace orv::settings {

// For 5 March 2024, 14:07:09, this gives test_ftp_at_2024-03-05_14-07-09.txt; the name has no
// colons, which Windows file names do not allow.
QString ftpTestFileName(const QDateTime& at)
{
    return QStringLiteral("test_ftp_at_") + at.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QStringLiteral(".txt");
}

bool TestFtpConnection(Context& ctx, const FtpTestTarget& target)
{
    const QString folder = ctx.paths().MyDocumentsPath() + QStringLiteral("/ORV3DataBase/");
    const QString name = ftpTestFileName(ctx.now());
    bool sent = false;
    try {
        if (!makePrivateFolder(folder))
            throw errors::unspecified(QStringLiteral("The folder %1 cannot be made.").arg(folder));
        QFile file(folder + name);
        if (!openPrivate(file, QIODevice::WriteOnly | QIODevice::Append) || file.write("Test file\r\n") < 0)
            throw errors::unspecified(QStringLiteral("The test file %1 cannot be written.").arg(file.fileName()));
        // Closed before the upload, so that the buffered text is on disk when the transport reads
        // the file.
        file.close();

        ctx.ui.setBusy(true);
        FileTransport transport(ctx);
        transport.CopyDirection = FileTransport::Upload;
        QString local = folder;
        transport.setLocalFolder(local);
        transport.FileMask = name;
        transport.ServerWithDir = target.address.trimmed();
        transport.UserName = target.login.trimmed();
        transport.Password = target.password.trimmed();
        // The transport tells its own failures.
        sent = transport.CopyBulk(false, 0) != 0 && transport.DeleteFile(name);
        ctx.ui.setBusy(false);
    } catch (const std::exception& e) {
        // Needed here as well, since an exception skips the reset above.
        ctx.ui.setBusy(false);
        ShowMessage(ctx, Msg::FreeText, {}, vbOKOnly, errorInfoOf(e).description);
        return false;
    }
    if (!sent)
        return false;
    QFile::remove(folder + name);
    ShowMessage(ctx, Msg::FtpTestSucceeded);
    return true;
}

} // namespace orv::settings
