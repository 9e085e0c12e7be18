#include "workstation/file_moves.h"

#include "db/error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace orv::test {
namespace {

QByteArray partTestContent(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

mode_t partTestAccess(const QString& file)
{
    struct stat st;
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

void partTestWrite(const QString& file, const QByteArray& content)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A file put in place whole replaces the one there, readable by its owner only, however
// others could read the old one; a writer that fails leaves the old one and no part behind.
TEST(ReplaceFileWhole, TheNewFileIsPrivateAndAFailureKeepsTheOld)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("books.orvbk"));
    partTestWrite(target, "old");
    ::chmod(QFile::encodeName(target).constData(), 0644);

    replaceFileWhole(target, [](const QString& part) { partTestWrite(part, "new"); });
    EXPECT_EQ(partTestContent(target), QByteArray("new"));
    EXPECT_EQ(partTestAccess(target), mode_t(0600));
    EXPECT_FALSE(QFile::exists(partFileOf(target)));

    EXPECT_THROW(replaceFileWhole(target,
                                  [](const QString& part) {
                                      partTestWrite(part, "half");
                                      partTestWrite(part + QStringLiteral("-journal"), "journal");
                                      throw errors::unspecified(QStringLiteral("disk full"));
                                  }),
                 Error);
    EXPECT_EQ(partTestContent(target), QByteArray("new"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("books.orvbk")});
}

// A file made for the user or another program is as readable as the file-creation mask lets
// any new file be, and the bytes form writes them whole; a folder that is not there raises.
TEST(ReplaceFileWhole, AUsualFileFollowsTheMaskAndBytesAreWrittenWhole)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("export.csv"));
    const mode_t mask = ::umask(022);
    replaceFileWhole(target, QByteArray("a;b\r\n"), FileAccess::Usual);
    ::umask(mask);
    EXPECT_EQ(partTestContent(target), QByteArray("a;b\r\n"));
    EXPECT_EQ(partTestAccess(target), mode_t(0644));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("export.csv")});
    replaceFileWhole(target, QByteArray("c"));
    EXPECT_EQ(partTestContent(target), QByteArray("c"));
    EXPECT_EQ(partTestAccess(target), mode_t(0600));
    EXPECT_THROW(replaceFileWhole(dir.filePath(QStringLiteral("no/such/folder/x.csv")), QByteArray("x"), FileAccess::Usual), Error);
}

// What a killed writer left is removed with what an engine kept beside it; a part whose writer
// is alive (it holds its lock) stays, and so does a file the patterns do not name.
TEST(ReplaceFileWhole, OnlyStalePartsAreRemoved)
{
    QTemporaryDir dir;
    const QString stale = dir.filePath(QStringLiteral("a.orvbk.part"));
    const QString live = dir.filePath(QStringLiteral("b.orvbk.part"));
    const QString other = dir.filePath(QStringLiteral("notes.txt.part"));
    for (const QString& file : {stale, stale + QStringLiteral("-journal"), live, other})
        partTestWrite(file, "x");
    QFile held(live);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);

    removeStaleParts(dir.path(), {QStringLiteral("*.orvbk.part")});
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, (QStringList{QStringLiteral("b.orvbk.part"), QStringLiteral("notes.txt.part")}));

    // Another writer of the same file is told so; the one writing goes on undisturbed.
    try {
        replaceFileWhole(dir.filePath(QStringLiteral("b.orvbk")), [](const QString&) {});
        ADD_FAILURE() << "written while another writer holds it";
    } catch (const Error& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("another program"))) << e.description().toStdString();
    }
    EXPECT_EQ(partTestContent(live), QByteArray("x"));
}

} // namespace
} // namespace orv::test
