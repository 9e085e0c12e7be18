#include "db/row_batch.h"

#include "db/connection.h"
#include "db/round_trips.h"
#include "db/error.h"
#include "db/recordset_shape.h"

#include <algorithm>

namespace orv {

namespace {

// A gathered write of `expectedRows` rows (-1: any number). Inside a posting, which is all or
// nothing and ends at any failure, nobody waits for its answer: on the server it goes with the
// next statement, in the same round trip, and a failure raises there (db/round_trips.h).
void writeGathered(Connection& connection, const QString& sql, const QVariantList& params, int expectedRows)
{
    if (connection.inPosting()) {
        sendWrite(connection, sql, params, expectedRows);
        return;
    }
    if (connection.execute(sql, params) != expectedRows && expectedRows >= 0)
        throw errors::rowGone();
}

// Both engines take at least 32,766 bound values a statement; a chunk stays well below, and a
// document's rows mostly fit one.
constexpr int kMostValues = 20000;
constexpr int kMostRows = 250;
// Rows one statement takes as arrays, a value a column bound for them all: the statement's size
// is the server's one limit then.
constexpr int kMostArrayRows = 5000;
// Keys named in one delete at most.
constexpr int kMostKeys = 500;

int rowsPerStatement(int valuesPerRow)
{
    return std::max(1, std::min(kMostRows, kMostValues / std::max(1, valuesPerRow)));
}

QString valueMark(const QString& castType)
{
    return castType.isEmpty() ? QStringLiteral("?") : QStringLiteral("cast(? as ") + castType + QLatin1Char(')');
}

// "(?, ?, ?), (?, ?, ?)" for `rows` rows of `marks`.
QString valueRows(const QString& row, int rows)
{
    QString text;
    text.reserve((row.size() + 2) * rows);
    for (int r = 0; r < rows; ++r) {
        if (r > 0)
            text += QStringLiteral(", ");
        text += row;
    }
    return text;
}

// Whether a value of the rows is bytes, which the server takes only bound alone.
bool holdsBytes(const std::map<qlonglong, QVariantList>& rows)
{
    for (const auto& [key, values] : rows)
        for (const QVariant& v : values)
            if (v.typeId() == QMetaType::QByteArray)
                return true;
    return false;
}

} // namespace

RowsUpdate::RowsUpdate(QString table, QString key, QStringList columns)
    : m_table(std::move(table)), m_key(std::move(key)), m_columns(std::move(columns))
{
}

void RowsUpdate::set(const QVariant& key, QVariantList values)
{
    if (values.size() != m_columns.size())
        throw errors::invalidArgument(QStringLiteral("%1 values given for the %2 columns written to %3").arg(values.size()).arg(m_columns.size()).arg(m_table));
    m_rows[key.toLongLong()] = std::move(values);
}

const QVariantList* RowsUpdate::pending(const QVariant& key) const
{
    const auto it = m_rows.find(key.toLongLong());
    return it == m_rows.end() ? nullptr : &it->second;
}

void RowsUpdate::write(Connection& connection)
{
    if (m_rows.empty())
        return;
    if (connection.isPostgres())
        writeTogether(connection);
    else
        writeOneByOne(connection);
    m_rows.clear();
}

void RowsUpdate::writeOneByOne(Connection& connection)
{
    QString sql = QStringLiteral("update ") + quoteIdentifier(m_table) + QStringLiteral(" set ");
    for (int i = 0; i < m_columns.size(); ++i) {
        if (i > 0)
            sql += QStringLiteral(", ");
        sql += quoteIdentifier(m_columns[i]) + QStringLiteral(" = ?");
    }
    sql += QStringLiteral(" where ") + quoteIdentifier(m_key) + QStringLiteral(" = ?");
    QVariantList params;
    for (const auto& [key, values] : m_rows) {
        params = values;
        params << key;
        if (connection.execute(sql, params) != 1)
            throw errors::rowGone();
    }
}

void RowsUpdate::writeTogether(Connection& connection)
{
    QStringList types{connection.columnCastType(m_table, m_key)};
    for (const QString& c : std::as_const(m_columns))
        types << connection.columnCastType(m_table, c);
    const bool asArrays = !types.contains(QString()) && !holdsBytes(m_rows);
    const QString table = quoteIdentifier(m_table);
    const QString key = table + QLatin1Char('.') + quoteIdentifier(m_key);
    QString assignments;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (i > 0)
            assignments += QStringLiteral(", ");
        assignments += quoteIdentifier(m_columns[i]) + QStringLiteral(" = v.column") + QString::number(i + 2);
    }
    const int perStatement = asArrays ? kMostArrayRows : rowsPerStatement(int(m_columns.size()) + 2);

    auto next = m_rows.begin();
    while (next != m_rows.end()) {
        QList<QVariantList> columns(m_columns.size() + 1);
        int rows = 0;
        for (; next != m_rows.end() && rows < perStatement; ++next, ++rows) {
            columns[0] << next->first;
            for (int i = 0; i < m_columns.size(); ++i)
                columns[i + 1] << next->second.at(i);
        }
        // The rows are found by the key's index through the list of keys, whatever the server
        // believes of the table's size: without it, it joins the rows given to the whole table
        // when its statistics are stale (a table filled in the same transaction) and reads
        // every row of it for each statement.
        QString sql = QStringLiteral("update ") + table + QStringLiteral(" set ") + assignments + QStringLiteral(" from ");
        QVariantList params;
        if (asArrays) {
            // One array a column: a handful of values to bind and to check however many rows
            // go, and one statement text for any number of them.
            QStringList arrays;
            for (int i = 0; i < columns.size(); ++i) {
                arrays << QStringLiteral("unnest(cast(? as %1[])) as column%2").arg(types[i]).arg(i + 1);
                params << QVariant(columns[i]);
            }
            params << QVariant(columns[0]);
            sql += QStringLiteral("(select ") + arrays.join(QStringLiteral(", ")) + QStringLiteral(") as v where ") + key
                   + QStringLiteral(" = v.column1 and ") + key + QStringLiteral(" = any(cast(? as ") + types[0] + QStringLiteral("[]))");
        } else {
            // The values table's columns are column1 (the key), column2... The server types a
            // bound value only by where it goes, and a value in a values list goes nowhere: each
            // is cast to its column's type there.
            QString row = QStringLiteral("(");
            for (int i = 0; i < columns.size(); ++i)
                row += (i > 0 ? QStringLiteral(", ") : QString()) + valueMark(types[i]);
            row += QLatin1Char(')');
            for (int r = 0; r < rows; ++r)
                for (const QVariantList& column : std::as_const(columns))
                    params << column.at(r);
            params << columns[0];
            sql += QStringLiteral("(values ") + valueRows(row, rows) + QStringLiteral(") as v where ") + key + QStringLiteral(" = v.column1 and ")
                   + key + QStringLiteral(" in (") + valueRows(QStringLiteral("?"), rows) + QLatin1Char(')');
        }
        writeGathered(connection, sql, params, rows);
    }
}

RowsInsert::RowsInsert(QString table, QStringList columns) : m_table(std::move(table)), m_columns(std::move(columns)) {}

void RowsInsert::add(QVariantList values)
{
    if (values.size() != m_columns.size())
        throw errors::invalidArgument(QStringLiteral("%1 values given for the %2 columns written to %3").arg(values.size()).arg(m_columns.size()).arg(m_table));
    m_rows.push_back(std::move(values));
}

void RowsInsert::write(Connection& connection)
{
    send(connection, {}, nullptr);
}

std::vector<QVariantList> RowsInsert::writeReturning(Connection& connection, const QStringList& returned)
{
    std::vector<QVariantList> out;
    send(connection, returned, &out);
    return out;
}

void RowsInsert::send(Connection& connection, const QStringList& returned, std::vector<QVariantList>* out)
{
    if (m_rows.empty())
        return;
    // The rows are forgotten whatever comes of the write (a failed write ends the posting), so
    // their values move into the parameters; the links convert each as they bind it.
    std::vector<QVariantList> gathered = std::move(m_rows);
    m_rows.clear();
    QStringList types;
    if (connection.isPostgres())
        for (const QString& c : std::as_const(m_columns))
            types << connection.columnCastType(m_table, c);
    bool asArrays = connection.isPostgres() && !types.contains(QString());
    for (size_t r = 0; asArrays && r < gathered.size(); ++r)
        for (const QVariant& v : gathered[r])
            if (v.typeId() == QMetaType::QByteArray)
                asArrays = false;
    QString head = QStringLiteral("insert into ") + quoteIdentifier(m_table) + QStringLiteral(" (");
    QString row = QStringLiteral("(");
    QString arrays;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (i > 0) {
            head += QStringLiteral(", ");
            row += QStringLiteral(", ");
            arrays += QStringLiteral(", ");
        }
        head += quoteIdentifier(m_columns[i]);
        row += QLatin1Char('?');
        if (asArrays)
            arrays += QStringLiteral("unnest(cast(? as ") + types[i] + QStringLiteral("[]))");
    }
    head += QLatin1Char(')');
    QString tail;
    if (out) {
        QStringList names;
        for (const QString& c : returned)
            names << quoteIdentifier(c);
        tail = QStringLiteral(" returning ") + names.join(QStringLiteral(", "));
    }
    row += QLatin1Char(')');
    const int perStatement = asArrays ? kMostArrayRows : rowsPerStatement(int(m_columns.size()));

    size_t next = 0;
    while (next < gathered.size()) {
        const int rows = int(std::min<size_t>(perStatement, gathered.size() - next));
        QVariantList params;
        QString sql;
        if (asArrays) {
            // On the server one array a column: a handful of values to bind and to check
            // however many rows go, and one statement text for any number of them.
            QList<QVariantList> columns(m_columns.size());
            for (int r = 0; r < rows; ++r, ++next)
                for (int i = 0; i < m_columns.size(); ++i)
                    columns[i] << std::move(gathered[next][i]);
            for (const QVariantList& column : std::as_const(columns))
                params << QVariant(column);
            sql = head + QStringLiteral(" select ") + arrays + tail;
        } else {
            params.reserve(rows * m_columns.size());
            for (int r = 0; r < rows; ++r, ++next)
                for (QVariant& value : gathered[next])
                    params << std::move(value);
            sql = head + QStringLiteral(" values ") + valueRows(row, rows) + tail;
        }
        if (!out) {
            writeGathered(connection, sql, params, -1);
            continue;
        }
        Cursor q = connection.query(sql, params);
        while (q.next()) {
            QVariantList values;
            for (int i = 0; i < returned.size(); ++i)
                values << q.value(i);
            out->push_back(std::move(values));
        }
    }
}

RowsDelete::RowsDelete(QString table, QString key, QString condition, QVariantList conditionValues)
    : m_table(std::move(table)), m_key(std::move(key)), m_condition(std::move(condition)), m_conditionValues(std::move(conditionValues))
{
}

void RowsDelete::add(const QVariant& key)
{
    m_keys.insert(key.toLongLong());
}

int RowsDelete::write(Connection& connection)
{
    int gone = 0;
    forEachChunk([&](const QString& sql, const QVariantList& params) { gone += connection.execute(sql, params); });
    return gone;
}

void RowsDelete::send(Connection& connection)
{
    forEachChunk([&](const QString& sql, const QVariantList& params) { writeGathered(connection, sql, params, -1); });
}

void RowsDelete::forEachChunk(const std::function<void(const QString&, const QVariantList&)>& run)
{
    if (m_keys.empty())
        return;
    const QString head = QStringLiteral("delete from ") + quoteIdentifier(m_table) + QStringLiteral(" where ") + quoteIdentifier(m_key);
    const QString tail = m_condition.isEmpty() ? QString() : QStringLiteral(" and (") + m_condition + QLatin1Char(')');
    auto next = m_keys.begin();
    while (next != m_keys.end()) {
        QVariantList params;
        int keys = 0;
        for (; next != m_keys.end() && keys < kMostKeys; ++next, ++keys)
            params << *next;
        params << m_conditionValues;
        run(head + QStringLiteral(" in (") + valueRows(QStringLiteral("?"), keys) + QLatin1Char(')') + tail, params);
    }
    m_keys.clear();
}

} // namespace orv
