/*
 * Turns failures into the one error state the rest of the program reads, and answers questions
 * about them. DbError settles at construction whether a failure is a passing one; the classifiers
 * then look at the lost-link flag, the SQLSTATE or the message text. The server's failures usually
 * carry a SQLSTATE, while those without one, as from the file database, can be told apart only by
 * their wording. The factories at the end pair a fixed number with its text.
 */
#include "db/error.h"

namespace orv {

namespace {

// The server's classes and codes of a failure of its state: a transaction rolled back for a
// serialization conflict or a deadlock (40), resources it ran out of (53: the disk, memory,
// connections), a failure of its own system (58: I/O), a lock it could not get in time (55P03),
// and a link that goes away (08, the 57P0 shut-downs).
bool passingSqlState(const QString& state)
{
    // Prefixes match a whole class, so 40001 and 40P01 both pass. "57P0" takes in 57P01 but not
    // 57014, a cancelled statement. An empty state matches nothing.
    return state.startsWith(QLatin1String("40")) || state.startsWith(QLatin1String("53")) || state.startsWith(QLatin1String("58")) ||
           state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P0")) || state == QLatin1String("55P03");
}

} // namespace

// The flag and the SQLSTATE are ORed, so `passing` = false with state 40P01 still gives a passing
// failure. The braces fill ErrorInfo by position and must follow its field order. The transaction
// flag starts false; the link sets it afterwards through setInTransaction().
DbError::DbError(int number, const QString& description, bool lostLink, const QString& sqlState, bool passing)
    : Error(ErrorInfo{number, description, QStringLiteral("Database"), lostLink, false, {}, {}, passing || passingSqlState(sqlState)}),
      m_sqlState(sqlState)
{
}

bool passingDatabaseFailure(const ErrorInfo& error)
{
    // Both are needed: PostgresLink's lostLinkError() has an empty SQLSTATE, which leaves
    // `passing` false.
    return error.lostLink || error.passing;
}

ErrorInfo errorInfoOf(const std::exception& error)
{
    // Matches DbError too, but ErrorInfo has no place for the SQLSTATE, so it is lost here.
    if (const auto* e = dynamic_cast<const Error*>(&error))
        return e->info();
    return ErrorInfo{ErrorNumber::InvalidProcedureCall, QString::fromLocal8Bit(error.what()), QStringLiteral("orv3"), false, false, {}, {}};
}

bool namesMissingTableOrColumn(const std::exception& error)
{
    const auto* e = dynamic_cast<const DbError*>(&error);
    // A plain Error, such as objectClosed(), fails the cast and counts as no answer.
    if (!e || e->lostLink())
        return false;
    // The server's codes for an undefined table and an undefined column.
    if (!e->sqlState().isEmpty())
        return e->sqlState() == QLatin1String("42P01") || e->sqlState() == QLatin1String("42703");
    // The file database has one code for every refused statement; its text says which.
    return e->description().startsWith(QLatin1String("no such table:")) || e->description().startsWith(QLatin1String("no such column:"));
}

bool refusedAsNotAllowed(const std::exception& error)
{
    const auto* e = dynamic_cast<const DbError*>(&error);
    if (!e || e->lostLink())
        return false;
    // The server's classes of an invalid transaction state (a read-only one among them) and of
    // a missing privilege.
    if (!e->sqlState().isEmpty())
        return e->sqlState().startsWith(QLatin1String("25")) || e->sqlState() == QLatin1String("42501");
    // Reached only without a SQLSTATE, so the wording decides, and case matters.
    const QString& text = e->description();
    // The middle test takes the end of the text because a name comes before it, as in "access to
    // t.c is prohibited".
    return text.contains(QLatin1String("readonly database")) || text.endsWith(QLatin1String("is prohibited")) || text == QLatin1String("not authorized");
}

bool chosenAsDeadlockVictim(const std::exception& error)
{
    const auto* e = dynamic_cast<const DbError*>(&error);
    // Narrower than a passing failure: other codes of class 40 do not count, nor does a failure
    // without a SQLSTATE.
    return e && !e->lostLink() && (e->sqlState() == QLatin1String("40P01") || e->sqlState() == QLatin1String("40001"));
}

bool diskIsFull(const ErrorInfo& error)
{
    if (error.lostLink)
        return false;
    // With no SQLSTATE in ErrorInfo, only the text can tell.
    const QString& text = error.description;
    return text.contains(QLatin1String("database or disk is full"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("No space left on device"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("could not extend file"), Qt::CaseInsensitive);
}

bool diskIsFull(const std::exception& error)
{
    // Must come before errorInfoOf(), which drops the SQLSTATE; a 53100 is recognised here
    // whatever its message says.
    if (const auto* e = dynamic_cast<const DbError*>(&error); e && e->sqlState().startsWith(QLatin1String("53")))
        return true;
    return diskIsFull(errorInfoOf(error));
}

// Takes bare text because openPostgresLink() reports a failed connection as a string, not as an
// exception.
bool passwordRefused(const QString& failure)
{
    return failure.contains(QLatin1String("password authentication failed"), Qt::CaseInsensitive) ||
           failure.contains(QLatin1String("no password supplied"), Qt::CaseInsensitive);
}

namespace errors {

// Like the other factories here, this only builds the error; the caller has to throw it.
Error objectClosed()
{
    return Error(ErrorNumber::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
}

Error noCurrentRecord()
{
    return Error(ErrorNumber::NoCurrentRecord,
                 QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record."));
}

Error itemNotFound(const QString& name)
{
    QString text = QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal.");
    if (!name.isEmpty()) {
        // Drops the full stop so the name can follow: "Total" gives "... name or ordinal: Total".
        text.chop(1);
        text += QStringLiteral(": ") + name;
    }
    return Error(ErrorNumber::ItemNotFound, text);
}

// A given reason replaces the standard text entirely.
Error notUpdatable(const QString& why)
{
    return Error(ErrorNumber::NotUpdatable,
                 why.isEmpty() ? QStringLiteral("Current Recordset does not support updating. This may be a limitation of the provider, or of the selected locktype.")
                               : why);
}

Error rowConflict()
{
    return Error(ErrorNumber::RowConflict, QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read."));
}

// Shares its number with rowConflict(), so only the description tells the two apart.
Error rowGone()
{
    return Error(ErrorNumber::RowConflict,
                 QStringLiteral("Key value for this row was changed or deleted at the data store. The local row is now deleted."));
}

Error invalidArgument(const QString& what)
{
    return Error(ErrorNumber::InvalidArgument, what);
}

Error typeMismatch()
{
    return Error(ErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"));
}

Error overflow()
{
    return Error(ErrorNumber::Overflow, QStringLiteral("Overflow"));
}

Error invalidUseOfNull()
{
    return Error(ErrorNumber::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
}

Error invalidProcedureCall()
{
    return Error(ErrorNumber::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
}

Error outOfMemory()
{
    return Error(ErrorNumber::OutOfMemory, QStringLiteral("Out of memory"));
}

Error unspecified(const QString& what)
{
    return Error(ErrorNumber::Unspecified, what);
}

// Builds a plain Error, not a DbError, so the checks that cast to DbError answer false for it.
Error statementFailed(const QString& what)
{
    return Error(ErrorNumber::StatementFailed, what);
}

Error transactionAlreadyOpen()
{
    return Error(ErrorNumber::StatementFailed, QStringLiteral("A transaction is already open on this connection."));
}

Error noTransactionOpen()
{
    return Error(ErrorNumber::StatementFailed, QStringLiteral("No transaction is open on this connection."));
}

// The lost-link flag stays false, so passingDatabaseFailure() does not count this as worth a later
// retry.
Error connectionGone()
{
    return Error(ErrorNumber::ObjectClosed,
                 QStringLiteral("The database connection this recordset was opened on has been closed or replaced; open the recordset again."));
}

} // namespace errors
} // namespace orv
