#include "session/named_sql.h"

#include "db/connection.h"
#include "db/transaction.h"
#include "workstation/context.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "db/sql_dialect.h"
#include "db/value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace orv {

namespace {
// A shipped file opens with comment lines ("--") that describe the query for its readers; the
// stored text is what follows them, since callers append their clauses to its end.
QString queryText(const QString& file)
{
    QStringList lines = file.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && (lines.first().trimmed().startsWith(QStringLiteral("--")) || lines.first().trimmed().isEmpty()))
        lines.removeFirst();
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return lines.join(QLatin1Char('\n')).trimmed();
}
} // namespace

QString GetSql(Context& ctx, const QString& name, int variant)
{
    return inProcedure("GetSql", [&] {
        RecordsetPtr rs = OpenRecordset(ctx.local(LocalDatabase::Lp), QStringLiteral("select * from QueryList where query_name=?"), {name});
        if (rs->isEmpty())
            return QString();
        const int position = variant + 2;
        if (variant < 0 || position >= rs->fieldCount())
            throw errors::itemNotFound(QString::number(variant));
        const QString text = NzValue(rs->value(position), QString()).toString();
        return ConvertSqlDialect(text, ctx.hasMainConnection() ? ctx.mainConnection().engine() : Engine::SQLite);
    });
}

void installShippedQueries(Connection& lp)
{
    const QDir dir(QStringLiteral(":/shipped/sql/queries"));
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        return;
    QSet<QString> have;
    {
        Cursor q = lp.query(QStringLiteral("select query_name from QueryList"));
        while (q.next())
            have.insert(q.value(0).toString().toCaseFolded());
    }
    Transaction t(lp);
    for (const QString& file : files) {
        const QString name = QFileInfo(file).completeBaseName();
        if (have.contains(name.toCaseFolded()))
            continue;
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            throw Error(ErrorNumber::Unspecified, QStringLiteral("The shipped query %1 cannot be read.").arg(file));
        const QString text = queryText(QString::fromUtf8(f.readAll()));
        lp.execute(QStringLiteral("insert into QueryList (query_name, query_text) values (?, ?)"), {name, text});
        have.insert(name.toCaseFolded());
    }
    t.commit();
}

} // namespace orv
