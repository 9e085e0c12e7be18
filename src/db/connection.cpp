#include "db/connection.h"

#include "db/connection_string.h"
#include "db/sqlite_functions.h"
#include "db/value.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlRecord>
#include <QRegularExpression>
#include <QThread>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace orv {

namespace {
QAtomicInt g_connectionCounter;

// A closed server connection reads as a lost link, so the query runner offers to reconnect.
DbError closedError(const QString& sql, bool server)
{
    DbError e(ErrorNumber::ObjectClosed, errors::objectClosed().description(), server, QString());
    e.setStatement(sql);
    return e;
}

QString sqlStateOf(const QSqlError& e) { return e.nativeErrorCode().trimmed(); }

bool sqlStateMeansLostLink(const QString& state)
{
    return state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
           state == QLatin1String("57P02") || state == QLatin1String("57P03");
}
}

Connection::Connection()
    : m_name(QStringLiteral("orv_conn_%1").arg(g_connectionCounter.fetchAndAddRelaxed(1) + 1))
{
}

Connection::~Connection()
{
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

Connection& ConnectionHandle::get() const
{
    if (!valid())
        throw errors::connectionGone();
    return *m_connection;
}

bool Connection::open(const QString& connectionString, bool createIfMissing)
{
    // Another database from here on: recordsets of the one before must not write into it.
    m_alive = std::make_shared<int>(0);
    return openWith(connectionString, createIfMissing);
}

bool Connection::openWith(const QString& connectionString, bool createIfMissing)
{
    close();
    m_given = connectionString;
    m_lastErrorText.clear();
    m_columns.clear();
    m_keys.clear();
    m_serverTables.clear();
    m_transactionDepth = 0;

    const QString provider = GetParameterFromConnection(connectionString, QStringLiteral("Provider")).trimmed();
    const QString persist = GetParameterFromConnection(connectionString, QStringLiteral("Persist Security Info")).trimmed();
    const bool persistSecurity = persist.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    m_password = GetParameterFromConnection(connectionString, QStringLiteral("Password"));
    m_reported = persistSecurity ? connectionString : withoutPassword(connectionString);

    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);

    if (provider.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0) {
        m_engine = Engine::SQLite;
        const QString file = GetParameterFromConnection(connectionString, QStringLiteral("Data Source")).trimmed();
        if (file.isEmpty()) {
            m_lastErrorText = QStringLiteral("The connection string names no database file (Data Source).");
            return false;
        }
        if (!createIfMissing && !QFileInfo::exists(file)) {
            m_lastErrorText = QStringLiteral("Could not find file '%1'.").arg(file);
            return false;
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        const int busyMs = std::clamp(m_commandTimeout, 1, 600) * 1000;
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyMs));
        if (!db.open()) {
            m_lastErrorText = db.lastError().text();
            return false;
        }
    } else if (provider.compare(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) == 0) {
        m_engine = Engine::PostgreSQL;
        QString source = GetParameterFromConnection(connectionString, QStringLiteral("Data Source")).trimmed();
        QString host = source;
        int port = 5432;
        const int colon = source.lastIndexOf(QLatin1Char(':'));
        if (colon > 0) {
            host = source.left(colon);
            port = source.mid(colon + 1).toInt();
        }
        const QString database = GetParameterFromConnection(connectionString, QStringLiteral("Initial Catalog")).trimmed();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        db.setHostName(host.isEmpty() ? QStringLiteral("localhost") : host);
        db.setPort(port);
        db.setDatabaseName(database);
        if (GetAuthentificationMode(connectionString) == 1) {
            db.setUserName(GetParameterFromConnection(connectionString, QStringLiteral("User ID")).trimmed());
            db.setPassword(m_password);
        }
        QStringList options;
        if (m_connectionTimeout > 0)
            options << QStringLiteral("connect_timeout=%1").arg(m_connectionTimeout);
        options << QStringLiteral("application_name=orv3");
        db.setConnectOptions(options.join(QLatin1Char(';')));
        if (!db.open()) {
            m_lastErrorText = db.lastError().text();
            return false;
        }
    } else {
        m_lastErrorText = provider.isEmpty()
                              ? QStringLiteral("The connection string names no provider.")
                              : QStringLiteral("Provider cannot be found. It may not be properly installed: %1").arg(provider);
        return false;
    }
    afterOpen();
    return true;
}

void Connection::afterOpen()
{
    QSqlDatabase db = database();
    db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    QSqlQuery q(db);
    if (m_engine == Engine::SQLite) {
        const QVariant h = db.driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            registerSqliteTextFunctions(*static_cast<sqlite3* const*>(h.data()));
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    } else {
        q.exec(QStringLiteral("SET client_min_messages TO warning"));
        if (m_commandTimeout > 0)
            q.exec(QStringLiteral("SET statement_timeout = %1").arg(qint64(m_commandTimeout) * 1000));
    }
}

void Connection::close()
{
    m_prepared.clear();
    m_preparedOrder.clear();
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    m_transactionDepth = 0;
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && database().isOpen();
}

bool Connection::reopen()
{
    const QString given = m_given;
    return openWith(given, false);
}

void Connection::setConnectionString(const QString& connectionString)
{
    close();
    m_given = connectionString;
    const QString persist = GetParameterFromConnection(connectionString, QStringLiteral("Persist Security Info")).trimmed();
    m_password = GetParameterFromConnection(connectionString, QStringLiteral("Password"));
    m_reported = persist.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 ? connectionString : withoutPassword(connectionString);
}

QString Connection::connectionString() const
{
    return m_reported;
}

int Connection::type() const
{
    return m_engine == Engine::SQLite ? ConnectionTypeFile : ConnectionTypeServer;
}

QString Connection::databaseLabel() const
{
    if (m_engine == Engine::SQLite)
        return QFileInfo(GetParameterFromConnection(m_given, QStringLiteral("Data Source"))).fileName();
    return GetParameterFromConnection(m_given, QStringLiteral("Data Source")) + QLatin1Char('/') +
           GetParameterFromConnection(m_given, QStringLiteral("Initial Catalog"));
}

bool Connection::linkIsDown() const
{
    if (m_engine != Engine::PostgreSQL)
        return false;
    if (!isOpen())
        return true;
    const QVariant h = database().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "PGconn*") != 0)
        return false;
    PGconn* conn = *static_cast<PGconn* const*>(h.data());
    return !conn || PQstatus(conn) == CONNECTION_BAD;
}

// The engine's own message, as a user can read it: the server's primary line without its
// severity word and without the echo of the statement (which, for a prepared statement, names
// the driver's internal statement).
static QString engineMessage(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    const int lineBreak = text.indexOf(QLatin1Char('\n'));
    if (lineBreak >= 0)
        text = text.left(lineBreak).trimmed();
    static const QRegularExpression severity(QStringLiteral("^(ERROR|FATAL|PANIC):\\s+"));
    text.remove(severity);
    return text;
}

DbError Connection::errorFrom(const QSqlError& error) const
{
    const QString state = sqlStateOf(error);
    const QString text = engineMessage(error);
    const bool lost = m_engine == Engine::PostgreSQL && (sqlStateMeansLostLink(state) || linkIsDown());
    DbError e(lost ? ErrorNumber::Unspecified : ErrorNumber::StatementFailed, text, lost, state);
    e.setInTransaction(m_transactionDepth > 0);
    return e;
}

QVariant Connection::toBindValue(const QVariant& value)
{
    if (isNullOrEmpty(value))
        return QVariant(QMetaType(QMetaType::QString));
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

QString Connection::sqlDateLiteral(const QDateTime& value)
{
    return QLatin1Char('\'') + value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
}

void Connection::bindAll(QSqlQuery& q, const QVariantList& params) const
{
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, toBindValue(params.at(i)));
}

QSqlQuery Connection::query(const QString& sql, const QVariantList& params)
{
    if (!isOpen()) {
        DbError e = closedError(sql, m_engine == Engine::PostgreSQL);
        e.setInTransaction(m_transactionDepth > 0);
        throw e;
    }
    QSqlQuery q(database());
    q.setForwardOnly(true);
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            bindAll(q, params);
            ok = q.exec();
        }
    }
    if (!ok) {
        DbError e = errorFrom(q.lastError());
        e.setStatement(sql);
        throw e;
    }
    return q;
}

// Runs a statement kept prepared for its text; a failed statement is not kept.
QSqlQuery& Connection::runPrepared(const QString& sql, const QVariantList& params)
{
    if (!isOpen()) {
        DbError e = closedError(sql, m_engine == Engine::PostgreSQL);
        e.setInTransaction(m_transactionDepth > 0);
        throw e;
    }
    QSqlQuery& q = prepared(sql);
    bindAll(q, params);
    if (!q.exec()) {
        DbError e = errorFrom(q.lastError());
        e.setStatement(sql);
        m_prepared.remove(sql);
        m_preparedOrder.removeAll(sql);
        throw e;
    }
    return q;
}

QSqlQuery& Connection::prepared(const QString& sql)
{
    auto it = m_prepared.find(sql);
    if (it != m_prepared.end())
        return it.value();
    constexpr int kKept = 64;
    if (m_preparedOrder.size() >= kKept)
        m_prepared.remove(m_preparedOrder.takeFirst());
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        DbError e = errorFrom(q.lastError());
        e.setStatement(sql);
        throw e;
    }
    m_preparedOrder.push_back(sql);
    return m_prepared.insert(sql, q).value();
}

int Connection::execute(const QString& sql, const QVariantList& params)
{
    if (params.isEmpty()) {
        QSqlQuery q = query(sql, params);
        // A change of structure makes prepared statements and the column cache stale.
        static const QRegularExpression ddl(QStringLiteral("^\\s*(alter|create|drop)\\s"), QRegularExpression::CaseInsensitiveOption);
        if (ddl.match(sql).hasMatch())
            forgetSchemaCache();
        return q.numRowsAffected();
    }
    QSqlQuery& q = runPrepared(sql, params);
    const int rows = q.numRowsAffected();
    q.finish();
    return rows;
}

QSqlRecord Connection::executeReturning(const QString& sql, const QVariantList& params, QVariantList* values)
{
    QSqlQuery& q = runPrepared(sql, params);
    QSqlRecord rec;
    values->clear();
    if (q.next()) {
        rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            values->push_back(q.value(i));
    }
    q.finish();
    return rec;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = query(sql, params);
    if (q.next())
        return q.value(0);
    return {};
}

static QString savepointName(int level)
{
    return QStringLiteral("orv_level_%1").arg(level);
}

int Connection::beginLevel(TransactionKind kind)
{
    if (m_transactionDepth == 0) {
        execute(m_engine == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        m_transactionKind = kind;
    } else {
        if (kind == TransactionKind::Posting)
            throw errors::transactionAlreadyOpen();
        execute(QStringLiteral("SAVEPOINT ") + savepointName(m_transactionDepth));
    }
    return ++m_transactionDepth;
}

void Connection::commitLevel(int level)
{
    if (level != m_transactionDepth || level <= 0)
        throw errors::noTransactionOpen();
    if (level == 1)
        execute(QStringLiteral("COMMIT"));
    else
        execute(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(level - 1));
    m_transactionDepth = level - 1;
}

void Connection::rollbackLevel(int level)
{
    if (level != m_transactionDepth || level <= 0)
        throw errors::noTransactionOpen();
    if (level == 1) {
        // The server has already ended the transaction of a link that is gone.
        if (isOpen() && !linkIsDown())
            execute(QStringLiteral("ROLLBACK"));
    } else {
        execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepointName(level - 1));
        execute(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(level - 1));
    }
    m_transactionDepth = level - 1;
}

// A roll-back that failed as well: the level is given up, so that the connection can be used
// again; what the engine still holds ends with the outer level or the link.
void Connection::endLevelAfterFailure(int level)
{
    if (level == m_transactionDepth && level > 0)
        m_transactionDepth = level - 1;
}

QStringList Connection::tableColumns(const QString& table)
{
    const QString key = table.toLower();
    auto it = m_columns.constFind(key);
    if (it != m_columns.constEnd())
        return *it;
    QStringList cols;
    const QSqlRecord rec = database().record(key);
    for (int i = 0; i < rec.count(); ++i)
        cols << rec.fieldName(i).toLower();
    if (!cols.isEmpty())
        m_columns.insert(key, cols);
    return cols;
}

QStringList Connection::primaryKey(const QString& table)
{
    const QString key = table.toLower();
    auto it = m_keys.constFind(key);
    if (it != m_keys.constEnd())
        return *it;
    QStringList cols;
    const QSqlIndex idx = database().primaryIndex(key);
    for (int i = 0; i < idx.count(); ++i)
        cols << idx.fieldName(i).toLower();
    m_keys.insert(key, cols);
    return cols;
}

ColumnOrigin Connection::serverColumnOrigin(quint32 tableOid, int columnNumber)
{
    auto it = m_serverTables.constFind(tableOid);
    if (it == m_serverTables.constEnd()) {
        ServerTable table;
        QSqlQuery q = query(QStringLiteral("select c.relname, a.attnum, a.attname from pg_class c "
                                           "join pg_attribute a on a.attrelid = c.oid "
                                           "where c.oid = ? and a.attnum > 0 and not a.attisdropped"),
                            {qlonglong(tableOid)});
        while (q.next()) {
            table.name = q.value(0).toString().toLower();
            table.columns.insert(q.value(1).toInt(), q.value(2).toString().toLower());
        }
        it = m_serverTables.insert(tableOid, table);
    }
    const QString column = it->columns.value(columnNumber);
    if (column.isEmpty())
        return {};
    return {it->name, column};
}

void Connection::forgetSchemaCache()
{
    m_columns.clear();
    m_keys.clear();
    m_serverTables.clear();
    // Statements prepared against the old structure may no longer fit it.
    m_prepared.clear();
    m_preparedOrder.clear();
}

} // namespace orv
