#pragma once
#include <QString>

#include "db/error.h"

class QFileDevice;

namespace orv {

// The error numbers the exchange code raises besides the core's own.
namespace ExchangeErrorNumber {
constexpr int SubscriptOutOfRange = 9;
constexpr int InputPastEnd = 62;       // a file ends in the middle of what it must hold
constexpr int PermissionDenied = 70;   // the file is locked or its access denied: tried again later
constexpr int FileAccess = 75;         // the path or file cannot be reached: tried again later
constexpr int Refused = 9999;          // the import refuses the file, with the reason as description
} // namespace ExchangeErrorNumber

Error subscriptOutOfRange();
// A file that could not be opened, read, written or moved: 70 when it is there but its access is
// denied, else 75, with the path and the system's reason.
Error fileAccessError(const QFileDevice& file);
Error fileAccessError(const QString& path, const QString& reason);
// A value of an exchange file that its place cannot take (13), or a file cut short (62).
Error malformedValue(const QString& what);
Error fileCutShort(const QString& what);
// An import's refusal of its file (9999) with the reason.
Error refusedFile(const QString& reason);

// Whether a failure leaves its file where it is, to be tried again on the next cycle.
bool leavesFileInPlace(int errorNumber);

} // namespace orv
