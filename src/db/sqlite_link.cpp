#include "db/connection.h"
#include "db/engine_link.h"
#include "db/sqlite_functions.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orv {

namespace {

// The most pages a connection keeps read (negative: kibibytes). Enough for the indexes and rows
// a clerk's windows read again and again; a walk of the whole books (a register, a journal)
// passes through it and its pages come back from the system's file cache. A connection's cache
// grows with what it has read and is held until it closes, so a larger one is memory the
// program keeps all day.
constexpr int kCacheKiB = 32 * 1024;
// Statements kept prepared per connection.
constexpr int kKeptStatements = 256;

ColumnKind declaredKind(const char* declared)
{
    if (!declared)
        return ColumnKind::Unknown;   // an expression: dates are recognised by their stored form
    const QByteArray d = QByteArray(declared).toUpper();
    if (d.contains("DATE") || d.contains("TIME"))
        return ColumnKind::Date;
    if (d.contains("INT"))
        return ColumnKind::Int;
    if (d.contains("REAL") || d.contains("DOUB") || d.contains("FLOA"))
        return ColumnKind::Double;
    if (d.contains("BLOB"))
        return ColumnKind::Blob;
    return ColumnKind::Text;
}

QString lowerUtf8(const char* text)
{
    return text ? QString::fromUtf8(text).toLower() : QString();
}

DbError sqliteError(sqlite3* db, int code = 0)
{
    const char* text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    // Nothing interrupts a statement but the time limit of a guarded connection.
    const QString description = db && sqlite3_errcode(db) == SQLITE_INTERRUPT
                                    ? QStringLiteral("The statement ran longer than the command timeout allows and was stopped.")
                                    : QString::fromUtf8(text);
    // A full disk, a failed read or write of the files, memory run out and a lock held by
    // another writer beyond the busy time-out say nothing against the statement.
    const int primary = (db ? sqlite3_errcode(db) : code) & 0xff;
    const bool passing = primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_NOMEM || primary == SQLITE_BUSY ||
                         primary == SQLITE_LOCKED;
    DbError e(ErrorNumber::StatementFailed, description, false, QString(), passing);
    e.setInTransaction(db && !sqlite3_get_autocommit(db));
    return e;
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    std::vector<ResultColumn> columns;
    // Per column: whether its texts may be dates in the stored form (declared so, or an
    // expression), told once for every row read.
    std::vector<char> datesAsText;
    bool busy = false;   // a cursor is reading it
    quint64 lastUse = 0;
    int preparedAgain = 0;   // how often the engine had prepared it again when it was described

    explicit Statement(sqlite3_stmt* s) : stmt(s) { describe(); }
    // The engine prepares a statement again by itself when another connection changed the
    // structure; its columns are then described again, after the step that did it.
    void describeIfPreparedAgain()
    {
        if (sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0) != preparedAgain)
            describe();
    }
    void describe()
    {
        preparedAgain = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
        const int n = sqlite3_column_count(stmt);
        columns.assign(size_t(n), ResultColumn());
        datesAsText.assign(size_t(n), 0);
        for (int i = 0; i < n; ++i) {
            ResultColumn& c = columns[i];
            c.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
            c.kind = declaredKind(sqlite3_column_decltype(stmt, i));
            c.origin = {lowerUtf8(sqlite3_column_table_name(stmt, i)), lowerUtf8(sqlite3_column_origin_name(stmt, i))};
            datesAsText[size_t(i)] = c.kind == ColumnKind::Date || c.kind == ColumnKind::Unknown;
        }
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

void bindText(sqlite3_stmt* s, int at, const QString& text)
{
    const QByteArray t = text.toUtf8();
    sqlite3_bind_text64(s, at, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void bindValue(sqlite3_stmt* s, int at, const QVariant& given)
{
    // Numbers and texts, nearly every value a posting binds, go straight from the variant: the
    // general way below copies each value and converts it through the meta-type system.
    if (given.isValid() && !given.data_ptr().is_null) {
        switch (given.typeId()) {
        case QMetaType::Int:
            sqlite3_bind_int64(s, at, *static_cast<const int*>(given.constData()));
            return;
        case QMetaType::LongLong:
            sqlite3_bind_int64(s, at, *static_cast<const qlonglong*>(given.constData()));
            return;
        case QMetaType::Double:
            sqlite3_bind_double(s, at, *static_cast<const double*>(given.constData()));
            return;
        case QMetaType::QString:
            if (const QString& text = *static_cast<const QString*>(given.constData()); !text.isNull()) {
                bindText(s, at, text);
                return;
            }
            break;
        default:
            break;
        }
    }
    const QVariant v = Connection::toBindValue(given);
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(s, at);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UShort: case QMetaType::UInt:
    case QMetaType::Long: case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        sqlite3_bind_int64(s, at, v.toLongLong());
        return;
    case QMetaType::Double: case QMetaType::Float:
        sqlite3_bind_double(s, at, v.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob64(s, at, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        return;
    }
    default:
        bindText(s, at, v.toString());
        return;
    }
}

class SqliteRows : public RowSource {
public:
    SqliteRows(sqlite3* db, std::shared_ptr<Statement> statement, bool onRow)
        : m_db(db), m_st(std::move(statement)), m_pending(onRow)
    {

        if (!onRow) {
            m_changes = sqlite3_changes(db);
            finish();
        }
    }
    ~SqliteRows() override { finish(); }

    const std::vector<ResultColumn>& columns() const override { return m_st->columns; }

    bool next() override
    {
        if (m_pending) {
            m_pending = false;
            return true;
        }
        if (m_done)
            return false;
        const int rc = sqlite3_step(m_st->stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE) {
            finish();
            return false;
        }
        DbError e = sqliteError(m_db);
        e.setStatement(QString::fromUtf8(sqlite3_sql(m_st->stmt)));
        finish();
        throw e;
    }

    void read(Cell* cells, CellArena& arena) override
    {
        sqlite3_stmt* s = m_st->stmt;
        const char* datesAsText = m_st->datesAsText.data();
        const int n = int(m_st->datesAsText.size());
        for (int i = 0; i < n; ++i) {
            // The column's value object once, each read of it without the statement's checks:
            // the connection is used by one thread at a time.
            sqlite3_value* v = sqlite3_column_value(s, i);
            switch (sqlite3_value_type(v)) {
            case SQLITE_NULL:
                cells[i] = Cell::null();
                break;
            case SQLITE_INTEGER:
                cells[i] = Cell::integer(sqlite3_value_int64(v));
                break;
            case SQLITE_FLOAT:
                cells[i] = Cell::real(sqlite3_value_double(v));
                break;
            case SQLITE_BLOB:
                cells[i] = arena.text(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v), Cell::Blob);
                break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
                const int length = sqlite3_value_bytes(v);
                qint64 packed;
                if (datesAsText[i] && parseDateText(text, length, &packed))
                    cells[i] = Cell::date(packed);
                else
                    cells[i] = arena.text(text, length);
                break;
            }
            }
        }
    }

    int rowsAffected() const override { return m_changes; }

private:
    void finish()
    {
        if (m_done)
            return;
        m_done = true;
        sqlite3_reset(m_st->stmt);
        m_st->busy = false;
    }

    sqlite3* m_db;
    std::shared_ptr<Statement> m_st;
    bool m_pending;
    bool m_done = false;
    int m_changes = 0;
};

// The rows of a statement that writes, read to its end before the first is handed out. Outside
// a transaction such a statement commits only when it ends, and a commit that fails (a full
// disk) says so then: a caller that takes one row and drops the rest would never hear it, and
// the row it was given would be one the file does not hold.
class HeldRows : public RowSource {
public:
    HeldRows(sqlite3* db, std::unique_ptr<RowSource> source) : m_columns(source->columns())
    {
        m_rows.setWidth(m_columns.size());
        while (source->next())
            source->read(m_rows.append(), m_arena);
        m_changes = sqlite3_changes(db);
    }

    const std::vector<ResultColumn>& columns() const override { return m_columns; }
    bool next() override { return ++m_row < m_rows.rowCount(); }
    void read(Cell* cells, CellArena& arena) override
    {
        const Cell* held = m_rows.row(m_row);
        for (size_t i = 0; i < m_columns.size(); ++i) {
            const Cell& c = held[i];
            if (c.kind == Cell::Text || c.kind == Cell::Blob) {
                const QByteArray bytes = m_arena.bytes(c);
                cells[i] = arena.text(bytes.constData(), bytes.size(), c.kind);
            } else {
                cells[i] = c;
            }
        }
    }
    int rowsAffected() const override { return m_changes; }
    int rowCountHint() const override { return m_rows.rowCount(); }

private:
    std::vector<ResultColumn> m_columns;
    CellRows m_rows;
    CellArena m_arena;
    int m_row = -1;
    int m_changes = 0;
};

bool onlySpaceOrComments(const char* p)
{
    while (*p) {
        if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == ';') {
            ++p;
        } else if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char* end = strstr(p + 2, "*/");
            if (!end)
                return true;
            p = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

// The journal's side files of a database file (-wal, -shm) as an open found them.
class SideFiles {
public:
    explicit SideFiles(const QString& database);
    // Removes the side files this open made that hold nothing.
    void removeThoseMadeSince() const;

private:
    QString m_wal;
    QString m_shm;
    bool m_walBefore;
    bool m_shmBefore;
};

inline SideFiles::SideFiles(const QString& database)
    : m_wal(database + QStringLiteral("-wal")), m_shm(database + QStringLiteral("-shm")), m_walBefore(QFileInfo::exists(m_wal)),
      m_shmBefore(QFileInfo::exists(m_shm))
{
    // Side files an earlier open left that their owner may not write (made by a connection that
    // could only read, beside a file that could not be written then) stop every later open of a
    // file that can be written now: they get their owner's write access back.
    struct stat file;
    if (::stat(QFile::encodeName(database).constData(), &file) != 0 || (file.st_mode & S_IWUSR) == 0)
        return;
    for (const QString& side : {m_wal, m_shm}) {
        struct stat st;
        const QByteArray native = QFile::encodeName(side);
        if (::lstat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & S_IWUSR) == 0)
            ::chmod(native.constData(), (st.st_mode & 07777) | S_IRUSR | S_IWUSR);
    }
}

inline void SideFiles::removeThoseMadeSince() const
{
    if (!m_walBefore && QFileInfo(m_wal).exists() && QFileInfo(m_wal).size() == 0)
        QFile::remove(m_wal);
    if (!m_shmBefore && !QFileInfo::exists(m_wal))
        QFile::remove(m_shm);
}

class SqliteLink : public EngineLink {
public:
    SqliteLink(sqlite3* db, SideFiles sideFiles) : m_db(db), m_sideFiles(std::move(sideFiles)) {}
    ~SqliteLink() override
    {
        m_statements.clear();
        const bool readOnly = sqlite3_db_readonly(m_db, "main") == 1;
        // What the planner learnt while the connection was open goes into the statistics it
        // reads next time (bounded, so closing a large database stays quick).
        if (!readOnly)
            sqlite3_exec(m_db, "PRAGMA analysis_limit=400; PRAGMA optimize", nullptr, nullptr, nullptr);
        const bool idle = sqlite3_next_stmt(m_db, nullptr) == nullptr;
        // Statements still held by cursors keep the engine open until they go.
        sqlite3_close_v2(m_db);
        // A connection that could only read made the journal's side files with the access of a
        // file it may not write; left behind, they would stop the next start once the file is
        // writable again. Nothing is in them: they go with the connection that made them.
        if (readOnly && idle)
            m_sideFiles.removeThoseMadeSince();
    }

    std::unique_ptr<RowSource> run(const QString& sql, const QVariantList& params) override
    {
        std::shared_ptr<Statement> st = statement(sql, params.isEmpty());
        if (!st)   // several statements in one text: run in turn, only without parameters
            return runScript(sql.toUtf8());
        const int marks = sqlite3_bind_parameter_count(st->stmt);
        if (marks != params.size())
            throw DbError(ErrorNumber::StatementFailed,
                          QStringLiteral("The statement has %1 parameter marks but was given %2 values.").arg(marks).arg(params.size()),
                          false, QString());
        for (int i = 0; i < params.size(); ++i)
            bindValue(st->stmt, i + 1, params.at(i));
        st->busy = true;
        startStatementClock();
        const int rc = sqlite3_step(st->stmt);
        st->describeIfPreparedAgain();
        if (rc == SQLITE_ROW && !sqlite3_stmt_readonly(st->stmt))
            return std::make_unique<HeldRows>(m_db, std::make_unique<SqliteRows>(m_db, st, true));
        if (rc == SQLITE_ROW)
            return std::make_unique<SqliteRows>(m_db, st, true);
        if (rc == SQLITE_DONE)
            return std::make_unique<SqliteRows>(m_db, st, false);
        DbError e = sqliteError(m_db);
        sqlite3_reset(st->stmt);
        st->busy = false;
        throw e;
    }

    bool linkIsDown() const override { return false; }
    bool readOnly() const override { return sqlite3_db_readonly(m_db, "main") == 1; }
    void forgetStatements() override { m_statements.clear(); }
    quint64 changeStamp() override
    {
        // Moves with every commit to the file, by this connection or any other.
        unsigned int version = 0;
        sqlite3_file_control(m_db, "main", SQLITE_FCNTL_DATA_VERSION, &version);
        return version;
    }
    void watchWrites(const QByteArray& table) override
    {
        if (m_watched.contains(table))
            return;
        m_watched.push_back(table);
        sqlite3_update_hook(m_db, &SqliteLink::rowWritten, this);
    }
    quint64 watchedWrites() override { return m_watchedWrites; }
    void setReadRule(const ReadRule& rule) override
    {
        m_readRule = rule;
        installAuthorizer();
    }
    void guardUsersSql(int seconds) override
    {
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
        // Neither setting keeps the one-argument form of the tokenizer function from answering
        // with an address: the authorizer refuses the function itself.
        m_guarded = true;
        installAuthorizer();
        m_timeLimitMs = seconds > 0 ? qint64(seconds) * 1000 : 0;
        // Asked every few thousand steps of the engine's program, so a statement that never
        // returns a row (a recursive query without an end) is stopped as well.
        sqlite3_progress_handler(m_db, m_timeLimitMs > 0 ? 4000 : 0, m_timeLimitMs > 0 ? &SqliteLink::pastTimeLimit : nullptr, this);
    }

private:
    void installAuthorizer() { sqlite3_set_authorizer(m_db, m_readRule || m_guarded ? &SqliteLink::authorize : nullptr, this); }

    static int authorize(void* self, int action, const char* table, const char* column, const char* database, const char* view)
    {
        const auto* link = static_cast<SqliteLink*>(self);
        // For a function the fourth argument is its name.
        if (action == SQLITE_FUNCTION)
            return link->m_guarded && column && sqlite3_stricmp(column, "fts3_tokenizer") == 0 ? SQLITE_DENY : SQLITE_OK;
        // Temporary objects are the connection's own.
        if (action != SQLITE_READ || !link->m_readRule || (database && std::strcmp(database, "temp") == 0))
            return SQLITE_OK;
        return link->m_readRule(lowerUtf8(table), lowerUtf8(column), lowerUtf8(view)) ? SQLITE_OK : SQLITE_DENY;
    }

    // The time limit counts from the start of the statement, the reading of its rows included.
    void startStatementClock()
    {
        if (m_timeLimitMs > 0)
            m_statementClock.start();
    }
    static int pastTimeLimit(void* self)
    {
        const auto* link = static_cast<SqliteLink*>(self);
        return link->m_statementClock.isValid() && link->m_statementClock.hasExpired(link->m_timeLimitMs) ? 1 : 0;
    }

    static void rowWritten(void* self, int, const char*, const char* table, sqlite3_int64)
    {
        auto* link = static_cast<SqliteLink*>(self);
        for (const QByteArray& watched : link->m_watched) {
            if (sqlite3_stricmp(watched.constData(), table) == 0) {
                ++link->m_watchedWrites;
                return;
            }
        }
    }

    // The statement kept for the text, prepared now when there is none free; nullptr when the
    // text holds more than one statement.
    std::shared_ptr<Statement> statement(const QString& sql, bool mayBeScript)
    {
        auto it = m_statements.find(sql);
        if (it != m_statements.end() && !it.value()->busy) {
            it.value()->lastUse = ++m_uses;
            return it.value();
        }
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* s = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v3(m_db, text.constData(), int(text.size()) + 1, SQLITE_PREPARE_PERSISTENT, &s, &tail) != SQLITE_OK)
            throw sqliteError(m_db);
        if (tail && !onlySpaceOrComments(tail)) {
            sqlite3_finalize(s);
            if (mayBeScript)
                return nullptr;
            throw DbError(ErrorNumber::StatementFailed, QStringLiteral("Only one statement can be run with parameters."), false, QString());
        }
        if (!s)   // only a comment
            sqlite3_prepare_v2(m_db, "select 1 where 0", -1, &s, nullptr);
        auto st = std::make_shared<Statement>(s);
        st->lastUse = ++m_uses;
        if (it == m_statements.end()) {
            if (m_statements.size() >= kKeptStatements)
                evictOldest();
            m_statements.insert(sql, st);
        }
        return st;
    }

    void evictOldest()
    {
        auto oldest = m_statements.end();
        for (auto it = m_statements.begin(); it != m_statements.end(); ++it)
            if (!it.value()->busy && (oldest == m_statements.end() || it.value()->lastUse < oldest.value()->lastUse))
                oldest = it;
        if (oldest != m_statements.end())
            m_statements.erase(oldest);
    }

    std::unique_ptr<RowSource> runScript(const QByteArray& text)
    {
        const char* p = text.constData();
        std::unique_ptr<RowSource> last;
        while (p && !onlySpaceOrComments(p)) {
            sqlite3_stmt* s = nullptr;
            const char* tail = nullptr;
            if (sqlite3_prepare_v2(m_db, p, -1, &s, &tail) != SQLITE_OK)
                throw sqliteError(m_db);
            p = tail;
            if (!s)
                continue;
            auto st = std::make_shared<Statement>(s);
            st->busy = true;
            last.reset();
            startStatementClock();
            const int rc = sqlite3_step(s);
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
                DbError e = sqliteError(m_db);
                throw e;
            }
            last = std::make_unique<SqliteRows>(m_db, st, rc == SQLITE_ROW);
            if (rc == SQLITE_ROW && !sqlite3_stmt_readonly(s))
                last = std::make_unique<HeldRows>(m_db, std::move(last));
        }
        return last;
    }

    sqlite3* m_db;
    SideFiles m_sideFiles;
    QHash<QString, std::shared_ptr<Statement>> m_statements;
    quint64 m_uses = 0;
    QList<QByteArray> m_watched;
    quint64 m_watchedWrites = 0;
    ReadRule m_readRule;
    bool m_guarded = false;
    qint64 m_timeLimitMs = 0;
    QElapsedTimer m_statementClock;
};

void quietly(sqlite3* db, const char* sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

} // namespace

std::unique_ptr<EngineLink> openSqliteLink(const SqliteOptions& options, QString* error)
{
    sqlite3* db = nullptr;
    SideFiles sideFiles(options.file);
    // A file made by this open holds nothing yet that a crash could lose.
    const QFileInfo before(options.file);
    const bool fresh = options.createIfMissing && (!before.exists() || before.size() == 0);
    // A connection is used by one thread at a time (handed over whole, never shared), so the
    // engine's own lock around each call on it is left out: it was taken for every value read.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (options.createIfMissing ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(options.file.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        *error = QStringLiteral("%1: %2").arg(options.file, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 0);
    sqlite3_busy_timeout(db, options.busyTimeoutMs);
    registerSqliteTextFunctions(db);
    // Turning a new, empty file to WAL writes its first page through a rollback journal: done
    // without flushing (a crash there loses an empty file), so a first start that makes the
    // workstation's databases does not wait on the disk for each of them.
    if (fresh)
        quietly(db, "PRAGMA synchronous=OFF");
    quietly(db, "PRAGMA journal_mode=WAL");
    quietly(db, "PRAGMA synchronous=NORMAL");
    quietly(db, QByteArray("PRAGMA cache_size=-" + QByteArray::number(kCacheKiB)).constData());
    return std::make_unique<SqliteLink>(db, std::move(sideFiles));
}

} // namespace orv
