#pragma once
#include <QString>

namespace orv {

class Workstation;

// The FTP client's own error report, err_ftp_report.txt in the data folder (exchange code
// page): one block per error, "--- Catch error from FTP Application (Class Module) ---",
// "When:", "Where:" and "What:". Once the file passes 1,024,000 bytes it is renamed
// err_ftp_report_at_<date>_<time>.txt and the next error starts a new one. `secret` (the FTP
// password) is masked wherever it appears. Never fails its caller.
void WriteFtpErrorReport(Workstation& workstation, const QString& label, const QString& text, const QString& secret);

constexpr qint64 kFtpErrorReportLimit = 1024000;

} // namespace orv
