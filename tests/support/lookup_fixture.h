#pragma once
#include <QVariantMap>

#include "db/connection.h"
#include "db/query_runner.h"
#include "schema/default_main_database.h"
#include "schema/schema_def.h"
#include "support/schema_fixture.h"

namespace orv::test {

// A lookup test on a main database with the full current schema.
class LookupTest : public SchemaTest {
protected:
    int add(const QString& table, const QString& key, const QVariantMap& values) { return addRow(table, key, values); }
    // A global parameter row of the given type, its value in the column of that type.
    void param(const QString& name, int type, const QVariant& value)
    {
        static const char* const columns[] = {"text_value", "bool_value", "long_value", "double_value"};
        db().execute(QStringLiteral("insert into orv_par (param_name, param_type, %1) values (?, ?, ?)").arg(QLatin1String(columns[type])),
                     {name, type, Connection::toBindValue(value)});
    }
};

} // namespace orv::test
