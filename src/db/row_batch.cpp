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
    // The values table's columns are column1 (the key), column2... The server types a bound
    // value only by where it goes, and a value in a values list goes nowhere: each is cast to
    // its column's type there.
    QString row = QStringLiteral("(") + valueMark(connection.columnCastType(m_table, m_key));
    QString assignments;
    for (int i = 0; i < m_columns.size(); ++i) {
        row += QStringLiteral(", ") + valueMark(connection.columnCastType(m_table, m_columns[i]));
        if (i > 0)
            assignments += QStringLiteral(", ");
        assignments += quoteIdentifier(m_columns[i]) + QStringLiteral(" = v.column") + QString::number(i + 2);
    }
    row += QLatin1Char(')');
    const QString table = quoteIdentifier(m_table);
    const int perStatement = rowsPerStatement(int(m_columns.size()) + 1);

    auto next = m_rows.begin();
    while (next != m_rows.end()) {
        QVariantList params;
        int rows = 0;
        for (; next != m_rows.end() && rows < perStatement; ++next, ++rows) {
            params << next->first;
            params << next->second;
        }
        const QString sql = QStringLiteral("update ") + table + QStringLiteral(" set ") + assignments + QStringLiteral(" from (values ")
                            + valueRows(row, rows) + QStringLiteral(") as v where ") + table + QLatin1Char('.') + quoteIdentifier(m_key)
                            + QStringLiteral(" = v.column1");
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
    if (m_rows.empty())
        return;
    // The rows are forgotten whatever comes of the write (a failed write ends the posting), so
    // their values move into the parameters; the links convert each as they bind it.
    std::vector<QVariantList> gathered = std::move(m_rows);
    m_rows.clear();
    QString head = QStringLiteral("insert into ") + quoteIdentifier(m_table) + QStringLiteral(" (");
    QString row = QStringLiteral("(");
    for (int i = 0; i < m_columns.size(); ++i) {
        if (i > 0) {
            head += QStringLiteral(", ");
            row += QStringLiteral(", ");
        }
        head += quoteIdentifier(m_columns[i]);
        row += QLatin1Char('?');
    }
    head += QStringLiteral(") values ");
    row += QLatin1Char(')');
    const int perStatement = rowsPerStatement(int(m_columns.size()));

    size_t next = 0;
    while (next < gathered.size()) {
        const int rows = int(std::min<size_t>(perStatement, gathered.size() - next));
        QVariantList params;
        params.reserve(rows * m_columns.size());
        for (int r = 0; r < rows; ++r, ++next)
            for (QVariant& value : gathered[next])
                params << std::move(value);
        writeGathered(connection, head + valueRows(row, rows), params, -1);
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
