#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

namespace orv {

class Connection;
class Context;

// The query designer's saved state of a query: the SQL between "<SQL>" and "</SQL>" ("&", "<"
// and ">" written as "&amp;", "&lt;" and "&gt;"), which the report run reads back.
QString queryLayoutText(const QString& sql);

// Checks that the text is one query the report connection (read-only) can run: it is put into
// the database's dialect with the date markers set to the moment given and run for no row.
// A text that is not one SELECT, or that the database refuses, raises. Answers the names of
// the query's columns.
QStringList checkReportQuery(Connection& reportConnection, const QString& sql, const QDateTime& now);

// A read-only connection to the main database for the query designer and the preview; only a
// user with the report right gets one (message 536 otherwise).
std::unique_ptr<Connection> openDesignerConnection(Context& ctx);

// The names of the columns of a report query (a query designer's saved state or plain SQL),
// checked as checkReportQuery does on a report connection of its own; raises as that does and
// without the report right.
QStringList reportQueryFields(Context& ctx, const QString& stored);

} // namespace orv
