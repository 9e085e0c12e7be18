#include "maintenance/create_database.h"

#include "db/connection.h"
#include "db/connection_string.h"
#include "db/error.h"
#include "db/transaction.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "schema/base_updater.h"
#include "schema/default_main_database.h"
#include "schema/structure_probes.h"
#include "session/main_connection.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace orv {

namespace {

const QString kName = QStringLiteral("CreateDataBaseByScript");
// The database every server has, through which a new one is created.
const QString kMaintenanceDatabase = QStringLiteral("postgres");

void status(Context& ctx, const QString& word, const QString& tail = {})
{
    WriteStatusBarText(ctx, TranslateWord(ctx, word, kName, kName) + tail);
    ctx.ui.processEvents();
}

QString quotedIdentifier(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

std::unique_ptr<Connection> openOrRaise(const QString& connectionString)
{
    auto c = std::make_unique<Connection>();
    if (!c->open(connectionString))
        throw errors::unspecified(c->lastErrorText());
    return c;
}

void runScript(Context& ctx, Connection& connection, const QString& scriptFile)
{
    status(ctx, QStringLiteral("Creating Database Structure by DataBase Script. Please wait..."));
    QFile file(scriptFile);
    if (!file.open(QIODevice::ReadOnly))
        throw errors::unspecified(QStringLiteral("the creation script %1 cannot be read: %2").arg(QDir::toNativeSeparators(scriptFile), file.errorString()));
    status(ctx, QStringLiteral("Database Created!"));
    const QStringList statements = creationScriptStatements(QString::fromUtf8(file.readAll()));
    Transaction t(connection);
    for (const QString& sql : statements)
        connection.execute(sql);
    t.commit();
    connection.forgetSchemaCache();
    status(ctx, QStringLiteral("Updating Database Structure to last ORV version..."));
}

} // namespace

QString serverConnectionString(const ServerDatabase& database, const QString& catalog)
{
    QString s = QStringLiteral("Provider=PostgreSQL;Data Source=") + connectionStringValue(database.server) +
                QStringLiteral(";Initial Catalog=") + connectionStringValue(catalog);
    if (database.userAndPassword)
        s += QStringLiteral(";User ID=") + connectionStringValue(database.user) + QStringLiteral(";Password=") +
             connectionStringValue(database.password);
    else
        s += QStringLiteral(";Integrated Security=SSPI");
    return s;
}

QStringList creationScriptStatements(const QString& script)
{
    static const QRegularExpression separator(QStringLiteral("^\\s*go\\s*$"), QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    QString current;
    const auto flush = [&] {
        if (!current.trimmed().isEmpty())
            out << current.trimmed();
        current.clear();
    };
    for (const QString& line : script.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        if (separator.match(line).hasMatch())
            flush();
        else
            current += line + QLatin1Char('\n');
    }
    flush();
    return out;
}

QString shippedCreationScriptPath(Context& ctx)
{
    return QDir(ctx.paths().path_to_prog()).filePath(creationScriptFileName());
}

bool ServerDatabaseIsNamed(Context& ctx, const ServerDatabase& database)
{
    if (!database.catalog.trimmed().isEmpty())
        return true;
    ShowMessage(ctx, Msg::ServerDatabaseNameEmpty);
    return false;
}

std::unique_ptr<Connection> CreateDataBaseByScript(Context& ctx, const ServerDatabase& database, const QString& scriptFile)
{
    return inProcedure("CreateDataBaseByScript", [&] {
        ctx.ui.setBusy(true);
        struct NotBusy {
            Context& ctx;
            ~NotBusy() { ctx.ui.setBusy(false); }
        } notBusy{ctx};

        const QString own = serverConnectionString(database, database.catalog);
        std::unique_ptr<Connection> connection = OpenConnection(ctx, own, false);
        if (!connection) {
            if (database.catalog.trimmed().isEmpty())
                throw errors::invalidArgument(QStringLiteral("no database name is given"));
            auto maintenance = openOrRaise(serverConnectionString(database, kMaintenanceDatabase));
            status(ctx, QStringLiteral("Creating Database:"), QLatin1Char(' ') + database.catalog);
            maintenance->execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(quotedIdentifier(database.catalog)));
            maintenance.reset();
            status(ctx, QStringLiteral("Opening Database:"), QLatin1Char(' ') + database.catalog);
            connection = openOrRaise(own);
        }
        // A database without the base tables (the units table stands for them) gets the script;
        // a failing probe raises, so a lost link never runs the script on a full database.
        if (!TableExists(QStringLiteral("izmer"), *connection))
            runScript(ctx, *connection, scriptFile);
        base_updater(ctx, *connection);
        status(ctx, QStringLiteral("Database Updated!"));
        return connection;
    });
}

} // namespace orv
