#include "schema/structure_probes.h"

#include "db/connection.h"
#include "workstation/context.h"
#include "db/query_runner.h"
#include "workstation/uihost.h"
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

// On the server a failed statement spoils the open transaction it ran in; a probe made inside
// one runs under a savepoint of its own, so that a missing table only answers false.
class ProbeSavepoint {
public:
    explicit ProbeSavepoint(Connection& c) : m_connection(c), m_active(false)
    {
        if (!c.isPostgres() || !c.inTransaction())
            return;
        try {
            c.savepoint(QStringLiteral("orv_probe"));
            m_active = true;
        } catch (...) {
        }
    }
    void finish(bool failed)
    {
        if (!m_active)
            return;
        m_active = false;
        if (failed)
            m_connection.rollbackToSavepoint(QStringLiteral("orv_probe"));
        else
            m_connection.releaseSavepoint(QStringLiteral("orv_probe"));
    }

private:
    Connection& m_connection;
    bool m_active;
};

} // namespace

QString probeStatement(const QString& table)
{
    // Both engines take this form and answer it with the table's columns and no row, so a
    // probe never carries a row (a goods item's pictures) over the wire. The name is the
    // schema's own, never outside input; a name written in brackets ("[user]") is the same table.
    QString name = table.trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    return QStringLiteral("select * from ") + sqlIdentifier(name) + QStringLiteral(" limit 0");
}

bool FieldExists(Context& ctx, const QString& table, const QString& column, Connection& connection)
{
    try {
        progressLine(ctx, table, column);
    } catch (...) {
    }
    RecordsetPtr rs;
    {
        ProbeSavepoint savepoint(connection);
        rs = OpenRecordset(ctx, probeStatement(table), &connection, LockType::ReadOnly);
        try {
            savepoint.finish(!rs->isOpen());
        } catch (...) {
        }
    }
    for (int i = 0; i < rs->fieldCount(); ++i)
        if (rs->fieldName(i).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TableExists(Context& ctx, const QString& table, Connection& connection)
{
    try {
        progressLine(ctx, table, QString());
    } catch (...) {
    }
    try {
        ProbeSavepoint savepoint(connection);
        try {
            connection.query(probeStatement(table));
        } catch (...) {
            savepoint.finish(true);
            return false;
        }
        savepoint.finish(false);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace orv
