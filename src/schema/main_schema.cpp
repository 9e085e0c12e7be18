/*
 * Works out the current main schema in memory by replaying the upgrade's definitions over the base
 * tables, without touching a database. The steps are applied in list order, and only then are the
 * indexes attached to the tables that result. The outcome is built on first use and shared by both
 * public lookups.
 */
#include "schema/main_schema.h"

#include "schema/upgrade_step.h"

#include <QHash>

namespace orv {

namespace {

// The base tables with the upgrade steps applied in memory, the way a run of the upgrade
// applies them to a database that has only the base tables.
QList<TableDef> applySteps()
{
    QList<TableDef> tables = baseMainTables();
    const auto find = [&tables](const QString& name) -> TableDef* {
        for (TableDef& t : tables)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                return &t;
        return nullptr;
    };
    const auto addColumn = [](TableDef& t, const ColumnDef& c) {
        if (!t.column(c.name))
            t.columns << c;
    };
    // Columns whose table has not been created yet wait here under its lower-cased name until the
    // CreateTable step takes them, so they land after the table's own columns.
    QHash<QString, QList<ColumnDef>> deferred;
    for (const UpgradeStep& step : upgradeSteps()) {
        if (step.target != UpgradeTarget::Main)
            continue;
        switch (step.kind) {
        case UpgradeStep::ReadServerTime: break;
        case UpgradeStep::AddColumn:
            if (TableDef* t = find(step.table))
                addColumn(*t, step.column);
            else
                deferred[step.table.toLower()] << step.column;
            break;
        case UpgradeStep::CreateTable:
            if (!find(step.table))
                tables << step.created;
            // The table is looked up afresh, since appending to the list may move its elements and
            // invalidate earlier pointers.
            for (const ColumnDef& c : deferred.take(step.table.toLower()))
                addColumn(*find(step.table), c);
            break;
        case UpgradeStep::DropColumn:
            if (TableDef* t = find(step.table))
                for (int i = t->columns.size() - 1; i >= 0; --i)
                    if (t->columns.at(i).name.compare(step.column.name, Qt::CaseInsensitive) == 0)
                        t->columns.removeAt(i);
            break;
        }
    }
    for (const UpgradeIndex& ix : upgradeIndexes())
        if (TableDef* t = find(ix.table))
            t->indexes << ix.index;
    return tables;
}

} // namespace

const QList<TableDef>& currentMainTables()
{
    // Never changed once built, so the pointers mainTable returns stay valid until the program
    // ends.
    static const QList<TableDef> tables = applySteps();
    return tables;
}

const TableDef* mainTable(const QString& name)
{
    for (const TableDef& t : currentMainTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

} // namespace orv
