#pragma once
#include <QString>
#include <functional>

namespace orv {

class Context;
class Session;

// The login of the start window, without its window: the administrator every database must
// have, the choice between an automatic and an asked login, and the attempts at Start and
// Change Password with their shared count of failures.

// Makes sure the main database has an administrator (closed users count). When none has, the
// user named "1" becomes one (staying closed when closed), or, when there is no such user, a
// user "1" is added as administrator with the reference-book and department rights and no
// password; message 465 then tells the user. Answers whether it did anything. Two workstations starting at once
// on a new server database add one user "1" between them. A failure raises.
bool ensureAdministrator(Context& ctx);

// How the start window logs in.
enum class LoginMode {
    CommandLine,  // a login given on the command line: filled in and pressed automatically
    SingleUser,   // the database's only user has no password: pressed automatically
    Ask,          // the login fields are shown and the window waits
};
struct LoginChoice {
    LoginMode mode = LoginMode::Ask;
    QString userName;  // the single user's name
};
// The mode for this start. A failed read raises.
LoginChoice chooseLoginMode(Session& session, const QString& commandLineLogin);

// What a press of Start or Change Password came to.
enum class LoginOutcome {
    LoggedIn,         // Start: the user is logged in (journal entry "Registration" written)
    UnknownUser,      // 197: no user that is not closed has the name
    WrongPassword,    // 199
    ProgramEnds,      // 200: the fourth press after three failures
    TooShort,         // 201: the new password has fewer than three characters
    SameAsCurrent,    // 202
    PasswordChanged,  // 203 shown
};

// The attempts of one start window. Passwords are compared exactly.
class LoginAttempts {
public:
    // Asks for the new password; an empty text for a cancelled question.
    using NewPasswordAsker = std::function<QString()>;

    LoginOutcome pressStart(Context& ctx, const QString& userName, const QString& password);
    // On success the new password is stored and put into `password`.
    LoginOutcome pressChangePassword(Context& ctx, const QString& userName, QString& password, const NewPasswordAsker& askNewPassword);

    int failedLogins() const { return m_failed; }
    int userNumber() const { return m_user; }

    // Three failures are allowed; the next press of either button ends the program.
    static constexpr int kAllowedFailures = 3;
    static constexpr int kMinimumPasswordLength = 3;

private:
    // The user and password check shared by both buttons; counts a failure.
    LoginOutcome identify(Context& ctx, const QString& userName, const QString& password);

    int m_failed = 0;
    int m_user = 0;
};

} // namespace orv
