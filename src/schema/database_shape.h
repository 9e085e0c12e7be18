#pragma once
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace orv {

class Connection;

// The form an index has: its key columns in order, the columns its leaves carry, whether it
// is unique and whether it holds only some of the rows. Names in lower case; a key that is an
// expression names no column.
struct IndexShape {
    QStringList keys;
    QStringList carried;
    bool unique = false;
    bool partial = false;
    bool operator==(const IndexShape&) const = default;
};

// What the server lets the session's login do to the books (nothing on the file database,
// where whoever may write the file may change everything).
struct BooksAccess {
    QString login;             // the session's login
    QString booksOwner;        // the owner of the database
    bool superuser = false;
    bool makesRoles = false;   // CREATEROLE (a superuser's aside)
    int serverVersion = 0;     // server_version_num
    bool ownsBooks = true;     // may change the tables: owns every one of them and may make new ones
    // The tables (lower case) the login may not read, add to, change or delete from: what the
    // work needs and an administrator's start grants.
    QSet<QString> lackingRights;
};

// The structure of a main database as its catalogue tells it, read in one request: every table
// and view with its columns, every index with its form, on the server also whether the
// case-insensitive text type is there, the server's clock (UTC, whole seconds), the server
// functions of the books with a digest of their text, and what the login may do. Names in
// lower case. A failed read raises.
struct DatabaseShape {
    QHash<QString, QSet<QString>> tables;
    QHash<QString, IndexShape> indexes;
    // The books' own server functions (orv_...): name, and a digest of their text and settings.
    QHash<QString, QString> functions;
    bool textType = true;
    QString schema;   // the books' schema on the server, as an identifier of SQL
    QDateTime serverTime;
    BooksAccess access;

    bool hasTable(const QString& table) const { return tables.contains(table.toLower()); }
    bool hasColumn(const QString& table, const QString& column) const;
    std::optional<IndexShape> index(const QString& name) const;
};

DatabaseShape readDatabaseShape(Connection& connection);

// Whether the session's login may change the books' structure and read all of them: always on
// the file database; on the server when it owns every table and may make new ones (the books'
// owner, an administrator's start). A failed read raises.
bool loginOwnsBooks(Connection& connection);

// The digest readDatabaseShape gives a server function of the given result type (as the server
// writes it), text and settings: what a function made from a definition must show to be it.
QString functionDigest(const QString& result, const QString& body, bool securityDefiner, const QString& searchPath);

} // namespace orv
