#include "schema/structure_probes.h"

#include "data/connection.h"
#include "data/context.h"
#include "data/query_runner.h"
#include "data/uihost.h"
#include "lang/translate.h"
#include "schema/schema_def.h"

namespace orv {

namespace {

const QString kStartForm = QStringLiteral("Start");
const QString kStartLog = QStringLiteral("Log");

QString word(Context& ctx, const QString& base)
{
    return TranslateWord(ctx, base, kStartForm, kStartLog);
}

// A progress line on the start window while it is shown; nothing otherwise.
void progressLine(Context& ctx, const QString& table, const QString& column)
{
    if (!ctx.ui.startWindowLoaded())
        return;
    QString line = word(ctx, QStringLiteral("Table")) + QStringLiteral(" [") + table + QStringLiteral("] ");
    if (column.isNull()) {
        line += word(ctx, QStringLiteral("Check Table Exist..."));
        ctx.ui.startLogUpdate(line);
        ctx.ui.processEvents();
    } else {
        line += word(ctx, QStringLiteral("Field")) + QStringLiteral(" [") + column + QStringLiteral("] ") +
                word(ctx, QStringLiteral("Check Table Structure..."));
        ctx.ui.startLogUpdate(line);
    }
}

} // namespace

QString probeStatement(const QString& table)
{
    // Both engines take this form; the name is the schema's own, never outside input.
    return QStringLiteral("select * from ") + sqlIdentifier(table) + QStringLiteral(" limit 1");
}

bool FieldExists(Context& ctx, const QString& table, const QString& column, Connection& connection)
{
    try {
        progressLine(ctx, table, column);
    } catch (...) {
    }
    const RecordsetPtr rs = OpenRecordset(ctx, probeStatement(table), &connection, LockType::ReadOnly);
    for (int i = 0; i < rs->fieldCount(); ++i)
        if (rs->fieldName(i).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TableExists(Context& ctx, const QString& table, Connection& connection)
{
    try {
        progressLine(ctx, table, QString());
        connection.query(probeStatement(table));
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace orv
