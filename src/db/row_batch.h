#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace orv {

class Connection;

// Rows a posting writes to one table, gathered and sent together: one statement for many rows
// instead of one a row, which on the server is one round trip instead of many. The statement
// texts depend only on the columns and the number of rows, so the connection prepares each
// once. Values are bound, never written into the text. Where the file database does the work
// for less another way (see RowsUpdate), the form is chosen here; callers gather the same way
// on both engines.

// Rows changed by key: on the server `update T set c = v.c ... from (select unnest(?) as key,
// unnest(?) as c ...) v where T.key = v.key and T.key = any(?)`, a list of values bound as an
// array for each column (a values list where a column holds bytes), the keys named again so that
// the rows are found by the key's index whatever the server believes of the table's size; on the
// file database `update T set c = ? ... where key = ?` once a row, which costs
// the engine less there, having no round trip to save (an update from a values list fills a
// temporary table first; an insert or a delete of many rows keeps its tables open from row to
// row and stays the cheaper form). The rows must exist (a posting has read and locked them); a
// key given twice keeps its last values.
class RowsUpdate {
public:
    RowsUpdate(QString table, QString key, QStringList columns);

    const QString& table() const { return m_table; }
    const QString& key() const { return m_key; }
    const QStringList& columns() const { return m_columns; }

    // The row with key `key` is to get `values`, in the order of the columns.
    void set(const QVariant& key, QVariantList values);
    // The values gathered for the row, or nullptr.
    const QVariantList* pending(const QVariant& key) const;
    bool isEmpty() const { return m_rows.empty(); }
    // Sends the gathered rows, lowest key first, and forgets them. Raises on failure.
    void write(Connection& connection);
    // Forgets the gathered rows without sending them.
    void clear() { m_rows.clear(); }

private:
    void writeTogether(Connection& connection);
    void writeOneByOne(Connection& connection);

    QString m_table;
    QString m_key;
    QStringList m_columns;
    std::map<qlonglong, QVariantList> m_rows;
};

// New rows: `insert into T (columns) values (...), (...)`, in the order they were added; on the
// server `insert into T (columns) select unnest(?), unnest(?) ...`, a list of values bound as an
// array for each column (a values list where a column holds bytes).
class RowsInsert {
public:
    RowsInsert(QString table, QStringList columns);

    void add(QVariantList values);
    bool isEmpty() const { return m_rows.empty(); }
    int size() const { return int(m_rows.size()); }
    // Sends the gathered rows and forgets them, also when the write fails. Raises on failure.
    void write(Connection& connection);
    // The same, answering the `returned` columns of each row written (as the database made
    // them: numbers given, defaults); match them to the rows by their values, not by order.
    std::vector<QVariantList> writeReturning(Connection& connection, const QStringList& returned);
    void clear() { m_rows.clear(); }

private:
    void send(Connection& connection, const QStringList& returned, std::vector<QVariantList>* out);

    QString m_table;
    QStringList m_columns;
    std::vector<QVariantList> m_rows;
};

// Rows deleted by key: `delete from T where key in (...)`. A condition, when given, must hold as
// well for a row to go (`... and (condition)`, its values bound after the keys). A key whose
// rows are not there deletes nothing; the key need not be unique (all its rows go).
class RowsDelete {
public:
    RowsDelete(QString table, QString key, QString condition = {}, QVariantList conditionValues = {});

    void add(const QVariant& key);
    bool isEmpty() const { return m_keys.empty(); }
    int size() const { return int(m_keys.size()); }
    // Deletes the gathered keys' rows, a statement for each chunk of keys taken lowest first,
    // and forgets the keys; answers how many rows went. Raises on failure.
    int write(Connection& connection);
    // The same where nobody needs to know how many rows went: inside a posting on the server
    // the statements go with the next one waited for, in its round trip (a failure raises
    // there, as sendWrite's). Raises on failure.
    void send(Connection& connection);
    void clear() { m_keys.clear(); }

private:
    // Runs the statement of each chunk of keys, lowest first, and forgets the keys.
    void forEachChunk(const std::function<void(const QString&, const QVariantList&)>& run);

    QString m_table;
    QString m_key;
    QString m_condition;
    QVariantList m_conditionValues;
    std::set<qlonglong> m_keys;
};

} // namespace orv
