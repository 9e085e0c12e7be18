/*
 * Runs the reserve copy, restore and shop export commands through a real main window, once per
 * database engine. Each command that opens a file dialog needs its answer prepared first, because
 * the dialog is modal and blocks the caller. On SQLite the copy and the restore each end the
 * program with ProgramTerminated, so the next step starts a new run and window; on PostgreSQL the
 * copy returns normally and the restore is left out. The two rows put into izmer at the start are
 * what the restore and the export are checked by.
 */
#include "db/cursor.h"
#include "lang/message_ids.h"
#include "maintenance/reserve_copy.h"
#include "maintenance/shop_export.h"
#include "schema/default_main_database.h"
#include "shell/gui/main_window.h"
#include "shell/gui/shell_fixture.h"

#include <QFileDialog>
#include <QRegularExpression>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

// The reserve copy, its restore and the shop database export from the program's commands, as
// an administrator runs them.
class DatabaseWalkTest : public ShellTest {
protected:
    void shot(QWidget& w, const QString& name)
    {
        // Pictures are taken only when this variable names a folder. The engine prefix keeps the
        // two passes from overwriting each other's files.
        const QString folder = qEnvironmentVariable("ORV_WALK_SHOTS");
        if (folder.isEmpty())
            return;
        // Lets pending layout and paint events run, so the picture shows the finished window.
        QTest::qWait(30);
        w.grab().save(folder + QLatin1Char('/') + (GetParam() == Engine::PostgreSQL ? QStringLiteral("pg_") : QStringLiteral("lite_")) + name +
                      QStringLiteral(".png"));
    }
    // Chooses `path` in the file dialog the next command opens; an empty path takes the file the
    // dialog proposes.
    void chooseInDialog(const QString& path, const QString& shotName)
    {
        // The handler runs later, inside the command's modal loop, so it captures the path and the
        // name by value.
        whenModal<QFileDialog>([this, path, shotName](QFileDialog* d) {
            d->resize(900, 560);
            shot(*d, shotName);
            m_dialogTitles << d->windowTitle();
            if (!path.isEmpty())
                chooseFile(d, path);
            // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog*>(d)->accept();
        });
    }
    std::unique_ptr<MainWindow> start(Run& run)
    {
        auto w = std::make_unique<MainWindow>(run.ctx, run.host);
        w->MDIForm_Load({});
        EXPECT_TRUE(w->startUpCompleted()) << w->startUpStage();
        w->show();
        w->resize(1400, 900);
        // Drops whatever start-up reported, so the message lists compared later hold just what the
        // command under test produced.
        run.host.messages.clear();
        return w;
    }
    QStringList units()
    {
        QStringList out;
        Cursor q = mainDb()->query(QStringLiteral("select izmer_name from izmer order by izmer_number"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    QStringList m_dialogTitles;
};

TEST_P(DatabaseWalkTest, ReserveCopyRestoreAndShopExportFromTheCommands)
{
    mainDb()->execute(QStringLiteral("insert into izmer (izmer_name) values ('kg'), ('pcs')"));
    setParam(QStringLiteral("SaveDataBaseCopyOnExit"), false);
    const QString backups = m_dir.path() + QStringLiteral("/docs/ORV3DataBase/Backup");
    {
        // The inner block ends this run before the next one starts. The window is declared after
        // the run it refers to, and is therefore destroyed before it.
        auto run = newRun();
        auto w = start(*run);
        shot(*w, QStringLiteral("01_started"));
        if (engine() == Engine::PostgreSQL) {
            // A server database is copied by the server's own tool; the program goes on.
            chooseInDialog(QString(), QStringLiteral("02_server_copy_dialog"));
            w->dispatcher().doActiveMenu(Cmd::CreateDatabaseReserveCopy);
            EXPECT_EQ(run->host.numbers(), (QList<int>{Msg::ServerCopyDone}));
            EXPECT_EQ(QDir(backups).entryList({QStringLiteral("*.orvpgbk")}).size(), 1);
        } else {
            // The empty path accepts the proposed file, so finding the copy in the backup folder
            // also checks the proposed folder and name.
            chooseInDialog(QString(), QStringLiteral("02_reserve_copy_dialog"));
            EXPECT_THROW(w->dispatcher().doActiveMenu(Cmd::CreateDatabaseReserveCopy), ProgramTerminated);
            EXPECT_EQ(run->host.numbers(), (QList<int>{Msg::ReserveCopySaved}));
        }
    }
    if (engine() == Engine::SQLite) {
        // The proposed name: the moment of the copy.
        const QStringList written = QDir(backups).entryList({QStringLiteral("*.orvbk")});
        ASSERT_EQ(written.size(), 1);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.orvbk$")).match(written.first()).hasMatch());
        const QString copy = backups + QLatin1Char('/') + written.first();
        // Makes the database differ from the copy, which still holds both units; otherwise a
        // restore that did nothing would pass.
        mainDb()->execute(QStringLiteral("delete from izmer where izmer_name = 'kg'"));
        ASSERT_EQ(units(), QStringList{QStringLiteral("pcs")});
        auto run = newRun();
        auto w = start(*run);
        chooseInDialog(copy, QStringLiteral("03_restore_dialog"));
        // The answer must be queued before the command runs, since the command asks for
        // confirmation before it replaces the database.
        run->host.answers.enqueue(vbOK);
        EXPECT_THROW(w->dispatcher().doActiveMenu(Cmd::RestoreDatabaseFromReserveCopy), ProgramTerminated);
        EXPECT_EQ(run->host.numbers(), (QList<int>{Msg::RestoreReplacesDatabase, Msg::DatabaseRestored}));
        // Ordering by number puts 'kg' first again, so the row came back with its old key and not
        // as a new one after 'pcs'.
        EXPECT_EQ(units(), (QStringList{QStringLiteral("kg"), QStringLiteral("pcs")}));
        EXPECT_EQ(m_dialogTitles, (QStringList{QStringLiteral("Save a Reserve Copy of the Database (the program closes after it)"),
                                                QStringLiteral("Restore the Database from a Reserve Copy")}));
    }

    // The shop database from the command, into the folder set for it.
    QString why;
    // The default database has to be in the program folder before the export command; the result
    // is read from another file, orv_be_new.db, in the folder set below.
    ASSERT_TRUE(writeDefaultMainDatabase(m_roots.program + QStringLiteral("/orv_be.db"), &why)) << why.toStdString();
    setParam(QStringLiteral("PathToNewBase"), m_dir.path());
    auto run = newRun();
    auto w = start(*run);
    w->dispatcher().doActiveMenu(Cmd::ShopExport);
    EXPECT_EQ(run->host.numbers(), (QList<int>{Msg::ShopDatabaseExported}));
    Connection shop;
    ASSERT_TRUE(shop.open(QStringLiteral("Provider=SQLite;Data Source=") + m_dir.path() + QStringLiteral("/orv_be_new.db")));
    // Both engines arrive here with two units: on SQLite the restore brought 'kg' back, on
    // PostgreSQL it was never deleted.
    EXPECT_EQ(shop.scalar(QStringLiteral("select count(*) from izmer")).toInt(), 2);
    shot(*w, QStringLiteral("04_after_shop_export"));
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseWalkTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL), engineParamName);

} // namespace
