#include "session/main_connection.h"

#include "db/connection.h"
#include "db/connection_string.h"
#include "db/cursor.h"
#include "db/sqlite_file_copy.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "schema/base_updater.h"
#include "schema/default_main_database.h"
#include "session/guarded.h"
#include "session/passwd.h"
#include "session/secret_params.h"
#include "session/user_passwords.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/private_files.h"
#include "workstation/report_file.h"
#include "workstation/uihost.h"
#include "workstation/local_setting.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace orv {

namespace {

const QString kStoredMark = QStringLiteral("xyz");
// How many of the faults the check of a damaged database file found the box shows.
constexpr int kFaultsShown = 3;
constexpr int kShopServerDeadlockRetries = 10;

// Plain boxes of the connection code are shown directly, also in shop-server mode. A box that
// cannot be shown leaves its text in the error report.
void plainBox(Context& ctx, const QString& text)
{
    MessageRequest r;
    r.text = text;
    r.title = QStringLiteral("ORV");
    try {
        ctx.ui.showMessage(r);
    } catch (const std::exception& e) {
        ErrorInfo info = errorInfoOf(e);
        info.description += QStringLiteral(": ") + text;
        NoteFailure(ctx, QStringLiteral("OpenDatabase"), info);
    }
}

int wholeSeconds(const QVariant& v, int fallback)
{
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    if (!ok || !std::isfinite(d) || d < 0 || d > 2147483.0)
        return fallback;
    return int(std::floor(d));
}

// The longest a connect may wait for a server: a server that does not answer within it is
// named as such. A larger value (or 0, which asks for no limit at all) would hold the start for
// hours against a server that has gone silent.
constexpr int kMostConnectSeconds = 120;

int connectSeconds(const QVariant& v)
{
    const int seconds = wholeSeconds(v, 30);
    return seconds <= 0 || seconds > kMostConnectSeconds ? kMostConnectSeconds : seconds;
}

void storeConnection(Context& ctx, const Connection* connection, const QString& parameter)
{
    // The password goes into the workstation's secret store, never into the data folder.
    StoreConnectionParam(ctx, parameter, AddPasswordToConnectionString(connection));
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
    return progress;
}

// How the box names one failure of the upgrade: where it arose, why, and the statement of the
// step that failed.
QString upgradeFailureText(const ErrorInfo& failure)
{
    QString text = failure.procedure.isEmpty() ? QString() : failure.procedure + QStringLiteral(": ");
    text += maskPasswords(failure.description);
    if (!failure.statement.isEmpty())
        text += QLatin1Char('\n') + failure.statement;
    return text;
}

// Gives an empty database the whole schema and brings the database up to date. One box tells of
// whatever failed: the step that ended the run ("Can't update database", the step and the
// reason) and the one-time migrations passed over on the way; report.txt has a block for each.
// Books a workstation's login may not bring up to date are named in a message of their own
// (what they lack, that an administrator's start adds it). A login that may make roles on a
// server before 16 is warned of once a session. False when the run failed; the connection
// stays open.
bool updateMainDatabase(Context& ctx)
{
    QList<ErrorInfo> failures;
    SchemaProgress progress = startWindowProgress(ctx);
    progress.passedOver = [&failures](const Error& error) { failures << error.info(); };
    std::optional<BooksAccess> access;
    progress.accessRead = [&access](const BooksAccess& read) { access = read; };
    bool updated = true;
    try {
        createMainSchemaIfEmpty(ctx.mainConnection());
        base_updater(ctx, ctx.mainConnection(), progress);
    } catch (const BooksLackWhatTheOwnerAdds& e) {
        // Nothing the program did failed: the books want an administrator's start first.
        AppendErrorReport(ctx, QStringLiteral("OpenDatabase"), -1, e.info());
        ShowMessage(ctx, Msg::BooksLackWhatTheOwnerAdds, {e.missing().join(QStringLiteral(", ")), e.login()});
        return false;
    } catch (const std::exception& e) {
        ErrorInfo failure = errorInfoOf(e);
        if (failure.procedure.isEmpty())
            failure.procedure = QStringLiteral("OpenDatabase");
        failures << failure;
        updated = false;
    }
    // A login that may make roles may, on a server before 16, give itself any role but a
    // superuser's: whoever holds its password can. The user is told once a session.
    if (updated && access && access->makesRoles && !access->superuser && access->serverVersion < 160000 && !ctx.toldLoginMayMakeRoles()) {
        ctx.setToldLoginMayMakeRoles();
        ShowMessage(ctx, Msg::LoginMayMakeRoles, {access->login});
    }
    if (failures.isEmpty())
        return true;
    bool lostLink = false;
    QStringList lines;
    if (!updated)
        lines << QStringLiteral("Can't update database");
    for (const ErrorInfo& failure : failures) {
        lostLink = AppendErrorReport(ctx, QStringLiteral("OpenDatabase"), -1, failure) || lostLink;
        lines << upgradeFailureText(failure);
    }
    plainBox(ctx, lines.join(QStringLiteral("\n\n")));
    // A lost link to the server ends the program, as every report of one does.
    if (lostLink)
        ctx.ui.terminate(1);
    return updated;
}

// The database file of a file connection string; "" for a server.
QString databaseFileOf(const QString& connectionString)
{
    if (GetConnectionType(connectionString) != ConnectionTypeFile)
        return {};
    return GetParameterFromConnection(connectionString, QStringLiteral("Data Source")).trimmed();
}

// A file that is no database, or one damaged in its first pages, opens without complaint; its
// first read tells. Nothing when it reads.
std::optional<QString> firstReadFails(Connection& c)
{
    if (c.isPostgres())
        return std::nullopt;
    try {
        c.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const std::exception& e) {
        return errorInfoOf(e).description;
    }
    return std::nullopt;
}

// One connect on a thread of its own, so that a server that does not answer never stops the
// window. The connection is touched by one thread at a time: by the connecting thread until it
// has finished, then by the one that takes it. A connect the user gave up on is closed and
// dropped by its own thread when it ends.
struct ConnectAttempt {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    std::unique_ptr<Connection> connection;
    QString failure;
    QStringList faults;
};

struct Connected {
    std::unique_ptr<Connection> connection;   // open; none after a failure or a cancel
    QString failure;                          // why it did not open
    QStringList faults;                       // what the check of a damaged file found
    bool cancelled = false;
};

// A file database is checked page by page before it is used (the engine's quick check, as the
// workstation's own databases are) when it is small enough for that to take a moment at every
// start; a larger one at its first start of each day, the other starts reading its first pages
// and its table list only.
constexpr qint64 kCheckedWholeAtEveryStart = qint64(64) * 1024 * 1024;

QString wholeCheckMark(const QString& file, const QDate& day)
{
    return QFileInfo(file).absoluteFilePath() + QLatin1Char('|') + day.toString(Qt::ISODate);
}

bool wholeCheckDue(Context& ctx, const QString& file)
{
    const QFileInfo info(file);
    if (!info.exists() || info.size() <= kCheckedWholeAtEveryStart)
        return true;
    try {
        return setting::read(ctx, setting::MainDatabaseCheckedOn) != wholeCheckMark(file, ctx.now().date());
    } catch (const std::exception&) {
        return true;   // a mark that cannot be read asks for the whole check
    }
}

void noteWholeCheck(Context& ctx, const QString& file)
{
    try {
        setting::write(ctx, setting::MainDatabaseCheckedOn, wholeCheckMark(file, ctx.now().date()));
    } catch (const std::exception&) {
        // Then the next start checks it again.
    }
}

// What the wait names: the file, or the server and database, never a password. (The
// connection's own label knows its engine only once it is open.)
QString databaseLabelOf(const QString& connectionString)
{
    const QString file = databaseFileOf(connectionString);
    if (!file.isEmpty())
        return QFileInfo(file).fileName();
    return GetParameterFromConnection(connectionString, QStringLiteral("Data Source")).trimmed() + QLatin1Char('/') +
           GetParameterFromConnection(connectionString, QStringLiteral("Initial Catalog")).trimmed();
}

// What the server's answer to a failed connection means, as a base word of the word table: the
// user reads it in the interface's language.
QString serverFailureWord(const QString& answer)
{
    struct Meaning {
        const char* said;
        const char* word;
    };
    static const Meaning meanings[] = {
        {"connection refused", "the server does not accept connections"},
        {"no such file or directory", "the server does not accept connections"},
        {"could not translate host name", "no server of that name is found"},
        {"name or service not known", "no server of that name is found"},
        {"password authentication failed", "the user name or the password is not accepted"},
        {"no password supplied", "the user name or the password is not accepted"},
        {"authentication failed", "the user name or the password is not accepted"},
        {"role \"", "the user name or the password is not accepted"},
        {"database \"", "there is no such database on the server"},
        {"timeout expired", "the server did not answer in time"},
        {"timed out", "the server did not answer in time"},
    };
    for (const Meaning& m : meanings)
        if (answer.contains(QLatin1String(m.said), Qt::CaseInsensitive))
            return QLatin1String(m.word);
    return QStringLiteral("the server refused the connection");
}

// A database on the server that did not open: the user reads which one and why in the
// interface's language; the server's own answer, in its words, stands in the status bar.
void serverUnreachable(Context& ctx, const QString& connectionString, const QString& answer)
{
    WriteStatusBarText(ctx, answer.simplified());
    ShowMessage(ctx, Msg::ServerDatabaseUnreachable, {databaseLabelOf(connectionString), TranslateWord(ctx, serverFailureWord(answer))});
}

Connected connectOffThread(Context& ctx, std::unique_ptr<Connection> connection, const QString& connectionString, bool wholeCheck = false)
{
    const QString text =
        TranslateWord(ctx, QStringLiteral("Connecting to the database")) + QLatin1Char(' ') + databaseLabelOf(connectionString) + QStringLiteral("...");
    auto attempt = std::make_shared<ConnectAttempt>();
    attempt->connection = std::move(connection);
    std::thread([attempt, connectionString, wholeCheck] {
        Connection& c = *attempt->connection;
        std::optional<QString> failure;
        QStringList faults;
        try {
            if (!c.open(connectionString))
                failure = c.lastErrorText();
            else
                failure = firstReadFails(c);
            if (!failure && c.isReadOnly())
                failure = Connection::readOnlyReason();
            if (!failure && wholeCheck && !c.isPostgres())
                faults = quickCheckFaults(c);
        } catch (const std::exception& e) {
            failure = errorInfoOf(e).description;
        }
        if (failure || !faults.isEmpty())
            c.close();
        const std::lock_guard<std::mutex> lock(attempt->mutex);
        attempt->failure = failure.value_or(QString());
        attempt->faults = faults;
        attempt->finished = true;
        if (attempt->abandoned)
            attempt->connection.reset();
        attempt->done.notify_all();
    }).detach();

    const bool ended = ctx.ui.waitForWork(text, [attempt](int milliseconds) {
        std::unique_lock<std::mutex> lock(attempt->mutex);
        return attempt->done.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return attempt->finished; });
    });
    const std::lock_guard<std::mutex> lock(attempt->mutex);
    Connected out;
    if (!ended) {
        out.cancelled = true;
        if (attempt->finished)
            attempt->connection.reset();
        else
            attempt->abandoned = true;
        return out;
    }
    if (attempt->failure.isEmpty() && attempt->faults.isEmpty())
        out.connection = std::move(attempt->connection);
    else
        out.failure = attempt->failure;
    out.faults = attempt->faults;
    return out;
}

// After OK at message 437: whether the server answers again, asked on a connection of its own
// off the window's thread (the main connection itself stays with this thread, where timers and
// windows may reach it); then the main connection opens again. False with the reason in `why`.
bool reconnectMain(Context& ctx, Connection& connection, QString& why)
{
    auto probe = CopyConnectionSettings(&connection);
    const QString given = connection.givenConnectionString();
    Connected answer = connectOffThread(ctx, std::move(probe), given);
    if (answer.cancelled)
        ctx.ui.terminate(1);   // as Cancel at message 437
    if (!answer.connection) {
        why = answer.failure;
        return false;
    }
    answer.connection.reset();
    if (connection.reopen())
        return true;
    why = connection.lastErrorText();
    return false;
}

// A main database file of no bytes outside the data folder is no new database made on purpose
// there: the user is asked before the schema is written into it. (The data folder's own file is
// the program's, and an empty one there is made whole without a word.)
bool emptyFileMayGetTheSchema(Context& ctx, const QString& connectionString)
{
    const QString file = databaseFileOf(connectionString);
    if (file.isEmpty())
        return true;
    const QFileInfo info(file);
    if (!info.exists() || info.size() != 0 || info.absoluteDir() == QDir(ctx.DefaultPath()))
        return true;
    return ShowMessage(ctx, Msg::MainDatabaseFileEmptyQuestion, {QDir::toNativeSeparators(info.absoluteFilePath())}, vbOKCancel) != vbCancel;
}

// After a reconnect that failed, the question comes again only after a while, the window
// going on meanwhile: a server on its way back needs that long anyway, and OK pressed at once
// (or answered by itself, unattended) must not turn into a storm of boxes and connects.
void pauseBeforeAskingAgain(Context& ctx)
{
    constexpr int kPauseSteps = 20;
    constexpr int kStepMs = 100;
    for (int i = 0; i < kPauseSteps; ++i) {
        QThread::msleep(kStepMs);
        ctx.ui.processEvents();
    }
}

} // namespace

// The reconnect loop waits a little between attempts instead of spinning.
bool ReopenLostMainConnection(Context& ctx, QString& why)
{
    Connection& connection = ctx.mainConnection();
    if (connection.isOpen())
        connection.close();
    return reconnectMain(ctx, connection, why);
}

RetryPolicy mainRetryPolicy(Context& ctx)
{
    RetryPolicy policy;
    policy.reconnect = [&ctx](Connection& connection) {
        if (connection.isOpen())
            connection.close();
        if (ShowMessage(ctx, Msg::DatabaseLinkLost, {}, vbOKCancel) == vbCancel)
            ctx.ui.terminate(1);
        QString why;
        if (!reconnectMain(ctx, connection, why)) {
            // That the link did not come back, once, in the program's words (the engine's, as
            // "connection refused", go to the error report); the statement then fails on the
            // closed connection and asks message 437 again.
            ErrorInfo failure{ErrorNumber::Unspecified, maskPasswords(why), QStringLiteral("orv3"), false, false, {}, {}};
            AppendErrorReport(ctx, QStringLiteral("Reconnect"), -1, failure);
            ShowMessage(ctx, Msg::LinkNotBackYet);
            pauseBeforeAskingAgain(ctx);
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

namespace {

void setWorkstationTimeouts(Context& ctx, Connection& c)
{
    try {
        c.setConnectionTimeout(connectSeconds(setting::value(ctx, setting::ConnectionTimeOut)));
        c.setCommandTimeout(wholeSeconds(setting::value(ctx, setting::CommandTimeOut), 300));
    } catch (const std::exception&) {
        // The workstation parameters cannot be read: the engine's defaults apply.
    }
}

} // namespace

std::unique_ptr<Connection> OpenConnection(Context& ctx, const QString& connectionString, bool showError, QString* failure)
{
    auto c = std::make_unique<Connection>();
    setWorkstationTimeouts(ctx, *c);
    c->setConnectionString(connectionString);
    const QString file = databaseFileOf(connectionString);
    // A database in the data folder is the user's own, whichever program made it; one elsewhere
    // may be shared on purpose and keeps its access.
    if (!file.isEmpty() && QFileInfo(file).absoluteDir() == QDir(ctx.DefaultPath()))
        makeDatabasePrivate(file);
    const bool wholeCheck = !file.isEmpty() && wholeCheckDue(ctx, file);
    Connected result = connectOffThread(ctx, std::move(c), connectionString, wholeCheck);
    if (result.connection) {
        if (wholeCheck)
            noteWholeCheck(ctx, file);
        return std::move(result.connection);
    }
    if (failure)
        *failure = result.cancelled ? QString()
                   : !result.faults.isEmpty() ? result.faults.mid(0, kFaultsShown).join(QLatin1Char('\n'))
                                              : maskPasswords(result.failure);
    if (showError && !result.cancelled) {
        if (!result.faults.isEmpty())
            ShowMessage(ctx, Msg::MainDatabaseDamaged,
                        {QDir::toNativeSeparators(file), result.faults.mid(0, kFaultsShown).join(QLatin1Char('\n')), int(result.faults.size())});
        else if (file.isEmpty() && passwordRefused(result.failure))
            ShowMessage(ctx, Msg::ServerPasswordRefused,
                        {GetParameterFromConnection(connectionString, QStringLiteral("Data Source")).trimmed(),
                         GetParameterFromConnection(connectionString, QStringLiteral("User ID")).trimmed()});
        else if (file.isEmpty())
            serverUnreachable(ctx, connectionString, maskPasswords(result.failure));
        else
            // The reason in the user's words: the engine's own text is a base word of the word table.
            ShowMessage(ctx, Msg::DatabaseFileUnusable, {QDir::toNativeSeparators(file), TranslateWord(ctx, maskPasswords(result.failure))});
    }
    return nullptr;
}

std::shared_future<void> checkLoneUserPasswordAhead(Context& ctx)
{
    const QString connectionString = ReadConnectionParam(ctx, QStringLiteral("ORVConnectionString"), defaultConnectionString(ctx));
    auto c = std::make_shared<Connection>();
    setWorkstationTimeouts(ctx, *c);
    return checkEmptyPasswordAhead([c, connectionString]() -> std::optional<PasswordSetting> {
        // Only reads: a database that is not there yet, or not yet in the form it is upgraded to,
        // fails here and the login checks for itself.
        if (!c->open(connectionString))
            return std::nullopt;
        int only = 0;
        int users = 0;
        {
            Cursor q = c->query(QStringLiteral("select user_number from \"user\""));
            while (q.next() && ++users < 2)
                only = q.value(0).toInt();
        }
        std::optional<PasswordSetting> setting = users == 1 ? readPasswordSetting(*c, only) : std::nullopt;
        c->close();
        return setting;
    });
}

bool OpenDatabase(Context& ctx, QString& connectionString)
{
    try {
        if (connectionString.isEmpty())
            connectionString = ReadConnectionParam(ctx, QStringLiteral("ORVConnectionString"), defaultConnectionString(ctx));
        else
            connectionString = openedConnectionString(ctx, connectionString);
        ctx.setMainConnection(nullptr);
        if (!emptyFileMayGetTheSchema(ctx, connectionString))
            return false;
        std::unique_ptr<Connection> c = OpenConnection(ctx, connectionString, true);
        if (!c)
            return false;
        c->setRetryPolicy(mainRetryPolicy(ctx));
        ctx.setMainConnection(std::move(c));
        return updateMainDatabase(ctx);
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
    if (password.isEmpty() || !GetParameterFromConnection(cs, QStringLiteral("Password")).isEmpty())
        return cs;
    QString out = cs;
    if (!out.trimmed().isEmpty() && !out.trimmed().endsWith(QLatin1Char(';')))
        out += QLatin1Char(';');
    // Quoted when it must be, so that a ";", a quote or blanks at its ends read back as typed.
    return out + QStringLiteral("Password=") + connectionStringValue(password);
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

void SaveMovedToServerConnectionString(Context& ctx, const Connection* connection)
{
    if (!connection || !connection->isOpen())
        return;
    inProcedure("SaveMovedToServerConnectionString", [&] { storeConnection(ctx, connection, QStringLiteral("MovedToServerConnectionString")); });
}

QString MovedToServerConnectionString(Context& ctx)
{
    return ReadConnectionParam(ctx, QStringLiteral("MovedToServerConnectionString"));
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
