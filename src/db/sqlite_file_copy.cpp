/*
 * Copies and checks SQLite files, mostly through the engine's C interface on handles opened just
 * for the call. `RawDatabase` owns each such handle, so an early return or a throw still closes
 * it. The copy reports failure by raising, while `sqliteFileIsSound` answers false with a reason.
 * `quickCheckFaults` instead runs on a connection the caller already has.
 */
#include "db/sqlite_file_copy.h"

#include "db/connection.h"
#include "db/error.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace orv {

namespace {

// One connection of the copy, closed whatever happens.
class RawDatabase {
public:
    RawDatabase(const QString& file, int flags)
    {
        // A failed open usually still yields a handle, which carries the error message and has to
        // be closed too. It stays null when not even that could be allocated; `errorText` then
        // falls back on the result code, and closing null does nothing.
        m_rc = sqlite3_open_v2(file.toUtf8().constData(), &m_db, flags, nullptr);
    }
    ~RawDatabase() { sqlite3_close_v2(m_db); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    bool opened() const { return m_rc == SQLITE_OK; }
    sqlite3* get() const { return m_db; }
    QString errorText() const { return QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(m_rc)); }

private:
    sqlite3* m_db = nullptr;
    int m_rc = SQLITE_OK;
};

} // namespace

void copySqliteDatabase(const QString& from, const QString& to)
{
    if (!QFileInfo(from).isFile())
        throw errors::unspecified(QStringLiteral("The database file %1 does not exist.").arg(from));
    // The source is opened first, so one that cannot be opened raises before the target is
    // touched.
    RawDatabase source(from, SQLITE_OPEN_READONLY);
    if (!source.opened())
        throw errors::unspecified(QStringLiteral("%1: %2").arg(from, source.errorText()));
    RawDatabase target(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!target.opened())
        throw errors::unspecified(QStringLiteral("%1: %2").arg(to, target.errorText()));
    // Lets the copy wait up to 5 seconds for a lock held by another connection, instead of failing
    // at once.
    sqlite3_busy_timeout(source.get(), 5000);
    sqlite3_busy_timeout(target.get(), 5000);
    sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
    // The backup calls leave their errors on the target's handle, so the message is taken from
    // there, also when reading the source failed.
    if (!backup)
        throw errors::unspecified(QStringLiteral("%1 -> %2: %3").arg(from, to, target.errorText()));
    // All pages in one step, so that no write to the source in between starts it again.
    const int step = sqlite3_backup_step(backup, -1);
    // Runs before either result is looked at, because it frees the backup and ends the target's
    // transaction even after a failed step. Both results count: a step that met a lock is not
    // reported again by the finish.
    const int finish = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE || finish != SQLITE_OK)
        throw errors::unspecified(QStringLiteral("%1 -> %2: %3").arg(from, to, target.errorText()));
}

QStringList quickCheckFaults(Connection& c)
{
    QStringList faults;
    Cursor q = c.query(QStringLiteral("PRAGMA quick_check"));
    while (q.next()) {
        // One row may hold several lines, among them a heading naming the database; the heading
        // and the `ok` of a sound database are not faults.
        for (const QString& line : q.value(0).toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line.compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0 || line.startsWith(QLatin1String("*** in database")))
                continue;
            faults << line.trimmed();
        }
    }
    return faults;
}

// `why` may be null, and is written only when the answer is false. Tests run from cheap to costly
// and stop at the first failure.
bool sqliteFileIsSound(const QString& file, const QString& requiredTable, QString* why)
{
    const auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (!QFileInfo(file).isFile())
        return fail(QStringLiteral("The file does not exist."));
    RawDatabase db(file, SQLITE_OPEN_READONLY);
    if (!db.opened())
        return fail(db.errorText());
    // Takes the first column of the first row. No row at all also counts as success and leaves
    // `value` as it was, which is how a missing table shows up below as an empty `found`. A null
    // `bound` means the statement has no parameter.
    const auto firstValue = [&db](const char* sql, const QString& bound, QString* value) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql, -1, &statement, nullptr) != SQLITE_OK)
            return false;
        const QByteArray text = bound.toUtf8();
        if (!bound.isNull())
            sqlite3_bind_text(statement, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW)
            *value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    };
    QString answer;
    // Opening does not yet read the file's content, so a file that is no database is typically
    // noticed here.
    if (!firstValue("PRAGMA quick_check", QString(), &answer))
        return fail(db.errorText());
    // A sound database answers with the single row `ok`; otherwise the first row of the report
    // becomes the reason.
    if (answer != QLatin1String("ok"))
        return fail(answer);
    QString found;
    if (!firstValue("SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)", requiredTable, &found))
        return fail(db.errorText());
    if (found.isEmpty())
        return fail(QStringLiteral("The file holds none of the tables of the books."));
    return true;
}

} // namespace orv
