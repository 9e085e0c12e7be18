#pragma once
#include <QString>

namespace orv {

// Connection strings keep the `key=value;` form. `Provider=SQLite;Data Source=<file>` is the
// embedded file database (connection type 0); `Provider=PostgreSQL;Data Source=<host>[:<port>];
// Initial Catalog=<db>;User ID=<user>;Password=<password>` is the shared server (type 1);
// `Integrated Security=SSPI` connects as the operating-system user without a password.

constexpr int ConnectionTypeFile = 0;
constexpr int ConnectionTypeServer = 1;

// The value after "<key>=", up to the next ";"; "" when the key is absent. The key is matched
// without regard to letter case, also as the last word of a longer key, so "Password" also
// finds "Database Password=". Blanks are kept. A value in double (or single) quotes may hold
// ";" and "="; a doubled quote inside it stands for one.
QString GetParameterFromConnection(const QString& connectionString, const QString& key);

// A value as it is written into a connection string: quoted when it holds a ";", a quote or
// blanks at either end, so that it reads back as typed and adds no key.
QString connectionStringValue(const QString& value);

// 0 for the embedded file database, 1 for anything else (also when no provider is named).
int GetConnectionType(const QString& connectionString);

// 0 for operating-system authentication (Integrated Security=SSPI), 1 otherwise.
int GetAuthentificationMode(const QString& connectionString);

// The string without its Password entry (what an opened connection reports when the string
// did not ask to persist its security information).
QString withoutPassword(const QString& connectionString);

// The same string with every password value replaced by "***", for anything that is shown or
// written to a file.
QString maskPasswords(const QString& text);

} // namespace orv
