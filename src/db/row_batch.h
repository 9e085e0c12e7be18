#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <map>
#include <vector>

namespace orv {

class Connection;

// Rows a posting writes to one table, gathered and sent together: one statement for many rows
// instead of one a row, which on the server is one round trip instead of many. The statement
// texts depend only on the columns and the number of rows, so the connection prepares each
// once. Values are bound, never written into the text.

// Rows changed by key: `update T set c = v.c ... from (values ...) v where T.key = v.key`. The
// rows must exist (a posting has read and locked them); a key given twice keeps its last values.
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
    QString m_table;
    QString m_key;
    QStringList m_columns;
    std::map<qlonglong, QVariantList> m_rows;
};

// New rows: `insert into T (columns) values (...), (...)`, in the order they were added.
class RowsInsert {
public:
    RowsInsert(QString table, QStringList columns);

    void add(QVariantList values);
    bool isEmpty() const { return m_rows.empty(); }
    int size() const { return int(m_rows.size()); }
    // Sends the gathered rows and forgets them. Raises on failure.
    void write(Connection& connection);
    void clear() { m_rows.clear(); }

private:
    QString m_table;
    QStringList m_columns;
    std::vector<QVariantList> m_rows;
};

} // namespace orv
