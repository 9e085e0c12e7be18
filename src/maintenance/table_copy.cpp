/*
 * Copies one table row by row between two connections. TableCopy takes the column names from the
 * source's result, builds the statements once from them, and hands each row to copyRow, which
 * updates, inserts, or inserts under a savepoint. The first column serves as the key throughout:
 * in the probe, in the update's WHERE, in error texts and in the list of refused keys. The target
 * must therefore have columns of the same names, and a selection of the caller's own must put the
 * key first.
 */
#include "maintenance/table_copy.h"

#include "db/connection.h"
#include "db/cursor.h"
#include "db/error.h"
#include "db/transaction.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "workstation/context.h"
#include "workstation/run_progress.h"
#include "workstation/uihost.h"

namespace orv {

namespace {

const QString kFormAndField = QStringLiteral("TableCopy");
// The settlement journal: a row the target refuses (it points to a document the copy did not
// bring) is passed over and listed instead of stopping the copy.
const QString kSettlementTable = QStringLiteral("jrn_opl");

// Folds the name to lower case before quoting, because PostgreSQL compares quoted names exactly
// and stores names created without quotes in lower case. Tovar becomes "tovar"; a quote inside a
// name is doubled.
QString quoted(const QString& name)
{
    QString n = name.toLower();
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString statusLine(Context& ctx, const QString& table, int n, int total)
{
    return TranslateWord(ctx, QStringLiteral("Table transfering. Table:"), kFormAndField, kFormAndField) + QLatin1Char(' ') + table +
           QLatin1Char(' ') + TranslateWord(ctx, QStringLiteral("Records Affected:"), kFormAndField, kFormAndField) + QLatin1Char(' ') +
           QString::number(n) + QLatin1Char(' ') + TranslateWord(ctx, QStringLiteral("All Records:"), kFormAndField, kFormAndField) +
           QLatin1Char(' ') + QString::number(total);
}

// The statements of one table, built once from the source's columns.
struct RowStatements {
    QString insert;
    QString probe;
    QString update;
};

// For the columns id, name, price the insert lists all three with three marks, the probe looks for
// id, and the update sets name and price where id matches. Values are later bound by position, so
// the order of the columns here must stay that of the row values.
RowStatements statementsFor(const QString& table, const QStringList& columns, bool keepIdentity, bool server)
{
    QStringList names;
    QStringList marks;
    QStringList sets;
    for (const QString& c : columns) {
        names << quoted(c);
        marks << QStringLiteral("?");
    }
    // Starts at 1 because the key belongs in the WHERE and is not set.
    for (int i = 1; i < columns.size(); ++i)
        sets << quoted(columns[i]) + QStringLiteral(" = ?");
    RowStatements s;
    // OVERRIDING SYSTEM VALUE makes PostgreSQL take the given number even for a column declared
    // GENERATED ALWAYS AS IDENTITY. SQLite does not know the clause, so it is added only for the
    // server.
    s.insert = QStringLiteral("INSERT INTO ") + quoted(table) + QStringLiteral(" (") + names.join(QLatin1Char(',')) + QLatin1Char(')') +
               (keepIdentity && server ? QStringLiteral(" OVERRIDING SYSTEM VALUE") : QString()) + QStringLiteral(" VALUES (") +
               marks.join(QLatin1Char(',')) + QLatin1Char(')');
    const QString key = columns.isEmpty() ? QString() : quoted(columns.first());
    s.probe = QStringLiteral("SELECT 1 FROM ") + quoted(table) + QStringLiteral(" WHERE ") + key + QStringLiteral(" = ?");
    // With the key as the only column there is nothing to set; the statement stays empty, which
    // updateRow tests for.
    if (!sets.isEmpty())
        s.update = QStringLiteral("UPDATE ") + quoted(table) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                   QStringLiteral(" WHERE ") + key + QStringLiteral(" = ?");
    return s;
}

QString keyText(const QVariant& key)
{
    return key.isNull() ? QStringLiteral("Null") : key.toString();
}

// A refused statement keeps the engine's text and says which row of which table it was.
[[noreturn]] void rethrowForRow(const Error& e, const QString& table, const QVariant& key)
{
    ErrorInfo info = e.info();
    // The three values go in with one call of arg, so a "%2" that happens to stand in the engine's
    // text is left as it is.
    info.description = QStringLiteral("%1 (%2, %3)").arg(info.description, table, keyText(key));
    throw Error(info);
}

void insertRow(Connection& target, const RowStatements& s, const QString& table, const QVariantList& values)
{
    inProcedure("RowInsert", [&] {
        try {
            target.execute(s.insert, values);
        } catch (const Error& e) {
            rethrowForRow(e, table, values.value(0));
        }
    });
}

void updateRow(Connection& target, const RowStatements& s, const QString& table, const QVariantList& values)
{
    inProcedure("RowUpdate", [&] {
        if (s.update.isEmpty())
            return;   // a table of the key alone: the row found is the row
        // The key moves from the front to the end, since its mark is the last one in the update:
        // 7, Nail, 3 is bound as Nail, 3, 7.
        QVariantList params = values.mid(1);
        params << values.value(0);
        try {
            target.execute(s.update, params);
        } catch (const Error& e) {
            rethrowForRow(e, table, values.value(0));
        }
    });
}

// Writes one source row; false when it is a settlement row the target refused.
bool copyRow(Connection& target, const RowStatements& s, const TableCopyStep& step, const QVariantList& values)
{
    return inProcedure("RowCopy", [&] {
        // The probe costs one query per row and is run only in InsertOrUpdate. A Null key equals
        // nothing in SQL, so such a row goes on to the insert.
        if (step.mode == CopyMode::InsertOrUpdate && target.query(s.probe, {values.value(0)}).next()) {
            updateRow(target, s, step.table, values);
            return true;
        }
        if (step.table.compare(kSettlementTable, Qt::CaseInsensitive) != 0) {
            insertRow(target, s, step.table, values);
            return true;
        }
        // On the server a refused statement spoils the transaction around it: the row gets a
        // savepoint of its own.
        Transaction row(target);
        try {
            insertRow(target, s, step.table, values);
        } catch (const Error&) {
            // Kept among the refused keys, which the run lists when it ends.
            row.rollback();
            return false;
        }
        row.commit();
        return true;
    });
}

} // namespace

// Reads the identity columns from the catalogue and sets the sequence of each from the largest
// value in the table. It uses PostgreSQL's own catalogue and functions, so callers must check that
// the target is a server.
void resetIdentityNumbering(Connection& target, const QString& table)
{
    Cursor q = target.query(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() "
                                           "AND table_name = ? AND is_identity = 'YES'"),
                            {table.toLower()});
    QStringList identities;
    while (q.next())
        identities << q.value(0).toString();
    for (const QString& column : identities) {
        // The final false makes the given number the next one handed out: with a largest key of 41
        // the next is 42, and for an empty table it is 1. pg_get_serial_sequence parses its first
        // argument as an identifier, so the table is passed quoted, but takes the second
        // literally, so the column is passed bare.
        target.scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), COALESCE(MAX(%1), 0) + 1, false) FROM %2")
                          .arg(quoted(column), quoted(table)),
                      {quoted(table), column});
    }
}

TableCopyResult TableCopy(Context& ctx, Connection& source, Connection& target, const TableCopyStep& step)
{
    return inProcedure("TableCopy", [&] {
        const QString sql = step.sourceSql.isEmpty() ? QStringLiteral("SELECT * FROM ") + quoted(step.table) : step.sourceSql;
        // The selection is wrapped as a subquery to be counted, so it must be a single SELECT
        // without a closing semicolon. It runs twice with the same parameters, and the total
        // matches the rows read only if both runs see the same data.
        const int total = source.scalar(QStringLiteral("SELECT COUNT(*) FROM (") + sql + QStringLiteral(") copied"), step.sourceParams).toInt();

        TableCopyResult result;
        Cursor rows = source.query(sql, step.sourceParams);
        QStringList columns;
        for (int i = 0; i < rows.columnCount(); ++i)
            columns << rows.columnName(i);
        const RowStatements statements = statementsFor(step.table, columns, step.keepIdentity, target.isPostgres());

        QVariantList values;
        RunProgress progress(ctx.ui);
        while (rows.next()) {
            values.clear();
            for (int i = 0; i < columns.size(); ++i)
                values << rows.value(i);
            if (!copyRow(target, statements, step, values)) {
                // The row's key is all that is kept of it, and the copy moves on to the next row.
                result.refusedKeys << values.value(0);
                continue;
            }
            ++result.rows;
            // Refused rows count as dealt with: 49 written and 1 refused out of 200 give 50, shown
            // as 25 percent. The factor 100.0 keeps the product out of int, which would overflow
            // beyond about 21 million rows.
            const int n = result.rows + int(result.refusedKeys.size());
            progress.step(total > 0 ? int(100.0 * n / total) : 100, statusLine(ctx, step.table, n, total));
        }
        progress.end();
        // A file database numbers on from the largest key by itself.
        if (step.keepIdentity && target.isPostgres())
            resetIdentityNumbering(target, step.table);
        return result;
    });
}

} // namespace orv
