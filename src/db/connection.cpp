#include "db/connection.h"

#include "db/connection_string.h"
#include "db/engine_link.h"
#include "db/posting_cache.h"
#include "db/round_trips.h"
#include "db/value.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <atomic>

namespace orv {

// What a connection has sent and not yet run on the server, and what it read ahead
// (db/round_trips.h), from its first statement to its close. The calls of db/round_trips.h tell
// run() what to do with the statement they pass it (`intent`), so that counting and tracing
// stay in one place.
struct KeptRead {
    SqlStatement statement;
    std::unique_ptr<RowSource> rows;
    bool held = false;
};
enum class Intent { Run, Queue, Collect, ReadCollected };
struct ConnectionExchanges {
    quint64 roundTrips = 0;
    std::vector<SqlStatement> pending;
    std::vector<KeptRead> kept;
    Intent intent = Intent::Run;
    int expectedRows = -1;
    std::vector<SqlStatement> collected;
    std::vector<bool> collectedHeld;
    bool collectHeld = false;
    bool changedSinceRead = false;
    // keptTablesStamp: the data version and the count of watched writes it last saw, and the
    // stamp it gave for them.
    quint64 seenVersion = 0;
    quint64 seenWrites = 0;
    quint64 tablesStamp = 0;
};

// The way in for the calls of the database layer that are not members.
struct ConnectionState {
    static ConnectionExchanges& of(const Connection& c) { return *c.m_exchanges; }
    static EngineLink* link(const Connection& c) { return c.m_link.get(); }
};

namespace {
QAtomicInt g_connectionCounter;

// Statement texts whose recordset shapes are kept; past it they are learnt anew.
constexpr qsizetype kKeptShapes = 512;

// A closed server connection reads as a lost link, so the query runner offers to reconnect.
DbError closedError(const QString& sql, bool server)
{
    DbError e(ErrorNumber::ObjectClosed, errors::objectClosed().description(), server, QString());
    e.setStatement(sql);
    return e;
}

// Whether a date and time are written by storedDateText: a year of four digits.
bool fitsStoredDateText(const QDate& date, const QTime& time)
{
    constexpr int kLastFourDigitYear = 9999;
    return date.isValid() && time.isValid() && date.year() >= 1 && date.year() <= kLastFourDigitYear;
}

// A date and time in the stored form 'YYYY-MM-DD HH:MM:SS', written digit by digit: a value
// bound in every line of a posting is not worth a pass through the locale's formatter.
QString storedDateText(const QDate& date, const QTime& time)
{
    char text[] = "0000-00-00 00:00:00";
    const auto put = [&text](int at, int value, int digits) {
        for (int k = digits - 1; k >= 0; --k, value /= 10)
            text[at + k] = char('0' + value % 10);
    };
    put(0, date.year(), 4);
    put(5, date.month(), 2);
    put(8, date.day(), 2);
    put(11, time.hour(), 2);
    put(14, time.minute(), 2);
    put(17, time.second(), 2);
    return QString::fromLatin1(text, qsizetype(sizeof(text) - 1));
}

void dropReadAheadOnWrite(ConnectionExchanges& p)
{
    std::erase_if(p.kept, [](const KeptRead& k) { return !k.held; });
}

// Whether a statement may change rows: anything but a plain read, a savepoint's start and its
// release (which change none).
bool writes(const QString& sql)
{
    const QStringView text = QStringView(sql).trimmed();
    return !text.startsWith(QLatin1String("select"), Qt::CaseInsensitive) && !text.startsWith(QLatin1String("SAVEPOINT "))
           && !text.startsWith(QLatin1String("RELEASE SAVEPOINT "));
}

// Whether `s` is the statement `sql` with the values `params` as they are bound.
bool same(const SqlStatement& s, const QString& sql, const QVariantList& params)
{
    if (s.sql != sql || s.params.size() != params.size())
        return false;
    for (qsizetype i = 0; i < params.size(); ++i) {
        const QVariant a = Connection::toBindValue(s.params.at(i));
        const QVariant b = Connection::toBindValue(params.at(i));
        if (a.isNull() != b.isNull() || a.toString() != b.toString())
            return false;
    }
    return true;
}

// Whether a statement without values may be several, separated by semicolons.
bool isScript(const QString& sql, const QVariantList& params)
{
    if (!params.isEmpty())
        return false;
    QStringView text = QStringView(sql).trimmed();
    while (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    return text.contains(QLatin1Char(';'));
}

// A change of structure makes prepared statements and the column cache stale.
bool changesStructure(const QString& sql)
{
    static const QRegularExpression ddl(QStringLiteral("^\\s*(alter|create|drop)\\s"), QRegularExpression::CaseInsensitiveOption);
    return ddl.match(sql).hasMatch();
}
}

Connection::Connection()
    : m_name(QStringLiteral("orv_conn_%1").arg(g_connectionCounter.fetchAndAddRelaxed(1) + 1))
    , m_exchanges(std::make_unique<ConnectionExchanges>())
{
}

Connection::~Connection()
{
    close();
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
    m_castTypes.clear();
    m_serverTables.clear();
    m_shapes.clear();
    m_transactionDepth = 0;
    levelChanged();

    const QString provider = GetParameterFromConnection(connectionString, QStringLiteral("Provider")).trimmed();
    const QString persist = GetParameterFromConnection(connectionString, QStringLiteral("Persist Security Info")).trimmed();
    const bool persistSecurity = persist.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    m_password = GetParameterFromConnection(connectionString, QStringLiteral("Password"));
    m_reported = persistSecurity ? connectionString : withoutPassword(connectionString);

    if (provider.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0) {
        m_engine = Engine::SQLite;
        SqliteOptions o;
        o.file = GetParameterFromConnection(connectionString, QStringLiteral("Data Source")).trimmed();
        if (o.file.isEmpty()) {
            m_lastErrorText = QStringLiteral("The connection string names no database file (Data Source).");
            return false;
        }
        if (!createIfMissing && !QFileInfo::exists(o.file)) {
            m_lastErrorText = QStringLiteral("Could not find file '%1'.").arg(o.file);
            return false;
        }
        o.createIfMissing = createIfMissing;
        o.busyTimeoutMs = std::clamp(m_commandTimeout, 1, 600) * 1000;
        m_link = openSqliteLink(o, &m_lastErrorText);
        if (m_link && m_readRule)
            m_link->setReadRule(m_readRule);
        if (m_link && m_guardUsersSql)
            m_link->guardUsersSql(m_commandTimeout);
    } else if (provider.compare(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) == 0) {
        m_engine = Engine::PostgreSQL;
        PostgresOptions o;
        const QString source = GetParameterFromConnection(connectionString, QStringLiteral("Data Source")).trimmed();
        o.host = source;
        const int colon = source.lastIndexOf(QLatin1Char(':'));
        if (colon > 0) {
            o.host = source.left(colon);
            o.port = source.mid(colon + 1).toInt();
        }
        o.database = GetParameterFromConnection(connectionString, QStringLiteral("Initial Catalog")).trimmed();
        if (GetAuthentificationMode(connectionString) == 1) {
            o.user = GetParameterFromConnection(connectionString, QStringLiteral("User ID")).trimmed();
            o.password = m_password;
        }
        o.connectTimeout = m_connectionTimeout;
        o.statementTimeout = m_commandTimeout;
        m_link = openPostgresLink(o, &m_lastErrorText);
    } else {
        m_lastErrorText = provider.isEmpty()
                              ? QStringLiteral("The connection string names no provider.")
                              : QStringLiteral("Provider cannot be found. It may not be properly installed: %1").arg(provider);
        return false;
    }
    return m_link != nullptr;
}

void Connection::close()
{
    *m_exchanges = ConnectionExchanges();
    m_link.reset();
    m_transactionDepth = 0;
    levelChanged();
}

bool Connection::isOpen() const
{
    return m_link != nullptr;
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
    return !m_link || m_link->linkIsDown();
}

void Connection::guardUsersSql()
{
    m_guardUsersSql = true;
    if (m_link && m_engine == Engine::SQLite) {
        m_link->forgetStatements();
        m_link->guardUsersSql(m_commandTimeout);
    }
}

bool Connection::isReadOnly() const
{
    return m_link && m_link->readOnly();
}

QString Connection::readOnlyReason()
{
    return QStringLiteral("the file can be read but not written (it, or the folder it is in, is read-only), so nothing could be saved in it.");
}

void Connection::setReadRule(ReadRule rule)
{
    m_readRule = std::move(rule);
    if (m_link && m_engine == Engine::SQLite) {
        m_link->forgetStatements();
        m_link->setReadRule(m_readRule);
    }
}

QString Connection::passwordVerifier(const QString& role, const QString& password) const
{
    return m_link ? m_link->passwordVerifier(role, password) : QString();
}

QVariant Connection::toBindValue(const QVariant& value)
{
    // Numbers and texts that are there bind as they are; only Nulls, dates and flags change.
    if (value.isValid() && !value.data_ptr().is_null) {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
            return value;
        case QMetaType::QString:
            if (!static_cast<const QString*>(value.constData())->isNull())
                return value;
            break;
        default:
            break;
        }
    }
    if (storesAsNull(value))
        return QVariant(QMetaType(QMetaType::QString));
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime d = value.toDateTime();
        const QDate day = d.date();
        const QTime time = d.time();
        if (fitsStoredDateText(day, time))
            return storedDateText(day, time);
        return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QDate: {
        const QDate day = value.toDate();
        if (fitsStoredDateText(day, QTime(0, 0)))
            return storedDateText(day, QTime(0, 0));
        return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    }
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

namespace {
// What was sent, then `then`, in one round trip; the rows of each of `then`.
std::vector<std::unique_ptr<RowSource>> runWithSent(EngineLink& link, ConnectionExchanges& p, std::vector<SqlStatement> then, int depth)
{
    std::vector<SqlStatement> together = std::move(p.pending);
    p.pending.clear();
    const size_t sent = together.size();
    together.insert(together.end(), std::make_move_iterator(then.begin()), std::make_move_iterator(then.end()));
    ++p.roundTrips;
    int failedAt = 0;
    std::vector<std::unique_ptr<RowSource>> rows;
    try {
        rows = link.runTogether(together, &failedAt);
        for (size_t i = 0; i < sent; ++i) {
            failedAt = int(i);
            if (together[i].expectedRows >= 0 && rows[i]->rowsAffected() != together[i].expectedRows)
                throw together[i].changedSinceRead ? errors::rowConflict() : errors::rowGone();
        }
    } catch (DbError& e) {
        e.setStatement(together.at(std::clamp(failedAt, 0, int(together.size()) - 1)).sql);
        e.setInTransaction(depth > 0);
        throw;
    }
    rows.erase(rows.begin(), rows.begin() + qsizetype(sent));
    return rows;
}

std::unique_ptr<RowSource> takeReadAhead(ConnectionExchanges& p, const QString& sql, const QVariantList& params)
{
    for (auto it = p.kept.begin(); it != p.kept.end(); ++it) {
        if (!same(it->statement, sql, params))
            continue;
        std::unique_ptr<RowSource> rows = std::move(it->rows);
        p.kept.erase(it);
        return rows;
    }
    return nullptr;
}
} // namespace

std::unique_ptr<RowSource> Connection::run(const QString& sql, const QVariantList& params)
{
    if (!m_link) {
        DbError e = closedError(sql, m_engine == Engine::PostgreSQL);
        e.setInTransaction(m_transactionDepth > 0);
        throw e;
    }
    ConnectionExchanges& p = *m_exchanges;
    const Intent intent = std::exchange(p.intent, Intent::Run);
    if (intent == Intent::ReadCollected) {
        std::vector<SqlStatement> reads = std::move(p.collected);
        std::vector<bool> held = std::move(p.collectedHeld);
        p.collected.clear();
        p.collectedHeld.clear();
        std::vector<std::unique_ptr<RowSource>> rows = runWithSent(*m_link, p, reads, m_transactionDepth);
        for (size_t i = 0; i < reads.size(); ++i)
            p.kept.push_back({std::move(reads[i]), std::move(rows[i]), held[i]});
        return nullptr;
    }
    if (intent == Intent::Collect) {
        if (std::any_of(p.kept.begin(), p.kept.end(), [&](const KeptRead& k) { return same(k.statement, sql, params); }))
            return nullptr;
        p.collected.push_back({sql, params});
        p.collectedHeld.push_back(p.collectHeld);
    } else if (!p.kept.empty()) {
        if (std::unique_ptr<RowSource> kept = takeReadAhead(p, sql, params))
            return kept;
        if (writes(sql))
            dropReadAheadOnWrite(p);
    }
    ++m_statementsSent;
    if (m_trace)
        m_trace->append(sql);
    if (intent == Intent::Collect)
        return nullptr;
    if (intent == Intent::Queue) {
        if (writes(sql))
            dropReadAheadOnWrite(p);
        p.pending.push_back({sql, params, std::exchange(p.expectedRows, -1), std::exchange(p.changedSinceRead, false)});
        return nullptr;
    }
    if (!p.pending.empty()) {
        // A script of several statements cannot join them: what was sent goes before it.
        if (!isScript(sql, params))
            return std::move(runWithSent(*m_link, p, {{sql, params}}, m_transactionDepth).back());
        runWithSent(*m_link, p, {}, m_transactionDepth);
    }
    ++p.roundTrips;
    try {
        return m_link->run(sql, params);
    } catch (DbError& e) {
        e.setStatement(sql);
        e.setInTransaction(m_transactionDepth > 0);
        throw;
    }
}

namespace {
// Whether statements go together on this connection now: on the server, in a transaction.
bool pipelines(const Connection& c)
{
    return c.isOpen() && c.engine() == Engine::PostgreSQL && c.inTransaction();
}
} // namespace

void sendWrite(Connection& connection, const QString& sql, const QVariantList& params, int expectedRows)
{
    if (!pipelines(connection)) {
        if (connection.execute(sql, params) != expectedRows && expectedRows >= 0)
            throw errors::rowGone();
        return;
    }
    ConnectionExchanges& p = ConnectionState::of(connection);
    p.intent = Intent::Queue;
    p.expectedRows = expectedRows;
    connection.execute(sql, params);
}

void sendRowUpdate(Connection& connection, const QString& sql, const QVariantList& params)
{
    if (!pipelines(connection)) {
        if (connection.execute(sql, params) == 0)
            throw errors::rowConflict();
        return;
    }
    ConnectionExchanges& p = ConnectionState::of(connection);
    p.intent = Intent::Queue;
    p.expectedRows = 1;
    p.changedSinceRead = true;
    connection.execute(sql, params);
}

void readAhead(Connection& connection, const std::vector<SqlStatement>& reads, const std::vector<SqlStatement>& held)
{
    if (!pipelines(connection))
        return;
    ConnectionExchanges& p = ConnectionState::of(connection);
    p.collected.clear();
    p.collectedHeld.clear();
    for (size_t i = 0; i < reads.size() + held.size(); ++i) {
        const SqlStatement& r = i < reads.size() ? reads[i] : held[i - reads.size()];
        p.intent = Intent::Collect;
        p.collectHeld = i >= reads.size();
        connection.execute(r.sql, r.params);
    }
    if (p.collected.empty())
        return;
    p.intent = Intent::ReadCollected;
    connection.execute(QString());
}

quint64 roundTrips(const Connection& connection)
{
    return ConnectionState::of(connection).roundTrips;
}

namespace {
std::atomic<quint64> g_tablesStamps{0};
}

quint64 keptTablesStamp(Connection& c, const QList<QByteArray>& tables)
{
    EngineLink* link = ConnectionState::link(c);
    if (!link)
        return ++g_tablesStamps;
    if (c.isPostgres())
        return c.levelSerial();
    for (const QByteArray& table : tables)
        link->watchWrites(table);
    ConnectionExchanges& x = ConnectionState::of(c);
    const quint64 version = link->changeStamp();
    const quint64 writes = link->watchedWrites();
    if (x.tablesStamp == 0 || version != x.seenVersion || writes != x.seenWrites) {
        x.seenVersion = version;
        x.seenWrites = writes;
        x.tablesStamp = ++g_tablesStamps;
    }
    return x.tablesStamp;
}

quint64 Connection::changeStamp()
{
    static quint64 closed = 0;
    return m_link ? m_link->changeStamp() : ++closed;
}

Cursor Connection::query(const QString& sql, const QVariantList& params)
{
    return Cursor(run(sql, params));
}

int Connection::execute(const QString& sql, const QVariantList& params)
{
    const std::unique_ptr<RowSource> rows = run(sql, params);
    if (params.isEmpty() && changesStructure(sql))
        forgetSchemaCache();
    return rows ? rows->rowsAffected() : 0;
}

void Connection::executeReturning(const QString& sql, const QVariantList& params, QVariantList* values, QStringList* columns)
{
    Cursor q = query(sql, params);
    values->clear();
    if (columns)
        columns->clear();
    if (!q.next())
        return;
    for (int i = 0; i < q.columnCount(); ++i) {
        values->push_back(q.value(i));
        if (columns)
            columns->push_back(q.columnName(i));
    }
    // To its end: a statement's failure (its commit, outside a transaction) may come last.
    while (q.next()) {
    }
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    Cursor q = query(sql, params);
    if (q.next())
        return q.value(0);
    return {};
}

static QString savepointName(int level)
{
    return QStringLiteral("orv_level_%1").arg(level);
}

void Connection::levelChanged(bool savepointBegun)
{
    static std::atomic<quint64> serials{0};
    ConnectionExchanges& p = *m_exchanges;
    // A savepoint's start changes no row: what was read ahead still holds in it.
    if (!savepointBegun)
        p.kept.clear();
    if (m_transactionDepth == 0) {
        p.pending.clear();
        m_transactionSerial = 0;
        m_levelSerial = 0;
        runStepsAfterTransaction();
        return;
    }
    if (m_transactionSerial == 0)
        m_transactionSerial = ++serials;
    m_levelSerial = ++serials;
}

void Connection::afterTransaction(std::function<void()> step)
{
    if (m_transactionDepth == 0) {
        step();
        return;
    }
    m_afterTransaction.push_back(std::move(step));
}

void Connection::runStepsAfterTransaction()
{
    // A step may wait for another transaction of its own; those it adds run after it.
    while (!m_afterTransaction.empty()) {
        std::vector<std::function<void()>> steps;
        steps.swap(m_afterTransaction);
        for (const std::function<void()>& step : steps) {
            try {
                step();
            } catch (const std::exception&) {
                // A step tells of its own failure (a box that cannot be shown notes it); the
                // transaction it waited for has ended either way.
            }
        }
    }
}

int Connection::beginLevel(TransactionKind kind)
{
    if (m_transactionDepth == 0) {
        if (m_engine == Engine::PostgreSQL && m_link) {
            // Goes with the transaction's first statement.
            ConnectionExchanges& p = *m_exchanges;
            p.pending.clear();
            p.intent = Intent::Queue;
            execute(kind == TransactionKind::ReadOnly ? QStringLiteral("BEGIN READ ONLY") : QStringLiteral("BEGIN"));
        } else if (m_engine == Engine::SQLite && kind == TransactionKind::ReadOnly) {
            execute(QStringLiteral("BEGIN"));
        } else {
            execute(m_engine == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        }
        m_transactionKind = kind;
    } else {
        // A savepoint inherits what the transaction around it may do.
        if (kind == TransactionKind::Posting || kind == TransactionKind::ReadOnly)
            throw errors::transactionAlreadyOpen();
        // On the server, with nothing of the level around it waiting to go but its BEGIN, it goes
        // with the level's first statement: a failure of that statement is the level's own.
        const std::vector<SqlStatement>& pending = m_exchanges->pending;
        if (m_engine == Engine::PostgreSQL && m_link
            && (pending.empty() || (pending.size() == 1 && pending.front().sql.startsWith(QLatin1String("BEGIN")))))
            m_exchanges->intent = Intent::Queue;
        execute(QStringLiteral("SAVEPOINT ") + savepointName(m_transactionDepth));
    }
    ++m_transactionDepth;
    levelChanged(m_transactionDepth > 1);
    return m_transactionDepth;
}

namespace {
// Where the savepoint of a level that has not gone waits among what was sent; -1 when it went.
qsizetype pendingSavepoint(const std::vector<SqlStatement>& pending, const QString& statement)
{
    for (qsizetype i = 0; i < qsizetype(pending.size()) && i < 2; ++i)
        if (pending[size_t(i)].sql == statement)
            return i;
    return -1;
}
} // namespace

void Connection::commitLevel(int level, bool releaseWithNext)
{
    if (level != m_transactionDepth || level <= 0)
        throw errors::noTransactionOpen();
    if (level == 1) {
        // A posting's own commit leaves what keptTablesStamp compares, when nothing else had
        // moved it before: the posting's writes to the watched tables were counted as they ran.
        ConnectionExchanges& x = *m_exchanges;
        const bool accounted = m_engine == Engine::SQLite && m_link && m_transactionKind == TransactionKind::Posting && x.tablesStamp != 0
                               && m_link->changeStamp() == x.seenVersion;
        // A write whose count of rows decides whether the transaction holds (an optimistic
        // update, a row that must be there) is answered before the COMMIT goes: sent with it,
        // the count would be known only once the transaction's other writes were committed.
        // Raising here leaves the transaction open for the guard to roll back.
        if (m_link && std::any_of(x.pending.begin(), x.pending.end(), [](const SqlStatement& s) { return s.expectedRows >= 0; }))
            runWithSent(*m_link, x, {}, m_transactionDepth);
        execute(QStringLiteral("COMMIT"));
        if (accounted)
            x.seenVersion = m_link->changeStamp();
    } else {
        ConnectionExchanges& p = *m_exchanges;
        const qsizetype savepoint = pendingSavepoint(p.pending, QStringLiteral("SAVEPOINT ") + savepointName(level - 1));
        if (savepoint >= 0 && savepoint == qsizetype(p.pending.size()) - 1) {
            // A level that sent nothing: its savepoint need not go at all.
            p.pending.pop_back();
        } else {
            // When what the level sent has run (a failure of it raised in the level), only its
            // release is left, and that goes with the next statement; so too when the caller
            // lets a failure of the level raise after it.
            if (m_engine == Engine::PostgreSQL && m_link && (p.pending.empty() || releaseWithNext))
                p.intent = Intent::Queue;
            execute(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(level - 1));
        }
    }
    m_transactionDepth = level - 1;
    levelChanged();
}

void Connection::rollbackLevel(int level)
{
    if (level != m_transactionDepth || level <= 0)
        throw errors::noTransactionOpen();
    // What was sent and has not gone yet belongs to this level: it is dropped with it. A
    // transaction whose BEGIN has not gone either has nothing on the server to roll back.
    ConnectionExchanges& p = *m_exchanges;
    const bool begun = !(level == 1 && !p.pending.empty() && p.pending.front().sql.startsWith(QLatin1String("BEGIN")));
    // So for a savepoint that has not gone: what waits before it (a BEGIN) is the level around it's.
    const qsizetype savepoint = level > 1 ? pendingSavepoint(p.pending, QStringLiteral("SAVEPOINT ") + savepointName(level - 1)) : -1;
    const bool savepointPending = savepoint >= 0;
    if (savepointPending)
        p.pending.resize(size_t(savepoint));
    else
        p.pending.clear();
    if (level == 1) {
        // The server has already ended the transaction of a link that is gone.
        if (begun && isOpen() && !linkIsDown())
            execute(QStringLiteral("ROLLBACK"));
    } else if (!savepointPending) {
        execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepointName(level - 1));
        execute(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(level - 1));
    }
    m_transactionDepth = level - 1;
    levelChanged();
}

// A roll-back that failed as well: the level is given up, so that the connection can be used
// again; what the engine still holds ends with the outer level or the link.
void Connection::endLevelAfterFailure(int level)
{
    if (level == m_transactionDepth && level > 0)
        m_transactionDepth = level - 1;
    levelChanged();
}

QStringList Connection::catalogueNames(QHash<QString, QStringList>& kept, const QString& table, const QString& sqlite, const QString& postgres,
                                       bool keepNone)
{
    const QString key = table.toLower();
    auto it = kept.constFind(key);
    if (it != kept.constEnd())
        return *it;
    QStringList names;
    Cursor q = query(m_engine == Engine::SQLite ? sqlite : postgres, {key});
    while (q.next())
        names << q.value(0).toString().toLower();
    if (keepNone || !names.isEmpty())
        kept.insert(key, names);
    return names;
}

QStringList Connection::tableColumns(const QString& table)
{
    // A table not there yet may be made later: no answer is kept for it.
    return catalogueNames(m_columns, table, QStringLiteral("select name from pragma_table_info(?) order by cid"),
                          QStringLiteral("select a.attname from pg_attribute a join pg_class c on c.oid = a.attrelid"
                                         " where c.relname = ? and pg_table_is_visible(c.oid) and a.attnum > 0"
                                         " and not a.attisdropped order by a.attnum"),
                          false);
}

QStringList Connection::primaryKey(const QString& table)
{
    return catalogueNames(m_keys, table, QStringLiteral("select name from pragma_table_info(?) where pk > 0 order by pk"),
                          QStringLiteral("select a.attname from pg_index i join pg_class c on c.oid = i.indrelid"
                                         " join pg_attribute a on a.attrelid = c.oid and a.attnum = any(i.indkey)"
                                         " where c.relname = ? and pg_table_is_visible(c.oid) and i.indisprimary"
                                         " order by array_position(i.indkey::int2[], a.attnum)"),
                          true);
}

QString Connection::columnCastType(const QString& table, const QString& column)
{
    if (m_engine != Engine::PostgreSQL)
        return {};
    const QString key = table.toLower();
    auto it = m_castTypes.constFind(key);
    if (it == m_castTypes.constEnd()) {
        QHash<QString, QString> types;
        Cursor q = query(QStringLiteral("select a.attname, format_type(a.atttypid, a.atttypmod) from pg_attribute a join pg_class c on c.oid = a.attrelid"
                                        " where c.relname = ? and pg_table_is_visible(c.oid) and a.attnum > 0 and not a.attisdropped"),
                         {key});
        while (q.next())
            types.insert(q.value(0).toString().toLower(), q.value(1).toString());
        it = m_castTypes.insert(key, types);
    }
    return it->value(column.toLower());
}

ColumnOrigin Connection::serverColumnOrigin(quint32 tableOid, int columnNumber)
{
    auto it = m_serverTables.constFind(tableOid);
    if (it == m_serverTables.constEnd()) {
        ServerTable table;
        Cursor q = query(QStringLiteral("select c.relname, a.attnum, a.attname from pg_class c "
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
    m_castTypes.clear();
    m_serverTables.clear();
    m_shapes.clear();
    // Statements prepared against the old structure may no longer fit it.
    if (m_link)
        m_link->forgetStatements();
}

void Connection::keepRecordsetShape(const QString& sql, std::shared_ptr<RecordsetShape> shape)
{
    if (m_shapes.size() >= kKeptShapes && !m_shapes.contains(sql))
        m_shapes.clear();
    m_shapes.insert(sql, std::move(shape));
}

} // namespace orv
