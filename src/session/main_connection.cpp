#include "session/main_connection.h"

#include "db/connection.h"
#include "db/connection_string.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "schema/base_updater.h"
#include "session/error_report.h"
#include "session/guarded.h"
#include "session/passwd.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/uihost.h"

#include <QThread>
#include <cmath>

namespace orv {

namespace {

const QString kStoredMark = QStringLiteral("xyz");
constexpr int kShopServerDeadlockRetries = 10;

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
    SetLocalParam(ctx, parameter, storedConnectionString(AddPasswordToConnectionString(connection)));
}

// The start window's progress lines are translated as the words of its label "Log".
const QString kStartForm = QStringLiteral("Start");
const QString kStartLog = QStringLiteral("Log");

// The upgrade's progress as lines on the start window while it is shown, for example
// "Table [nakl] Field [utv] Check Table Structure..."; the migrations it passes over are
// reported, each once.
SchemaProgress startWindowProgress(Context& ctx)
{
    SchemaProgress progress;
    progress.checkingStructure = [&ctx] {
        if (ctx.ui.startWindowLoaded())
            ctx.ui.startLogUpdate(TranslateWord(ctx, QStringLiteral("Check Database Structure..."), kStartForm, kStartLog));
    };
    progress.probing = [&ctx](const QString& table, const QString& column) {
        if (!ctx.ui.startWindowLoaded())
            return;
        const QString line = TranslateWord(ctx, QStringLiteral("Table"), kStartForm, kStartLog) + QStringLiteral(" [") + table + QStringLiteral("] ");
        if (column.isNull()) {
            ctx.ui.startLogUpdate(line + TranslateWord(ctx, QStringLiteral("Check Table Exist..."), kStartForm, kStartLog));
            // The window shows each table's line at once.
            ctx.ui.processEvents();
        } else {
            ctx.ui.startLogUpdate(line + TranslateWord(ctx, QStringLiteral("Field"), kStartForm, kStartLog) + QStringLiteral(" [") + column +
                                  QStringLiteral("] ") + TranslateWord(ctx, QStringLiteral("Check Table Structure..."), kStartForm, kStartLog));
        }
    };
    progress.passedOver = [&ctx](const Error& error) { ReportError(ctx, QStringLiteral("base_updater"), -1, error); };
    return progress;
}

} // namespace

// Unattended, the reconnect loop waits a little between attempts instead of spinning.
RetryPolicy mainRetryPolicy(Context& ctx)
{
    RetryPolicy policy;
    policy.reconnect = [&ctx](Connection& connection) {
        if (connection.isOpen())
            connection.close();
        if (ShowMessage(ctx, Msg::DatabaseLinkLost, {}, vbOKCancel) == vbCancel)
            ctx.ui.terminate(1);
        if (!connection.reopen() && ctx.shopServerMode()) {
            for (int i = 0; i < 20; ++i) {
                QThread::msleep(100);
                ctx.ui.processEvents();
            }
        }
        return true;
    };
    // Shop-server imports run unattended: a statement chosen as a deadlock victim is simply
    // run again.
    policy.deadlockRetries = ctx.shopServerMode() ? kShopServerDeadlockRetries : 0;
    return policy;
}

QString defaultConnectionString(const Workstation& workstation)
{
    return QStringLiteral("Provider=SQLite;Data Source=") + workstation.paths().dataFile(QStringLiteral("orv_be.db"));
}

QString storedConnectionString(const QString& connectionString)
{
    return kStoredMark + ReadPasswd(connectionString);
}

QString unscrambledConnectionString(const QString& stored)
{
    const QString trimmed = stored.trimmed();
    if (trimmed.startsWith(kStoredMark, Qt::CaseInsensitive))
        return ReadPasswd(trimmed.mid(kStoredMark.size()));
    return stored;
}

std::unique_ptr<Connection> OpenConnection(Context& ctx, const QString& connectionString, bool showError)
{
    auto c = std::make_unique<Connection>();
    try {
        c->setConnectionTimeout(wholeSeconds(GetLocalParam(ctx, QStringLiteral("ConnectionTimeOut"), 30), 30));
        c->setCommandTimeout(wholeSeconds(GetLocalParam(ctx, QStringLiteral("CommandTimeOut"), 300), 300));
    } catch (const std::exception&) {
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
        connectionString = unscrambledConnectionString(connectionString);
        ctx.setMainConnection(nullptr);
        std::unique_ptr<Connection> c = OpenConnection(ctx, connectionString, true);
        if (!c)
            return false;
        c->setRetryPolicy(mainRetryPolicy(ctx));
        ctx.setMainConnection(std::move(c));
        // The upgrade's failure is reported here, once; the connection stays open.
        if (guarded(ctx, QStringLiteral("OpenDatabase"), [&] { base_updater(ctx, ctx.mainConnection(), startWindowProgress(ctx)); }))
            return true;
        plainBox(ctx, QStringLiteral("Can't update database"));
        return false;
    } catch (const std::exception& e) {
        plainBox(ctx, maskPasswords(errorInfoOf(e).description));
        return false;
    }
}

QString AddPasswordToConnectionString(const Connection* connection)
{
    if (!connection)
        return {};
    const QString cs = connection->connectionString();
    const QString password = connection->password();
    if (password.isEmpty() || cs.contains(QStringLiteral("password="), Qt::CaseInsensitive))
        return cs;
    QString out = cs;
    if (!out.trimmed().endsWith(QLatin1Char(';')))
        out += QLatin1Char(';');
    return out + QStringLiteral("Password=") + password;
}

void SaveORVConnectionString(Context& ctx, const Connection* connection)
{
    if (!connection || !connection->isOpen())
        return;
    if (!guarded(ctx, QStringLiteral("SaveORVConnectionString"), [&] { storeConnection(ctx, connection, QStringLiteral("ORVConnectionString")); }))
        return;
    ShowMessage(ctx, Msg::ConnectionSavedProgramCloses);
    ctx.ui.unloadAllAndQuit();
}

void SaveFreshCopyConnectionString(Context& ctx, const Connection* connection)
{
    if (!connection || !connection->isOpen())
        return;
    inProcedure("SaveFreshCopyConnectionString", [&] { storeConnection(ctx, connection, QStringLiteral("FreshCopyConnectionString")); });
}

std::unique_ptr<Connection> CopyConnectionSettings(const Connection* connection)
{
    if (!connection)
        return nullptr;
    auto c = std::make_unique<Connection>();
    c->setConnectionString(AddPasswordToConnectionString(connection));
    c->setCommandTimeout(connection->commandTimeout());
    c->setConnectionTimeout(connection->connectionTimeout());
    return c;
}

} // namespace orv
