/*
 * Runs ClassUnZip and ClassZip on real archives in a temporary folder and checks the listing, the
 * files on disk and the reported errors. Before each test the fixture has Python write a set of
 * archives, so the reader is held against bytes that ClassZip did not make. A test gives a
 * ClassUnZip one archive and one target folder, calls Directory to read the entries and then, with
 * options, selections and handlers set, Unzip. The result is judged from the disk, by names, bytes
 * and access mode. The last test also reads back archives ClassZip wrote.
 */
#include "db/error.h"
#include "exchange/zip/unzip.h"
#include "exchange/zip/zip.h"
#include "exchange/python_tool.h"
#include "support/file_access.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <zip.h>

using namespace orv;
using namespace orv::test;

namespace {

// Archives made by Python's zipfile, each with the bytes its entries should give back.
const char* kMakeArchives = R"PY(
import sys, zipfile, os
d = sys.argv[1]
p = lambda n: os.path.join(d, n)
with zipfile.ZipFile(p('folders.zip'), 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr(zipfile.ZipInfo('docs/', date_time=(2021, 3, 12, 14, 5, 37)), b'')
    zi = zipfile.ZipInfo('docs/a/b.xml', date_time=(2021, 3, 12, 14, 5, 37))
    zi.compress_type = zipfile.ZIP_DEFLATED
    z.writestr(zi, b'<b>' + b'x' * 5000 + b'</b>')
    z.writestr(zipfile.ZipInfo('/x.xml', date_time=(2020, 1, 2, 3, 4, 0)), '\u041f\u0440\u0438\u0432\u0435\u0442'.encode('cp1251'))
with zipfile.ZipFile(p('five.zip'), 'w') as z:
    for i in range(1, 6):
        z.writestr('f%d.txt' % i, b'file %d' % i)
with zipfile.ZipFile(p('traversal.zip'), 'w') as z:
    z.writestr('../evil.txt', b'evil')
zipfile.ZipFile(p('empty.zip'), 'w').close()
open(p('corrupt.zip'), 'wb').write(b'PK\x03\x04 this is no archive at all ' * 10)
with zipfile.ZipFile(p('encrypted.zip'), 'w') as z:
    z.writestr('secret.OrvDoc', b'0123456789abcdef')
    z.writestr('plain.txt', b'plain')
b = bytearray(open(p('encrypted.zip'), 'rb').read())
b[6] |= 1                                  # the first entry's local header says: encrypted
b[b.find(b'PK\x01\x02') + 8] |= 1          # and so does its central directory record
open(p('encrypted.zip'), 'wb').write(bytes(b))
with zipfile.ZipFile(p('bomb.zip'), 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('small.OrvDoc', b'<a/>')
    z.writestr('bomb.OrvDoc', b'\0' * (40 * 1024 * 1024))
    z.writestr('zeros.txt', b'\0' * (300 * 1024))
)PY";

// The CRC-32 that zip stores for an entry, worked out bit by bit here so that the expected value
// does not come from the library under test.
quint32 crc32Of(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        // Without the cast a byte above 127 could be sign-extended and flip the upper 24 bits of
        // the sum as well.
        crc ^= quint8(c);
        // 0 - (crc & 1) is a mask: all ones when the low bit is set, so the polynomial is mixed
        // in, and zero otherwise, so only the shift remains.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A file that cannot be opened gives a marker text, so a missing file is not mistaken for an empty
// one when contents are compared.
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every file under a folder, relative, sorted.
QStringList filesUnder(const QString& folder)
{
    QStringList out;
    // Hidden files count too, so a leftover with a leading dot would show up. Folders themselves
    // are not listed: an empty one goes unnoticed.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, and the tests compare whole lists.
    out.sort();
    return out;
}

class ZipArchives : public ::testing::Test {
protected:
    // The archives folder has to exist before the script opens files in it. An empty name makes
    // archive() return that folder's own path, which the script gets as its argument.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("archives"));
        const QString failure = runPython(QString::fromUtf8(kMakeArchives), {archive(QString())});
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
    QString archive(const QString& name) const { return m_dir.filePath(QStringLiteral("archives/") + name); }
    // A fresh, empty target folder.
    QString target(const QString& name) const
    {
        // The folder is fresh only on the first call with a name: mkpath also succeeds on an
        // existing folder and leaves its files, so a second call finds what the first user wrote.
        const QString path = m_dir.filePath(QStringLiteral("out/") + name);
        QDir().mkpath(path);
        return path;
    }
    // Gives back an unzipper whose entry list is already read; entry numbers and selections need
    // that. The check is an EXPECT because gtest's ASSERT cannot be used in a function that
    // returns a value.
    ClassUnZip listed(const QString& name, const QString& into)
    {
        ClassUnZip u;
        u.setZipFile(archive(name));
        u.setUnzipFolder(into);
        EXPECT_EQ(u.Directory(), 0) << u.lastError().toStdString();
        return u;
    }

    // gtest builds a new fixture for each test, so archives and targets are not shared between
    // tests, and the folder goes away with it.
    QTemporaryDir m_dir;
};

// The same bytes the script packs: 3 + 5000 + 4 = 5007. The long run of one letter is what makes
// the packed size tiny.
const QByteArray kB = QByteArray("<b>") + QByteArray(5000, 'x') + QByteArray("</b>");
// The script's six-letter text in cp1251, one byte a letter. Extraction has to hand it over as
// bytes, with no change of text encoding.
const QByteArray kX = QByteArray::fromHex("cff0e8e2e5f2");

TEST_F(ZipArchives, ListsFilesWithTheirFolderPartAndDetails)
{
    ClassUnZip u = listed(QStringLiteral("folders.zip"), target(QStringLiteral("list")));
    ASSERT_EQ(u.FileCount(), 2);   // the folder entry is not listed
    const UnzipEntry& b = u.entry(1);
    EXPECT_EQ(b.FileName, QStringLiteral("b.xml"));
    // The folder part uses backslashes, whatever the platform, and has none at its end.
    EXPECT_EQ(b.FileDirectory, QStringLiteral("docs\\a"));
    // The entry was written with 14:05:37; the listing keeps hours and minutes and drops the
    // seconds.
    EXPECT_EQ(b.FileDate, QDateTime(QDate(2021, 3, 12), QTime(14, 5)));
    EXPECT_EQ(b.FileCRC, crc32Of(kB));
    EXPECT_EQ(b.FileSize, kB.size());
    EXPECT_EQ(b.FileCompressionMethod, QStringLiteral("Deflated"));
    // 5007 bytes have to pack to less than about 500.
    EXPECT_LT(b.FilePackedSize(), b.FileSize / 10);
    EXPECT_FALSE(b.FileEncrypted);
    EXPECT_EQ(u.entry(2).FileName, QStringLiteral("x.xml"));
    // The entry is named /x.xml in the archive; its leading slash leaves no folder part.
    EXPECT_EQ(u.entry(2).FileDirectory, QString());
    // Entries are numbered from 1, so with two of them 3 is the first number out of range.
    EXPECT_THROW(u.entry(3), Error);
}

TEST_F(ZipArchives, ExtractsIntoOneFolderByteForByte)
{
    const QString flat = target(QStringLiteral("flat"));
    ClassUnZip u = listed(QStringLiteral("folders.zip"), flat);
    {
        // What comes out is for this program to read: its owner's only, in any folder.
        const FolderOthersMayRead open(flat);
        EXPECT_TRUE(u.Unzip()) << u.lastError().toStdString();
    }
    // Without UseFolderNames docs/a/b.xml is written as plain b.xml.
    EXPECT_EQ(filesUnder(flat), (QStringList{QStringLiteral("b.xml"), QStringLiteral("x.xml")}));
    EXPECT_EQ(contentOf(flat + QStringLiteral("/b.xml")), kB);
    EXPECT_EQ(contentOf(flat + QStringLiteral("/x.xml")), kX);
    // Read and write for the owner and nothing for group or others.
    EXPECT_EQ(accessOf(flat + QStringLiteral("/b.xml")), mode_t(0600));

    const QString kept = target(QStringLiteral("kept"));
    ClassUnZip withFolders = listed(QStringLiteral("folders.zip"), kept);
    // The option is set after the listing and still counts, as Unzip is what acts on it. The entry
    // /x.xml stays inside the target instead of going to the root of the file system.
    withFolders.options().UseFolderNames = true;
    EXPECT_TRUE(withFolders.Unzip());
    EXPECT_EQ(filesUnder(kept), (QStringList{QStringLiteral("docs/a/b.xml"), QStringLiteral("x.xml")}));

    // Entries 2 and 3 of five: only those come out.
    const QString some = target(QStringLiteral("some"));
    ClassUnZip five = listed(QStringLiteral("five.zip"), some);
    // After Directory the entries start out selected, so taking away 1, 4 and 5 leaves 2 and 3.
    for (const int i : {1, 4, 5})
        five.setFileSelected(i, false);
    EXPECT_EQ(five.includeList(), (QStringList{QStringLiteral("f2.txt"), QStringLiteral("f3.txt")}));
    EXPECT_TRUE(five.Unzip());
    EXPECT_EQ(filesUnder(some), (QStringList{QStringLiteral("f2.txt"), QStringLiteral("f3.txt")}));

    ClassUnZip none;
    EXPECT_FALSE(none.Unzip());   // no archive set
}

TEST_F(ZipArchives, AnExistingFileIsKeptUnlessTheOwnerSaysReplace)
{
    const QString folder = target(QStringLiteral("existing"));
    // Each file is closed at the end of its round, so the old text is on disk before anything is
    // extracted.
    for (const char* name : {"f1.txt", "f2.txt"}) {
        QFile f(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    ClassUnZip keep = listed(QStringLiteral("five.zip"), folder);
    // With no OverwritePrompt handler an existing file is kept, and keeping it is not a failure:
    // Unzip still answers true and writes the files that were not there.
    EXPECT_TRUE(keep.Unzip());
    EXPECT_EQ(contentOf(folder + QStringLiteral("/f1.txt")), QByteArray("old"));
    EXPECT_EQ(contentOf(folder + QStringLiteral("/f3.txt")), QByteArray("file 3"));

    ClassUnZip replace = listed(QStringLiteral("five.zip"), folder);
    QStringList asked;
    // The first run left all five files in place, so this one asks about each, in archive order.
    // The handler changes the response for f2.txt alone; leaving it untouched keeps the file,
    // which is why f1.txt still holds the old text.
    replace.events().OverwritePrompt = [&](const QString& file, int& response) {
        asked << QFileInfo(file).fileName();
        if (file.endsWith(QLatin1String("f2.txt")))
            response = ClassUnZip::ReplaceYes;
    };
    EXPECT_TRUE(replace.Unzip());
    EXPECT_EQ(asked, (QStringList{QStringLiteral("f1.txt"), QStringLiteral("f2.txt"), QStringLiteral("f3.txt"), QStringLiteral("f4.txt"),
                                  QStringLiteral("f5.txt")}));
    EXPECT_EQ(contentOf(folder + QStringLiteral("/f1.txt")), QByteArray("old"));
    EXPECT_EQ(contentOf(folder + QStringLiteral("/f2.txt")), QByteArray("file 2"));
}

TEST_F(ZipArchives, DamagedEncryptedHostileAndEmptyArchives)
{
    // Each row runs the whole sequence on one archive. Listing and extraction are judged apart,
    // since an archive can list well and still fail to unpack: encrypted.zip lists 2 entries,
    // answers false and yet writes plain.txt.
    const struct {
        const char* archive;
        bool useFolderNames;
        bool listed;          // Directory answers 0
        int count;
        bool extracted;       // Unzip answers true
        QStringList written;  // what the target folder holds afterwards
        const char* error;    // lastError contains this
    } cases[] = {
        {"empty.zip", false, true, 0, true, {}, ""},
        {"corrupt.zip", false, false, 0, false, {}, ""},
        // No password given: the encrypted entry is refused, the plain one comes out.
        {"encrypted.zip", false, true, 2, false, {QStringLiteral("plain.txt")}, "secret.OrvDoc"},
        // The entry that unpacks to 40 MB from a few kilobytes stops at the limit and leaves
        // nothing behind; the small ones, even highly compressed, come out.
        {"bomb.zip", false, true, 3, false, {QStringLiteral("small.OrvDoc"), QStringLiteral("zeros.txt")}, "bomb.OrvDoc"},
        {"traversal.zip", true, true, 1, false, {}, "not a safe file name"},
        {"traversal.zip", false, true, 1, true, {QStringLiteral("evil.txt")}, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The folders are case1 to case6 in table order; the check after the loop relies on case4
        // being the bomb.zip row.
        const QString folder = target(QStringLiteral("case%1").arg(++n));
        ClassUnZip u;
        u.setZipFile(archive(QLatin1String(c.archive)));
        u.setUnzipFolder(folder);
        u.options().UseFolderNames = c.useFolderNames;
        EXPECT_EQ(u.Directory() == 0, c.listed) << c.archive;
        EXPECT_EQ(u.FileCount(), c.count) << c.archive;
        // Unzip is called even where Directory failed, so corrupt.zip also shows that extraction
        // answers false and writes nothing.
        EXPECT_EQ(u.Unzip(), c.extracted) << c.archive;
        EXPECT_EQ(filesUnder(folder), c.written) << c.archive;
        EXPECT_TRUE(u.lastError().contains(QLatin1String(c.error))) << c.archive << ": " << u.lastError().toStdString();
    }
    // With folder names in use, ../evil.txt seen from out/case5 would be out/evil.txt. Without
    // them just the last part of the name is used, and the file lands inside case6.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("out/evil.txt"))));
    // The folder still holds what the loop extracted. The full 307200 bytes show that the limit
    // which stopped the large entry did not cut this one short.
    EXPECT_EQ(QFile(target(QStringLiteral("case4")) + QStringLiteral("/zeros.txt")).size(), 300 * 1024);
}

TEST_F(ZipArchives, CreatedArchivesRoundTripWithAndWithoutPassword)
{
    const QString source = target(QStringLiteral("source"));
    QDir(source).mkpath(QStringLiteral("sub"));
    const QList<QPair<QString, QByteArray>> files{{QStringLiteral("a.OrvDoc"), QByteArray("<a/>")},
                                                  {QStringLiteral("sub/b.OrvDoc"), QByteArray(3000, 'b')}};
    for (const auto& [name, bytes] : files) {
        QFile f(source + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    ClassZip zip;
    zip.BasePath = source;
    zip.ZipFile = archive(QStringLiteral("made.zip"));
    zip.RecurseSubDirs = true;
    zip.StoreFolderNames = true;
    // The pattern names no folder, yet with RecurseSubDirs it also finds sub/b.OrvDoc, and
    // StoreFolderNames keeps the sub part in the entry's name.
    zip.AddFileSpec(QStringLiteral("*.OrvDoc"));
    zip.Zip();
    ASSERT_TRUE(zip.Success()) << zip.lastError().toStdString();

    const QString out = target(QStringLiteral("made"));
    ClassUnZip u = listed(QStringLiteral("made.zip"), out);
    u.options().UseFolderNames = true;
    ASSERT_TRUE(u.Unzip()) << u.lastError().toStdString();
    for (const auto& [name, bytes] : files)
        EXPECT_EQ(contentOf(out + QLatin1Char('/') + name), bytes) << name.toStdString();

    zip.ClearFileSpecs();
    zip.AddFileSpec(QStringLiteral("sub/*"));
    zip.Delete();
    EXPECT_EQ(listed(QStringLiteral("made.zip"), out).FileCount(), 1);

    // Whether AES-256 works depends on how libzip was built. The skip comes here so that the part
    // without a password has already run.
    if (!zip_encryption_method_supported(ZIP_EM_AES_256, 1))
        GTEST_SKIP() << "this libzip encrypts nothing";
    ClassZip locked;
    locked.BasePath = source;
    locked.ZipFile = archive(QStringLiteral("locked.zip"));
    locked.Encrypt = true;
    // A password outside ASCII shows that writing and reading turn it into the same bytes.
    locked.events().PasswordRequest = [](QString& password, int, bool, bool&) { password = QStringLiteral("пароль"); };
    locked.AddFileSpec(QStringLiteral("a.OrvDoc"));
    locked.Zip();
    ASSERT_TRUE(locked.Success()) << locked.lastError().toStdString();

    const QString refused = target(QStringLiteral("refused"));
    ClassUnZip without = listed(QStringLiteral("locked.zip"), refused);
    // The list can be read without the password; just the contents need it.
    EXPECT_TRUE(without.entry(1).FileEncrypted);
    int asked = 0;
    without.events().PasswordRequest = [&](QString& password, bool&) {
        ++asked;
        password = QStringLiteral("   ");   // only blanks: refused, and not asked again
    };
    EXPECT_FALSE(without.Unzip());
    EXPECT_EQ(asked, 1);
    // A refused entry leaves no file behind, not even an empty one.
    EXPECT_TRUE(filesUnder(refused).isEmpty());

    const QString opened = target(QStringLiteral("opened"));
    ClassUnZip with = listed(QStringLiteral("locked.zip"), opened);
    with.events().PasswordRequest = [](QString& password, bool&) { password = QStringLiteral("пароль"); };
    EXPECT_TRUE(with.Unzip()) << with.lastError().toStdString();
    EXPECT_EQ(contentOf(opened + QStringLiteral("/a.OrvDoc")), QByteArray("<a/>"));
}

} // namespace
