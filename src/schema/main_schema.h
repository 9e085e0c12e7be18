#pragma once
#include <QList>

#include "schema/schema_def.h"

namespace orv {

// The main database, declared once. The base tables are those every main database has had
// from the start; the upgrade steps add everything newer. The current schema is the base
// tables with every upgrade step applied, which is what a new database gets.

// Base tables by group, in the order they are created.
QList<TableDef> baseDocumentTables();
QList<TableDef> baseStockTables();
QList<TableDef> basePartyTables();
QList<TableDef> baseGoodsTables();
QList<TableDef> baseOtherTables();
QList<TableDef> baseMainTables();

// The current schema of the main database: base tables plus every upgrade step, tables in
// creation order (a table comes after the tables it refers to), columns in the order the
// upgrade adds them, with the indexes the upgrade creates.
const QList<TableDef>& currentMainTables();
// One table of the current schema (letter case ignored); null when there is no such table.
const TableDef* mainTable(const QString& name);

} // namespace orv
