#include "session/secret_params.h"

#include "db/connection.h"
#include "db/connection_string.h"
#include "db/cursor.h"
#include "session/passwd.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/secret_store.h"

namespace orv {

namespace {

const QString kMark = QStringLiteral("xyz");
const QString kBusinessPrefix = QStringLiteral("orv_par.");

// The secret of a text as an older program stored it: scrambled, or in clear.
QString oldSecret(const QString& stored)
{
    return unscrambledSecret(stored).value_or(stored);
}

// The password a connection string names (only its own "Password" or "Pwd" entry); none when it
// names none.
std::optional<QString> passwordOf(const QString& connectionString)
{
    if (withoutPassword(connectionString) == connectionString)
        return std::nullopt;
    return GetParameterFromConnection(connectionString, QStringLiteral("Password"));
}

QString withPassword(const QString& connectionString, const QString& password)
{
    QString out = withoutPassword(connectionString);
    if (password.isEmpty())
        return out;
    if (!out.trimmed().isEmpty() && !out.trimmed().endsWith(QLatin1Char(';')))
        out += QLatin1Char(';');
    return out + QStringLiteral("Password=") + connectionStringValue(password);
}

// Whether a stored connection string is in a form of an older program: scrambled, or with its
// password in clear.
bool olderConnectionForm(const QString& stored)
{
    if (stored.trimmed().startsWith(kMark, Qt::CaseInsensitive))
        return true;
    const std::optional<QString> password = passwordOf(stored);
    return password && !password->isEmpty() && !isKeptSecret(*password);
}

// Something to read once a secret has been moved, when writing it back failed: the secret
// still serves, and the next read tries again.
template <class Body>
void bestEffort(Body&& body)
{
    try {
        body();
    } catch (const std::exception&) {
    }
}

} // namespace

QString scrambledSecret(const QString& text)
{
    return kMark + ReadPasswd(text);
}

std::optional<QString> unscrambledSecret(const QString& stored)
{
    if (!stored.startsWith(kMark, Qt::CaseInsensitive))
        return std::nullopt;
    return ReadPasswd(stored.mid(kMark.size()));
}

QString GetLocalSecret(Workstation& workstation, const QString& name, const QString& defaultValue)
{
    LocalParams& params = workstation.localParams();
    const std::optional<QString> stored = params.GetLocalParamText(name);
    if (!stored)
        return defaultValue;
    if (isKeptSecret(*stored)) {
        const QString secret = keptSecret(workstation, *stored);
        return secret.isEmpty() ? defaultValue : secret;
    }
    // An older program's text: kept anew in its place.
    const QString secret = oldSecret(*stored);
    bestEffort([&] { params.SetLocalParam(name, keepSecret(workstation, name, secret)); });
    return secret;
}

void SetLocalSecret(Workstation& workstation, const QString& name, const QString& text)
{
    LocalParams& params = workstation.localParams();
    const QString before = params.GetLocalParamText(name).value_or(QString());
    const QString kept = keepSecret(workstation, name, text);
    try {
        params.SetLocalParam(name, kept);
    } catch (...) {
        forgetSecret(workstation, kept);
        throw;
    }
    // The secret replaced goes once the new one is in the file for good: a save that is rolled
    // back keeps the old one and lets the new one go.
    Connection& file = workstation.local(LocalDatabase::Settings);
    file.afterTransaction([&workstation, &file, name, before, kept] {
        Cursor row = file.query(QStringLiteral("select param_value from local_par where lower(param_name)=lower(?)"), {name});
        const bool keptNow = row.next() && row.value(0).toString() == kept;
        forgetSecret(workstation, keptNow ? before : kept);
    });
}

QString GetORVSecret(Context& ctx, const QString& name, const QString& defaultValue)
{
    const QString local = kBusinessPrefix + name.trimmed();
    if (ctx.localParams().GetLocalParamText(local))
        return GetLocalSecret(ctx, local, defaultValue);
    Connection& books = ctx.mainConnection();
    QString stored;
    {
        Cursor q = books.query(QStringLiteral("select text_value from orv_par where param_name=?"), {name.trimmed()});
        if (!q.next())
            return defaultValue;
        stored = q.value(0).toString();
    }
    // Kept by this workstation from now on; a file database's books, which any copy of the data
    // folder carries, let it go at once.
    const QString secret = oldSecret(stored);
    bestEffort([&] {
        SetLocalSecret(ctx, local, secret);
        if (!books.isPostgres())
            books.execute(QStringLiteral("delete from orv_par where param_name=?"), {name.trimmed()});
    });
    return secret;
}

void SetORVSecret(Context& ctx, const QString& name, const QString& text)
{
    SetLocalSecret(ctx, kBusinessPrefix + name.trimmed(), text);
    // No older copy stays in the books.
    ctx.mainConnection().execute(QStringLiteral("delete from orv_par where param_name=?"), {name.trimmed()});
}

QString keptConnectionString(Workstation& workstation, const QString& parameter, const QString& connectionString, const QString& replacing)
{
    const std::optional<QString> password = passwordOf(connectionString);
    const QString before = passwordOf(replacing).value_or(QString());
    if (!password || password->isEmpty()) {
        forgetSecret(workstation, before);
        return connectionString;
    }
    return withPassword(connectionString, keepSecret(workstation, parameter, *password, before));
}

QString openedConnectionString(Workstation& workstation, const QString& stored)
{
    const QString trimmed = stored.trimmed();
    const QString clear = trimmed.startsWith(kMark, Qt::CaseInsensitive) ? ReadPasswd(trimmed.mid(kMark.size())) : stored;
    const std::optional<QString> password = passwordOf(clear);
    if (!password || !isKeptSecret(*password))
        return clear;
    return withPassword(clear, keptSecret(workstation, *password));
}

QString ReadConnectionParam(Workstation& workstation, const QString& parameter, const QString& fallback)
{
    const std::optional<QString> stored = workstation.localParams().GetLocalParamText(parameter);
    if (!stored)
        return openedConnectionString(workstation, fallback);
    const QString clear = openedConnectionString(workstation, *stored);
    if (olderConnectionForm(*stored))
        bestEffort([&] { workstation.localParams().SetLocalParam(parameter, keptConnectionString(workstation, parameter, clear)); });
    return clear;
}

void StoreConnectionParam(Workstation& workstation, const QString& parameter, const QString& connectionString)
{
    LocalParams& params = workstation.localParams();
    const QString before = params.GetLocalParamText(parameter).value_or(QString());
    params.SetLocalParam(parameter, keptConnectionString(workstation, parameter, connectionString, before));
}

} // namespace orv
