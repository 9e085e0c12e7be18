/*
 * Saves and restores reserve copies through SaveBaseArchSub and RestoreBaseArchSub, with the file
 * dialogs, the clock and the user's answers supplied by the test. A test sets the path the next
 * dialog returns, runs one of the two calls, then compares the message numbers and the rows of the
 * units table with lists taken earlier. A file database is copied to a file and restored in its
 * own place, whereas a server database is restored into a new one beside it. Each test runs for
 * both engines and skips itself on the one it is not about.
 */
#include "db/connection_string.h"
#include "db/cursor.h"
#include "lang/message_ids.h"
#include "maintenance/hooked_reserve_copy_dialogs.h"
#include "maintenance/reserve_copy.h"
#include "maintenance/server_reserve_copy.h"
#include "support/schema_fixture.h"
#include "workstation/local_params.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace orv;
using namespace orv::test;

namespace {

// Both dialog hooks return m_answer and record what they were offered, so one field steers saving
// and opening alike. The hooks capture this and read m_answer when called, so a test can change it
// between calls.
class ReserveCopyTest : public SchemaTest {
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The clock stands still at 09:05:03 on 1 February 2025. File names made from the moment
        // can therefore be foretold, and a test can call now() again later and get the same stamp.
        m_dialogs.onNow = [] { return QDateTime(QDate(2025, 2, 1), QTime(9, 5, 3)); };
        m_dialogs.onSave = [this](const QString&, const QString& proposed, const QString&) {
            m_proposed = proposed;
            ++m_dialogsShown;
            return m_answer;
        };
        m_dialogs.onOpen = [this](const QString&, const QString& folder, const QString&, const QString&) {
            m_openFolder = folder;
            ++m_dialogsShown;
            return m_answer;
        };
        db().execute(QStringLiteral("insert into izmer (izmer_name) values ('kg'), ('pcs')"));
    }
    // The path of the file behind the main connection. It means a file only for SQLite, and the
    // tests that use it skip PostgreSQL.
    QString databaseFile() { return GetParameterFromConnection(db().givenConnectionString(), QStringLiteral("Data Source")); }
    // Each unit as "number=name", such as "1=kg", in number order, so that two states can be
    // compared as plain lists. The list holds values and stays usable after the connection it came
    // from is replaced.
    static QStringList units(Connection& c)
    {
        QStringList out;
        Cursor q = c.query(QStringLiteral("select izmer_number, izmer_name from izmer order by izmer_number"));
        while (q.next())
            out << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        return out;
    }
    // Reads a file through a connection of its own, closed on return. A file that does not open
    // gives a one-line marker instead of rows, so a comparison fails with a readable reason.
    static QStringList unitsOfFile(const QString& file)
    {
        Connection c;
        if (!c.open(QStringLiteral("Provider=SQLite;Data Source=") + file))
            return {QStringLiteral("does not open")};
        return units(c);
    }

    HookedReserveCopyDialogs m_dialogs;
    QString m_answer;
    QString m_proposed;
    QString m_openFolder;
    int m_dialogsShown = 0;
};

TEST_P(ReserveCopyTest, CopyOpensWithTheSourceRowsAndRestoreBringsThemBack)
{
    if (isPostgres())
        GTEST_SKIP() << "the server's copy is the next test's";
    const QStringList before = units(db());
    m_answer = tempPath() + QStringLiteral("/elsewhere/my.orvbk");
    // The folder has to exist before the copy is saved, as the chosen path points into it.
    QDir().mkpath(tempPath() + QStringLiteral("/elsewhere"));
    ASSERT_TRUE(SaveBaseArchSub(ctx(), ReserveCopyMode::Command, m_dialogs));
    // The proposed name comes from the clock and the default backup folder, although the answer
    // then puts the copy elsewhere.
    EXPECT_EQ(m_proposed, ctx().paths().MyDocumentsPath() + QStringLiteral("/ORV3DataBase/Backup/2025-02-01_09-05-03.orvbk"));
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ReserveCopySaved}));
    // The rows still in the write-ahead log of the open connection are in the copy.
    EXPECT_EQ(unitsOfFile(m_answer), before);
    // The folder of the chosen file is remembered with its closing slash; the restore below must
    // open its dialog there.
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("PathToBackUp"), QString()).toString(), tempPath() + QStringLiteral("/elsewhere/"));
    EXPECT_TRUE(db().isOpen());

    // The rows are changed after the copy, so that the restored state and the replaced one can be
    // told apart.
    db().execute(QStringLiteral("delete from izmer"));
    db().execute(QStringLiteral("insert into izmer (izmer_name) values ('after')"));
    const QStringList changed = units(db());
    ui().clear();
    ASSERT_TRUE(RestoreBaseArchSub(ctx(), m_dialogs));
    EXPECT_EQ(m_openFolder, tempPath() + QStringLiteral("/elsewhere/"));
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::RestoreReplacesDatabase, Msg::DatabaseRestored}));
    ASSERT_TRUE(ctx().hasMainConnection());
    EXPECT_EQ(units(db()), before);
    // The restored rows must be in the file at the original path, and the new main connection must
    // be open on that same file, not on the copy.
    EXPECT_EQ(databaseFile(), GetParameterFromConnection(database().connectionString(), QStringLiteral("Data Source")));
    // The replaced database is kept under the stamp of the restore.
    EXPECT_EQ(unitsOfFile(keptDatabasePath(ctx().paths(), m_dialogs.now())), changed);
}

// Books on the server are copied by the server's own tool on command (never on exit): the copy
// is a file of its custom format with progress shown, and restored into a new database beside
// the books in use, which then hold the same rows; the workstation opens the new one next.
// Without the tool, the user is told what to install and nothing is written.
TEST_P(ReserveCopyTest, AServersBooksAreCopiedByItsOwnToolAndRestoredIntoANewDatabase)
{
    if (!isPostgres())
        GTEST_SKIP() << "the file database's copy is the test above";
    db().execute(QStringLiteral("insert into kat (kat_name, top_kat) values ('Dairy', 0)"));
    const QStringList before = units(db());
    const QString goodsBefore = db().scalar(QStringLiteral("select count(*) from kat")).toString();
    m_answer = tempPath() + QStringLiteral("/server.orvpgbk");
    // On exit a server database is left alone: the call returns false before any dialog is shown.
    EXPECT_FALSE(SaveBaseArchSub(ctx(), ReserveCopyMode::OnExit, m_dialogs));
    EXPECT_EQ(m_dialogsShown, 0);

    // The tool not installed: said what to install, nothing written.
    {
        const QByteArray path = qgetenv("PATH");
        // An empty search path makes the tool impossible to find even where it is installed. The
        // old PATH is put back straight after the call, because the rest of the test looks the
        // tools up again.
        qputenv("PATH", QByteArray("/nonexistent"));
        EXPECT_FALSE(SaveBaseArchSub(ctx(), ReserveCopyMode::Command, m_dialogs));
        qputenv("PATH", path);
        EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ServerCopyToolMissing}));
        EXPECT_EQ(ui().messages.value(0).params.value(0), QStringLiteral("pg_dump"));
        EXPECT_FALSE(QFile::exists(m_answer));
    }
    // This check stands after the part about the missing tool, so that part runs on machines
    // without the tools too.
    if (serverCopyTool(QStringLiteral("pg_dump")).isEmpty() || serverCopyTool(QStringLiteral("pg_restore")).isEmpty())
        GTEST_SKIP() << "pg_dump and pg_restore are not installed";

    ui().clear();
    ASSERT_TRUE(SaveBaseArchSub(ctx(), ReserveCopyMode::Command, m_dialogs)) << ui().numbers().value(0);
    EXPECT_EQ(m_proposed, ctx().paths().MyDocumentsPath() + QStringLiteral("/ORV3DataBase/Backup/2025-02-01_09-05-03.orvpgbk"));
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::ServerCopyDone}));
    // Progress must have been reported more than once, have ended at 100 and be hidden again
    // afterwards.
    EXPECT_GT(ui().progressValues, 1);
    EXPECT_EQ(ui().progressValue, 100);
    EXPECT_FALSE(ui().progressVisible);
    QFile copy(m_answer);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.read(5), QByteArray("PGDMP"));   // the custom format's own mark
    copy.close();

    // The books change after the copy; the restore puts the copy into a database of its own.
    db().execute(QStringLiteral("delete from izmer"));
    ui().clear();
    // One OK for the question that comes before the restore; the message after it only reports the
    // new database's name.
    ui().answers.enqueue(vbOK);
    ASSERT_TRUE(RestoreBaseArchSub(ctx(), m_dialogs)) << ui().numbers().value(0);
    ASSERT_EQ(ui().numbers(), (QList<int>{Msg::ServerRestoreQuestion, Msg::ServerRestoreDone}));
    const QString restored = ui().messages[1].params.value(0);
    ASSERT_TRUE(restored.endsWith(QStringLiteral("_restored_2025_02_01_09_05_03"))) << restored.toStdString();
    // The workstation's stored connection string now names the restored database, while the open
    // connection stays on the old one until the next start.
    const QString next = GetLocalParam(ctx(), QStringLiteral("ORVConnectionString"), QString()).toString();
    EXPECT_EQ(GetParameterFromConnection(next, QStringLiteral("Initial Catalog")), restored);
    Connection again;
    QString cs = db().givenConnectionString();
    // Swaps only the database name in the running connection string: the pattern stops at the next
    // semicolon, so "Initial Catalog=a;User ID=b" keeps its user part.
    cs.replace(QRegularExpression(QStringLiteral("Initial Catalog=[^;]*")), QStringLiteral("Initial Catalog=") + restored);
    ASSERT_TRUE(again.open(cs)) << again.lastErrorText().toStdString();
    EXPECT_EQ(units(again), before);
    EXPECT_EQ(again.scalar(QStringLiteral("select count(*) from kat")).toString(), goodsBefore);
    EXPECT_TRUE(units(db()).isEmpty());   // the books in use stay as they are
    again.close();
    // The drop is sent over the books' own connection, because PostgreSQL does not drop the
    // database a session is connected to.
    db().execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(restored));
}

TEST_P(ReserveCopyTest, RestoreRefusesWhatIsNoSoundCopyAndACancelChangesNothing)
{
    if (isPostgres())
        GTEST_SKIP() << "a server database is never restored from a file (see the test above)";
    const QStringList before = units(db());
    const QString damaged = tempPath() + QStringLiteral("/damaged.orvbk");
    const QString empty = tempPath() + QStringLiteral("/empty.orvbk");
    {
        // Both files are closed at the end of this block, so their contents are on disk before a
        // restore reads them.
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Starts with the text a SQLite file starts with, so looking at that text alone would not
        // reveal the damage; the 4096 bytes after it form no database.
        f.write(QByteArray("SQLite format 3") + QByteArray(4096, '\x7f'));
        QFile e(empty);
        ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    }
    // answers are the replies queued for message boxes, and shown is the exact list of messages
    // expected. An unusable file has to be refused before the question about replacing the
    // database is asked.
    struct Case {
        const char* what;
        QString file;
        QList<int> answers;
        QList<int> shown;
    };
    const QList<Case> cases{
        {"damaged bytes", damaged, {}, {Msg::ReserveCopyUnusable}},
        {"a file of no bytes", empty, {}, {Msg::ReserveCopyUnusable}},
        {"the working database itself", databaseFile(), {}, {Msg::ReserveCopyUnusable}},
        {"a sound copy, cancelled", QString(), {vbCancel}, {Msg::RestoreReplacesDatabase}},
        {"the dialog cancelled", QStringLiteral(""), {}, {}},
    };
    m_answer = tempPath() + QStringLiteral("/sound.orvbk");
    ASSERT_TRUE(SaveBaseArchSub(ctx(), ReserveCopyMode::Command, m_dialogs));
    const QString sound = m_answer;
    // This row is not in the sound copy, so a restore that went ahead by mistake would lose it and
    // the comparison with current would fail.
    db().execute(QStringLiteral("insert into izmer (izmer_name) values ('kept')"));
    const QStringList current = units(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui().clear();
        for (int a : c.answers)
            ui().answers.enqueue(a);
        // A null path in the table means the sound copy, made only after the table was built.
        // Other paths are handed to the dialog as they stand.
        m_answer = c.file.isNull() ? sound : c.file;
        EXPECT_FALSE(RestoreBaseArchSub(ctx(), m_dialogs));
        EXPECT_EQ(ui().numbers(), c.shown);
        // A refused restore must leave the workstation connected, with its rows untouched, because
        // the next case works on the same database.
        ASSERT_TRUE(ctx().hasMainConnection());
        EXPECT_EQ(units(db()), current);
    }
    // A replaced database would have been kept under this name. The clock stands still, so the one
    // check covers all the cases.
    EXPECT_FALSE(QFileInfo::exists(keptDatabasePath(ctx().paths(), m_dialogs.now())));
    // Confirms that the rows did change after the copy; otherwise the comparisons in the loop
    // would prove nothing.
    EXPECT_NE(before, current);
}

// Why a chosen file is no copy to restore is told in the interface's language, the engine's own
// words ("file is not a database") put into the program's.
TEST_P(ReserveCopyTest, WhyAFileIsNoCopyIsToldInTheInterfacesLanguage)
{
    if (isPostgres())
        GTEST_SKIP() << "a server database is never restored from a file";
    SetLocalParam(ctx(), QStringLiteral("code_lng"), 0);
    const QString garbage = tempPath() + QStringLiteral("/notes.orvbk");
    const QString empty = tempPath() + QStringLiteral("/empty.orvbk");
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A thousand bytes of ordinary text, which SQLite does not accept as a database.
        f.write(QByteArray("1;Bread;2\n").repeated(100));
        QFile e(empty);
        ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    }
    // Four ways to be no copy: text, no bytes, a file that does not exist and the database in use.
    for (const QString& file : {garbage, empty, tempPath() + QStringLiteral("/none.orvbk"), databaseFile()}) {
        SCOPED_TRACE(file.toStdString());
        ui().clear();
        m_answer = file;
        EXPECT_FALSE(RestoreBaseArchSub(ctx(), m_dialogs));
        // An assertion, not an expectation, because the next line indexes the first message.
        ASSERT_EQ(ui().numbers(), QList<int>{Msg::ReserveCopyUnusable});
        const QString why = ui().messages[0].params.value(1);
        // The reason needs at least one Cyrillic letter and must have no Latin one, so an engine
        // message passed through untranslated, even in part, fails here.
        EXPECT_TRUE(why.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]"))) && !why.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
            << why.toStdString();
    }
}

TEST_P(ReserveCopyTest, TheOfferOnExitFollowsTheSettingAndTheAnswer)
{
    if (isPostgres())
        GTEST_SKIP() << "a server database is offered no copy (see the first test)";
    struct Case {
        const char* what;
        QVariant setting;   // invalid: missing
        int answer;
        bool asked;
        bool written;
    };
    // The order matters. The first case needs the setting to be missing, and nothing removes it
    // once a later case has stored it.
    const QList<Case> cases{
        {"missing: asked", QVariant(), vbYes, true, true},
        {"on as -1: asked, No", QVariant(-1), vbNo, true, false},
        {"on as True: asked", QVariant(true), vbYes, true, true},
        {"off: not asked", QVariant(0), vbYes, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui().clear();
        if (c.setting.isValid())
            SetLocalParam(ctx(), QStringLiteral("SaveDataBaseCopyOnExit"), c.setting);
        // A Yes is queued in the "off" case as well, which shows that the setting, not the answer,
        // prevents the copy there.
        ui().answers.enqueue(c.answer);
        // Each case gets a file of its own (exit1, exit2 and so on), so a copy written by an
        // earlier case cannot pass for this one's.
        m_answer = tempPath() + QStringLiteral("/exit%1.orvbk").arg(++n);
        EXPECT_EQ(SaveBaseArchSub(ctx(), ReserveCopyMode::OnExit, m_dialogs), c.written);
        // On exit the question is the only message: a copy that was written is not announced as it
        // is on command.
        EXPECT_EQ(ui().numbers(), c.asked ? QList<int>{Msg::ReserveCopyOnExit} : QList<int>{});
        EXPECT_EQ(QFileInfo::exists(m_answer), c.written);
    }
}

// With SQLite the server test skips itself; with PostgreSQL the other four do.
ORV_ON_BOTH_ENGINES(ReserveCopyTest);

} // namespace
