/*
 * Parses the tab-separated message files among the embedded resources and inserts what the message
 * table lacks, two rows per message, one per language. The existing keys are read first, then the
 * missing rows go in within one transaction, so a failed insert rolls back the others and the
 * error reaches the caller. Messages and queries are installed for the Lp database alone.
 */
#include "data/shipped_data.h"

#include "data/connection.h"
#include "data/named_sql.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace orv {

namespace {
QString unescape(QString s)
{
    s.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    s.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    return s;
}

void installMessages(Connection& c)
{
    const QList<ShippedMessage> messages = shippedMessages();
    if (messages.isEmpty())
        return;
    QSet<QPair<int, int>> have;
    {
        // The inner scope ends this read before the transaction starts.
        QSqlQuery q = c.query(QStringLiteral("select lang_number, code_msg from trans_table_msg"));
        while (q.next())
            have.insert({q.value(0).toInt(), q.value(1).toInt()});
    }
    c.beginTransaction();
    try {
        QSqlQuery ins(c.database());
        ins.prepare(QStringLiteral("insert into trans_table_msg (code_msg, lang_number, rus_msg, lng_msg, msg_off) values (?, ?, ?, ?, 0)"));
        for (const ShippedMessage& m : messages) {
            const QPair<int, QString> rows[] = {{0, m.russian}, {1, m.english}};
            for (const auto& r : rows) {
                // Checked per language: with (0, 7) present and (1, 7) absent, only the English
                // row of message 7 is added.
                if (have.contains({r.first, m.number}))
                    continue;
                ins.bindValue(0, m.number);
                ins.bindValue(1, r.first);
                // Both rows carry the Russian text here, and lng_msg the row's own language, so a
                // language 0 row holds it twice.
                ins.bindValue(2, m.russian);
                ins.bindValue(3, r.second);
                if (!ins.exec())
                    throw c.errorFrom(ins.lastError());
            }
        }
        c.commit();
    } catch (...) {
        c.rollback();
        throw;
    }
}
}

QList<ShippedMessage> shippedMessages()
{
    QList<ShippedMessage> out;
    const QDir dir(QStringLiteral(":/shipped/lang/messages"));
    for (const QString& name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList parts = line.split(QLatin1Char('\t'));
            bool ok = false;
            const int number = parts.value(0).toInt(&ok);
            if (!ok || parts.size() < 3)
                continue;
            // Trimming comes before unescaping, so an escaped line break or tab at either end of a
            // text survives.
            out.push_back({number, unescape(parts.at(1).trimmed()), unescape(parts.at(2).trimmed())});
        }
    }
    return out;
}

void installShippedRows(Connection& connection, LocalDatabase which)
{
    if (which == LocalDatabase::Lp) {
        installMessages(connection);
        installShippedQueries(connection);
    }
}

} // namespace orv
