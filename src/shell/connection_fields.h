#pragma once
#include <QString>

namespace orv {

// What the connection dialog's fields describe: the embedded file database (a path) or a
// database on the server (host[:port], database, and the operating-system user or a user
// with a password). The file database has no password of its own: its file is the owner's.
struct ConnectionFields {
    enum Type { File = 0, Server = 1 };
    enum Authentication { OperatingSystemUser = 0, UserAndPassword = 1, NoAuthentication = -1 };

    int type = File;
    int authentication = UserAndPassword;
    QString path;
    QString server;
    QString database;
    QString userName;
    QString password;
};

// The fields a connection string fills: its type, its authentication, and for a server the
// database, the server, the user and the password; for a file the path.
ConnectionFields connectionFieldsOf(const QString& connectionString);

// The connection string of the fields. Only the database name is trimmed; every value is
// written so that it reads back as typed (a ";" in a password adds no key).
QString connectionStringOf(const ConnectionFields& fields);

} // namespace orv
