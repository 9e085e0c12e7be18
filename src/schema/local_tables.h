#pragma once
#include <QList>

#include "schema/schema_def.h"

namespace orv {

// The five local workstation databases in the data folder.
enum class LocalDatabase { Settings, Filter, Lp, Reports, Journal };

QString localDatabaseFileName(LocalDatabase db);
// The tables each local database holds; the program adds what is missing at start-up and
// never drops or rewrites what is there.
QList<TableDef> localTables(LocalDatabase db);

} // namespace orv
