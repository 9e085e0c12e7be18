#include "session/local_databases.h"

#include "db/connection.h"
#include "db/cursor.h"
#include "db/sqlite_file_copy.h"
#include "db/transaction.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "schema/local_tables.h"
#include "schema/schema_def.h"
#include "session/guarded.h"
#include "session/shipped_data.h"
#include "workstation/context.h"
#include "workstation/data_folder_lock.h"
#include "workstation/file_moves.h"
#include "workstation/language.h"
#include "workstation/private_files.h"
#include "workstation/uihost.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace orv {

namespace {

const QString kStartUp = QStringLiteral("MDIForm_Load");

// The start-up's stages open them in this order.
constexpr LocalDatabase kOpenOrder[] = {LocalDatabase::Settings, LocalDatabase::Filter, LocalDatabase::Lp, LocalDatabase::Reports,
                                        LocalDatabase::Journal};

const char* const kCompanions[] = {"", "-journal", "-wal", "-shm"};

QString connectionStringOf(const QString& file)
{
    return QStringLiteral("Provider=SQLite;Data Source=") + file;
}

// How many lines of the engine's integrity listing the question shows.
constexpr int kListingLinesShown = 3;

// Why a database cannot be used: the question to ask, the reason it names and, for a damaged
// file, how many faults the engine's check listed.
struct Unusable {
    MessageId question = Msg::LocalDatabaseUnusable;
    QString reason;
    int faults = 0;
};

// What each database held, told when its file is found empty.
MessageId emptyQuestion(LocalDatabase which)
{
    switch (which) {
    case LocalDatabase::Settings: return Msg::SettingsDatabaseEmpty;
    case LocalDatabase::Filter: return Msg::FilterDatabaseEmpty;
    case LocalDatabase::Lp: return Msg::LanguageDatabaseEmpty;
    case LocalDatabase::Reports: return Msg::ReportsDatabaseEmpty;
    case LocalDatabase::Journal: return Msg::JournalDatabaseEmpty;
    }
    return Msg::LocalDatabaseUnusable;
}

// A file of no bytes that is there is no new database: whatever it held is gone (a disk that
// ran full, a copy that failed). Its write-ahead log may still hold a database that was never
// written back, and then it is not empty.
bool emptyFile(const QString& file)
{
    const QFileInfo info(file);
    const QFileInfo wal(file + QStringLiteral("-wal"));
    return info.exists() && info.size() == 0 && (!wal.exists() || wal.size() == 0);
}

// A table of the database whose name something else holds there (a view, an index, a trigger):
// the table cannot be made, nor read and written as one. Why, naming it; nothing when none is.
std::optional<QString> nameTakenByAnotherObject(Connection& c, LocalDatabase which)
{
    for (const TableDef& table : localTables(which)) {
        const QString kind =
            c.scalar(QStringLiteral("select type from sqlite_master where lower(name) = ? and type <> 'table'"), {table.name.toLower()}).toString();
        if (!kind.isEmpty())
            return QStringLiteral("it holds a %1 named %2 where the workstation keeps its table of that name.").arg(kind, table.name);
    }
    return std::nullopt;
}

// Why the database cannot be used; nothing when it opens and its every page reads as it should.
std::optional<Unusable> openAndCheck(Connection& c, const QString& file, LocalDatabase which)
{
    if (emptyFile(file))
        return Unusable{emptyQuestion(which), QString(), 0};
    if (!createPrivateFile(file))
        throw errors::unspecified(QStringLiteral("The workstation database %1 cannot be created.").arg(file));
    makeDatabasePrivate(file);
    if (!c.open(connectionStringOf(file), true))
        return Unusable{Msg::LocalDatabaseUnusable, c.lastErrorText(), 0};
    try {
        // A damaged file may list dozens of faults: the question shows the first few and how
        // many there are.
        const QStringList faults = quickCheckFaults(c);
        if (!faults.isEmpty())
            return Unusable{Msg::LocalDatabaseDamaged, faults.mid(0, kListingLinesShown).join(QLatin1Char('\n')), int(faults.size())};
        // The workstation writes each of its databases (its parameters as windows close, say):
        // one it may only read would refuse the first write, long after the start.
        if (c.isReadOnly())
            return Unusable{Msg::LocalDatabaseUnusable, Connection::readOnlyReason(), 0};
        if (const std::optional<QString> taken = nameTakenByAnotherObject(c, which))
            return Unusable{Msg::LocalDatabaseUnusable, *taken, 0};
    } catch (const std::exception& e) {
        return Unusable{Msg::LocalDatabaseUnusable, errorInfoOf(e).description, 0};
    }
    return std::nullopt;
}

// The name a database is set aside under: "<name>.damaged-<date>-<time>.db" beside it, with a
// number added when that is taken.
QString asideName(const QString& file, const QDateTime& now)
{
    const QFileInfo info(file);
    const QString stem = info.dir().filePath(info.completeBaseName() + QStringLiteral(".damaged-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString name = stem + QLatin1Char('.') + info.suffix();
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stem + QStringLiteral("-%1.").arg(n) + info.suffix();
    return name;
}

// Moves the database with its journal, -wal and -shm files to the new name, never over a file
// that is there.
void setAside(const QString& file, const QString& aside)
{
    for (const char* suffix : kCompanions) {
        const QString from = file + QLatin1String(suffix);
        const QString to = aside + QLatin1String(suffix);
        if (!QFileInfo::exists(from))
            continue;
        if (!moveWithoutReplacing(from, to))
            throw errors::unspecified(QStringLiteral("The file %1 cannot be renamed to %2: that name is taken.").arg(from, to));
    }
}

// The question about a database that cannot be opened. Its text comes from the message table
// once that is open; before, or when the message table is the one that cannot be opened, from the
// texts built into the program, in the interface language as far as it can be told.
int askAboutUnusable(Context& ctx, MessageId question, const QVariantList& params)
{
    const int buttons = vbYesNo + vbQuestion;
    if (ctx.localConnection(LocalDatabase::Lp))
        return ShowMessage(ctx, question, params, buttons);
    int language = 1;
    try {
        language = code_lng(ctx);
    } catch (const std::exception&) {
        // The parameters are not to be read yet: the system's language tells.
        language = ctx.systemLocale().language() == QLocale::Russian ? 0 : 1;
    }
    MessageRequest r;
    r.number = question;
    r.buttons = buttons;
    r.title = QStringLiteral("ORV");
    for (const ShippedMessage& m : shippedMessages()) {
        if (m.number != r.number)
            continue;
        r.text = QString::number(m.number) + QStringLiteral(": ") + (language == 0 ? m.russian : m.english);
        for (int i = 0; i < params.size(); ++i) {
            r.params << params.at(i).toString();
            r.text.replace(QStringLiteral("<param%1>").arg(i + 1), params.at(i).toString(), Qt::CaseInsensitive);
        }
    }
    return ctx.ui.showMessage(r);
}

// Opens one local database; false when it cannot be opened and the user keeps it as it is.
bool openLocal(Context& ctx, LocalDatabase which)
{
    const QString file = ctx.paths().dataFile(localDatabaseFileName(which));
    auto c = std::make_unique<Connection>();
    if (const std::optional<Unusable> unusable = openAndCheck(*c, file, which)) {
        c->close();
        const QString aside = asideName(file, ctx.now());
        if (askAboutUnusable(ctx, unusable->question, {file, unusable->reason, QFileInfo(aside).fileName(), unusable->faults}) != vbYes)
            return false;
        setAside(file, aside);
        if (const std::optional<Unusable> again = openAndCheck(*c, file, which))
            throw errors::unspecified(QStringLiteral("The workstation database %1 cannot be created: %2").arg(file, again->reason));
    }
    // The existence of each table and shipped row is looked at under the write lock, so a start
    // of the program on the same workstation at the same moment never adds them twice.
    Transaction t(*c);
    upgradeLocalTables(*c, which);
    ensureTables(*c, localTables(which));
    installShippedRows(*c, which);
    t.commit();
    ctx.setLocalConnection(which, std::move(c));
    return true;
}

} // namespace

bool openLocalDatabases(Context& ctx, const std::function<void()>& settingsOpen)
{
    bool refused = false;
    const bool ran = guarded(ctx, kStartUp, [&] {
        // One start of the program at a time sets the data folder up.
        DataFolderLock lock(ctx.DefaultPath(), [&ctx] { ctx.ui.processEvents(); });
        for (LocalDatabase which : kOpenOrder) {
            if (!openLocal(ctx, which)) {
                refused = true;
                return;
            }
            if (which == LocalDatabase::Settings && settingsOpen)
                settingsOpen();
        }
    });
    return ran && !refused;
}

} // namespace orv
