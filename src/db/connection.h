#pragma once
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QHash>
#include <QStringList>

#include <functional>
#include <vector>
#include <memory>

#include "db/cursor.h"
#include "db/error.h"
#include "db/transaction.h"

namespace orv {

enum class Engine { SQLite, PostgreSQL };

class Connection;
class EngineLink;
struct RecordsetShape;
struct ConnectionExchanges;

// How a recordset holds the connection it was opened on: it reaches the connection while that
// is the same database link (also after a reconnect of the same link), and finds nothing once
// the connection was closed for another database or destroyed.
class ConnectionHandle {
public:
    ConnectionHandle() = default;
    // The connection, or errors::connectionGone().
    Connection& get() const;
    bool valid() const { return m_connection && !m_alive.expired(); }

private:
    friend class Connection;
    ConnectionHandle(Connection* c, std::weak_ptr<void> alive) : m_connection(c), m_alive(std::move(alive)) {}
    Connection* m_connection = nullptr;
    std::weak_ptr<void> m_alive;
};

// What the query runner does when a statement fails for a reason worth a second try. Set by
// whoever owns the connection; the database layer itself asks nobody.
struct RetryPolicy {
    // Asked after the link to the server was lost outside a transaction: true to run the
    // statement again (the callee has reopened the connection), false to fail.
    std::function<bool(Connection&)> reconnect;
    // How often a statement chosen as a deadlock victim outside a transaction is run again.
    int deadlockRetries = 0;
};

// What a file database connection asks before a statement reads a column of the database (not
// of the connection's own temporary objects): the table, the column ("" for a read of no column,
// as count(*)) and the view the read comes through ("" when the statement names the table
// itself). False refuses the statement.
using ReadRule = std::function<bool(const QString& table, const QString& column, const QString& view)>;

// One open database connection: the main database or a local workstation database, through
// the engine's own C interface (sqlite3, libpq). Every statement is prepared once per
// connection and kept by its text; on the server one execution is one round trip.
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
    QString name() const { return m_name; }   // unique per connection object, for logs
    QString databaseLabel() const;            // file name or server/database, never a password

    int connectionTimeout() const { return m_connectionTimeout; }
    int commandTimeout() const { return m_commandTimeout; }
    void setConnectionTimeout(int seconds) { m_connectionTimeout = seconds; }
    void setCommandTimeout(int seconds) { m_commandTimeout = seconds; }

    QString lastErrorText() const { return m_lastErrorText; }

    // Runs a statement that returns no rows; returns the number of rows it changed. Without
    // parameters the text may hold several statements.
    int execute(const QString& sql, const QVariantList& params = {});
    // Runs a statement and puts its first row into `values` (for INSERT ... RETURNING), and
    // the names of its columns into `columns` when given; both empty when it returns none.
    void executeReturning(const QString& sql, const QVariantList& params, QVariantList* values, QStringList* columns = nullptr);
    // Runs a statement and returns the cursor over its rows, before the first.
    Cursor query(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // Transactions are opened through a Transaction guard (db/transaction.h); the connection
    // keeps the count of open levels and the kind of the outermost.
    bool inTransaction() const { return m_transactionDepth > 0; }
    int transactionDepth() const { return m_transactionDepth; }
    bool inPosting() const { return m_transactionDepth > 0 && m_transactionKind == TransactionKind::Posting; }
    // Numbers, unique in the process, of the outermost transaction open now and of the stretch
    // of it since a level last began or ended; 0 outside a transaction. What a cache of values
    // read inside a transaction compares to know it still holds.
    quint64 transactionSerial() const { return m_transactionSerial; }
    quint64 levelSerial() const { return m_levelSerial; }

    // A step that waits for the outermost transaction to end, committed or rolled back (what
    // the user is told of work done inside it, so that no box is read while its locks are
    // held); run at once outside a transaction. Steps run in the order given.
    void afterTransaction(std::function<void()> step);
    // Runs the steps waiting for the transaction now (what must come before a question the
    // transaction asks).
    void runStepsAfterTransaction();

    // The handle recordsets keep.
    ConnectionHandle handle() const { return ConnectionHandle(const_cast<Connection*>(this), m_alive); }

    const RetryPolicy& retryPolicy() const { return m_retry; }
    void setRetryPolicy(RetryPolicy policy) { m_retry = std::move(policy); }

    // Columns of a table in their order (lower case), read once per connection.
    QStringList tableColumns(const QString& table);
    QStringList primaryKey(const QString& table);
    // PostgreSQL: a column's type as a cast names it ("integer", "numeric(18,9)"), read once per
    // table; empty on SQLite, whose columns take any bound value, and for an unknown column.
    QString columnCastType(const QString& table, const QString& column);
    // PostgreSQL: the origin of a result column that the server describes by its table's oid
    // and the column's number in that table. The catalogue is read once per table; an oid
    // that names no table gives an empty origin.
    ColumnOrigin serverColumnOrigin(quint32 tableOid, int columnNumber);
    void forgetSchemaCache();
    // What recordsets learnt of the fields of a statement (db/recordset_shape.h), kept by the
    // statement's text until the structure changes; nullptr when nothing is kept for it.
    std::shared_ptr<RecordsetShape> recordsetShape(const QString& sql) const { return m_shapes.value(sql); }
    void keepRecordsetShape(const QString& sql, std::shared_ptr<RecordsetShape> shape);

    // Values as they are bound: dates in the one text form both engines compare correctly,
    // flags as 0 and 1.
    static QVariant toBindValue(const QVariant& value);
    // A date written into SQL text: 'YYYY-MM-DD HH:MM:SS'.
    static QString sqlDateLiteral(const QDateTime& value);

    bool linkIsDown() const;
    // The file database: whether the file opened for reading only (the engine opens a file it may
    // not write without a word, and refuses the first write). False on the server.
    bool isReadOnly() const;
    // A user's words for that, naming no file.
    static QString readOnlyReason();

    // The file database: every statement prepared from now on, on this link and after a reopen,
    // is refused ("access to <table>.<column> is prohibited") when it reads a column the rule
    // refuses. Nothing on the server, whose own grants decide.
    void setReadRule(ReadRule rule);
    // The file database, for a connection that runs SQL users write: the engine's defensive
    // mode, no full-text tokenizer function (it answers with, and takes, addresses in the
    // program's memory), and a statement stopped once it has run for the command timeout, as
    // the server's statement timeout stops it there. Kept after a reopen; nothing on the server.
    void guardUsersSql();
    // The server: the hashed form of a role's password as the server stores it (its own
    // method), so that the password itself is never sent as text in a statement. Empty on the
    // file database.
    QString passwordVerifier(const QString& role, const QString& password) const;

    // Statements sent since the connection was made (transaction control included): on the
    // server each is one round trip. What a check of a hot path's statement count reads.
    quint64 statementsSent() const { return m_statementsSent; }
    // While set, the text of every statement sent is appended to `log` (nullptr stops it).
    void traceStatements(QStringList* log) { m_trace = log; }

    // A number that stays the same while nothing is committed to the database: what a cache of
    // data read from it compares to know it is still current. On the file database it moves
    // with every commit by any connection; on the server it moves with every call.
    quint64 changeStamp();

private:
    friend class Transaction;
    int beginLevel(TransactionKind kind);
    void commitLevel(int level, bool releaseWithNext = false);
    void rollbackLevel(int level);
    void endLevelAfterFailure(int level);

    bool openWith(const QString& connectionString, bool createIfMissing);
    std::unique_ptr<RowSource> run(const QString& sql, const QVariantList& params);

    QString m_name;
    QString m_given;
    QString m_reported;
    QString m_password;
    Engine m_engine = Engine::SQLite;
    int m_connectionTimeout = 30;
    int m_commandTimeout = 300;
    int m_transactionDepth = 0;
    TransactionKind m_transactionKind = TransactionKind::Plain;
    quint64 m_transactionSerial = 0;
    quint64 m_levelSerial = 0;
    void levelChanged(bool savepointBegun = false);
    std::vector<std::function<void()>> m_afterTransaction;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    RetryPolicy m_retry;
    ReadRule m_readRule;
    bool m_guardUsersSql = false;
    QString m_lastErrorText;
    QHash<QString, QStringList> m_columns;
    QHash<QString, QStringList> m_keys;
    // The names the engine's catalogue query lists for a table, lower case and in its order,
    // kept for the next ask (an empty answer too when `keepNone`).
    QStringList catalogueNames(QHash<QString, QStringList>& kept, const QString& table, const QString& sqlite, const QString& postgres,
                               bool keepNone);
    QHash<QString, QHash<QString, QString>> m_castTypes;
    struct ServerTable {
        QString name;
        QHash<int, QString> columns;   // column number -> name
    };
    QHash<quint32, ServerTable> m_serverTables;
    QHash<QString, std::shared_ptr<RecordsetShape>> m_shapes;
    std::unique_ptr<EngineLink> m_link;
    quint64 m_statementsSent = 0;
    QStringList* m_trace = nullptr;

    // What was sent and has not gone to the server yet, what was read ahead (db/round_trips.h)
    // and the count of exchanges; the calls of the database layer outside the class reach it
    // through ConnectionState, both defined with the connection's code.
    std::unique_ptr<ConnectionExchanges> m_exchanges;
    friend struct ConnectionState;
};

} // namespace orv
