#include "schema/structure_probes.h"

#include "db/connection.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "db/transaction.h"
#include "schema/schema_def.h"

#include <optional>

namespace orv {

namespace {

// On the server a failed statement spoils the open transaction it ran in; a probe made inside
// one runs under a savepoint of its own, so that a missing table only answers false.
void probeApart(std::optional<Transaction>& apart, Connection& c)
{
    if (c.isPostgres() && c.inTransaction())
        apart.emplace(c);
}

} // namespace

QString probeStatement(const QString& table)
{
    // Both engines take this form and answer it with the table's columns and no row, so a
    // probe never carries a row (a goods item's pictures) over the wire. The name is the
    // schema's own, never outside input; a name written in brackets ("[user]") is the same table.
    QString name = table.trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    return QStringLiteral("select * from ") + sqlIdentifier(name) + QStringLiteral(" limit 0");
}

bool FieldExists(const QString& table, const QString& column, Connection& connection, const ProbeProgress& progress)
{
    if (progress)
        progress(table, column);
    std::optional<Transaction> apart;
    probeApart(apart, connection);
    RecordsetPtr rs = OpenRecordset(connection, probeStatement(table));
    if (apart)
        apart->commit();
    for (int i = 0; i < rs->fieldCount(); ++i)
        if (rs->fieldName(i).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TableExists(const QString& table, Connection& connection, const ProbeProgress& progress)
{
    if (progress)
        progress(table, QString());
    try {
        std::optional<Transaction> apart;
        probeApart(apart, connection);
        connection.query(probeStatement(table));
        if (apart)
            apart->commit();
        return true;
    } catch (const std::exception& e) {
        // Only the engine's "no such table" says the table is not there; a lost link or a
        // refused read says nothing about it.
        if (namesMissingTableOrColumn(e))
            return false;
        throw;
    }
}

} // namespace orv
