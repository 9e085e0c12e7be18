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
#include <QHash>
#include <QMutex>
#include <QSet>
#include <optional>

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

namespace {
// Named texts as converted for an engine, read once while the local database holding them
// stays unchanged: hot calculations ask for the same text on every call.
class NamedSqlCache {
public:
    std::optional<QString> find(Connection& lp, const QString& key)
    {
        const QMutexLocker lock(&m_mutex);
        Entry& e = entry(lp);
        const auto it = e.texts.constFind(key);
        return it == e.texts.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    void keep(Connection& lp, quint64 stampBefore, const QString& key, const QString& text)
    {
        const QMutexLocker lock(&m_mutex);
        Entry& e = entry(lp);
        if (e.stamp == stampBefore)
            e.texts.insert(key, text);
    }

private:
    struct Entry {
        ConnectionHandle handle;
        quint64 stamp = 0;
        QHash<QString, QString> texts;
    };
    // The entry of the connection, emptied when the database changed or the connection is
    // another one now.
    Entry& entry(Connection& lp)
    {
        Entry& e = m_entries[&lp];
        const quint64 stamp = lp.changeStamp();
        if (!e.handle.valid() || e.stamp != stamp) {
            e.handle = lp.handle();
            e.stamp = stamp;
            e.texts.clear();
        }
        return e;
    }

    QMutex m_mutex;
    QHash<const Connection*, Entry> m_entries;
};

NamedSqlCache& namedSqlCache()
{
    static NamedSqlCache cache;
    return cache;
}
} // namespace

QString GetSql(Context& ctx, const QString& name, int variant)
{
    return inProcedure("GetSql", [&] {
        Connection& lp = ctx.local(LocalDatabase::Lp);
        const Engine engine = ctx.hasMainConnection() ? ctx.mainConnection().engine() : Engine::SQLite;
        const QString key = QString::number(int(engine)) + QLatin1Char(':') + QString::number(variant) + QLatin1Char(':') + name.toCaseFolded();
        if (const std::optional<QString> known = namedSqlCache().find(lp, key))
            return *known;
        const quint64 stamp = lp.changeStamp();
        RecordsetPtr rs = OpenRecordset(lp, QStringLiteral("select * from QueryList where query_name=?"), {name});
        QString converted;
        if (!rs->isEmpty()) {
            const int position = variant + 2;
            if (variant < 0 || position >= rs->fieldCount())
                throw errors::itemNotFound(QString::number(variant));
            converted = ConvertSqlDialect(NzValue(rs->value(position), QString()).toString(), engine);
        }
        namedSqlCache().keep(lp, stamp, key, converted);
        return converted;
    });
}

void installShippedQueries(Connection& lp)
{
    const QDir dir(QStringLiteral(":/shipped/sql/queries"));
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        return;
    // Compared inside the write transaction, so that two starts at once store each query once.
    Transaction t(lp);
    QSet<QString> have;
    {
        Cursor q = lp.query(QStringLiteral("select query_name from QueryList"));
        while (q.next())
            have.insert(q.value(0).toString().toCaseFolded());
    }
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
