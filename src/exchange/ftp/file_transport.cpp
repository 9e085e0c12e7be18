#include "exchange/ftp/file_transport.h"

#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/guarded.h"
#include "session/secret_params.h"
#include "session/secret_setting.h"
#include "workstation/context.h"
#include "workstation/file_moves.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orv {

namespace {

const QString kForm = QStringLiteral("frmFileTransport");
const QString kScheme = QStringLiteral("ftp://");

} // namespace

FileTransport::FileTransport(Context& ctx, TransportView* view) : m_ctx(ctx), m_view(view), m_ftp(ctx)
{
    m_ftp.whileWaiting = [this] {
        if (m_view)
            m_view->letEventsRun();
    };
}

void FileTransport::setLocalFolder(QString& folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    m_localFolder = folder;
}

bool FileTransport::ReadSettings()
{
    return guarded(m_ctx, QStringLiteral("ReadSettings"), [&] {
        ServerWithDir = setting::read(m_ctx, setting::FtpAddress);
        UserName = setting::read(m_ctx, setting::FtpLogin);
        Password = setting::secret(m_ctx, setting::FtpPassword);
    });
}

QString FileTransport::ServerNamePart() const
{
    const qsizetype scheme = ServerWithDir.indexOf(kScheme, 0, Qt::CaseInsensitive);
    const QString rest = scheme >= 0 ? ServerWithDir.mid(scheme + kScheme.size()) : ServerWithDir;
    return rest.section(QLatin1Char('/'), 0, 0);
}

QString FileTransport::ServerDirPart() const
{
    const qsizetype scheme = ServerWithDir.indexOf(kScheme, 0, Qt::CaseInsensitive);
    const QString rest = scheme >= 0 ? ServerWithDir.mid(scheme + kScheme.size()) : ServerWithDir;
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : rest.mid(slash);
}

QString FileTransport::FileNamePart(const QString& name, int part)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    return part == 1 ? name.left(dot) : name.mid(dot + 1);
}

QString FileTransport::numberedName(const QString& name, int n)
{
    if (!name.contains(QLatin1Char('.')))
        return name + QLatin1Char('_') + QString::number(n);
    return FileNamePart(name, 1) + QLatin1Char('_') + QString::number(n) + QLatin1Char('.') + FileNamePart(name, 2);
}

bool FileTransport::Connect()
{
    bool connected = false;
    guarded(m_ctx, QStringLiteral("Connect"), [&] {
        m_ftp.ConnectionOpen();
        if (!m_ftp.IsConnectionOpen()) {
            ShowMessage(m_ctx, Msg::FtpNoInternetHandle);
            return;
        }
        m_ftp.Init(ServerNamePart(), UserName, Password);
        m_ftp.SessionOpen();
        if (!m_ftp.IsSessionOpen()) {
            ShowMessage(m_ctx, Msg::FtpSessionNotOpened);
            return;
        }
        const QString dir = ServerDirPart();
        if (!dir.isEmpty() && !m_ftp.CommandCWD(dir)) {
            ShowMessage(m_ctx, Msg::FtpFolderNotReached, {dir});
            return;
        }
        connected = true;
    });
    return connected;
}

int FileTransport::CopyBulk(bool IsProgressFormVisible, int bife)
{
    m_visible = IsProgressFormVisible && m_view;
    if (m_view) {
        m_view->setShown(IsProgressFormVisible);
        m_view->stopIdle();
    }
    switch (CopyDirection) {
    case Upload: return CopyBulkToFTP(bife);
    case Download: return CopyBulkFromFTP(bife);
    default: return 0;
    }
}

void FileTransport::startProgress(int total, bool upload)
{
    if (!m_visible)
        return;
    m_view->setMaximum(total);
    QString caption = TranslateWord(m_ctx, upload ? QStringLiteral("Copy files to ftp://") : QStringLiteral("Copy files from ftp://"), kForm) +
                      UserName + QLatin1Char('@') + ServerWithDir;
    if (caption.size() > (upload ? 50 : 53))
        caption = caption.left(50) + QStringLiteral("...");
    m_view->setCaption(caption + QStringLiteral("\r\n") + TranslateWord(m_ctx, QStringLiteral("Total:"), kForm) + QLatin1Char(' ') + QString::number(total));
}

void FileTransport::progressStep()
{
    if (!m_view)
        return;
    m_view->letEventsRun();
    if (m_visible)
        m_view->step();
}

bool FileTransport::IsFileExistsOnFTP(const QString& name) const
{
    return m_ftp.names().contains(name, Qt::CaseSensitive);
}

int FileTransport::CopyBulkToFTP(int bife)
{
    int count = 0;
    guarded(m_ctx, QStringLiteral("CopyBulkToFTP"), [&] {
        const QDir local(m_localFolder);
        local.mkpath(QStringLiteral("arh/") + m_ctx.now().date().toString(QStringLiteral("yyyy-MM-dd")));
        const QStringList files = local.entryList({FileMask}, QDir::Files, QDir::Name);
        if (files.isEmpty() || !Connect())
            return;
        // Every name of the server folder: a numbered name must not be taken either.
        if (bife == 0)
            m_ftp.FillItemsCollections(QString(), QStringLiteral("*"));
        startProgress(int(files.size()), true);
        for (const QString& name : files) {
            progressStep();
            QString remote = name;
            for (int n = 1; bife == 0 && IsFileExistsOnFTP(remote); ++n)
                remote = numberedName(name, n);
            if (m_ftp.CommandPut(local.filePath(name), remote))
                QFile::remove(local.filePath(name));
            else
                ShowMessage(m_ctx, Msg::FtpUploadFailed, {m_localFolder + name});
            ++count;
        }
    });
    return count;
}

int FileTransport::CopyBulkFromFTP(int bife)
{
    int count = 0;
    guarded(m_ctx, QStringLiteral("CopyBulkFromFTP"), [&] {
        if (!Connect())
            return;
        m_ftp.FillItemsCollections(QString(), FileMask);
        const QStringList names = m_ftp.names();
        const QList<qint64> sizes = m_ftp.sizes();
        const QList<QVariant> attributes = m_ftp.ItemCollection(1).value_or(QVariantList());
        if (names.isEmpty())
            return;
        startProgress(int(names.size()), false);
        const QDir local(m_localFolder);
        for (int i = 0; i < names.size(); ++i) {
            progressStep();
            const QString& name = names.at(i);
            if (attributes.value(i).toUInt() & FTP::kAttributeDirectory)
                continue;   // a folder whose name matches the mask is no file to fetch
            if (bife == 2 && QFileInfo::exists(local.filePath(name)))
                continue;
            QString localName = name;
            for (int n = 1; bife == 0 && QFileInfo::exists(local.filePath(localName)); ++n)
                localName = numberedName(name, n);
            // Fetched under a name no reader of the folder takes; its own name once complete.
            QString fetched = local.filePath(localName) + QStringLiteral(".download");
            if (!m_ftp.CommandGet(name, fetched)) {
                ShowMessage(m_ctx, Msg::FtpDownloadFailed, {name});
                return;
            }
            if (QFileInfo(fetched).size() != sizes.at(i)) {
                QFile::remove(fetched);   // the server keeps it; a later run fetches it again
            } else if (!m_ftp.CommandDelete(name)) {
                // Kept on the server, it would arrive again: the local copy goes, so that the
                // file is only ever in one place.
                QFile::remove(fetched);
                ShowMessage(m_ctx, Msg::FtpDeleteFailed, {name});
                return;
            } else {
                if (bife != 0 && bife != 2)
                    QFile::remove(local.filePath(localName));
                // A name taken the moment before gets the next number.
                for (int n = 1; !moveWithoutReplacing(fetched, local.filePath(localName)); ++n)
                    localName = numberedName(name, n);
            }
            ++count;
        }
    });
    return count;
}

bool FileTransport::DeleteFile(const QString& strFileName)
{
    bool deleted = false;
    guarded(m_ctx, QStringLiteral("DeleteFile"), [&] {
        m_ftp.FillItemsCollections(QString(), strFileName);
        if (!IsFileExistsOnFTP(strFileName)) {
            ShowMessage(m_ctx, Msg::FtpFileNotOnServer, {strFileName});
            return;
        }
        deleted = m_ftp.CommandDelete(strFileName);
        if (!deleted)
            ShowMessage(m_ctx, Msg::FtpDeleteFailed, {strFileName});
    });
    return deleted;
}

bool FileTransport::IsAllDataCorrect()
{
    if (!QFileInfo(m_localFolder).isDir()) {
        ShowMessage(m_ctx, Msg::FtpLocalFolderMissing);
        return false;
    }
    if (CopyDirection == Nothing)
        CopyDirection = Upload;
    if (ServerWithDir.isEmpty()) {
        ShowMessage(m_ctx, Msg::FtpServerNotSet);
        return false;
    }
    return true;
}

} // namespace orv
