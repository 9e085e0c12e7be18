#include "schema/base_updater.h"

#include "db/connection.h"
#include "db/cursor.h"
#include "db/error.h"
#include "db/transaction.h"
#include "schema/schema_version.h"
#include "schema/structure_probes.h"
#include "schema/upgrade_step.h"
#include "workstation/workstation.h"

#include <QHash>
#include <optional>
#include <utility>

namespace orv {

void UpgradeRun::execute(Connection& on, const QString& sql, const QVariantList& params)
{
    if (m_trace)
        m_trace->statements << sql;
    on.execute(sql, params);
}

void UpgradeRun::probed(const QString& what)
{
    if (m_trace)
        m_trace->probes << what;
}

void UpgradeRun::migrate(const std::function<void()>& migration)
{
    try {
        Transaction apart(connection);
        migration();
        apart.commit();
    } catch (const Error& e) {
        if (!progress.passedOver)
            throw;
        progress.passedOver(e);
    }
}

namespace {

// One workstation at a time upgrades a database: the others wait here and then find
// everything in place. On the server an advisory lock of the session (a lost link releases
// it); on a file database the write lock, held for the whole run. The file database keeps what
// a failed run did before its failure, as the server does.
constexpr auto kUpgradeLockSql = "SELECT pg_advisory_lock(4915387461728519)";
constexpr auto kUpgradeUnlockSql = "SELECT pg_advisory_unlock(4915387461728519)";

class UpgradeLock {
public:
    explicit UpgradeLock(Connection& connection) : m_connection(connection)
    {
        if (connection.isPostgres()) {
            connection.scalar(QLatin1String(kUpgradeLockSql));
            m_advisory = true;
        } else if (!connection.inTransaction()) {
            m_writeLock.emplace(connection);
        }
    }
    // Ends a run that went through: keeps its work and lets the next workstation in. Raises
    // when the work cannot be kept.
    void release()
    {
        if (std::exchange(m_released, true))
            return;
        if (m_advisory)
            m_connection.scalar(QLatin1String(kUpgradeUnlockSql));
        else if (m_writeLock)
            m_writeLock->commit();
    }
    // A failed run keeps what it did before its failure as well.
    ~UpgradeLock()
    {
        try {
            release();
        } catch (const std::exception&) {
            // The guard rolls back what could not be kept; the next connect goes on from there.
        }
    }
    UpgradeLock(const UpgradeLock&) = delete;
    UpgradeLock& operator=(const UpgradeLock&) = delete;

private:
    Connection& m_connection;
    bool m_advisory = false;
    bool m_released = false;
    std::optional<Transaction> m_writeLock;
};

// The cached column lists of the data layer are stale once the upgrade has run.
struct ForgetColumnsOnExit {
    Connection& connection;
    ~ForgetColumnsOnExit() { connection.forgetSchemaCache(); }
};

// Zero of the date serials the stored data has always counted from.
QDateTime zeroDate()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QDateTime readServerTime(const Workstation& workstation, Connection& connection)
{
    if (!connection.isPostgres())
        return workstation.now();
    const QDateTime t = connection.scalar(QStringLiteral("SELECT CAST(timezone('UTC', now()) AS timestamp(0))")).toDateTime();
    if (!t.isValid())
        throw errors::unspecified(QStringLiteral("The database server did not give its time."));
    return t;
}

// The form an index has: its key columns in order, the columns its leaves carry, whether it
// is unique and whether it holds only some of the rows. Names in lower case.
struct IndexShape {
    QStringList keys;
    QStringList carried;
    bool unique = false;
    bool partial = false;
    bool operator==(const IndexShape&) const = default;
};

QStringList lowered(const QStringList& names)
{
    QStringList out;
    for (const QString& n : names)
        out << n.toLower();
    return out;
}

// The form the definition gives the index on the engine (SQLite has no carried columns: a
// non-unique index takes them as trailing key columns).
IndexShape declaredShape(const IndexDef& index, Engine engine)
{
    IndexShape shape{lowered(index.columns), {}, index.unique, !index.where.isEmpty()};
    if (engine == Engine::PostgreSQL)
        shape.carried = lowered(index.include);
    else if (!index.unique)
        shape.keys << lowered(index.include);
    return shape;
}

// The form of the index as the database holds it; nothing when there is no index of the name.
std::optional<IndexShape> storedShape(UpgradeRun& run, Connection& connection, const QString& name)
{
    run.probed(QStringLiteral("index ") + name);
    IndexShape shape;
    bool found = false;
    if (connection.isPostgres()) {
        Cursor c = connection.query(
            QStringLiteral("SELECT a.attname, k.ord <= i.indnkeyatts AS is_key, i.indisunique, i.indpred IS NOT NULL AS is_partial"
                           " FROM pg_index i JOIN pg_class x ON x.oid = i.indexrelid"
                           " JOIN pg_namespace n ON n.oid = x.relnamespace AND n.nspname = current_schema()"
                           " CROSS JOIN LATERAL unnest(i.indkey::int2[]) WITH ORDINALITY AS k(attnum, ord)"
                           " LEFT JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum"
                           " WHERE x.relname = ? ORDER BY k.ord"),
            {name.toLower()});
        while (c.next()) {
            found = true;
            // A key that is an expression names no column.
            (c.value(1).toBool() ? shape.keys : shape.carried) << c.value(0).toString().toLower();
            shape.unique = c.value(2).toBool();
            shape.partial = c.value(3).toBool();
        }
        return found ? std::optional<IndexShape>(shape) : std::nullopt;
    }
    const QString stored =
        connection.scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND lower(name) = ?"), {name.toLower()}).toString();
    if (stored.isEmpty())
        return std::nullopt;
    Cursor list = connection.query(QStringLiteral("SELECT il.\"unique\", il.partial FROM sqlite_master m, pragma_index_list(m.tbl_name) il"
                                                  " WHERE m.type = 'index' AND m.name = ? AND il.name = m.name"),
                                   {stored});
    if (list.next()) {
        shape.unique = list.value(0).toInt() != 0;
        shape.partial = list.value(1).toInt() != 0;
    }
    Cursor columns = connection.query(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {stored});
    while (columns.next())
        shape.keys << columns.value(0).toString().toLower();
    return shape;
}

class Upgrader {
public:
    explicit Upgrader(UpgradeRun& run) : m_run(run), m_main(run.connection) {}

    // The case-insensitive text type of the server, which the text columns take.
    void ensureTextType()
    {
        if (!m_main.isPostgres())
            return;
        m_run.probed(QStringLiteral("extension citext"));
        if (!m_main.scalar(QStringLiteral("SELECT 1 FROM pg_type WHERE typname = 'citext'")).isValid())
            m_run.execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
    }

    void runSteps()
    {
        const QList<UpgradeStep>& all = upgradeSteps();
        for (int i = 0; i < all.size(); ++i) {
            const UpgradeStep& step = all.at(i);
            switch (step.kind) {
            case UpgradeStep::ReadServerTime:
                m_run.serverTime = readServerTime(m_run.workstation, m_main);
                break;
            case UpgradeStep::CreateTable:
                createTable(step);
                break;
            case UpgradeStep::DropColumn:
                dropColumn(step);
                break;
            case UpgradeStep::AddColumn:
                if (step.target != UpgradeTarget::Main) {
                    addLocalColumn(step);
                } else if (creationStepIndex(step.table) > i && !mainTableExists(step.table)) {
                    // The table comes with a later step; the column follows it there.
                    m_deferred[step.table.toLower()] << &step;
                } else {
                    addColumn(step, m_main);
                }
                break;
            }
        }
    }

    // Missing indexes; a failing one is passed over and tried again at the next connect.
    // False when one was passed over.
    bool runIndexes()
    {
        bool complete = true;
        for (const UpgradeIndex& ix : upgradeIndexes()) {
            try {
                const std::optional<IndexShape> stored = storedShape(m_run, m_main, ix.index.name);
                // An index that only the other engine keeps, or that no engine keeps any more, is
                // dropped where an earlier program made it.
                if (!ix.index.isOn(m_main.engine())) {
                    if (stored)
                        m_run.execute(QStringLiteral("DROP INDEX ") + sqlIdentifier(ix.index.name));
                    continue;
                }
                // A database made before an index took its present form (other columns, columns
                // carried in the leaves, only some rows) keeps serving the lookups the old way
                // until the index is made anew.
                // An index keyed by an expression is told by its name alone.
                const bool sameShape = stored && (!ix.index.expression.isEmpty() || *stored == declaredShape(ix.index, m_main.engine()));
                if (stored && !sameShape)
                    m_run.execute(QStringLiteral("DROP INDEX ") + sqlIdentifier(ix.index.name));
                if (!sameShape)
                    m_run.execute(createIndexSql(ix.table, ix.index, m_main.engine()));
            } catch (const std::exception&) {
                // Recorded as an incomplete run: the next one probes the index again.
                complete = false;
            }
        }
        return complete;
    }

private:
    bool tableExists(const QString& table, Connection& on)
    {
        m_run.probed(QStringLiteral("table ") + table);
        return TableExists(table, on, m_run.progress.probing);
    }
    bool fieldExists(const QString& table, const QString& column, Connection& on)
    {
        m_run.probed(QStringLiteral("column ") + table + QLatin1Char('.') + column);
        return FieldExists(table, column, on, m_run.progress.probing);
    }
    // Asked once per run for each table of the main database.
    bool mainTableExists(const QString& table)
    {
        const QString key = table.toLower();
        auto it = m_tables.constFind(key);
        if (it != m_tables.constEnd())
            return *it;
        const bool exists = tableExists(table, m_main);
        m_tables.insert(key, exists);
        return exists;
    }

    void addColumn(const UpgradeStep& step, Connection& on)
    {
        if (fieldExists(step.table, step.column.name, on))
            return;
        m_run.execute(on, addColumnSql(step.table, step.column, on.engine()));
        const QString update = QStringLiteral("UPDATE ") + sqlIdentifier(step.table) + QStringLiteral(" SET ") +
                               sqlIdentifier(step.column.name) + QStringLiteral(" = ");
        switch (step.fill) {
        case FillKind::None: break;
        case FillKind::Value: m_run.execute(on, update + step.fillValue); break;
        case FillKind::ServerTime: m_run.execute(on, update + QLatin1Char('?'), {m_run.serverTime}); break;
        case FillKind::WorkstationTime: m_run.execute(on, update + QLatin1Char('?'), {m_run.workstation.now()}); break;
        case FillKind::ZeroDate: m_run.execute(on, update + QLatin1Char('?'), {zeroDate()}); break;
        }
        if (step.afterwards)
            step.afterwards(m_run);
    }

    // The local databases take their tables from the workstation's own definition; a column
    // is added only to a table that is there.
    void addLocalColumn(const UpgradeStep& step)
    {
        Connection* on = m_run.workstation.localConnection(step.target == UpgradeTarget::Journal ? LocalDatabase::Journal : LocalDatabase::Reports);
        if (!on || !on->isOpen() || !tableExists(step.table, *on))
            return;
        addColumn(step, *on);
        on->forgetSchemaCache();
    }

    void createTable(const UpgradeStep& step)
    {
        if (!mainTableExists(step.table)) {
            m_run.execute(createTableSql(step.created, m_main.engine()));
            for (const QString& sql : createIndexSql(step.created, m_main.engine()))
                m_run.execute(sql);
            m_tables.insert(step.table.toLower(), true);
            if (step.afterwards)
                step.afterwards(m_run);
        }
        for (const UpgradeStep* deferred : m_deferred.take(step.table.toLower()))
            addColumn(*deferred, m_main);
    }

    void dropColumn(const UpgradeStep& step)
    {
        if (!fieldExists(step.table, step.column.name, m_main))
            return;
        if (!m_main.isPostgres()) {
            // The file database refuses to drop an indexed column; its own indexes go first.
            Cursor q = m_main.query(
                QStringLiteral("SELECT DISTINCT il.name FROM pragma_index_list(?) AS il, pragma_index_info(il.name) AS ii "
                               "WHERE il.origin = 'c' AND lower(ii.name) = lower(?)"),
                {step.table.toLower(), step.column.name});
            QStringList indexes;
            while (q.next())
                indexes << q.value(0).toString();
            for (const QString& ix : indexes)
                m_run.execute(QStringLiteral("DROP INDEX ") + sqlIdentifier(ix));
        }
        m_run.execute(dropColumnSql(step.table, step.column.name));
    }

    UpgradeRun& m_run;
    Connection& m_main;
    QHash<QString, bool> m_tables;
    QHash<QString, QList<const UpgradeStep*>> m_deferred;
};

} // namespace

void base_updater(Workstation& workstation, Connection& connection, const SchemaProgress& progress, UpgradeTrace* trace)
{
    inProcedure("base_updater", [&] {
        if (progress.checkingStructure)
            progress.checkingStructure();
        const QString current = schemaFingerprint();
        if (recordedSchemaFingerprint(connection) == current)
            return;
        ForgetColumnsOnExit forget{connection};
        UpgradeLock lock(connection);
        // Another workstation may have brought it up to date while this one waited.
        if (recordedSchemaFingerprint(connection) == current) {
            lock.release();
            return;
        }
        UpgradeRun run(workstation, connection, progress, trace);
        Upgrader upgrader(run);
        upgrader.ensureTextType();
        upgrader.runSteps();
        // After the steps, so that an index on a column the same run adds is made at once.
        // A run that had to pass an index over is not complete: the next one probes again.
        if (upgrader.runIndexes())
            recordSchemaFingerprint(connection, current);
        lock.release();
    });
}

} // namespace orv
