#include "maintenance/server_reserve_copy.h"

#include "db/connection.h"
#include "db/connection_string.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "maintenance/reserve_copy.h"
#include "session/books_owner.h"
#include "session/guarded.h"
#include "session/secret_params.h"
#include "workstation/context.h"
#include "workstation/file_moves.h"
#include "workstation/local_setting.h"
#include "workstation/uihost.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

namespace orv {

namespace {

const QString kDump = QStringLiteral("pg_dump");
const QString kRestore = QStringLiteral("pg_restore");
constexpr int kSlice = 50;   // milliseconds between the window's turns while a tool runs

QString title(Context& ctx, const char* word)
{
    return TranslateWord(ctx, QLatin1String(word), QStringLiteral("orv"), QStringLiteral("FileDialog"));
}

// The tool's connection options as its command line takes them; the password goes in the
// environment.
QStringList connectionArguments(const ServerLogin& login, const QString& database)
{
    QStringList args{QStringLiteral("--host=") + login.host, QStringLiteral("--port=") + QString::number(login.port), QStringLiteral("--no-password")};
    if (!login.user.isEmpty())
        args << QStringLiteral("--username=") + login.user;
    args << QStringLiteral("--dbname=") + database;
    return args;
}

QProcessEnvironment environmentFor(const ServerLogin& login)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PGPASSWORD"));
    if (!login.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), login.password);
    // The tool's own words in the user's language are not needed: its text goes into the box.
    env.insert(QStringLiteral("LC_MESSAGES"), QStringLiteral("C"));
    return env;
}

struct ToolRun {
    bool ok = false;
    QString said;   // what the tool wrote on its error stream, its last lines
};

// Runs the tool, letting the window paint between turns; `line` hears each line it writes on
// its error stream (pg_dump's --verbose tells the table it is at there).
ToolRun runTool(Context& ctx, const QString& program, const QStringList& args, const ServerLogin& login,
                const std::function<void(const QString&)>& line = {})
{
    QProcess p;
    p.setProcessEnvironment(environmentFor(login));
    p.setProgram(program);
    p.setArguments(args);
    QStringList lines;
    QByteArray pending;
    const auto readLines = [&] {
        pending += p.readAllStandardError();
        for (int at = pending.indexOf('\n'); at >= 0; at = pending.indexOf('\n')) {
            const QString text = QString::fromLocal8Bit(pending.left(at)).trimmed();
            pending.remove(0, at + 1);
            if (text.isEmpty())
                continue;
            if (line)
                line(text);
            if (!text.contains(QLatin1String(": dumping contents of table")) && !text.contains(QLatin1String(": processing data for table")))
                lines << text;
        }
    };
    p.start();
    if (!p.waitForStarted(30000))
        return {false, p.errorString()};
    while (!p.waitForFinished(kSlice)) {
        readLines();
        ctx.ui.processEvents();
        if (p.state() == QProcess::NotRunning)
            break;
    }
    readLines();
    pending += '\n';
    readLines();
    ToolRun run;
    run.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    // The informational lines of --verbose say nothing of a failure.
    QStringList errors;
    for (const QString& l : std::as_const(lines))
        if (!run.ok && (l.contains(QLatin1String("error"), Qt::CaseInsensitive) || l.contains(QLatin1String("fatal"), Qt::CaseInsensitive)))
            errors << l;
    run.said = maskPasswords((errors.isEmpty() ? lines : errors).mid(std::max<qsizetype>(0, (errors.isEmpty() ? lines : errors).size() - 5)).join(QLatin1Char('\n')));
    if (!run.ok && run.said.isEmpty())
        run.said = QStringLiteral("%1 ended with code %2").arg(QFileInfo(program).fileName()).arg(p.exitCode());
    return run;
}

// The tables the books hold, for the progress of a copy that tells them one by one.
int tableCount(Connection& c)
{
    return c.scalar(QStringLiteral("select count(*) from information_schema.tables where table_schema not in ('pg_catalog', 'information_schema') "
                                   "and table_type = 'BASE TABLE'"))
        .toInt();
}

// A database name made only of letters, digits and underscores.
QString plainName(const QString& name)
{
    QString out;
    for (const QChar c : name.toLower())
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('_') ? c : QLatin1Char('_');
    return out.isEmpty() ? QStringLiteral("books") : out;
}

bool toolThere(Context& ctx, const QString& name, QString& path)
{
    path = serverCopyTool(name);
    if (!path.isEmpty())
        return true;
    ShowMessage(ctx, Msg::ServerCopyToolMissing, {name});
    return false;
}

} // namespace

ServerLogin serverCopyLogin(Context& ctx)
{
    Connection& c = ctx.mainConnection();
    const QString cs = c.givenConnectionString();
    ServerLogin login;
    const QString source = GetParameterFromConnection(cs, QStringLiteral("Data Source")).trimmed();
    login.host = source;
    const int colon = source.lastIndexOf(QLatin1Char(':'));
    if (colon > 0) {
        login.host = source.left(colon);
        login.port = source.mid(colon + 1).toInt();
    }
    login.database = GetParameterFromConnection(cs, QStringLiteral("Initial Catalog")).trimmed();
    if (GetAuthentificationMode(cs) == 1) {
        login.user = GetParameterFromConnection(cs, QStringLiteral("User ID")).trimmed();
        login.password = c.password();
    }
    return login;
}

QString serverCopyTool(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

QString serverReserveCopyFilter()
{
    return QStringLiteral("ORV Server Database Reserve Copy(*.orvpgbk)|*.orvpgbk");
}

bool saveServerReserveCopy(Context& ctx, ReserveCopyDialogs& dialogs)
{
    return guarded(ctx, QStringLiteral("SaveBaseArchSub"), false, [&] {
        // The copy reads every table, the users' password digests among them: the owner may.
        if (!booksOwnerOrSay(ctx, TranslateWord(ctx, QStringLiteral("Create Database Reserve Copy"))))
            return false;
        QString tool;
        if (!toolThere(ctx, kDump, tool))
            return false;
        const ServerLogin login = serverCopyLogin(ctx);
        const QString folder = reserveCopyFolder(ctx.paths());
        QDir().mkpath(folder);
        const QString proposed = QDir(folder).filePath(reserveCopyStamp(dialogs.now()) + QStringLiteral(".orvpgbk"));
        const QString chosen = dialogs.saveFile(title(ctx, "Save Reserve Database Copy"), proposed, serverReserveCopyFilter());
        if (chosen.isEmpty())
            return false;
        setting::write(ctx, setting::BackupFolder, path_without_name(chosen));
        const int tables = std::max(1, tableCount(ctx.mainConnection()));
        int done = 0;
        ToolRun run;
        ctx.ui.setProgressVisible(true);
        ctx.ui.setProgressValue(0);
        try {
            replaceFileWhole(chosen, [&](const QString& part) {
                run = runTool(ctx, tool,
                              QStringList{QStringLiteral("--format=custom"), QStringLiteral("--verbose"), QStringLiteral("--file=") + part} +
                                  connectionArguments(login, login.database),
                              login, [&](const QString& line) {
                                  if (line.contains(QLatin1String(": dumping contents of table"))) {
                                      ++done;
                                      ctx.ui.setProgressValue(std::min(100, done * 100 / tables));
                                  }
                              });
                if (!run.ok)
                    throw errors::unspecified(run.said);
            });
        } catch (const Error& e) {
            ctx.ui.setProgressVisible(false);
            if (!run.ok && !run.said.isEmpty()) {
                ShowMessage(ctx, Msg::ServerCopyFailed, {login.database, run.said});
                return false;
            }
            throw;
        }
        ctx.ui.setProgressValue(100);
        ctx.ui.setProgressVisible(false);
        ShowMessage(ctx, Msg::ServerCopyDone, {login.database, QDir::toNativeSeparators(chosen)});
        return true;
    });
}

bool restoreServerReserveCopy(Context& ctx, ReserveCopyDialogs& dialogs)
{
    return guarded(ctx, QStringLiteral("RestoreBaseArchSub"), false, [&] {
        // The restored tables are owned by the login that restores them: the books' owner.
        if (!booksOwnerOrSay(ctx, TranslateWord(ctx, QStringLiteral("Restore Database From Reserve Copy"))))
            return false;
        QString tool;
        if (!toolThere(ctx, kRestore, tool))
            return false;
        const ServerLogin login = serverCopyLogin(ctx);
        const QVariant stored = setting::value(ctx, setting::BackupFolder);
        const QString folder = stored.isValid() ? stored.toString() : reserveCopyFolder(ctx.paths());
        const QString chosen = dialogs.openFile(title(ctx, "Restore Reserve Database From Copy"), folder, QStringLiteral("*.orvpgbk"),
                                                serverReserveCopyFilter());
        if (chosen.isEmpty())
            return false;
        const QString target = plainName(login.database) + QStringLiteral("_restored_") + reserveCopyStamp(dialogs.now()).replace(QLatin1Char('-'), QLatin1Char('_'));
        if (ShowMessage(ctx, Msg::ServerRestoreQuestion, {QDir::toNativeSeparators(chosen), target, login.host}, vbOKCancel | vbExclamation) != vbOK)
            return false;
        Connection& c = ctx.mainConnection();
        // The name is the program's own (letters, digits, underscores): no value of a user's
        // goes into the statement.
        c.execute(QStringLiteral("CREATE DATABASE \"%1\"").arg(target));
        ctx.ui.setProgressVisible(true);
        ctx.ui.setProgressValue(0);
        const ToolRun run = runTool(ctx, tool,
                                    QStringList{QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"), QStringLiteral("--exit-on-error")} +
                                        connectionArguments(login, target) + QStringList{chosen},
                                    login);
        ctx.ui.setProgressVisible(false);
        if (!run.ok) {
            try {
                c.execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(target));
            } catch (const std::exception&) {
                // Said below: the box names the database, which an administrator removes.
            }
            ShowMessage(ctx, Msg::ServerRestoreFailed, {run.said, target});
            return false;
        }
        QString next = ReadConnectionParam(ctx, QStringLiteral("ORVConnectionString"), c.givenConnectionString());
        const QString oldCatalog = GetParameterFromConnection(next, QStringLiteral("Initial Catalog"));
        static const QRegularExpression catalog(QStringLiteral("(^|;)\\s*Initial Catalog\\s*=[^;]*"), QRegularExpression::CaseInsensitiveOption);
        next.replace(catalog, QStringLiteral("\\1Initial Catalog=") + target);
        if (oldCatalog.isEmpty() && !next.contains(QLatin1String("Initial Catalog"), Qt::CaseInsensitive))
            next += QStringLiteral(";Initial Catalog=") + target;
        StoreConnectionParam(ctx, QStringLiteral("ORVConnectionString"), next);
        ShowMessage(ctx, Msg::ServerRestoreDone, {target});
        return true;
    });
}

} // namespace orv
