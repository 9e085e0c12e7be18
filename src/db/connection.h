#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <QHash>
#include <QStringList>

#include "db/error.h"

namespace orv {

enum class Engine { SQLite, PostgreSQL };

// One open database connection: the main database or a local workstation database.
// Statements that fail raise DbError; a lost server link is marked on the error so that the
// query runner can offer to reconnect.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the connection; on failure returns false and keeps the provider's text in
    // lastErrorText(). A file database is opened only when the file exists, unless
    // createIfMissing is set.
    bool open(const QString& connectionString, bool createIfMissing = false);
    void close();
    bool isOpen() const;
    // Opens again with the same string and password (after a lost link).
    bool reopen();
    // Sets the string of a connection that is not open yet (a copy of another's settings).
    void setConnectionString(const QString& connectionString);

    // The string as the open connection reports it: without the password unless the string
    // asked to persist it. password() holds the password separately.
    QString connectionString() const;
    QString password() const { return m_password; }
    QString givenConnectionString() const { return m_given; }
    int type() const;   // 0 file database, 1 server
    Engine engine() const { return m_engine; }
    bool isPostgres() const { return m_engine == Engine::PostgreSQL; }
    QString name() const { return m_name; }   // the Qt connection name
    QString databaseLabel() const;            // file name or server/database, never a password

    int connectionTimeout() const { return m_connectionTimeout; }
    int commandTimeout() const { return m_commandTimeout; }
    void setConnectionTimeout(int seconds) { m_connectionTimeout = seconds; }
    void setCommandTimeout(int seconds) { m_commandTimeout = seconds; }

    QString lastErrorText() const { return m_lastErrorText; }

    // Runs a statement that returns no rows; returns the number of rows it changed. Statements
    // with parameters stay prepared for the next call with the same text.
    int execute(const QString& sql, const QVariantList& params = {});
    // Runs a statement with parameters and returns its first row (for INSERT ... RETURNING);
    // an empty record when it returns none. Prepared once per text like execute().
    QSqlRecord executeReturning(const QString& sql, const QVariantList& params, QVariantList* values);
    // Runs a statement and returns the active query positioned before its first row.
    QSqlQuery query(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // Transactions. A file database takes its write lock at once (BEGIN IMMEDIATE) so that two
    // writers never deadlock on a lock upgrade.
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_transactionDepth > 0; }
    void savepoint(const QString& name);
    void releaseSavepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);

    // Columns of a table in their order (lower case), read once per connection.
    QStringList tableColumns(const QString& table);
    QStringList primaryKey(const QString& table);
    void forgetSchemaCache();

    // Values as they are bound: dates in the one text form both engines compare correctly,
    // flags as 0 and 1.
    static QVariant toBindValue(const QVariant& value);
    // A date written into SQL text: 'YYYY-MM-DD HH:MM:SS'.
    static QString sqlDateLiteral(const QDateTime& value);

    QSqlDatabase database() const;
    // Turns a failed query's error into the exception the system raises.
    DbError errorFrom(const QSqlError& error) const;
    bool linkIsDown() const;

private:
    void bindAll(QSqlQuery& q, const QVariantList& params) const;
    QSqlQuery& prepared(const QString& sql);
    QSqlQuery& runPrepared(const QString& sql, const QVariantList& params);
    void afterOpen();

    QString m_name;
    QString m_given;
    QString m_reported;
    QString m_password;
    Engine m_engine = Engine::SQLite;
    int m_connectionTimeout = 30;
    int m_commandTimeout = 300;
    int m_transactionDepth = 0;
    QString m_lastErrorText;
    QHash<QString, QStringList> m_columns;
    QHash<QString, QStringList> m_keys;
    QHash<QString, QSqlQuery> m_prepared;
    QStringList m_preparedOrder;
};

} // namespace orv
