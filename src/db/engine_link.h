#pragma once
#include <QString>
#include <QVariantList>
#include <memory>

#include "db/connection.h"
#include "db/cursor.h"
#include "db/statement.h"
#include "db/error.h"

#include <vector>

namespace orv {

// The link to one database through its engine's own C interface. Statements are prepared once
// per link and kept by their text; a failure raises DbError with the engine's message as a user
// reads it (the statement is added by the connection).
class EngineLink {
public:
    virtual ~EngineLink() = default;
    // Runs the statement with `params` bound to its "?" marks. A statement that returns no rows
    // has done its work when this returns; one that returns rows is read through the source.
    virtual std::unique_ptr<RowSource> run(const QString& sql, const QVariantList& params) = 0;
    // Runs `statements` in their order, on a server in one round trip, and gives the rows of
    // each. The first that fails raises, with its position in `failedAt`; none after it runs.
    virtual std::vector<std::unique_ptr<RowSource>> runTogether(const std::vector<SqlStatement>& statements, int* failedAt)
    {
        std::vector<std::unique_ptr<RowSource>> results;
        results.reserve(statements.size());
        for (const SqlStatement& s : statements) {
            *failedAt = int(results.size());
            results.push_back(run(s.sql, s.params));
        }
        return results;
    }
    // Whether the link to a server is known to be gone.
    virtual bool linkIsDown() const = 0;
    // Whether the database opened for reading only: a file the engine may not write (it or its
    // folder read-only), opened all the same.
    virtual bool readOnly() const { return false; }
    // Drops the prepared statements (after a change of structure).
    virtual void forgetStatements() = 0;
    // A number that stays the same while nothing changes the database (see
    // Connection::changeStamp).
    virtual quint64 changeStamp() = 0;
    // Rows this link wrote to the tables it was told to watch, counted from its opening; a
    // link that cannot count answers a new number every time.
    virtual void watchWrites(const QByteArray& table) { Q_UNUSED(table); }
    virtual quint64 watchedWrites() { return ++m_uncounted; }
    // The file database: the rule asked before a statement reads a column (Connection::setReadRule).
    virtual void setReadRule(const ReadRule& rule) { Q_UNUSED(rule); }
    // The file database: the guard of Connection::guardUsersSql, a statement stopped after
    // `seconds` (0: never).
    virtual void guardUsersSql(int seconds) { Q_UNUSED(seconds); }
    // The server: what a role's password is stored as, hashed by the server's method; empty
    // where there is none.
    virtual QString passwordVerifier(const QString& role, const QString& password)
    {
        Q_UNUSED(role);
        Q_UNUSED(password);
        return {};
    }

private:
    quint64 m_uncounted = 0;
};

struct SqliteOptions {
    QString file;
    bool createIfMissing = false;
    int busyTimeoutMs = 0;
};

struct PostgresOptions {
    QString host;
    int port = 5432;
    QString database;
    QString user;           // empty: the operating system's user
    QString password;
    int connectTimeout = 0;     // seconds, 0 for none
    int statementTimeout = 0;   // seconds, 0 for none
};

// Open a link; nullptr with the reason in `error` when that fails.
std::unique_ptr<EngineLink> openSqliteLink(const SqliteOptions& options, QString* error);
std::unique_ptr<EngineLink> openPostgresLink(const PostgresOptions& options, QString* error);

} // namespace orv
