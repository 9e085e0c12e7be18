#pragma once
#include <QList>

#include "schema/schema_def.h"
#include "workstation/workstation.h"

namespace orv {

QString localDatabaseFileName(LocalDatabase db);
// The tables each local database holds; the program adds what is missing at start-up and
// never drops or rewrites what is there.
QList<TableDef> localTables(LocalDatabase db);

} // namespace orv
