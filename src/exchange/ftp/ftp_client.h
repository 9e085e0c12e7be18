#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace orv {

class Error;
class Workstation;
namespace ftpdetail {
struct Transfer;
}

// The program's FTP client, over libcurl: one session on one server (passive, binary), a
// listing of the current server folder kept in three parallel lists, and one call each to
// change the server folder, delete, download and upload. A failed call answers false and is
// written, with its reason, to the client's own report (err_ftp_report.txt, see
// ftp_error_report.h); nothing is raised to the caller. The password never reaches the report.
//
// Names the server lists are taken only when they are plain file names: a name holding a
// separator, "..", or a control character is refused (and reported), so a server can never
// make a caller write outside its folder or slip a command into the control connection.
// A transfer that stalls for a minute, or a server that stops answering, fails the call.
class FTP {
public:
    // The command codes of BeginCommand and EndCommand.
    enum Command { CWD = 1, FillItems = 2, Get = 3, Put = 4, Delete = 5 };
    // File attributes of the listed items.
    static constexpr quint32 kAttributeDirectory = 0x10;
    static constexpr quint32 kAttributeNormal = 0x80;

    explicit FTP(Workstation& workstation);
    ~FTP();
    FTP(const FTP&) = delete;
    FTP& operator=(const FTP&) = delete;

    // The server ("name" or "name:port"), user and password; nothing is opened.
    void Init(const QString& strServerName, const QString& strUserName, const QString& strPassword);
    void ConnectionOpen();
    bool IsConnectionOpen() const { return m_curl != nullptr; }
    // Logs in; nothing when the session is open already or no connection is.
    void SessionOpen();
    bool IsSessionOpen() const { return m_sessionOpen; }

    // Lists the items of the folder (the current one when empty; it becomes current) whose
    // names match the mask (letter case ignored). The lists are emptied first.
    void FillItemsCollections(const QString& strDirectory, const QString& strFileMask);
    // 1 the attributes, 2 the names, 3 the sizes of the last listing; none for another number.
    std::optional<QVariantList> ItemCollection(int collection_name) const;
    const QStringList& names() const { return m_names; }
    const QList<qint64>& sizes() const { return m_sizes; }

    // Changes the server's current folder: absolute from "/", else below the current one.
    bool CommandCWD(const QString& strDir);
    bool CommandDelete(const QString& strRemoteFileName);
    // Downloads into the local path (the program folder and the remote file's name when
    // empty: the path is then filled in); an existing file is replaced. A failed download
    // leaves no partial file.
    bool CommandGet(const QString& strRemoteFileName, QString& strLocalFileName);
    // Uploads the local file under the remote name (the local file's own name when empty: the
    // name is then filled in).
    bool CommandPut(const QString& strLocalFileName, QString& strRemoteFileName);

    // The text after the last separator ("\" for kind 1, "/" otherwise; a local path of this
    // system may use either); the whole path when there is none.
    static QString GetFileNameOnly(const QString& path, int kind);

    std::function<void(int code)> BeginCommand;
    std::function<void(int code, const Error* error)> EndCommand;
    // Called now and then while a transfer runs, so that the windows keep painting.
    std::function<void()> whileWaiting;

    // The current server folder, "/" being the login folder.
    QString currentFolder() const { return m_folder; }

private:
    using Transfer = ftpdetail::Transfer;
    void ClearCollections();
    void WriteErrorReport(const QString& label, const QString& text);
    bool perform(Transfer& transfer, const QString& label);
    QByteArray urlOf(const QString& folder, const QString& name = QString()) const;
    void end(int code, bool ok, const QString& why);

    Workstation& m_workstation;
    void* m_curl = nullptr;
    bool m_sessionOpen = false;
    QString m_server;
    QString m_user;
    QString m_password;
    QString m_folder = QStringLiteral("/");
    QList<quint32> m_attributes;
    QStringList m_names;
    QList<qint64> m_sizes;
};

} // namespace orv
