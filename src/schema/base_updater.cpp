#include "schema/base_updater.h"

#include "db/connection.h"
#include "db/cursor.h"
#include "db/error.h"
#include "db/transaction.h"
#include "schema/books_rights.h"
#include "schema/database_shape.h"
#include "schema/server_functions.h"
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

BooksLackWhatTheOwnerAdds::BooksLackWhatTheOwnerAdds(const QString& login, const QStringList& missing)
    : Error(ErrorNumber::Unspecified,
            QStringLiteral("The books lack %1; the login %2 may not add it: a start with the books' owner's login adds it.")
                .arg(missing.join(QStringLiteral(", ")), login)),
      m_login(login), m_missing(missing)
{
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

// What one pass over the definitions finds: the items it added, or, in a pass that only
// looks, would add.
struct PassResult {
    QStringList structure;   // tables, columns, the text type, the books' functions
    QStringList indexes;     // indexes to make, to make anew or to drop, and columns to drop
};

// One pass over every step and index, each looked up in the shape read at the start. A pass
// that applies executes what is missing and keeps the shape in step with it; a pass that only
// looks tells the caller (the progress lines, the trace's probes) what it looks at and
// executes nothing on the main database. The local databases (the journal, the report list)
// are the workstation's own: both passes add their columns.
class Upgrader {
public:
    Upgrader(UpgradeRun& run, DatabaseShape& shape, bool apply) : m_run(run), m_main(run.connection), m_shape(shape), m_apply(apply) {}

    PassResult run()
    {
        ensureTextType();
        runSteps();
        // After the steps, so that an index on a column the same run adds is made at once.
        runIndexes();
        ensureFunctions();
        return m_result;
    }

private:
    // Executes a statement that changes the main database (in a pass that applies), or notes
    // what it would add.
    void change(const QString& sql, const QString& item, bool structure, const QVariantList& params = {})
    {
        if (!m_apply) {
            (structure ? m_result.structure : m_result.indexes) << item;
            return;
        }
        m_run.execute(sql, params);
        (structure ? m_result.structure : m_result.indexes) << item;
    }

    // Notes a lookup in the trace; the lookups of a table or a column (the structure probes) are
    // also told to the progress, the others (indexes, the text type, the functions) are not.
    void probed(const QString& what, const QString& table = QString(), const std::optional<QString>& column = std::nullopt)
    {
        if (m_apply)
            return;
        m_run.probed(what);
        if (!table.isEmpty() && m_run.progress.probing)
            m_run.progress.probing(table, column.value_or(QString()));
    }
    bool mainTableExists(const QString& table)
    {
        probed(QStringLiteral("table ") + table, table);
        return m_shape.hasTable(table);
    }
    bool mainFieldExists(const QString& table, const QString& column)
    {
        probed(QStringLiteral("column ") + table + QLatin1Char('.') + column, table, column);
        return m_shape.hasColumn(table, column);
    }

    // The case-insensitive text type of the server, which the text columns take.
    void ensureTextType()
    {
        if (!m_main.isPostgres())
            return;
        probed(QStringLiteral("extension citext"));
        if (m_shape.textType)
            return;
        change(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"), QStringLiteral("the text type citext"), true);
        m_shape.textType = true;
    }

    void runSteps()
    {
        const QList<UpgradeStep>& all = upgradeSteps();
        for (int i = 0; i < all.size(); ++i) {
            const UpgradeStep& step = all.at(i);
            switch (step.kind) {
            case UpgradeStep::ReadServerTime:
                // Read with the shape, in the same request.
                m_run.serverTime = m_main.isPostgres() ? m_shape.serverTime : m_run.workstation.now();
                if (!m_run.serverTime.isValid())
                    throw errors::unspecified(QStringLiteral("The database server did not give its time."));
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
                    addColumn(step);
                }
                break;
            }
        }
    }

    void fill(const UpgradeStep& step, Connection& on)
    {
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

    void addColumn(const UpgradeStep& step)
    {
        if (mainFieldExists(step.table, step.column.name))
            return;
        if (!m_shape.hasTable(step.table)) {
            // A table no step makes and the books do not have: the statement fails and says so.
            change(addColumnSql(step.table, step.column, m_main.engine()), QStringLiteral("the table %1").arg(step.table), true);
            return;
        }
        change(addColumnSql(step.table, step.column, m_main.engine()), QStringLiteral("the column %1.%2").arg(step.table, step.column.name), true);
        m_shape.tables[step.table.toLower()].insert(step.column.name.toLower());
        if (m_apply)
            fill(step, m_main);
    }

    // The local databases take their tables from the workstation's own definition; a column
    // is added only to a table that is there.
    void addLocalColumn(const UpgradeStep& step)
    {
        Connection* on = m_run.workstation.localConnection(step.target == UpgradeTarget::Journal ? LocalDatabase::Journal : LocalDatabase::Reports);
        if (!on || !on->isOpen())
            return;
        const bool noted = !m_apply;
        if (noted)
            m_run.probed(QStringLiteral("table ") + step.table);
        if (!TableExists(step.table, *on, noted ? m_run.progress.probing : ProbeProgress{}))
            return;
        if (noted)
            m_run.probed(QStringLiteral("column ") + step.table + QLatin1Char('.') + step.column.name);
        if (FieldExists(step.table, step.column.name, *on, noted ? m_run.progress.probing : ProbeProgress{}))
            return;
        m_run.execute(*on, addColumnSql(step.table, step.column, on->engine()));
        fill(step, *on);
        on->forgetSchemaCache();
    }

    void createTable(const UpgradeStep& step)
    {
        if (!mainTableExists(step.table)) {
            change(createTableSql(step.created, m_main.engine()), QStringLiteral("the table %1").arg(step.table), true);
            if (m_apply)
                for (const QString& sql : createIndexSql(step.created, m_main.engine()))
                    m_run.execute(sql);
            QSet<QString>& columns = m_shape.tables[step.table.toLower()];
            for (const ColumnDef& c : step.created.columns)
                columns.insert(c.name.toLower());
            for (const IndexDef& ix : step.created.indexes)
                if (ix.isOn(m_main.engine()))
                    m_shape.indexes.insert(ix.name.toLower(), declaredShape(ix, m_main.engine()));
            if (m_apply && step.afterwards)
                step.afterwards(m_run);
        }
        for (const UpgradeStep* deferred : m_deferred.take(step.table.toLower()))
            addColumn(*deferred);
    }

    void dropColumn(const UpgradeStep& step)
    {
        if (!mainFieldExists(step.table, step.column.name))
            return;
        const QString item = QStringLiteral("the column %1.%2 no longer used").arg(step.table, step.column.name);
        if (!m_apply) {
            m_result.indexes << item;
            return;
        }
        if (!m_main.isPostgres()) {
            // The file database refuses to drop an indexed column; its own indexes go first.
            Cursor q = m_main.query(
                QStringLiteral("SELECT DISTINCT il.name FROM pragma_index_list(?) AS il, pragma_index_info(il.name) AS ii "
                               "WHERE il.origin = 'c' AND lower(ii.name) = lower(?)"),
                {step.table.toLower(), step.column.name});
            QStringList indexes;
            while (q.next())
                indexes << q.value(0).toString();
            for (const QString& ix : indexes) {
                m_run.execute(QStringLiteral("DROP INDEX ") + sqlIdentifier(ix));
                m_shape.indexes.remove(ix.toLower());
            }
        }
        change(dropColumnSql(step.table, step.column.name), item, false);
        m_shape.tables[step.table.toLower()].remove(step.column.name.toLower());
    }

    // Missing indexes; a failing one is passed over and tried again at the next connect.
    void runIndexes()
    {
        for (const UpgradeIndex& ix : upgradeIndexes()) {
            try {
                probed(QStringLiteral("index ") + ix.index.name);
                const std::optional<IndexShape> stored = m_shape.index(ix.index.name);
                // An index that only the other engine keeps, or that no engine keeps any more, is
                // dropped where an earlier program made it.
                if (!ix.index.isOn(m_main.engine())) {
                    if (stored)
                        change(QStringLiteral("DROP INDEX ") + sqlIdentifier(ix.index.name), QStringLiteral("the index %1 no longer used").arg(ix.index.name),
                               false);
                    continue;
                }
                // A database made before an index took its present form (other columns, columns
                // carried in the leaves, only some rows) keeps serving the lookups the old way
                // until the index is made anew.
                // An index keyed by an expression is told by its name alone.
                const IndexShape declared = declaredShape(ix.index, m_main.engine());
                const bool sameShape = stored && (!ix.index.expression.isEmpty() || *stored == declared);
                if (stored && !sameShape)
                    change(QStringLiteral("DROP INDEX ") + sqlIdentifier(ix.index.name), QStringLiteral("the index %1 in an older form").arg(ix.index.name),
                           false);
                if (!sameShape) {
                    change(createIndexSql(ix.table, ix.index, m_main.engine()), QStringLiteral("the index %1").arg(ix.index.name), false);
                    m_shape.indexes.insert(ix.index.name.toLower(), declared);
                }
            } catch (const std::exception&) {
                // Tried again at the next connect.
            }
        }
    }

    // The books' server functions, made or made anew where their text differs from the
    // program's, after the tables they read.
    void ensureFunctions()
    {
        if (!m_main.isPostgres())
            return;
        QStringList differ;
        for (const ServerFunction& f : booksServerFunctions()) {
            probed(QStringLiteral("function ") + f.signature);
            if (m_shape.functions.value(f.signature.toLower()) != functionDigest(f.result, f.body, true, serverFunctionSearchPath(m_shape.schema)))
                differ << QStringLiteral("the function %1").arg(f.signature);
        }
        if (differ.isEmpty())
            return;
        if (!m_apply) {
            m_result.structure << differ;
            return;
        }
        Transaction t(m_main);
        for (const QString& sql : createServerFunctionsSql())
            m_run.execute(sql);
        t.commit();
        m_result.structure << differ;
    }

    UpgradeRun& m_run;
    Connection& m_main;
    DatabaseShape& m_shape;
    bool m_apply;
    PassResult m_result;
    QHash<QString, QList<const UpgradeStep*>> m_deferred;
};

} // namespace

void base_updater(Workstation& workstation, Connection& connection, const SchemaProgress& progress, UpgradeTrace* trace)
{
    inProcedure("base_updater", [&] {
        if (progress.checkingStructure)
            progress.checkingStructure();
        ForgetColumnsOnExit forget{connection};
        // Every item is looked up in one read of the catalogue; only what is missing is then done.
        DatabaseShape shape = readDatabaseShape(connection);
        if (connection.isPostgres() && progress.accessRead)
            progress.accessRead(shape.access);
        UpgradeRun look(workstation, connection, progress, trace);
        const PassResult wanted = Upgrader(look, shape, false).run();
        const bool ownsBooks = !connection.isPostgres() || shape.access.ownsBooks;
        if (!ownsBooks) {
            // A workstation's login adds nothing to the books. What it cannot work without is
            // said by name; an index it goes without.
            if (!wanted.structure.isEmpty())
                throw BooksLackWhatTheOwnerAdds(shape.access.login, wanted.structure);
            return;
        }
        if (!wanted.structure.isEmpty() || !wanted.indexes.isEmpty()) {
            UpgradeLock lock(connection);
            // Another workstation may have done it while this one waited.
            DatabaseShape now = readDatabaseShape(connection);
            UpgradeRun run(workstation, connection, progress, trace);
            Upgrader(run, now, true).run();
            lock.release();
        }
        if (connection.isPostgres())
            putBooksRightsRight(connection);
    });
}

} // namespace orv
