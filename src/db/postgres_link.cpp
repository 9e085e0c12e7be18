#include "db/connection.h"
#include "db/engine_link.h"

#include <QHash>
#include <algorithm>
#include <charconv>
#include <libpq-fe.h>

namespace orv {

namespace {

// Statements kept prepared per connection.
constexpr int kKeptStatements = 256;

// Type numbers of the server's built-in types (pg_type.oid).
enum : Oid {
    BoolOid = 16, ByteaOid = 17, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23, OidOid = 26,
    Float4Oid = 700, Float8Oid = 701, DateOid = 1082, TimestampOid = 1114, TimestampTzOid = 1184, NumericOid = 1700,
};

ColumnKind kindOf(Oid type)
{
    switch (type) {
    case BoolOid: return ColumnKind::Bool;
    case ByteaOid: return ColumnKind::Blob;
    case Int8Oid: case Int2Oid: case Int4Oid: case OidOid: return ColumnKind::Int;
    case Float4Oid: case Float8Oid: case NumericOid: return ColumnKind::Double;
    case DateOid: case TimestampOid: case TimestampTzOid: return ColumnKind::Date;
    default: return ColumnKind::Text;
    }
}

// The message libpq or the server gave, as a user reads it: its lines joined, without the
// severity words and the indented hints libpq adds under them.
QString tidyMessage(const char* raw)
{
    QStringList parts;
    for (QString line : QString::fromUtf8(raw).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('\t')))
            continue;
        line = line.trimmed();
        for (const char* severity : {"ERROR:", "FATAL:", "PANIC:"}) {
            const int at = line.indexOf(QLatin1String(severity));
            if (at >= 0)
                line = (line.left(at) + line.mid(at + int(strlen(severity))).trimmed()).trimmed();
        }
        if (!line.isEmpty() && !parts.contains(line))
            parts << line;
    }
    return parts.join(QLatin1Char(' '));
}

bool stateMeansLostLink(const QString& state)
{
    return state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") || state == QLatin1String("57P02") ||
           state == QLatin1String("57P03");
}

// "?" marks as the server numbers them ($1, $2 ...); marks inside literals, quoted names and
// comments stay as they are.
QByteArray numberedMarks(const QByteArray& sql, int* count)
{
    QByteArray out;
    out.reserve(sql.size() + 16);
    int n = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            const qsizetype end = sql.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? sql.size() - 1 : end;
            out.append(sql.constData() + i, stop - i + 1);
            i = stop;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            qsizetype end = sql.indexOf('\n', i);
            if (end < 0)
                end = sql.size() - 1;
            out.append(sql.constData() + i, end - i + 1);
            i = end;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            qsizetype end = sql.indexOf("*/", i + 2);
            end = end < 0 ? sql.size() - 1 : end + 1;
            out.append(sql.constData() + i, end - i + 1);
            i = end;
        } else if (c == '?') {
            out += '$' + QByteArray::number(++n);
        } else {
            out += c;
        }
    }
    *count = n;
    return out;
}

class PgRows : public RowSource {
public:
    explicit PgRows(PGresult* result) : m_result(result)
    {
        m_rows = PQntuples(result);
        const int n = PQnfields(result);
        m_columns.resize(n);
        for (int i = 0; i < n; ++i) {
            ResultColumn& c = m_columns[i];
            c.name = QString::fromUtf8(PQfname(result, i));
            c.kind = kindOf(PQftype(result, i));
            c.tableOid = PQftable(result, i);
            c.tableColumn = PQftablecol(result, i);
        }
        const char* tuples = PQcmdTuples(result);
        m_affected = tuples && *tuples ? atoi(tuples) : 0;
    }
    ~PgRows() override { PQclear(m_result); }
    PgRows(const PgRows&) = delete;
    PgRows& operator=(const PgRows&) = delete;

    const std::vector<ResultColumn>& columns() const override { return m_columns; }
    bool next() override
    {
        if (m_row < m_rows)
            ++m_row;
        return m_row < m_rows;
    }
    int rowsAffected() const override { return m_affected; }
    int rowCountHint() const override { return m_rows; }
    const char* commandTag() const { return PQcmdStatus(m_result); }

    void read(Cell* cells, CellArena& arena) override
    {
        const int n = int(m_columns.size());
        for (int i = 0; i < n; ++i) {
            if (PQgetisnull(m_result, m_row, i)) {
                cells[i] = Cell::null();
                continue;
            }
            const char* text = PQgetvalue(m_result, m_row, i);
            const int length = PQgetlength(m_result, m_row, i);
            cells[i] = cell(m_columns[i].kind, text, length, arena);
        }
    }

private:
    static Cell cell(ColumnKind kind, const char* text, int length, CellArena& arena)
    {
        switch (kind) {
        case ColumnKind::Int: {
            qint64 v = 0;
            if (std::from_chars(text, text + length, v).ec == std::errc())
                return Cell::integer(v);
            break;
        }
        case ColumnKind::Double: {
            double v = 0;
            if (std::from_chars(text, text + length, v).ec == std::errc())
                return Cell::real(v);
            if (length == 3 && memcmp(text, "NaN", 3) == 0)
                return Cell::real(std::numeric_limits<double>::quiet_NaN());
            break;
        }
        case ColumnKind::Bool:
            return Cell::boolean(length > 0 && text[0] == 't');
        case ColumnKind::Date: {
            qint64 packed;
            if (parseDateText(text, length, &packed))
                return Cell::date(packed);
            // With a zone (timestamptz): shown in local time.
            const QDateTime zoned = QDateTime::fromString(QString::fromLatin1(text, length), Qt::ISODateWithMs);
            if (zoned.isValid())
                return Cell::date(packDate(zoned.toLocalTime()));
            break;
        }
        case ColumnKind::Blob: {
            size_t size = 0;
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
            const Cell c = arena.text(reinterpret_cast<const char*>(bytes), qsizetype(size), Cell::Blob);
            PQfreemem(bytes);
            return c;
        }
        case ColumnKind::Text:
        case ColumnKind::Unknown:
            break;
        }
        return arena.text(text, length);
    }

    PGresult* m_result;
    std::vector<ResultColumn> m_columns;
    int m_rows = 0;
    int m_row = -1;
    int m_affected = 0;
};

// A value as the server reads it: text, or bytes for a blob.
struct Parameter {
    QByteArray bytes;
    bool null = false;
    bool binary = false;
};

Parameter parameter(const QVariant& given);

// A list bound as an array, in the server's text form: each element as it would be bound alone,
// quoted, NULL for none. Bytes have no text form here and are refused.
QByteArray arrayText(const QVariantList& elements)
{
    QByteArray out("{");
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (i > 0)
            out += ',';
        const Parameter e = parameter(elements[i]);
        if (e.binary)
            throw errors::invalidArgument(QStringLiteral("Bytes cannot be an element of a list bound as an array."));
        if (e.null) {
            out += "NULL";
            continue;
        }
        out += '"';
        for (const char c : e.bytes) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        out += '"';
    }
    out += '}';
    return out;
}

Parameter parameter(const QVariant& given)
{
    const QVariant v = Connection::toBindValue(given);
    Parameter p;
    if (!v.isValid() || v.isNull()) {
        p.null = true;
        return p;
    }
    switch (v.typeId()) {
    case QMetaType::QVariantList:
        p.bytes = arrayText(v.toList());
        break;
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UShort: case QMetaType::UInt:
    case QMetaType::Long: case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        p.bytes = QByteArray::number(v.toLongLong());
        break;
    case QMetaType::Double: case QMetaType::Float: {
        const double d = v.toDouble();
        p.bytes = qIsNaN(d) ? QByteArray("NaN") : qIsInf(d) ? QByteArray(d > 0 ? "Infinity" : "-Infinity")
                                                           : QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        break;
    }
    case QMetaType::QByteArray:
        p.bytes = v.toByteArray();
        p.binary = true;
        break;
    default:
        p.bytes = v.toString().toUtf8();
        break;
    }
    return p;
}

// Values as libpq takes them for one execution.
class BoundValues {
public:
    explicit BoundValues(const QVariantList& params)
    {
        m_values.reserve(params.size());
        for (const QVariant& v : params)
            m_values.push_back(parameter(v));
        m_data.resize(m_values.size());
        m_lengths.resize(m_values.size());
        m_formats.resize(m_values.size());
        for (size_t i = 0; i < m_values.size(); ++i) {
            m_data[i] = m_values[i].null ? nullptr : m_values[i].bytes.constData();
            m_lengths[i] = int(m_values[i].bytes.size());
            m_formats[i] = m_values[i].binary ? 1 : 0;
        }
    }
    int count() const { return int(m_values.size()); }
    const char* const* data() const { return m_data.data(); }
    const int* lengths() const { return m_lengths.data(); }
    const int* formats() const { return m_formats.data(); }

private:
    std::vector<Parameter> m_values;
    std::vector<const char*> m_data;
    std::vector<int> m_lengths;
    std::vector<int> m_formats;
};

class PostgresLink : public EngineLink {
public:
    explicit PostgresLink(PGconn* conn) : m_conn(conn) {}
    ~PostgresLink() override { PQfinish(m_conn); }

    std::unique_ptr<RowSource> run(const QString& sql, const QVariantList& params) override
    {
        requireLink();
        if (params.isEmpty()) {
            PGresult* result = PQexec(m_conn, sql.toUtf8().constData());
            return committed(rows(result), sql);
        }
        const Prepared& p = preparedFor(sql, params);
        const BoundValues values(params);
        const QByteArray name = p.name;
        PGresult* result = PQexecPrepared(m_conn, name.constData(), values.count(), values.data(), values.lengths(), values.formats(), 0);
        // A statement prepared before a change of the tables it reads: prepared anew, once,
        // where no transaction would be spoilt by the failure.
        if (PQresultStatus(result) == PGRES_FATAL_ERROR && PQtransactionStatus(m_conn) == PQTRANS_IDLE &&
            qstrcmp(PQresultErrorField(result, PG_DIAG_SQLSTATE), "0A000") == 0) {
            PQclear(result);
            drop(sql);
            const Prepared& again = prepared(sql);
            result = PQexecPrepared(m_conn, again.name.constData(), values.count(), values.data(), values.lengths(), values.formats(), 0);
        }
        return rows(result);
    }

    // The statements go in pipeline mode: all sent, then one sync, then their results read in
    // order. After a failure the server skips the rest up to the sync. A statement the server
    // has not prepared yet is prepared before the pipeline goes, and a failure to prepare it
    // spoils the transaction: what goes ahead of it (a savepoint to roll back to, say) goes
    // first, on its own.
    std::vector<std::unique_ptr<RowSource>> runTogether(const std::vector<SqlStatement>& statements, int* failedAt) override
    {
        requireLink();
        for (size_t i = 1; i < statements.size(); ++i) {
            if (statements[i].params.isEmpty() || m_prepared.contains(statements[i].sql))
                continue;
            std::vector<std::unique_ptr<RowSource>> out =
                runPipelined(std::vector<SqlStatement>(statements.begin(), statements.begin() + qsizetype(i)), failedAt);
            int failedInRest = 0;
            try {
                std::vector<std::unique_ptr<RowSource>> rest =
                    runTogether(std::vector<SqlStatement>(statements.begin() + qsizetype(i), statements.end()), &failedInRest);
                out.insert(out.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
            } catch (...) {
                *failedAt = int(i) + failedInRest;
                throw;
            }
            return out;
        }
        return runPipelined(statements, failedAt);
    }

    std::vector<std::unique_ptr<RowSource>> runPipelined(const std::vector<SqlStatement>& statements, int* failedAt)
    {
        std::vector<QByteArray> names(statements.size());
        for (size_t i = 0; i < statements.size(); ++i) {
            *failedAt = int(i);
            if (!statements[i].params.isEmpty())
                names[i] = preparedFor(statements[i].sql, statements[i].params).name;
        }
        *failedAt = 0;
        if (!PQenterPipelineMode(m_conn))
            rows(nullptr);
        size_t sent = 0;
        for (; sent < statements.size(); ++sent) {
            const SqlStatement& s = statements[sent];
            int queued = 0;
            if (s.params.isEmpty()) {
                queued = PQsendQueryParams(m_conn, s.sql.toUtf8().constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
            } else {
                const BoundValues values(s.params);
                queued = PQsendQueryPrepared(m_conn, names[sent].constData(), values.count(), values.data(), values.lengths(), values.formats(), 0);
            }
            if (!queued)
                break;
        }
        const bool synced = PQpipelineSync(m_conn) == 1;
        std::vector<PGresult*> results(statements.size(), nullptr);
        for (size_t i = 0; i < sent && synced; ++i) {
            // Each statement's result is followed by a null one.
            while (PGresult* r = PQgetResult(m_conn)) {
                if (!results[i])
                    results[i] = r;
                else
                    PQclear(r);
            }
        }
        // Where the end's answer should be, the server may have said why it went away instead.
        QString beforeTheEnd;
        if (synced) {
            while (PGresult* r = PQgetResult(m_conn)) {
                const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
                if (const char* said = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY))
                    beforeTheEnd = QString::fromUtf8(said).trimmed();
                PQclear(r);
                if (sync)
                    break;
            }
        }
        // A link the pipeline cannot be left on takes no statement again: each would be refused
        // by the library at once, never reaching the server, and never read as a lost link. It
        // is one: the server went away before it answered the pipeline's end (a restart, say).
        // Closed here, the next statement meets a lost link; so does this one unless every
        // statement of the pipeline had its answer.
        const bool left = PQexitPipelineMode(m_conn) == 1;
        const bool answered = std::all_of(results.begin(), results.end(), [](PGresult* r) { return r != nullptr; });
        if (!left) {
            abandon(beforeTheEnd);
            if (!answered) {
                for (PGresult* r : results)
                    PQclear(r);
                throw lostLinkError();
            }
        }

        std::vector<std::unique_ptr<RowSource>> out;
        out.reserve(statements.size());
        const auto clearFrom = [&results](size_t from) {
            for (size_t k = from; k < results.size(); ++k)
                PQclear(results[k]);
        };
        for (size_t i = 0; i < statements.size(); ++i) {
            *failedAt = int(i);
            try {
                out.push_back(committed(rows(results[i]), statements[i].sql));
            } catch (...) {
                clearFrom(i + 1);
                throw;
            }
        }
        return out;
    }

    bool linkIsDown() const override { return !m_conn || PQstatus(m_conn) == CONNECTION_BAD; }
    // The server does not tell; every call differs.
    quint64 changeStamp() override { return ++m_stamps; }

    QString passwordVerifier(const QString& role, const QString& password) override
    {
        // The server's own method (password_encryption), asked of the server by libpq.
        requireLink();
        char* hashed = PQencryptPasswordConn(m_conn, password.toUtf8().constData(), role.toUtf8().constData(), nullptr);
        if (!hashed)
            throw DbError(ErrorNumber::StatementFailed, tidyMessage(PQerrorMessage(m_conn)), linkIsDown(), QString());
        const QString out = QString::fromUtf8(hashed);
        PQfreemem(hashed);
        return out;
    }

    void forgetStatements() override
    {
        if (m_prepared.isEmpty())
            return;
        m_prepared.clear();
        if (m_conn && PQstatus(m_conn) == CONNECTION_OK && PQtransactionStatus(m_conn) == PQTRANS_IDLE)
            PQclear(PQexec(m_conn, "DEALLOCATE ALL"));
    }

private:
    // The link to the server is given up: the library's connection is closed, and every
    // statement from now on fails as on a lost link.
    void abandon(const QString& because)
    {
        m_lostBecause = because.isEmpty() ? tidyMessage(PQerrorMessage(m_conn)) : because;
        PQfinish(m_conn);
        m_conn = nullptr;
    }
    DbError lostLinkError() const
    {
        QString text = QStringLiteral("The link to the server was lost");
        if (!m_lostBecause.isEmpty())
            text += QStringLiteral(": ") + m_lostBecause;
        return DbError(ErrorNumber::Unspecified, text, true, QString());
    }
    void requireLink() const
    {
        if (!m_conn)
            throw lostLinkError();
    }

    // A COMMIT of a transaction that a failed statement aborted ends it as a roll-back and says
    // so only in its tag: nothing was committed, which the caller must hear.
    static std::unique_ptr<RowSource> committed(std::unique_ptr<RowSource> done, const QString& sql)
    {
        const auto* result = static_cast<const PgRows*>(done.get());
        if (qstrcmp(result->commandTag(), "ROLLBACK") == 0 && sql.trimmed().compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0)
            throw DbError(ErrorNumber::StatementFailed,
                          QStringLiteral("The server rolled the transaction back instead of committing it: one of its statements had failed."),
                          false, QStringLiteral("25P02"));
        return done;
    }

    struct Prepared {
        QByteArray name;
        int marks = 0;
        quint64 lastUse = 0;
    };

    // The statement prepared, checked against the number of values given for it.
    const Prepared& preparedFor(const QString& sql, const QVariantList& params)
    {
        const Prepared& p = prepared(sql);
        if (p.marks != params.size())
            throw DbError(ErrorNumber::StatementFailed,
                          QStringLiteral("The statement has %1 parameter marks but was given %2 values.").arg(p.marks).arg(params.size()),
                          false, QString());
        return p;
    }

    const Prepared& prepared(const QString& sql)
    {
        auto it = m_prepared.find(sql);
        if (it != m_prepared.end()) {
            it->lastUse = ++m_uses;
            return *it;
        }
        if (m_prepared.size() >= kKeptStatements)
            evictOldest();
        Prepared p;
        p.name = "orv_" + QByteArray::number(++m_counter);
        const QByteArray text = numberedMarks(sql.toUtf8(), &p.marks);
        rows(PQprepare(m_conn, p.name.constData(), text.constData(), 0, nullptr));
        p.lastUse = ++m_uses;
        return *m_prepared.insert(sql, p);
    }

    void drop(const QString& sql)
    {
        const auto it = m_prepared.find(sql);
        if (it == m_prepared.end())
            return;
        if (PQtransactionStatus(m_conn) == PQTRANS_IDLE)
            PQclear(PQexec(m_conn, ("DEALLOCATE " + it->name).constData()));
        m_prepared.erase(it);
    }

    void evictOldest()
    {
        auto oldest = m_prepared.begin();
        for (auto it = m_prepared.begin(); it != m_prepared.end(); ++it)
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        drop(oldest.key());
    }

    // The rows of a result, or the failure it reports raised.
    std::unique_ptr<RowSource> rows(PGresult* result)
    {
        const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK || status == PGRES_EMPTY_QUERY)
            return std::make_unique<PgRows>(result);
        const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        const QString text = primary ? QString::fromUtf8(primary).trimmed() : tidyMessage(PQerrorMessage(m_conn));
        const QString sqlState = QString::fromLatin1(state ? state : "");
        PQclear(result);
        const bool lost = stateMeansLostLink(sqlState) || linkIsDown();
        DbError e(lost ? ErrorNumber::Unspecified : ErrorNumber::StatementFailed, text, lost, sqlState);
        e.setInTransaction(PQtransactionStatus(m_conn) != PQTRANS_IDLE);
        throw e;
    }

    PGconn* m_conn;
    QString m_lostBecause;
    QHash<QString, Prepared> m_prepared;
    quint64 m_counter = 0;
    quint64 m_uses = 0;
    quint64 m_stamps = 0;
};

void ignoreNotice(void*, const char*) {}

} // namespace

std::unique_ptr<EngineLink> openPostgresLink(const PostgresOptions& o, QString* error)
{
    QList<QByteArray> keys;
    QList<QByteArray> values;
    const auto add = [&](const char* key, const QString& value) {
        if (value.isEmpty())
            return;
        keys << QByteArray(key);
        values << value.toUtf8();
    };
    add("host", o.host.isEmpty() ? QStringLiteral("localhost") : o.host);
    add("port", QString::number(o.port));
    add("dbname", o.database);
    add("user", o.user);
    add("password", o.password);
    if (o.connectTimeout > 0)
        add("connect_timeout", QString::number(o.connectTimeout));
    add("application_name", QStringLiteral("orv3"));
    add("client_encoding", QStringLiteral("UTF8"));
    // No statement is compiled to machine code: the planner decides that by its estimate of a
    // statement's cost, and a short read it overestimates (a walk by a recursive query) waited a
    // second for a compilation that saves nothing at this program's sizes.
    QString options = QStringLiteral("-c DateStyle=ISO -c client_min_messages=warning -c jit=off");
    if (o.statementTimeout > 0)
        options += QStringLiteral(" -c statement_timeout=%1").arg(qint64(o.statementTimeout) * 1000);
    add("options", options);
    std::vector<const char*> k;
    std::vector<const char*> v;
    for (int i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(k.data(), v.data(), 0);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        *error = conn ? tidyMessage(PQerrorMessage(conn)) : QStringLiteral("out of memory");
        PQfinish(conn);
        return nullptr;
    }
    PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
    return std::make_unique<PostgresLink>(conn);
}

} // namespace orv
