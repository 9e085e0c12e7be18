#include "shell/login.h"

#include "audit/journal.h"
#include "db/connection.h"
#include "db/query_runner.h"
#include "db/transaction.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/administrator_rights.h"
#include "session/user_passwords.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv {

namespace {

const QString kAdministratorName = QStringLiteral("1");

} // namespace

bool ensureAdministrator(Context& ctx)
{
    Connection& c = ctx.mainConnection();
    {
        Transaction t(c);
        // Two workstations starting on a new server database must not both add user "1".
        if (c.isPostgres())
            c.execute(QStringLiteral("lock table \"user\" in share row exclusive mode"));
        if (!OpenRecordset(c, QStringLiteral("select user_number from \"user\" where admin<>0"))->isEmpty())
            return false;
        if (OpenRecordset(c, QStringLiteral("select user_number from \"user\" where user_name=?"), {kAdministratorName})->isEmpty())
            c.execute(QStringLiteral("insert into \"user\"(user_name, admin, sprav, closed) values (?, 1, 1, 0)"), {kAdministratorName});
        // Made administrator or new, user "1" may do everything the program checks, from the
        // first department on: the first day needs no visit to the user card.
        const int administrator = NzValue(OpenRecordset(c, QStringLiteral("select user_number from \"user\" where user_name=?"), {kAdministratorName})->value(0), 0).toInt();
        GiveAdministratorRights(ctx, administrator);
        t.commit();
    }
    ShowMessage(ctx, Msg::AdministratorCreated);
    return true;
}

LoginChoice chooseLoginMode(Session& session, const QString& commandLineLogin)
{
    LoginChoice choice;
    if (!commandLineLogin.isEmpty()) {
        choice.mode = LoginMode::CommandLine;
        choice.userName = commandLineLogin;
        return choice;
    }
    RecordsetPtr users = OpenRecordset(session.mainConnection(), QStringLiteral("select user_number, user_name from \"user\""));
    // A lone user without a password (closed or not) is pressed in automatically. "Without a
    // password" is what the login itself accepts an empty password for: never set, or set
    // empty.
    if (users->recordCount() == 1 && CheckUserPassword(session, NzValue(users->value(0), 0).toInt(), QString())) {
        choice.mode = LoginMode::SingleUser;
        choice.userName = NzValue(users->value(1), QString()).toString();
    }
    return choice;
}

LoginOutcome LoginAttempts::identify(Context& ctx, const QString& userName, const QString& password)
{
    m_user = GetUserNumber(ctx, userName);
    if (m_user <= 0) {
        ShowMessage(ctx, Msg::UserNameEmptyOrUnknown);
        ++m_failed;
        return LoginOutcome::UnknownUser;
    }
    if (!CheckUserPassword(ctx, m_user, password)) {
        ShowMessage(ctx, Msg::WrongPassword);
        ++m_failed;
        return LoginOutcome::WrongPassword;
    }
    return LoginOutcome::LoggedIn;
}

LoginOutcome LoginAttempts::pressStart(Context& ctx, const QString& userName, const QString& password)
{
    if (m_failed >= kAllowedFailures) {
        ShowMessage(ctx, Msg::TooManyFailedLogins);
        return LoginOutcome::ProgramEnds;
    }
    const LoginOutcome who = identify(ctx, userName, password);
    if (who != LoginOutcome::LoggedIn)
        return who;
    // The user is set before the entry, so that the entry carries who logged in.
    ctx.setActiveUser(m_user);
    JournalEntry entry;
    entry.operation = QStringLiteral("Registration");
    WriteSysJrn(ctx, entry);
    return LoginOutcome::LoggedIn;
}

LoginOutcome LoginAttempts::pressChangePassword(Context& ctx, const QString& userName, QString& password, const NewPasswordAsker& askNewPassword)
{
    if (m_failed >= kAllowedFailures) {
        ShowMessage(ctx, Msg::TooManyFailedLogins);
        return LoginOutcome::ProgramEnds;
    }
    const LoginOutcome who = identify(ctx, userName, password);
    if (who != LoginOutcome::LoggedIn)
        return who;
    const QString newPassword = askNewPassword ? askNewPassword() : QString();
    if (newPassword.size() < kMinimumPasswordLength) {
        ShowMessage(ctx, Msg::NewPasswordTooShort);
        return LoginOutcome::TooShort;
    }
    if (newPassword == password) {
        ShowMessage(ctx, Msg::NewPasswordSameAsCurrent);
        return LoginOutcome::SameAsCurrent;
    }
    WritePasswdByNumber(ctx, m_user, newPassword);
    password = newPassword;
    // The new password is no parameter of the message: every message shown is journalled.
    ShowMessage(ctx, Msg::NewPasswordStored);
    return LoginOutcome::PasswordChanged;
}

} // namespace orv
