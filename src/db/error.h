#pragma once
#include <QString>
#include <stdexcept>
#include <utility>

namespace orv {

// Error numbers in the numbering the rest of the system and its stored reports know (the
// provider's HRESULT-style numbers and the runtime's own).
namespace ErrorNumber {
constexpr int Unspecified = -2147467259;      // 0x80004005, also what a lost server link gives
constexpr int StatementFailed = -2147217900;  // 0x80040E14, the statement itself was refused
constexpr int RowConflict = -2147217864;      // 0x80040E38, optimistic write-back found no row
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int TypeMismatch = 13;
constexpr int InvalidUseOfNull = 94;
constexpr int InvalidArgument = 3001;
constexpr int NoCurrentRecord = 3021;         // BOF or EOF, or the row was deleted
constexpr int NotUpdatable = 3251;            // the recordset cannot be changed
constexpr int ItemNotFound = 3265;            // a field or item that the collection does not hold
constexpr int ObjectClosed = 3704;            // the recordset or connection is not open
}

// The error state a failing operation leaves behind: what the error report prints.
struct ErrorInfo {
    int number = 0;
    QString description;
    QString source;
    bool lostLink = false;   // the database engine reported the link to the server as gone
    bool inTransaction = false;  // it arose while a transaction was open on its connection
    QString procedure;       // the named procedure it arose in; empty until one passes it on
    QString statement;       // the statement that failed, for a database error
    // The engine failed for its own state at that moment, not for what the statement asked: a
    // full disk, a failed read or write of its files, memory or connections it ran out of, a
    // lock it could not get in time, a deadlock or serialization conflict it ended the
    // transaction for. The same work may go through when run again later (see
    // passingDatabaseFailure, which counts a lost link too).
    bool passing = false;
};

// Every failure of the core is raised as this exception (or a subclass). It is reported once,
// where the user's action entered (see guarded() in session/guarded.h); the code in between
// lets it pass, at most naming itself on the way (inProcedure).
class Error : public std::runtime_error {
public:
    Error(int number, const QString& description, const QString& source = QStringLiteral("orv3"))
        : std::runtime_error(description.toStdString()), m_info{number, description, source, false, false, {}, {}} {}
    explicit Error(const ErrorInfo& info) : std::runtime_error(info.description.toStdString()), m_info(info) {}

    const ErrorInfo& info() const { return m_info; }
    int number() const { return m_info.number; }
    const QString& description() const { return m_info.description; }
    const QString& procedure() const { return m_info.procedure; }
    const QString& statement() const { return m_info.statement; }
    bool lostLink() const { return m_info.lostLink; }
    bool inTransaction() const { return m_info.inTransaction; }

    // Names the procedure the error arose in, unless an inner one already has.
    void arose(const QString& procedure)
    {
        if (m_info.procedure.isEmpty())
            m_info.procedure = procedure;
    }
    void setStatement(const QString& sql) { m_info.statement = sql; }
    void setInTransaction(bool open) { m_info.inTransaction = open; }

private:
    ErrorInfo m_info;
};

// A failure that came from the database engine.
class DbError : public Error {
public:
    // On the server `sqlState` tells whether the failure is a passing one; the file database's
    // link says so itself (`passing`).
    DbError(int number, const QString& description, bool lostLink, const QString& sqlState, bool passing = false);
    const QString& sqlState() const { return m_sqlState; }

private:
    QString m_sqlState;
};

// Whether the failure is the engine's own word that a table (or view) or a column named in the
// statement does not exist: what a presence probe reads as "absent". Anything else (a lost
// link, a refused permission, a damaged file, a closed connection) is no answer about presence.
bool namesMissingTableOrColumn(const std::exception& error);

// Whether the engine refused the statement as one its connection may not run: a write on a
// read-only connection or in a read-only transaction, or a read of something the login may not
// read (a permission it lacks, a column the connection's read rule refuses).
bool refusedAsNotAllowed(const std::exception& error);

// Whether the server ended the statement to break a deadlock between transactions, or refused
// it because a concurrent transaction changed what it serialised on: the transaction rolled
// back, and run again from its start it may well go through.
bool chosenAsDeadlockVictim(const std::exception& error);

// Whether the engine refused to write because its disk (or the file's size limit) is full: the
// file database's "database or disk is full", the server's class 53 of insufficient resources.
bool diskIsFull(const std::exception& error);
bool diskIsFull(const ErrorInfo& error);

// Whether the server refused a login's password (a wrong one, or none given where one is
// needed), by the words of the server's refusal.
bool passwordRefused(const QString& failure);

// Whether the failure is a passing one of the database rather than of the work: the link to the
// server lost, or the engine failing for its own state (ErrorInfo::passing). Work that met one
// is to be tried again later, not refused.
bool passingDatabaseFailure(const ErrorInfo& error);

// The error state a caught exception stands for; anything that is not an Error is an
// unexpected failure of its own (number 5).
ErrorInfo errorInfoOf(const std::exception& error);

// Runs the body of a named procedure. A failure that leaves it names the procedure it arose
// in (the innermost named procedure wins), so the report says where it happened; any other
// exception becomes an Error on the way.
template <class Body>
decltype(auto) inProcedure(const char* name, Body&& body)
{
    try {
        return std::forward<Body>(body)();
    } catch (Error& e) {
        e.arose(QLatin1String(name));
        throw;
    } catch (const std::exception& e) {
        ErrorInfo info = errorInfoOf(e);
        info.procedure = QLatin1String(name);
        throw Error(info);
    }
}

// The errors the core raises by name.
namespace errors {
Error objectClosed();
Error noCurrentRecord();
Error itemNotFound(const QString& name = {});
Error notUpdatable(const QString& why = {});
Error rowConflict();
Error rowGone();
Error invalidArgument(const QString& what);
Error typeMismatch();
Error overflow();
Error invalidUseOfNull();
Error invalidProcedureCall();
Error outOfMemory();
Error unspecified(const QString& what);
Error statementFailed(const QString& what);
Error transactionAlreadyOpen();
Error noTransactionOpen();
Error connectionGone();
} // namespace errors

} // namespace orv
