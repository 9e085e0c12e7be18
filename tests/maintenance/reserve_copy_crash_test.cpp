#include "db/connection_string.h"
#include "db/cursor.h"
#include "db/sqlite_file_copy.h"
#include "maintenance/reserve_copy.h"
#include "support/schema_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <csignal>
#include <random>
#include <sys/stat.h>

using namespace orv;
using namespace orv::test;

namespace {

// A workstation making reserve copies, or restoring them, is killed (SIGKILL) at random
// moments in the middle of a copy, most of them near its end. After each kill the file it was putting in place
// (the chosen copy, the working database) holds the old content or the new one, whole, and the
// next start of the program leaves no unfinished copy behind. ORV_RESERVE_CRASH_KILLS sets the
// number of kills of each kind (a dozen here; run hundreds by hand) and ORV_RESERVE_CRASH_SEED
// the moments.
class ReserveCopyCrashTest : public SchemaTest {
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Some megabytes, so that a copy takes a while to kill it in.
        db().execute(QStringLiteral("insert into izmer (izmer_number, izmer_name) values (1, '0')"));
        db().execute(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000)"
                                    " insert into tovar (tovar_name) select 'Goods item ' || i || ' ' || hex(randomblob(60)) from n"));
        m_folder = tempPath() + QStringLiteral("/ws");
        m_working = m_folder + QStringLiteral("/docs/ORV3DataBase/orv_be.db");
        QDir().mkpath(QFileInfo(m_working).absolutePath());
        QDir().mkpath(m_folder + QStringLiteral("/elsewhere"));
        copySqliteDatabase(GetParameterFromConnection(db().givenConnectionString(), QStringLiteral("Data Source")), m_working);
    }

    static int kills()
    {
        const char* n = std::getenv("ORV_RESERVE_CRASH_KILLS");
        return n ? std::atoi(n) : 12;
    }
    static std::uint32_t seed()
    {
        const char* n = std::getenv("ORV_RESERVE_CRASH_SEED");
        return n ? std::uint32_t(std::strtoul(n, nullptr, 10)) : 11;
    }
    static QString child() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orv_reserve_copy_crash_child")); }

    // The version a database file holds (the first unit's name), or why it holds none.
    static QString versionOf(const QString& file)
    {
        if (!QFileInfo::exists(file))
            return QStringLiteral("(no file)");
        Connection c;
        if (!c.open(QStringLiteral("Provider=SQLite;Data Source=") + file))
            return QStringLiteral("(does not open: ") + c.lastErrorText() + QLatin1Char(')');
        try {
            const QString check = c.scalar(QStringLiteral("PRAGMA quick_check")).toString();
            if (check != QLatin1String("ok"))
                return QStringLiteral("(damaged: ") + check + QLatin1Char(')');
            return c.scalar(QStringLiteral("select izmer_name from izmer where izmer_number = 1")).toString();
        } catch (const std::exception& e) {
            return QStringLiteral("(unreadable: ") + QString::fromLocal8Bit(e.what()) + QLatin1Char(')');
        }
    }

    // A copy of the working database holding `version`.
    QString copyHolding(const QString& version)
    {
        const QString file = m_folder + QStringLiteral("/elsewhere/") + version + QStringLiteral(".orvbk");
        copySqliteDatabase(m_working, file);
        Connection c;
        c.open(QStringLiteral("Provider=SQLite;Data Source=") + file);
        c.execute(QStringLiteral("update izmer set izmer_name = ? where izmer_number = 1"), {version});
        return file;
    }

    // Starts the child and kills it at a random moment of a copy, most often near its end, where
    // the copy is put in place: one whole copy is timed first, and the kill comes within the
    // second half of that time, or a little after, counted from the next copy's start. What the
    // child said.
    QByteArray runAndKill(const QStringList& args, std::mt19937& random, QString& failure)
    {
        QProcess p;
        p.start(child(), QStringList{m_folder, m_working} + args);
        if (!p.waitForStarted()) {
            failure = QStringLiteral("the child did not start: ") + p.errorString();
            return {};
        }
        QByteArray said;
        QElapsedTimer timer;
        const auto readUntil = [&](const QByteArray& line, int count) {
            while (said.count(line) < count && p.state() == QProcess::Running) {
                p.waitForReadyRead(1000);
                said += p.readAllStandardOutput();
            }
        };
        // "copying <version>" or "restoring <copy>".
        const QByteArray begins = QByteArrayLiteral("ing ");
        readUntil(begins, 1);
        timer.start();
        readUntil(QByteArrayLiteral("done "), 1);
        const qint64 whole = std::max<qint64>(2, timer.elapsed());
        readUntil(begins, 2);
        timer.start();
        const qint64 wait = std::uniform_int_distribution<qint64>(whole / 2, whole * 11 / 10)(random);
        while (p.state() == QProcess::Running && timer.elapsed() < wait) {
            p.waitForReadyRead(int(std::max<qint64>(1, wait - timer.elapsed())));
            said += p.readAllStandardOutput();
        }
        const qint64 pid = p.processId();
        if (p.state() == QProcess::Running && pid > 0)
            ::kill(pid_t(pid), SIGKILL);
        p.waitForFinished();
        said += p.readAllStandardOutput();
        if (p.exitStatus() != QProcess::CrashExit)
            failure = QStringLiteral("the child ended by itself (%1): %2").arg(p.exitCode()).arg(QString::fromLocal8Bit(p.readAllStandardError()));
        return said;
    }

    // The ".part" files (and what an engine kept beside them) anywhere in the workstation's folder.
    QStringList partsLeft() const
    {
        QStringList out;
        QDirIterator it(m_folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (file.contains(QLatin1String(".part")))
                out << file;
        }
        return out;
    }

    QString m_folder;
    QString m_working;
};

TEST_P(ReserveCopyCrashTest, AKilledCopyOrRestoreLeavesTheOldFileOrTheNewOneAndTheNextStartNoPart)
{
    const QString chosen = copyHolding(QStringLiteral("0"));
    const QString copyA = copyHolding(QStringLiteral("A"));
    const QString copyB = copyHolding(QStringLiteral("B"));
    struct Kind {
        const char* name;
        QStringList args;
        QString target;   // the file the child puts in place
    };
    const QList<Kind> kinds = {
        {"reserve copy", {QStringLiteral("copy"), chosen}, chosen},
        {"restore", {QStringLiteral("restore"), copyA, copyB}, m_working},
    };
    std::mt19937 random(seed());
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        QString standing = versionOf(kind.target);
        int midway = 0;
        for (int k = 0; k < kills(); ++k) {
            SCOPED_TRACE(testing::Message() << "kill " << k << " (seed " << seed() << ")");
            QString failure;
            const QByteArray said = runAndKill(kind.args, random, failure);
            ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
            // What stood when the child died, and what it was putting in its place.
            QString coming;
            for (const QByteArray& line : said.split('\n')) {
                const QString l = QString::fromLocal8Bit(line);
                if (l.startsWith(QLatin1String("copying ")))
                    coming = l.mid(8);
                else if (l.startsWith(QLatin1String("restoring ")))
                    coming = versionOf(l.mid(10));
                else if (l == QLatin1String("done 1"))
                    standing = std::exchange(coming, QString());
                else if (l.startsWith(QLatin1String("done ")))
                    coming.clear();
            }
            midway += coming.isEmpty() ? 0 : 1;
            const QString found = versionOf(kind.target);
            EXPECT_TRUE(found == standing || (!coming.isEmpty() && found == coming))
                << "found " << found.toStdString() << ", standing " << standing.toStdString() << ", coming " << coming.toStdString();
            standing = found;

            // The next start.
            {
                TestWorkstation next(m_folder, QString());
                removeStaleReserveCopyParts(*next.ctx);
            }
            EXPECT_EQ(partsLeft(), QStringList());
        }
        EXPECT_GT(midway, 0) << "no kill landed in the middle of a copy";
        RecordProperty(kind.name, midway);
    }
    // The copies are the owner's alone, wherever they are saved.
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(chosen).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);
}

INSTANTIATE_TEST_SUITE_P(File, ReserveCopyCrashTest, ::testing::Values(Engine::SQLite), engineParamName);

} // namespace
