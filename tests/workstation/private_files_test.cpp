#include "db/error.h"
#include "db/query_runner.h"
#include "lang/messages.h"
#include "lang/rowset_xml.h"
#include "schema/default_main_database.h"
#include "session/error_report.h"
#include "session/local_databases.h"
#include "session/main_connection.h"
#include "support/scripted_ui.h"
#include "workstation/context.h"
#include "workstation/data_folder_lock.h"
#include "workstation/private_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace orv;
using namespace orv::test;

namespace {

// Files are made as the process's mask lets them; with no mask at all, anything made without
// asking for owner-only access shows as readable by everybody.
class NoMask {
public:
    NoMask() : m_old(::umask(0)) {}
    ~NoMask() { ::umask(m_old); }

private:
    mode_t m_old;
};

mode_t modeOf(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

// Every file and folder under `top` (and `top` itself) that anybody but its owner may reach.
QStringList reachableByOthers(const QString& top)
{
    QStringList out;
    if (modeOf(top) & 077)
        out << top;
    QDirIterator it(top, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (modeOf(path) & 077)
            out << QStringLiteral("%1 %2").arg(path).arg(modeOf(path), 4, 8, QLatin1Char('0'));
    }
    return out;
}

void write(const QString& file, mode_t mode)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    ::chmod(QFile::encodeName(file).constData(), mode);
}

// A start of the program, then what it writes while it runs: the main database in use (with its
// -wal and -shm), the error report, the shop server's log and an export into the data folder.
// Whether the workstation is new or was set up by an earlier version that left its folder and
// files readable by everybody, nobody but the owner can read any of it afterwards.
TEST(PrivateFiles, EverythingTheProgramWritesInTheDataFolderIsTheOwnersAlone)
{
    const NoMask noMask;
    for (const bool earlierVersion : {false, true}) {
        SCOPED_TRACE(earlierVersion ? "set up by an earlier version" : "new workstation");
        QTemporaryDir dir;
        PathRoots roots;
        roots.documents = dir.filePath(QStringLiteral("docs"));
        roots.programs = dir.filePath(QStringLiteral("programs"));
        // The program folder holds the shipped default database, which is copied.
        roots.program = QCoreApplication::applicationDirPath();
        const Paths paths(roots);
        ASSERT_TRUE(QDir().mkpath(roots.documents));
        if (earlierVersion) {
            ASSERT_TRUE(QDir().mkpath(paths.DefaultPath()));
            for (QString p = paths.DefaultPath(); p != roots.documents; p = QFileInfo(p).path())
                ::chmod(QFile::encodeName(p).constData(), 0777);
            write(paths.dataFile(QStringLiteral("report.txt")), 0666);
            write(paths.dataFile(QStringLiteral("orv2_server.log")), 0666);
            QString error;
            ASSERT_TRUE(writeDefaultMainDatabase(paths.dataFile(defaultMainDatabaseFileName()), &error)) << error.toStdString();
            ::chmod(QFile::encodeName(paths.dataFile(defaultMainDatabaseFileName())).constData(), 0666);
        }

        ScriptedUiHost ui;
        Context ctx(ui, paths);
        ASSERT_TRUE(openLocalDatabases(ctx));
        ASSERT_NO_THROW(installDefaultMainDatabase(paths));
        QString connectionString;
        ASSERT_TRUE(OpenDatabase(ctx, connectionString));
        ReportError(ctx, QStringLiteral("PrivateFiles"), -1, errors::unspecified(QStringLiteral("a failure")));
        ctx.setShopServerMode(true);
        ShowMessage(ctx, Msg::FreeText, {}, vbOKOnly, QStringLiteral("a line of the shop server's log"));
        ctx.setShopServerMode(false);
        const RecordsetPtr languages = OpenRecordset(ctx.local(LocalDatabase::Lp), QStringLiteral("select * from lang"));
        saveRowsetXml(*languages, paths.dataFile(QStringLiteral("languages.xml")));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("exchange"))));
        const QString elsewhere = dir.filePath(QStringLiteral("exchange/languages.xml"));
        saveRowsetXml(*languages, elsewhere);

        const QStringList made = QDir(paths.DefaultPath()).entryList(QDir::Files);
        for (const char* expected : {"orv_be.db", "orv_be.db-wal", "orv_be.db-shm", "settings4.db", "lp.db", "Filter.db", "reports.db",
                                     "orv_jrn.db", "report.txt", "orv2_server.log", "languages.xml", "orv3.lock"})
            EXPECT_TRUE(made.contains(QLatin1String(expected))) << expected << " is not there to be looked at";
        EXPECT_EQ(reachableByOthers(paths.DefaultPath()), QStringList());
        // The folders above it that the program made are the owner's as well; those an earlier
        // version made are left as they are (they hold nothing but the closed data folder).
        if (!earlierVersion) {
            EXPECT_EQ(reachableByOthers(dir.filePath(QStringLiteral("docs/ORV3DataBase"))), QStringList());
        }
        // An export outside the data folder keeps the access it was given (an exchange folder
        // shared with others stays usable).
        EXPECT_EQ(modeOf(elsewhere) & 077, 066);
    }
}

// The lock of the data folder is the system's lock on a file: a second holder waits until the
// first lets go, and a lock file left behind by a program that ended holds nobody up.
TEST(PrivateFiles, TheDataFolderLockWaitsForItsHolderAndOutlivesNoProgram)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("data"));
    int waited = 0;
    {
        DataFolderLock first(folder);
        EXPECT_THROW(DataFolderLock(folder, [&] {
                         if (++waited == 3)
                             throw std::runtime_error("gave up");
                     }),
                     std::runtime_error);
    }
    EXPECT_EQ(waited, 3);
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(DataFolderLock::lockFileName())));
    waited = 0;
    DataFolderLock again(folder, [&] { ++waited; });
    EXPECT_EQ(waited, 0);
    EXPECT_EQ(modeOf(folder) & 077, 0);
}

} // namespace
