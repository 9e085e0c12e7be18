#pragma once
#include <QDateTime>
#include <QString>

namespace orv {
class Context;
}

namespace orv::settings {

// What the FTP test uses: the boxes of the window as they stand, applied or not (blanks at
// either end are dropped).
struct FtpTestTarget {
    QString address;   // [ftp://]server[:port][/folder]
    QString login;
    QString password;
};

// The test file's name for a moment: "test_ftp_at_" and the local date and time
// (yyyy-MM-dd_HH-mm-ss), then ".txt".
QString ftpTestFileName(const QDateTime& at);

// Proves the connection, the login, the server folder, writing, listing and deleting at once:
// a test file ("Test file" and a line end) in the documents folder's "ORV3DataBase" is sent to
// the server folder and deleted there, then here; message 510 tells it worked. A failure is told
// once, by the transport that met it (500, 503, 509 before the upload, 506 for the upload,
// then 504 or 505), and the test file stays; an unexpected failure (a file that cannot be
// written) is told in a plain box. True after a test that succeeded.
bool TestFtpConnection(Context& ctx, const FtpTestTarget& target);

} // namespace orv::settings
