/*
 * Appends one dated block per FTP error to a report file and moves that file aside once it has
 * grown too large. The password is masked in the text before the block is built and encoded in the
 * exchange code page. A file that does not open ends the call quietly.
 */
#include "exchange/ftp/ftp_error_report.h"

#include "exchange/codec/code_page.h"
#include "workstation/private_files.h"
#include "workstation/text_codec.h"
#include "workstation/workstation.h"

#include <QFile>
#include <QFileInfo>

namespace orv {

void WriteFtpErrorReport(Workstation& workstation, const QString& label, const QString& text, const QString& secret)
{
    try {
        const QString path = workstation.paths().dataFile(QStringLiteral("err_ftp_report.txt"));
        const QDateTime now = workstation.now();
        const QLocale& locale = workstation.systemLocale();
        QString what = text;
        // Replacing an empty text would match at every position and scatter asterisks through the
        // message, so an empty secret is left out.
        if (!secret.isEmpty())
            what.replace(secret, QStringLiteral("***"));
        const QString block = QStringLiteral("--- Catch error from FTP Application (Class Module) ---\r\n") + QStringLiteral("When:\t") +
                              locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral(" at ") +
                              now.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("\r\n") + QStringLiteral("Where:\t") + label +
                              QStringLiteral("\r\n") + QStringLiteral("What:\t") + what + QStringLiteral("\r\n");
        QFile file(path);
        if (!openPrivate(file, QIODevice::WriteOnly | QIODevice::Append))
            return;
        file.write(encodeText(block, exchangeCodePage(workstation)));
        // Closed first, so that the size read next includes the block just written. A file of
        // exactly 1,024,000 bytes stays; one byte more gets it renamed.
        file.close();
        if (QFileInfo(path).size() > kFtpErrorReportLimit)
            QFile::rename(path, workstation.paths().dataFile(QStringLiteral("err_ftp_report_at_") + now.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
                                                             QStringLiteral(".txt")));
    } catch (const std::exception&) {
        // The transfer log is a diagnostic aid: failing to write it must not stop the transfer it tells of.
    }
}

} // namespace orv
