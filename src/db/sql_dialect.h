#pragma once
#include <QList>
#include <QString>

#include "db/connection.h"

namespace orv {

// SQL kept as data (named texts, report SQL) is written once in a portable form: standard SQL
// that both engines accept, bracketed identifiers ([user], [07approve]), and ODBC-style escapes
// for what differs: { fn NOW() }, { fn CURDATE() }, { fn DAYOFWEEK(x) }, { fn YEAR(x) },
// { fn MONTH(x) }, { fn DAYOFMONTH(x) }, { d 'YYYY-MM-DD' }, { ts 'YYYY-MM-DD HH:MM:SS' },
// and SELECT TOP n. This rewrites that form for an engine. Text inside string literals is
// never changed.
QString ConvertSqlDialect(const QString& sql, Engine engine);

// A statement cut into pieces that may be rewritten (code) and pieces that must stay as they
// are (string literals and double-quoted identifiers, with their quotes); the pieces joined
// give the statement back.
struct SqlPiece {
    QString text;
    bool literal;
};
QList<SqlPiece> SplitSqlLiterals(const QString& sql);

} // namespace orv
