/*
 * Turns the contents of database tables into text, so that a test can compare two states of a
 * database. Both capture functions go through one row reader, which makes a text of each value by
 * its type and hands a row's names and texts to a callback. One callback joins them into sorted
 * lines, the other files them by the first column. The diff works on two captures of sorted lines
 * and touches no connection.
 */
#include "support/snapshot.h"

#include "db/connection.h"
#include "db/recordset.h"
#include "db/value.h"

#include <QDateTime>

namespace orv::test {

namespace {

// Each row of the table as its columns' names and texts, in table order, without those ignored.
template <class Row>
void readRows(Connection& connection, const QString& table, const QStringList& ignoreColumns, Row&& row)
{
    Recordset rs;
    rs.open(connection, QStringLiteral("select * from ") + table);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList names;
        QStringList texts;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QString name = rs.fieldName(i).toLower();
            // Skipping here keeps an ignored column out of both lists, so names and texts stay
            // parallel and can be paired by index.
            if (ignoreColumns.contains(name, Qt::CaseInsensitive))
                continue;
            const QVariant v = rs.value(i);
            QString text;
            // Fixed formats keep equal values equal as text: 1.5 becomes "1.500000", and a
            // date-time loses its milliseconds.
            if (isNullOrEmpty(v))
                text = QStringLiteral("NULL");
            else if (v.typeId() == QMetaType::Double)
                text = QString::number(v.toDouble(), 'f', 6);
            else if (v.typeId() == QMetaType::QDateTime)
                text = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            else
                text = v.toString();
            names << name;
            texts << text;
        }
        row(names, texts);
    }
}

} // namespace

Snapshot snapshot(Connection& connection, const QStringList& tables, const QStringList& ignoreColumns)
{
    Snapshot out;
    for (const QString& table : tables) {
        QStringList rows;
        readRows(connection, table, ignoreColumns, [&](const QStringList& names, const QStringList& texts) {
            QStringList cells;
            for (int i = 0; i < names.size(); ++i)
                cells << names.at(i) + QLatin1Char('=') + texts.at(i);
            rows << cells.join(QLatin1Char('|'));
        });
        rows.sort();
        out.insert(table, rows);
    }
    return out;
}

KeyedRows keyedSnapshot(Connection& connection, const QStringList& tables, const QStringList& ignoreColumns)
{
    KeyedRows out;
    for (const QString& table : tables) {
        QMap<QString, QMap<QString, QString>>& rows = out[table];
        readRows(connection, table, ignoreColumns, [&](const QStringList& names, const QStringList& texts) {
            // The key is the first column left after the ignored ones, so the ignore list must not
            // name the table's key column.
            QMap<QString, QString>& row = rows[texts.value(0)];
            for (int i = 1; i < names.size(); ++i)
                row.insert(names.at(i), texts.at(i));
        });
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
        // A table found in one capture alone reads as an empty list in the other, so its rows show
        // as added or removed.
        QStringList a = before.value(t), b = after.value(t);
        // Each new row uses up one equal old row, so duplicates count: x, x before and x after
        // leave one "-" line.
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
