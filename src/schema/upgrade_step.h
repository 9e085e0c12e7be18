#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "schema/database_shape.h"
#include "schema/schema_def.h"

namespace orv {

class Connection;
class Workstation;
struct SchemaProgress;
struct UpgradeTrace;

// The database a step works on: the main database, or one of two local workstation databases.
enum class UpgradeTarget { Main, Journal, Reports };

// What the existing rows get in a column that a step has just added.
enum class FillKind {
    None,
    Value,            // an SQL value: a constant or another column of the same row
    ServerTime,       // the database's time, read once per run
    WorkstationTime,  // the workstation's clock when the column is added
    ZeroDate,         // the zero date of the date serials (30 December 1899)
};

// The running upgrade as a step's own fill sees it.
class UpgradeRun {
public:
    UpgradeRun(Workstation& workstation, Connection& connection, const SchemaProgress& progress, UpgradeTrace* trace)
        : workstation(workstation), connection(connection), progress(progress), m_trace(trace) {}

    Workstation& workstation;   // its clock and its local databases
    Connection& connection;     // the database being upgraded
    const SchemaProgress& progress;
    QDateTime serverTime;       // read at its place in the step list

    // Runs one statement that changes the database (recorded in the trace).
    void execute(Connection& on, const QString& sql, const QVariantList& params = {});
    void execute(const QString& sql, const QVariantList& params = {}) { execute(connection, sql, params); }
    // Notes a presence probe in the trace.
    void probed(const QString& what);

    // Runs a one-time data migration that the schema does not depend on, apart (under a
    // transaction or savepoint of its own), so that when it fails it has changed nothing. The
    // failure then goes to the caller's progress.passedOver and the run goes on; with no one
    // to take it, it ends the run.
    void migrate(const std::function<void()>& migration);

private:
    UpgradeTrace* m_trace;
};

// One step of the schema upgrade. Steps run in list order; each looks whether its column or
// table is there and adds (or drops) only what is missing (or obsolete).
struct UpgradeStep {
    enum Kind { AddColumn, CreateTable, DropColumn, ReadServerTime };
    Kind kind = AddColumn;
    UpgradeTarget target = UpgradeTarget::Main;
    QString table;
    ColumnDef column;     // AddColumn, DropColumn
    TableDef created;     // CreateTable
    FillKind fill = FillKind::None;
    QString fillValue;    // FillKind::Value
    // Runs after the column was added or the table created: fills that need more than one
    // value, and the one-time data migrations.
    std::function<void(UpgradeRun&)> afterwards;
    // CreateTable: whether what `afterwards` made beside a table that is there is whole; when
    // it is not, `afterwards` runs again (it must then make it over).
    // It is answered from the structure read at the connect.
    std::function<bool(const DatabaseShape&)> inPlace;
};

// Step builders, so that the lists read as tables.
namespace steps {

inline UpgradeStep add(const QString& table, const ColumnDef& column, const QString& fillValue = QString())
{
    UpgradeStep s;
    s.kind = UpgradeStep::AddColumn;
    s.table = table;
    s.column = column;
    if (!fillValue.isEmpty()) {
        s.fill = FillKind::Value;
        s.fillValue = fillValue;
    }
    return s;
}

inline UpgradeStep addFilled(const QString& table, const ColumnDef& column, FillKind fill)
{
    UpgradeStep s = add(table, column);
    s.fill = fill;
    return s;
}

inline UpgradeStep addThen(const QString& table, const ColumnDef& column, std::function<void(UpgradeRun&)> afterwards)
{
    UpgradeStep s = add(table, column);
    s.afterwards = std::move(afterwards);
    return s;
}

inline UpgradeStep create(const TableDef& table, std::function<void(UpgradeRun&)> afterwards = {})
{
    UpgradeStep s;
    s.kind = UpgradeStep::CreateTable;
    s.table = table.name;
    s.created = table;
    s.afterwards = std::move(afterwards);
    return s;
}

// A table that `afterwards` gives more than its rows (triggers that keep them), made over
// whenever `inPlace` finds that missing.
inline UpgradeStep createKept(const TableDef& table, std::function<bool(const DatabaseShape&)> inPlace, std::function<void(UpgradeRun&)> afterwards)
{
    UpgradeStep s = create(table, std::move(afterwards));
    s.inPlace = std::move(inPlace);
    return s;
}

inline UpgradeStep drop(const QString& table, const QString& column)
{
    UpgradeStep s;
    s.kind = UpgradeStep::DropColumn;
    s.table = table;
    s.column.name = column;
    return s;
}

inline UpgradeStep readServerTime()
{
    UpgradeStep s;
    s.kind = UpgradeStep::ReadServerTime;
    return s;
}

inline UpgradeStep local(UpgradeTarget target, UpgradeStep s)
{
    s.target = target;
    return s;
}

} // namespace steps

// The step lists by group, in upgrade order.
QList<UpgradeStep> upgradeStepsParties();       // agents, clients, discount rules
QList<UpgradeStep> upgradeStepsDocuments();     // document and party details
QList<UpgradeStep> upgradeStepsAgents();        // agents, settlements, goods, accounts, reservations
QList<UpgradeStep> upgradeStepsPriceLevels();   // the fifteen price levels and tare rounding
QList<UpgradeStep> upgradeStepsRights();        // rights, categories, users
QList<UpgradeStep> upgradeStepsOrders();        // orders, price tags, locations, obsolete columns
QList<UpgradeStep> upgradeStepsExchange();      // the shop server's import keys

// Every step in order.
const QList<UpgradeStep>& upgradeSteps();
// Position in upgradeSteps() of the step that creates `table`; -1 for a base table.
int creationStepIndex(const QString& table);

// The indexes the upgrade makes sure of, with their tables.
struct UpgradeIndex {
    QString table;
    IndexDef index;
};
const QList<UpgradeIndex>& upgradeIndexes();

} // namespace orv
