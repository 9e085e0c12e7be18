/*
 * Converts between a connection string and the dialog's fields, in both directions. The type
 * decides which keys are read or written, so fields of the other type stay empty on reading and
 * are left out on writing.
 */
#include "shell/connection_fields.h"

#include "db/connection_string.h"

namespace orv {

namespace {

QString entry(const QString& key, const QString& value)
{
    return key + QLatin1Char('=') + connectionStringValue(value);
}

} // namespace

ConnectionFields connectionFieldsOf(const QString& connectionString)
{
    ConnectionFields f;
    // A type other than file counts as server.
    f.type = GetConnectionType(connectionString) == ConnectionTypeFile ? ConnectionFields::File : ConnectionFields::Server;
    // A nonzero mode becomes user and password, so NoAuthentication does not come out of here.
    f.authentication = GetAuthentificationMode(connectionString) == 0 ? ConnectionFields::OperatingSystemUser : ConnectionFields::UserAndPassword;
    if (f.type == ConnectionFields::Server) {
        f.database = GetParameterFromConnection(connectionString, QStringLiteral("Initial Catalog"));
        f.server = GetParameterFromConnection(connectionString, QStringLiteral("Data Source"));
        f.userName = GetParameterFromConnection(connectionString, QStringLiteral("User ID"));
        f.password = GetParameterFromConnection(connectionString, QStringLiteral("Password"));
    } else {
        f.path = GetParameterFromConnection(connectionString, QStringLiteral("Data Source"));
    }
    return f;
}

QString connectionStringOf(const ConnectionFields& fields)
{
    if (fields.type == ConnectionFields::File)
        return QStringLiteral("Provider=SQLite;") + entry(QStringLiteral("Data Source"), fields.path);
    const QString database = entry(QStringLiteral("Initial Catalog"), fields.database.trimmed());
    const QString server = entry(QStringLiteral("Data Source"), fields.server);
    // User name and password are left out here even if filled in. NoAuthentication (-1) takes the
    // branch below and writes both.
    if (fields.authentication == ConnectionFields::OperatingSystemUser)
        return QStringLiteral("Provider=PostgreSQL;Integrated Security=SSPI;") + database + QLatin1Char(';') + server;
    return QStringLiteral("Provider=PostgreSQL;") + database + QLatin1Char(';') + server + QLatin1Char(';') +
           entry(QStringLiteral("User ID"), fields.userName) + QLatin1Char(';') + entry(QStringLiteral("Password"), fields.password);
}

} // namespace orv
