#pragma once

struct sqlite3;

namespace orv {

// Text comparison on the file database works as it did on the original engine: without regard
// to letter case for every alphabet, Cyrillic included. SQLite's own NOCASE, LIKE, lower() and
// upper() know only ASCII letters, so this replaces them on each connection.
void registerSqliteTextFunctions(sqlite3* db);

} // namespace orv
