#include "support/snapshot.h"

#include "db/connection.h"
#include "db/recordset.h"
#include "db/value.h"

#include <QDateTime>

namespace orv::test {

Snapshot snapshot(Connection& connection, const QStringList& tables, const QStringList& ignoreColumns)
{
    Snapshot out;
    for (const QString& table : tables) {
        Recordset rs;
        rs.open(connection, QStringLiteral("select * from ") + table);
        QStringList rows;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QString name = rs.fieldName(i).toLower();
                if (ignoreColumns.contains(name, Qt::CaseInsensitive))
                    continue;
                const QVariant v = rs.value(i);
                QString text;
                if (isNullOrEmpty(v))
                    text = QStringLiteral("NULL");
                else if (v.typeId() == QMetaType::Double)
                    text = QString::number(v.toDouble(), 'f', 6);
                else if (v.typeId() == QMetaType::QDateTime)
                    text = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                else
                    text = v.toString();
                cells << name + QLatin1Char('=') + text;
            }
            rows << cells.join(QLatin1Char('|'));
        }
        rows.sort();
        out.insert(table, rows);
    }
    return out;
}

QStringList snapshotDiff(const Snapshot& before, const Snapshot& after)
{
    QStringList out;
    QStringList tables = before.keys() + after.keys();
    tables.removeDuplicates();
    tables.sort();
    for (const QString& t : tables) {
        QStringList a = before.value(t), b = after.value(t);
        for (const QString& row : b) {
            const int i = a.indexOf(row);
            if (i >= 0)
                a.removeAt(i);
            else
                out << QStringLiteral("+%1: %2").arg(t, row);
        }
        for (const QString& row : a)
            out << QStringLiteral("-%1: %2").arg(t, row);
    }
    return out;
}

} // namespace orv::test
