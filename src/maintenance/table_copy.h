#pragma once
#include <QString>
#include <QVariantList>

namespace orv {

class Connection;
class Context;

// How the rows of one table reach the new database.
enum class CopyMode {
    InsertOnly,       // every row is inserted; a key already there refuses the row
    InsertOrUpdate,   // a row whose first column is found in the target updates it, else inserts
};

// One table of a copy run: which rows, and how.
struct TableCopyStep {
    QString table;
    bool keepIdentity = true;   // the target's identity values are those of the source
    CopyMode mode = CopyMode::InsertOnly;
    // The rows to copy ("" for the whole table) and the values bound to its "?" marks.
    QString sourceSql;
    QVariantList sourceParams;
};

// What a table copy did: the rows written, and the keys of settlement rows the target refused
// (the copy goes on past those and lists them at the end of the run).
struct TableCopyResult {
    int rows = 0;
    QVariantList refusedKeys;
};

// Copies the rows of a table (or of a selection from it) from `source` into the table of the
// same name on `target` (a server database, or a file database such as the shop's), value by
// value as bound parameters: a Null stays Null, texts and pictures go as they are. With
// keepIdentity the source's keys are kept and the target's identity numbering is set past the
// largest key afterwards, so the next insert there gets a new number. The update of an existing row sets every column but the key.
// After each row: the status line "Table transfering. Table: ..." and the progress value,
// then the window may paint (user input stays out).
// The copy takes no transaction of its own: the caller holds one on the target, so that a
// failed run leaves the target as it was. A refused row raises (named "RowInsert" or
// "RowUpdate", the statement's table and key in the text), except a settlement row (jrn_opl),
// which is rolled back alone, counted and listed in the result.
TableCopyResult TableCopy(Context& ctx, Connection& source, Connection& target, const TableCopyStep& step);

// The identity numbering of `table` on the server set past its largest key (to 1 when empty).
void resetIdentityNumbering(Connection& target, const QString& table);

} // namespace orv
