#pragma once
#include "db/connection.h"
#include "schema/main_schema.h"
#include "schema/schema_def.h"

namespace orv::report::test {

// The goods table as the program creates it (its name compares without regard to case).
inline void createGoods(Connection& c)
{
    for (const TableDef& t : baseMainTables())
        if (t.name == QLatin1String("tovar"))
            ensureTables(c, {t});
}

} // namespace orv::report::test
