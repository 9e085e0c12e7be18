#include "common/row_insert.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/query_runner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <sys/mount.h>

using namespace orv;

namespace {

// A database file on a small file system of its own that the test fills to the last byte, so
// that a write's commit cannot put its pages in the write-ahead log. The engine takes the
// change in memory and fails only at the commit, which an insert outside a transaction makes
// when its statement ends. A file database alone: a server's full disk is the server's.
class FullDiskTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        m_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_dir->isValid());
        m_mount = m_dir->filePath(QStringLiteral("disk"));
        ASSERT_TRUE(QDir().mkpath(m_mount));
        if (::mount("tmpfs", m_mount.toLocal8Bit().constData(), "tmpfs", 0, "size=512k") != 0)
            GTEST_SKIP() << "a small file system cannot be mounted here (it needs the right to mount, as CI has): " << std::strerror(errno);
        m_mounted = true;
        m_file = m_mount + QStringLiteral("/full.db");
        {
            Connection make;
            ASSERT_TRUE(make.open(QStringLiteral("Provider=SQLite;Data Source=") + m_file, true)) << make.lastErrorText().toStdString();
            make.execute(QStringLiteral("create table t (n integer primary key autoincrement, s text)"));
        }
        ASSERT_TRUE(m_db.open(QStringLiteral("Provider=SQLite;Data Source=") + m_file)) << m_db.lastErrorText().toStdString();
        // The log and the shared memory beside the file are made by the first read.
        m_db.scalar(QStringLiteral("select count(*) from t"));
        fillTheDisk();
    }
    void TearDown() override
    {
        m_db.close();
        if (m_mounted)
            ::umount2(m_mount.toLocal8Bit().constData(), MNT_DETACH);
    }

    void fillTheDisk()
    {
        QFile filler(m_mount + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
    }

    // The rows the file holds, read on a connection of its own once there is room again.
    int rowsStored()
    {
        QFile::remove(m_mount + QStringLiteral("/filler"));
        m_db.close();
        Connection check;
        EXPECT_TRUE(check.open(QStringLiteral("Provider=SQLite;Data Source=") + m_file));
        return check.scalar(QStringLiteral("select count(*) from t")).toInt();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_mount;
    QString m_file;
    bool m_mounted = false;
    Connection m_db;
};

// Each way the program inserts one row outside a transaction, those that answer its new key
// among them: on a full disk each raises the engine's error, and no row is there.
TEST_P(FullDiskTest, AnInsertWhoseCommitFailsRaisesAndStoresNothing)
{
    const QString way = QString::fromLatin1(GetParam());
    const QHash<QString, std::function<void()>> ways{
        {QStringLiteral("execute"), [&] { m_db.execute(QStringLiteral("insert into t (s) values (?)"), {QStringLiteral("a")}); }},
        {QStringLiteral("executeReturning"),
         [&] {
             QVariantList key;
             m_db.executeReturning(QStringLiteral("insert into t (s) values (?) returning n"), {QStringLiteral("a")}, &key);
         }},
        {QStringLiteral("recordsetUpdate"),
         [&] {
             RecordsetPtr rs = OpenRecordset(m_db, QStringLiteral("select * from t"), {}, LockType::Optimistic);
             rs->addNew();
             rs->setValue(QStringLiteral("s"), QStringLiteral("a"));
             rs->update();
         }},
        {QStringLiteral("insertRow"), [&] { insertRow(m_db, QStringLiteral("t"), QStringLiteral("n"), {{QStringLiteral("s"), QStringLiteral("a")}}); }},
    };
    try {
        ways.value(way)();
        ADD_FAILURE() << way.toStdString() << " answered as if the row were stored";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.description().contains(QLatin1String("full"), Qt::CaseInsensitive)) << e.description().toStdString();
    }
    EXPECT_EQ(rowsStored(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, FullDiskTest, ::testing::Values("execute", "executeReturning", "recordsetUpdate", "insertRow"));

} // namespace
