/*
 * Checks how a workstation with no main database gets its SQLite file at start-up. With nothing in
 * the program folder the file is built from the table definition; with one there it is copied, and
 * a later install leaves the installed file as it is. FreshWorkstation supplies the folders, and
 * catalogueOfFile reads a finished file back to compare it with currentMainTables().
 */
#include "schema/default_main_database.h"

#include "db/connection.h"
#include "schema/main_schema.h"
#include "support/db_fixture.h"
#include "support/raises.h"
#include "workstation/paths.h"
#include "catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace orv;
using namespace orv::test;

namespace {

// A workstation without a main database: the start-up before the first connect.
struct FreshWorkstation {
    // Declared before ws: members are destroyed in reverse order, so the workstation is gone
    // before its folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<TestWorkstation> ws;
    FreshWorkstation() { ws = std::make_unique<TestWorkstation>(dir.path(), QString()); }
    Context& ctx() { return *ws->ctx; }
    QString installed() { return ctx().paths().dataFile(defaultMainDatabaseFileName()); }
    QString shipped() { return QDir(ctx().paths().path_to_prog()).filePath(defaultMainDatabaseFileName()); }
};

// A file that does not open gives an empty catalogue, so the comparison with the definition fails
// and the test goes on.
Catalogue catalogueOfFile(const QString& file)
{
    Connection c;
    if (!c.open(QStringLiteral("Provider=SQLite;Data Source=") + file))
        return {};
    return readCatalogue(c);
}

} // namespace

TEST(DefaultMainDatabase, IsBuiltFromTheDefinitionWhenTheProgramFolderHasNone)
{
    FreshWorkstation w;
    ASSERT_NO_THROW(installDefaultMainDatabase(w.ctx().paths()));
    ASSERT_TRUE(QFile::exists(w.installed()));
    // columnNames drops the types, so this compares table names, column names and column order,
    // not types or indexes.
    EXPECT_EQ(columnNames(catalogueOfFile(w.installed())), columnNames(currentMainTables()));
    EXPECT_FALSE(QFile::exists(w.installed() + QStringLiteral(".part")));
}

TEST(DefaultMainDatabase, IsCopiedFromTheProgramFolderAndNeverReplaced)
{
    FreshWorkstation w;
    ASSERT_TRUE(QDir().mkpath(w.ctx().paths().path_to_prog()));
    QString error;
    // The row added to this file marks it: reading 'shipped' from the installed database later
    // shows that it was copied, not built from the definition.
    ASSERT_TRUE(writeDefaultMainDatabase(w.shipped(), &error)) << error.toStdString();
    {
        Connection c;
        ASSERT_TRUE(c.open(QStringLiteral("Provider=SQLite;Data Source=") + w.shipped()));
        c.execute(QStringLiteral("INSERT INTO izmer (izmer_name) VALUES ('shipped')"));
    }
    ASSERT_NO_THROW(installDefaultMainDatabase(w.ctx().paths()));
    {
        Connection c;
        ASSERT_TRUE(c.open(QStringLiteral("Provider=SQLite;Data Source=") + w.installed()));
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT izmer_name FROM izmer")).toString(), QStringLiteral("shipped"));
        c.execute(QStringLiteral("UPDATE izmer SET izmer_name = 'user data'"));
    }
    // A later start finds the database there and leaves it alone.
    ASSERT_NO_THROW(installDefaultMainDatabase(w.ctx().paths()));
    // A second copy would bring back 'shipped', so 'user data' shows the file was left alone.
    Connection c;
    ASSERT_TRUE(c.open(QStringLiteral("Provider=SQLite;Data Source=") + w.installed()));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT izmer_name FROM izmer")).toString(), QStringLiteral("user data"));
}

TEST(DefaultMainDatabase, AFolderThatCannotBeMadeRaisesNamed)
{
    QTemporaryDir dir;
    // The documents folder is a file: the data folder cannot be made under it.
    const QString file = dir.filePath(QStringLiteral("not a folder"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const Paths paths(PathRoots{file, dir.filePath(QStringLiteral("programs")), dir.filePath(QStringLiteral("programs/orv3"))});
    EXPECT_TRUE(raisesIn(QStringLiteral("installDefaultMainDatabase"), [&] { installDefaultMainDatabase(paths); }));
    EXPECT_FALSE(QFileInfo::exists(paths.dataFile(defaultMainDatabaseFileName())));
}

TEST(DefaultMainDatabase, TheBuildPutsBothFilesBesideTheProgram)
{
    // The build writes them into the program folder, the one the tests run from as well.
    const QString folder = QCoreApplication::applicationDirPath();
    ASSERT_TRUE(QFile::exists(QDir(folder).filePath(defaultMainDatabaseFileName())));
    EXPECT_EQ(columnNames(catalogueOfFile(QDir(folder).filePath(defaultMainDatabaseFileName()))), columnNames(currentMainTables()));
    QFile script(QDir(folder).filePath(creationScriptFileName()));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    // The script is opened without the Text flag, so line endings must match as well as the text.
    EXPECT_EQ(QString::fromLatin1(script.readAll()), mainDatabaseCreationScript());
}
