#pragma once
#include <QString>
#include <QStringList>

namespace orv {

class Context;

// The tables a shop working on its own file database takes from the head office, in the order
// they are copied: articles, users and their rights, parties, units, categories, goods, the
// stock register and the barcodes.
QStringList shopExportTables();

// The empty main database shipped beside the program, which the shop database starts from.
QString shopTemplatePath(Context& ctx);
// Where the shop database is written: the workstation parameter PathToNewBase (default the
// program folder), file orv_be_new.db.
QString shopDatabasePath(Context& ctx);

// Makes the shop database: a copy of the template filled with every row of the tables above,
// values bound as they are (a Null stays Null), read from one snapshot of the main database and
// written in one transaction into a file beside the target, which replaces an existing one
// (after the user agreed, message ShopDatabaseReplace) only when the whole copy succeeded. The
// main database is only read. True after message ShopDatabaseExported; false when the template
// is missing (ShopTemplateMissing), after a Cancel, or after a failure, which is reported as
// "ShopDescExport" and leaves no new file and the old one untouched.
bool ShopDescExport(Context& ctx);

} // namespace orv
