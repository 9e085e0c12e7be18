#pragma once
#include <QString>
#include <stdexcept>

namespace orv {

// Error numbers of the data layer, in the numbering the rest of the system and its stored
// reports know (the provider's HRESULT-style numbers).
namespace ErrorNumber {
constexpr int Unspecified = -2147467259;      // 0x80004005, also what a lost server link gives
constexpr int StatementFailed = -2147217900;  // 0x80040E14, the statement itself was refused
constexpr int RowConflict = -2147217864;      // 0x80040E38, optimistic write-back found no row
constexpr int ItemNotFound = 3265;            // a field or item that the collection does not hold
constexpr int NoCurrentRecord = 3021;         // BOF or EOF, or the row was deleted
constexpr int ObjectClosed = 3704;            // the recordset or connection is not open
constexpr int InvalidArgument = 3001;
constexpr int TypeMismatch = 13;
}

// The error state a failing operation leaves behind: what the error report prints.
struct ErrorInfo {
    int number = 0;
    QString description;
    QString source;
    bool lostLink = false;   // the database engine reported the link to the server as gone
};

// Failures of the data layer and of the routines built on it are raised as this exception;
// each procedure traps it, hands it to the error report under its own name, and returns its
// failure value, as the original error handling did.
class Error : public std::runtime_error {
public:
    Error(int number, const QString& description, const QString& source = QStringLiteral("orv3"))
        : std::runtime_error(description.toStdString()), m_info{number, description, source} {}
    explicit Error(const ErrorInfo& info) : std::runtime_error(info.description.toStdString()), m_info(info) {}
    const ErrorInfo& info() const { return m_info; }
    int number() const { return m_info.number; }
    const QString& description() const { return m_info.description; }

private:
    ErrorInfo m_info;
};

// A failure that came from the database engine.
class DbError : public Error {
public:
    DbError(int number, const QString& description, bool lostLink, const QString& sqlState)
        : Error(ErrorInfo{number, description, QStringLiteral("Database"), lostLink}), m_lostLink(lostLink), m_sqlState(sqlState) {}
    bool lostLink() const { return m_lostLink; }
    const QString& sqlState() const { return m_sqlState; }

private:
    bool m_lostLink;
    QString m_sqlState;
};

} // namespace orv
