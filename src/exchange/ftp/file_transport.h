#pragma once
#include <QString>

#include "exchange/ftp/ftp_client.h"

namespace orv {

class Context;

// What the transport shows while it works: its progress window, or nothing at all.
class TransportView {
public:
    virtual ~TransportView() = default;
    // Shown without blocking, or hidden.
    virtual void setShown(bool shown) = 0;
    // The idle movement of the bar until the first file.
    virtual void stopIdle() = 0;
    virtual void setCaption(const QString& text) = 0;
    virtual void setMaximum(int total) = 0;
    virtual void step() = 0;
    // Lets the windows paint between files and during a transfer (user input stays out).
    virtual void letEventsRun() = 0;
};

// Moves every file that matches a mask between a local folder and one folder of an FTP server,
// in one direction per run: an upload deletes each local file once it is on the server, a
// download deletes each server file once the local copy has the listed size. A name already
// taken at the target gets a numbered one (base_1.ext, base_2.ext, ...). A download lands under
// a temporary name and takes its own only once its size checked out, so a file cut short never
// reaches the folder's readers.
class FileTransport {
public:
    enum Direction { Nothing = 0, Upload = 1, Download = 2 };

    explicit FileTransport(Context& ctx, TransportView* view = nullptr);

    int CopyDirection = Nothing;
    QString FileMask = QStringLiteral("*.grr");
    QString ServerWithDir;   // [ftp://]server[:port][/folder...]
    QString UserName;
    QString Password;
    QString LocalFolder() const { return m_localFolder; }
    // Ends the folder with a separator when it is not empty.
    void setLocalFolder(QString& folder);

    // The server, user and password from the workstation parameters FTPAddress, FTPLogin
    // ("anonymous" unless set) and FTPPassword. False after a reported failure.
    bool ReadSettings();
    // Runs the transfer CopyDirection chooses; the number of files handled. bife 0 numbers a
    // taken name; 2 skips a download whose name is taken locally (an upload overwrites); any
    // other overwrites.
    int CopyBulk(bool IsProgressFormVisible, int bife);
    // Deletes one file of the server folder the last CopyBulk reached.
    bool DeleteFile(const QString& strFileName);
    // The local folder exists and a server is named.
    bool IsAllDataCorrect();

    QString ServerNamePart() const;
    QString ServerDirPart() const;
    // The text before (part 1) or after (any other part) the name's last "."; empty without one.
    static QString FileNamePart(const QString& name, int part);
    // The n-th numbered form of a name: base_n.ext (base_n for a name without extension).
    static QString numberedName(const QString& name, int n);

    FTP& client() { return m_ftp; }

private:
    int CopyBulkToFTP(int bife);
    int CopyBulkFromFTP(int bife);
    bool Connect();
    bool IsFileExistsOnFTP(const QString& name) const;
    void startProgress(int total, bool upload);
    void progressStep();

    Context& m_ctx;
    TransportView* m_view;
    FTP m_ftp;
    QString m_localFolder;
    bool m_visible = false;
};

} // namespace orv
