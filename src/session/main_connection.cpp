#include "session/main_connection.h"

#include "db/connection.h"
#include "db/connection_string.h"
#include "workstation/context.h"
#include "session/error_report.h"
#include "workstation/local_params.h"
#include "session/passwd.h"
#include "workstation/uihost.h"
#include "lang/messages.h"
#include "schema/base_updater.h"

#include <cmath>

namespace orv {

namespace {

const QString kStoredMark = QStringLiteral("xyz");

// Plain boxes of the connection code are shown directly, also in shop-server mode.
void plainBox(Context& ctx, const QString& text)
{
    MessageRequest r;
    r.text = text;
    r.title = QStringLiteral("ORV");
    ctx.ui.showMessage(r);
}

int wholeSeconds(const QVariant& v, int fallback)
{
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    if (!ok || !std::isfinite(d) || d < 0 || d > 2147483.0)
        return fallback;
    return int(std::floor(d));
}

void storeConnection(Context& ctx, const Connection* connection, const QString& parameter)
{
    SetLocalParam(ctx, parameter, storedConnectionString(ctx, AddPasswordToConnectionString(ctx, connection)));
}

} // namespace

QString defaultConnectionString(Context& ctx)
{
    return QStringLiteral("Provider=SQLite;Data Source=") + ctx.paths.dataFile(QStringLiteral("orv_be.db"));
}

QString storedConnectionString(Context& ctx, const QString& connectionString)
{
    return kStoredMark + ReadPasswd(ctx, connectionString);
}

QString unscrambledConnectionString(Context& ctx, const QString& stored)
{
    const QString trimmed = stored.trimmed();
    if (trimmed.startsWith(kStoredMark, Qt::CaseInsensitive))
        return ReadPasswd(ctx, trimmed.mid(kStoredMark.size()));
    return stored;
}

std::unique_ptr<Connection> OpenConnection(Context& ctx, const QString& connectionString, bool showError)
{
    auto c = std::make_unique<Connection>();
    try {
        c->setConnectionTimeout(wholeSeconds(GetLocalParam(ctx, QStringLiteral("ConnectionTimeOut"), 30), 30));
        c->setCommandTimeout(wholeSeconds(GetLocalParam(ctx, QStringLiteral("CommandTimeOut"), 300), 300));
    } catch (...) {
        // The workstation parameters cannot be read: the engine's defaults apply.
    }
    if (c->open(connectionString))
        return c;
    if (showError)
        plainBox(ctx, maskPasswords(c->lastErrorText()));
    return nullptr;
}

bool OpenDatabase(Context& ctx, QString& connectionString)
{
    try {
        if (connectionString.isEmpty())
            connectionString = GetLocalParam(ctx, QStringLiteral("ORVConnectionString"), defaultConnectionString(ctx)).toString();
        connectionString = unscrambledConnectionString(ctx, connectionString);
        ctx.dbs.reset();
        ctx.dbs = OpenConnection(ctx, connectionString, true);
        if (!ctx.dbs)
            return false;
        ctx.numeric_date_offset = ctx.dbs->type() == ConnectionTypeFile ? 0 : -2;
        if (base_updater(ctx, *ctx.dbs))
            return true;
        plainBox(ctx, QStringLiteral("Can't update database"));
        return false;
    } catch (const std::exception& e) {
        plainBox(ctx, maskPasswords(errorInfoOf(e).description));
        return false;
    }
}

QString AddPasswordToConnectionString(Context& ctx, const Connection* connection)
{
    try {
        if (!connection)
            return {};
        const QString cs = connection->connectionString();
        const QString password = connection->password();
        if (password.isEmpty())
            return cs;
        if (cs.contains(QStringLiteral("password="), Qt::CaseInsensitive))
            return cs;
        QString out = cs;
        if (!out.trimmed().endsWith(QLatin1Char(';')))
            out += QLatin1Char(';');
        return out + QStringLiteral("Password=") + password;
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("AddPasswordToConnectionString"), -1, e);
        return {};
    }
}

void SaveORVConnectionString(Context& ctx, const Connection* connection)
{
    try {
        if (!connection || !connection->isOpen())
            return;
        storeConnection(ctx, connection, QStringLiteral("ORVConnectionString"));
        ShowMessage(ctx, 326);
        ctx.ui.unloadAllAndQuit();
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("SaveORVConnectionString"), -1, e);
    }
}

void SaveFreshCopyConnectionString(Context& ctx, const Connection* connection)
{
    try {
        if (!connection || !connection->isOpen())
            return;
        storeConnection(ctx, connection, QStringLiteral("FreshCopyConnectionString"));
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("SaveFreshCopyConnectionString"), -1, e);
    }
}

std::unique_ptr<Connection> CopyConnectionSettings(Context& ctx, const Connection* connection)
{
    if (!connection)
        return nullptr;
    auto c = std::make_unique<Connection>();
    try {
        c->setConnectionString(AddPasswordToConnectionString(ctx, connection));
        c->setCommandTimeout(connection->commandTimeout());
        c->setConnectionTimeout(connection->connectionTimeout());
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("CopyConnectionSettings"), -1, e);
    }
    return c;
}

} // namespace orv
