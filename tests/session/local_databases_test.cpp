#include "db/connection.h"
#include "lang/message_ids.h"
#include "schema/local_tables.h"
#include "session/local_databases.h"
#include "session/shipped_data.h"
#include "support/scripted_ui.h"
#include "workstation/context.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using namespace orv::test;

namespace {

QString nameOf(LocalDatabase which)
{
    return localDatabaseFileName(which);
}

// A workstation started afresh on the same data folder each time, as the program is.
class Restarts {
public:
    Restarts()
    {
        PathRoots roots;
        roots.documents = m_dir.path() + QStringLiteral("/docs");
        roots.programs = m_dir.path() + QStringLiteral("/programs");
        roots.program = roots.programs + QStringLiteral("/orv3");
        m_paths = Paths(roots);
    }
    bool start()
    {
        ui.clear();
        ctx.reset();
        ctx = std::make_unique<Context>(ui, m_paths);
        ctx->setSystemLocale(QLocale::c());
        return openLocalDatabases(*ctx);
    }
    void stop() { ctx.reset(); }
    QString file(LocalDatabase which) const { return m_paths.dataFile(nameOf(which)); }
    // The files set aside so far.
    QString setAside() const
    {
        return QDir(m_paths.DefaultPath()).entryList({QStringLiteral("*.damaged-*")}, QDir::Files, QDir::Name).join(QLatin1Char(' '));
    }

    ScriptedUiHost ui;
    std::unique_ptr<Context> ctx;

private:
    QTemporaryDir m_dir;
    Paths m_paths{PathRoots{}};
};

QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void overwrite(const QString& file, qint64 offset, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(offset));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

enum class Damage { NotADatabase, DamagedPage };

// What a copy cut short or a disk fault leaves: a file that is no database at all, or one whose
// header is right and whose second page (the first table's) is garbage.
void damage(const QString& file, Damage how)
{
    const QByteArray garbage = QByteArray("this is not what a database page looks like ").repeated(100);
    if (how == Damage::NotADatabase)
        overwrite(file, 0, garbage.left(4096));
    else
        overwrite(file, 4096, garbage.left(4096));
}

struct Case {
    LocalDatabase which;
    Damage how;
};

class UnusableLocalDatabase : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(w.start());
        w.stop();
        // Give the database a second page, so there is one to damage.
        {
            Connection c;
            ASSERT_TRUE(c.open(QStringLiteral("Provider=SQLite;Data Source=") + file()));
            c.execute(QStringLiteral("create table t_spare (n integer primary key, v text)"));
            c.execute(QStringLiteral("insert into t_spare values (1, 'x')"));
        }
        damage(file(), GetParam().how);
        damaged = readAll(file());
    }
    QString file() const { return w.file(GetParam().which); }

    Restarts w;
    QByteArray damaged;
};

// The user agrees: the file is set aside under a dated name with its bytes as they were, and the
// program goes on with a new database made as on a first start.
TEST_P(UnusableLocalDatabase, IsSetAsideAndMadeAnewWithTheUsersConsent)
{
    w.ui.answers.enqueue(vbYes);
    ASSERT_TRUE(w.start());
    ASSERT_EQ(w.ui.numbers(), QList<int>{Msg::LocalDatabaseUnusable});
    const MessageRequest& asked = w.ui.messages.first();
    EXPECT_EQ(asked.buttons % 16, vbYesNo);
    EXPECT_EQ(asked.params.value(0), file());
    EXPECT_TRUE(asked.text.contains(file())) << asked.text.toStdString();
    EXPECT_TRUE(asked.text.contains(asked.params.value(2))) << asked.text.toStdString();

    const QString aside = QFileInfo(file()).dir().filePath(asked.params.value(2));
    EXPECT_TRUE(aside.contains(QStringLiteral(".damaged-")));
    EXPECT_EQ(readAll(aside), damaged);
    Connection& fresh = w.ctx->local(GetParam().which);
    for (const TableDef& t : localTables(GetParam().which))
        EXPECT_EQ(fresh.scalar(QStringLiteral("select count(*) from sqlite_master where lower(name) = lower(?)"), {t.name}).toInt(), 1)
            << t.name.toStdString();
    if (GetParam().which == LocalDatabase::Lp) {
        EXPECT_EQ(fresh.scalar(QStringLiteral("select count(*) from trans_table_msg")).toInt(), 2 * shippedMessages().size());
    }

    // The next start finds everything in order and asks nothing.
    ASSERT_TRUE(w.start());
    EXPECT_TRUE(w.ui.messages.isEmpty());
}

// The user refuses: the program does not start, and the file is left exactly as it was.
TEST_P(UnusableLocalDatabase, RefusedTheProgramDoesNotStartAndTheFileStays)
{
    w.ui.answers.enqueue(vbNo);
    EXPECT_FALSE(w.start());
    EXPECT_EQ(w.ui.numbers(), QList<int>{Msg::LocalDatabaseUnusable});
    EXPECT_EQ(readAll(file()), damaged);
    EXPECT_EQ(w.setAside().toStdString(), "");
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    QString name = nameOf(info.param.which).section(QLatin1Char('.'), 0, 0);
    name += info.param.how == Damage::NotADatabase ? QStringLiteral("_NotADatabase") : QStringLiteral("_DamagedPage");
    return name.toStdString();
}

// Settings, Filter and the message texts themselves are asked about before the message table is
// open; the others through it.
INSTANTIATE_TEST_SUITE_P(Local, UnusableLocalDatabase,
                         ::testing::Values(Case{LocalDatabase::Settings, Damage::NotADatabase}, Case{LocalDatabase::Lp, Damage::NotADatabase},
                                           Case{LocalDatabase::Lp, Damage::DamagedPage}, Case{LocalDatabase::Filter, Damage::NotADatabase},
                                           Case{LocalDatabase::Reports, Damage::DamagedPage}, Case{LocalDatabase::Journal, Damage::NotADatabase},
                                           Case{LocalDatabase::Journal, Damage::DamagedPage}),
                         caseName);

} // namespace
