#include "schema/schema_version.h"

#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "schema/upgrade_step.h"

#include <QCryptographicHash>
#include <optional>

namespace orv {

namespace {

const QString kTable = QStringLiteral("orv_schema_version");
const QString kColumn = QStringLiteral("fingerprint");
constexpr int kFingerprintLength = 64;   // SHA-256 in hexadecimal

// Writes each definition field by field, every field ended by a separator no name contains,
// so that two different lists can never write the same text.
class DefinitionHash {
public:
    void field(const QString& text)
    {
        m_hash.addData(text.toUtf8());
        m_hash.addData(QByteArrayView("\x1f", 1));
    }
    void field(int number) { field(QString::number(number)); }
    void field(const QStringList& list)
    {
        field(int(list.size()));
        for (const QString& s : list)
            field(s);
    }
    void record(const char* kind) { field(QLatin1String(kind)); }

    void column(const ColumnDef& c)
    {
        record("column");
        field(c.name);
        field(int(c.type));
        field(c.size);
        field(c.notNull ? 1 : 0);
        field(c.defaultValue);
        field(c.referencesTable);
        field(c.referencesColumn);
    }
    void index(const IndexDef& ix)
    {
        record("index");
        field(ix.name);
        field(ix.columns);
        field(ix.unique ? 1 : 0);
        field(ix.include);
        if (!ix.where.isEmpty())
            field(ix.where);
        if (!ix.expression.isEmpty())
            field(ix.expression);
        if (ix.onlyOn)
            field(QStringLiteral("only on %1").arg(int(*ix.onlyOn)));
        if (ix.retired)
            field(QStringLiteral("retired"));
    }
    void table(const TableDef& t)
    {
        record("table");
        field(t.name);
        field(int(t.columns.size()));
        for (const ColumnDef& c : t.columns)
            column(c);
        field(t.primaryKey);
        field(int(t.indexes.size()));
        for (const IndexDef& ix : t.indexes)
            index(ix);
    }
    // What a step does to a database. Its follow-up (`afterwards`) counts only by being there:
    // it runs once, right after its column or table appears, so a later change to it never
    // concerns a database that already has the column.
    void step(const UpgradeStep& s)
    {
        record("step");
        field(int(s.kind));
        field(int(s.target));
        field(s.table);
        if (s.kind == UpgradeStep::AddColumn || s.kind == UpgradeStep::DropColumn)
            column(s.column);
        if (s.kind == UpgradeStep::CreateTable)
            table(s.created);
        field(int(s.fill));
        field(s.fillValue);
        field(s.afterwards ? 1 : 0);
        if (s.inPlace)
            field(QStringLiteral("in place"));
    }

    QString hex() const { return QString::fromLatin1(m_hash.result().toHex()); }

private:
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

} // namespace

QString schemaFingerprint(const QList<UpgradeStep>& steps, const QList<UpgradeIndex>& indexes)
{
    DefinitionHash h;
    h.field(int(steps.size()));
    for (const UpgradeStep& s : steps)
        h.step(s);
    h.field(int(indexes.size()));
    for (const UpgradeIndex& ix : indexes) {
        h.field(ix.table);
        h.index(ix.index);
    }
    return h.hex();
}

QString schemaFingerprint()
{
    static const QString fingerprint = schemaFingerprint(upgradeSteps(), upgradeIndexes());
    return fingerprint;
}

TableDef schemaVersionTable()
{
    return TableDef{kTable, {{kColumn, ColumnType::Text, kFingerprintLength, true}}, {kColumn}, {}};
}

QString recordedSchemaFingerprint(Connection& connection)
{
    // A database from before the record has no table for it: the engine's "no such table" is
    // the answer; any other failure raises, so that a lost link never passes for an old
    // database and starts a full upgrade. On the server a failed statement spoils an open
    // transaction, so inside one the read runs under a savepoint of its own.
    try {
        std::optional<Transaction> apart;
        if (connection.isPostgres() && connection.inTransaction())
            apart.emplace(connection);
        const QVariant recorded = connection.scalar(QStringLiteral("SELECT ") + kColumn + QStringLiteral(" FROM ") + kTable);
        if (apart)
            apart->commit();
        return recorded.toString();
    } catch (const std::exception& e) {
        if (namesMissingTableOrColumn(e))
            return {};
        throw;
    }
}

void recordSchemaFingerprint(Connection& connection, const QString& fingerprint)
{
    Transaction t(connection);
    connection.execute(QStringLiteral("DELETE FROM ") + kTable);
    connection.execute(QStringLiteral("INSERT INTO ") + kTable + QStringLiteral(" (") + kColumn + QStringLiteral(") VALUES (?)"),
                       {fingerprint});
    t.commit();
}

} // namespace orv
