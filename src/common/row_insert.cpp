/*
 * Builds one parameterised insert from a list of column and value pairs and returns the generated
 * key as an int.
 */
#include "common/row_insert.h"

#include "db/connection.h"
#include "schema/schema_def.h"

#include <QStringList>

namespace orv {

int insertRow(Connection& connection, const QString& table, const QString& key, const RowValues& values)
{
    // The three lists grow together, so the n-th name, mark and value belong to one column. Only
    // identifiers enter the statement text.
    QStringList names;
    QStringList marks;
    QVariantList params;
    for (const auto& [name, value] : values) {
        names << sqlIdentifier(name);
        marks << QStringLiteral("?");
        params << value;
    }
    QVariantList returned;
    connection.executeReturning(QStringLiteral("insert into %1 (%2) values (%3) returning %4")
                                    .arg(sqlIdentifier(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')), sqlIdentifier(key)),
                                params, &returned);
    return returned.value(0).toInt();
}

} // namespace orv
