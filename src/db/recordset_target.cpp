/*
 * Decides which single table a recordset writes to and which of its fields take part. It first
 * counts which field reads each base column, then settles the table and key, from the caller or
 * from the primary keys of the tables read, and last gives each field either a column or a reason.
 * A problem with the table or its key refuses the whole recordset, while a problem with one field
 * outside the key only makes that field read-only.
 */
#include "db/recordset_target.h"

#include <QHash>

namespace orv {

namespace {

QString originKey(const QString& table, const QString& column)
{
    return table + QLatin1Char('.') + column;
}

// The reason is a clause without a capital or full stop, as it is set into the middle of the
// sentence.
QString refusal(const QString& reason)
{
    return QStringLiteral("The recordset cannot be updated: %1.").arg(reason);
}

QString fieldRefusal(const QString& field, const QString& reason)
{
    return QStringLiteral("The field '%1' cannot be updated: %2.").arg(field, reason);
}

QString tableList(const QStringList& tables)
{
    return tables.join(QStringLiteral(", "));
}

} // namespace

WriteTarget resolveWriteTarget(const QStringList& fieldNames, const QVector<ColumnOrigin>& origins, const QString& givenTable,
                               const QStringList& givenKey, const std::function<QStringList(const QString& table)>& primaryKey)
{
    const int n = int(fieldNames.size());
    WriteTarget target;
    target.columns.resize(n);
    target.why.resize(n);

    // Which field reads each base column: -1 when several do.
    QHash<QString, int> reader;
    QStringList tables;
    for (int i = 0; i < n && i < origins.size(); ++i) {
        const ColumnOrigin& o = origins[i];
        if (!o.fromTable())
            continue;
        const QString k = originKey(o.table, o.column);
        // The first reader stores its field number; a second turns the entry into -1, and further
        // ones leave it there. Fields 0, 2 and 3 reading orders.id give 0, then -1, then -1.
        reader.insert(k, reader.contains(k) ? -1 : i);
        if (!tables.contains(o.table))
            tables << o.table;
    }
    const auto readerOf = [&](const QString& table, const QString& column) {
        return reader.value(originKey(table, column), -2);   // -2: no field reads it
    };
    // A column read by no field (-2) or by several (-1) fails alike. An empty key has to be turned
    // down explicitly, since the loop has nothing to object to.
    const auto keyAmongFields = [&](const QString& table, const QStringList& key) {
        for (const QString& k : key)
            if (readerOf(table, k) < 0)
                return false;
        return !key.isEmpty();
    };
    // Every field gets the general refusal as its own reason, so asking about one field also
    // explains it. The target's table and key are still empty at each point where this is called.
    const auto refuseAll = [&](const QString& reason) {
        target.refusal = refusal(reason);
        for (int i = 0; i < n; ++i)
            target.why[i] = target.refusal;
        return target;
    };

    // Only the caller's names are lowered. Origins and declared keys are used as they come, so a
    // given name matches an origin only if that is spelled in lower case.
    QString table = givenTable.toLower();
    QStringList key;
    for (const QString& k : givenKey)
        key << k.toLower();
    if (table.isEmpty()) {
        if (tables.isEmpty())
            return refuseAll(QStringLiteral("none of its fields comes from a table"));
        QHash<QString, QStringList> keys;
        QStringList identified;
        // A table is a candidate when the fields hold its whole key. For orders joined to
        // customers with orders.id selected but not customers.id, only orders qualifies and is
        // chosen.
        for (const QString& t : tables) {
            keys.insert(t, primaryKey(t));
            if (keyAmongFields(t, keys.value(t)))
                identified << t;
        }
        if (identified.size() > 1)
            return refuseAll(QStringLiteral("it reads the joined tables %1; name the one it writes to (its update table)").arg(tableList(identified)));
        if (identified.isEmpty()) {
            if (tables.size() > 1)
                return refuseAll(QStringLiteral("it reads the joined tables %1 and none with its whole key; name the table it writes to and its key")
                                     .arg(tableList(tables)));
            // A single table that has a key, but not fully among the fields, is let through here:
            // the key check further down then names the column that is missing or read twice.
            if (keys.value(tables.first()).isEmpty())
                return refuseAll(QStringLiteral("table %1 has no primary key; name its key columns").arg(tables.first()));
        }
        table = identified.isEmpty() ? tables.first() : identified.first();
        key = keys.value(table);
    } else if (key.isEmpty()) {
        key = primaryKey(table);
        if (key.isEmpty())
            return refuseAll(QStringLiteral("table %1 has no primary key; name its key columns").arg(table));
    }
    // Each key column needs exactly one field, or the row to write could not be told. keyFields is
    // filled in the order of key, so the two lists run in parallel.
    for (const QString& k : key) {
        const int field = readerOf(table, k);
        if (field == -2)
            return refuseAll(QStringLiteral("the key column %1 of table %2 is not among its fields").arg(k, table));
        if (field == -1)
            return refuseAll(QStringLiteral("the key column %1 of table %2 is read by more than one field").arg(k, table));
        target.keyFields << field;
    }
    // Set only after the last possible refusal, which keeps an empty table the sign of a recordset
    // that cannot be written.
    target.table = table;
    target.key = key;
    for (int i = 0; i < n; ++i) {
        const ColumnOrigin o = i < origins.size() ? origins[i] : ColumnOrigin{};
        // The first matching reason wins. When writing to orders, fields from orders.id,
        // customers.name and a computed value give the columns id, empty and empty, the latter two
        // each with its own reason.
        if (!o.fromTable())
            target.why[i] = fieldRefusal(fieldNames[i], QStringLiteral("it comes from no table"));
        else if (o.table != table)
            target.why[i] = fieldRefusal(fieldNames[i], QStringLiteral("it comes from table %1, and the recordset writes to %2").arg(o.table, table));
        else if (readerOf(o.table, o.column) < 0)
            target.why[i] = fieldRefusal(fieldNames[i], QStringLiteral("column %1 of table %2 is read by more than one field").arg(o.column, table));
        else
            target.columns[i] = o.column;
    }
    return target;
}

} // namespace orv
