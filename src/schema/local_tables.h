#pragma once
#include <QList>

#include "schema/schema_def.h"
#include "workstation/workstation.h"

namespace orv {

class Connection;

QString localDatabaseFileName(LocalDatabase db);
// The tables each local database holds; the program adds what is missing at start-up and
// never drops or rewrites what is there.
QList<TableDef> localTables(LocalDatabase db);
// Brings the tables of a file an older program made to today's names, keeping their rows (the
// working report filter's key was "filter_id"). Runs before the missing tables are added.
void upgradeLocalTables(Connection& connection, LocalDatabase db);

} // namespace orv
