#pragma once
#include <QDate>
#include <QDateTime>

namespace orv {

class Context;
class Session;

// The business date: the day under which new documents are dated. On a server database it
// follows the server's UTC clock and turns over when that clock passes the session's time of
// date change (the whole day of server UTC time + 1 day - time of date change); on a
// file database it is the workstation's date. Never earlier than the global parameter
// "StartDocumentView" (default 1 January 1980). Each read is also handed to
// the session's active-date listener. A failed read raises.
QDate ActiveDate(Context& ctx);

// The earliest date the documents may carry and the document lists may show: the global
// "StartDocumentView" (default 1 January 1980). A failed read raises.
QDateTime StartDocumentView(Session& session);

// The business day of a server UTC time: the whole day of (utc + 1 day - timeOfDateChange),
// timeOfDateChange being a time of day in days.
QDate businessDay(const QDateTime& utc, double timeOfDateChange);

// The current date and time as the main database sees it: the workstation's clock on a file
// database, the server's UTC time on a server (read once a transaction: the server's clock
// stands still within one). Raises on failure.
QDateTime GetNowFromDataBase(Context& ctx);

} // namespace orv
