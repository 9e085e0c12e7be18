#include "db/connection.h"
#include "db/cursor.h"
#include "lang/message_ids.h"
#include "schema/local_tables.h"
#include "session/local_databases.h"
#include "session/shipped_data.h"
#include "session/read_only_file.h"
#include "support/scripted_ui.h"
#include "workstation/context.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

enum class Damage { NotADatabase, DamagedPage, Emptied };

// What a copy cut short, a full disk or a disk fault leaves: a file that is no database at all,
// one whose header is right and whose second page (the first table's) is garbage, or one of no
// bytes.
void damage(const QString& file, Damage how)
{
    const QByteArray garbage = QByteArray("this is not what a database page looks like ").repeated(100);
    if (how == Damage::NotADatabase) {
        overwrite(file, 0, garbage.left(4096));
    } else if (how == Damage::DamagedPage) {
        overwrite(file, 4096, garbage.left(4096));
    } else {
        QFile f(file);
        ASSERT_TRUE(f.resize(0));
    }
}

struct Case {
    LocalDatabase which;
    Damage how;
};

// The question each damage asks: an empty file names what its database held. (A page of
// garbage makes the engine's check fail outright; see DamagedLocalDatabase for a file whose
// check lists its faults.)
int questionOf(const Case& c)
{
    if (c.how != Damage::Emptied)
        return Msg::LocalDatabaseUnusable;
    switch (c.which) {
    case LocalDatabase::Settings: return Msg::SettingsDatabaseEmpty;
    case LocalDatabase::Filter: return Msg::FilterDatabaseEmpty;
    case LocalDatabase::Lp: return Msg::LanguageDatabaseEmpty;
    case LocalDatabase::Reports: return Msg::ReportsDatabaseEmpty;
    case LocalDatabase::Journal: return Msg::JournalDatabaseEmpty;
    }
    return 0;
}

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
    ASSERT_EQ(w.ui.numbers(), QList<int>{questionOf(GetParam())});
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
    EXPECT_EQ(w.ui.numbers(), QList<int>{questionOf(GetParam())});
    EXPECT_EQ(readAll(file()), damaged);
    EXPECT_EQ(w.setAside().toStdString(), "");
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    QString name = nameOf(info.param.which).section(QLatin1Char('.'), 0, 0);
    name += info.param.how == Damage::NotADatabase ? QStringLiteral("_NotADatabase")
            : info.param.how == Damage::DamagedPage ? QStringLiteral("_DamagedPage")
                                                    : QStringLiteral("_Emptied");
    return name.toStdString();
}

// Settings, Filter and the message texts themselves are asked about before the message table is
// open; the others through it.
INSTANTIATE_TEST_SUITE_P(Local, UnusableLocalDatabase,
                         ::testing::Values(Case{LocalDatabase::Settings, Damage::NotADatabase}, Case{LocalDatabase::Lp, Damage::NotADatabase},
                                           Case{LocalDatabase::Lp, Damage::DamagedPage}, Case{LocalDatabase::Filter, Damage::NotADatabase},
                                           Case{LocalDatabase::Reports, Damage::DamagedPage}, Case{LocalDatabase::Journal, Damage::NotADatabase},
                                           Case{LocalDatabase::Journal, Damage::DamagedPage}, Case{LocalDatabase::Settings, Damage::Emptied},
                                           Case{LocalDatabase::Filter, Damage::Emptied}, Case{LocalDatabase::Lp, Damage::Emptied},
                                           Case{LocalDatabase::Reports, Damage::Emptied}, Case{LocalDatabase::Journal, Damage::Emptied}),
                         caseName);

// A file damaged in many places: the question shows the first three faults the engine's check
// lists and how many there are, not the whole listing.
// A settings database the workstation may read and not write opens as it is, and its first
// write (a window's layout, a parameter) fails long after the start. It is named at the start,
// as a database that cannot be used; kept as it is, the program does not start.
TEST(ReadOnlyLocalDatabase, IsNamedAtTheStart)
{
    Restarts w;
    ASSERT_TRUE(w.start());
    w.stop();
    const QString file = w.file(LocalDatabase::Settings);
    const QByteArray before = readAll(file);
    {
        ReadOnlyFile readOnly(file);
        if (!readOnly.made())
            GTEST_SKIP() << "the file cannot be made read-only here";
        w.ui.answers.enqueue(vbNo);
        EXPECT_FALSE(w.start());
        ASSERT_EQ(w.ui.numbers(), QList<int>{Msg::LocalDatabaseUnusable});
        EXPECT_EQ(w.ui.messages[0].params.value(0), file);
        EXPECT_TRUE(w.ui.messages[0].text.contains(QLatin1String("read-only"))) << w.ui.messages[0].text.toStdString();
        w.stop();
        EXPECT_EQ(readAll(file), before);
        // No side file of the journal is left with the access of a file it could not write.
        for (const char* side : {"-wal", "-shm"})
            EXPECT_FALSE(QFileInfo::exists(file + QLatin1String(side))) << side;
    }
    // The file writable again: the next start goes through, asking nothing.
    w.ui.clear();
    EXPECT_TRUE(w.start()) << testing::PrintToString(w.ui.numbers());
    EXPECT_TRUE(w.ui.messages.isEmpty()) << testing::PrintToString(w.ui.numbers());
}

// A view named as the workstation's parameters' table stood where the table belongs: the start
// stopped with the engine's text. The database is named as one that cannot be used; set aside,
// the program starts with a new one.
TEST(LocalDatabaseWithAViewForATable, IsNamedAndMayBeSetAside)
{
    Restarts w;
    ASSERT_TRUE(w.start());
    w.stop();
    const QString file = w.file(LocalDatabase::Settings);
    {
        Connection c;
        ASSERT_TRUE(c.open(QStringLiteral("Provider=SQLite;Data Source=") + file));
        c.execute(QStringLiteral("drop table local_par"));
        c.execute(QStringLiteral("create view local_par as select 'x' as param_name, 'y' as param_value"));
    }
    w.ui.answers.enqueue(vbYes);
    ASSERT_TRUE(w.start());
    ASSERT_EQ(w.ui.numbers(), QList<int>{Msg::LocalDatabaseUnusable});
    EXPECT_TRUE(w.ui.messages[0].text.contains(QLatin1String("view named local_par"))) << w.ui.messages[0].text.toStdString();
    EXPECT_FALSE(w.setAside().isEmpty());
    Connection c;
    ASSERT_TRUE(c.open(QStringLiteral("Provider=SQLite;Data Source=") + file));
    EXPECT_EQ(c.scalar(QStringLiteral("select type from sqlite_master where name = 'local_par'")).toString(), QStringLiteral("table"));
}

TEST(DamagedLocalDatabase, TheQuestionShowsTheFirstThreeFaultsAndTheirCount)
{
    Restarts w;
    ASSERT_TRUE(w.start());
    w.stop();
    const QString file = w.file(LocalDatabase::Settings);
    qint64 pageSize = 0;
    {
        Connection c;
        ASSERT_TRUE(c.open(QStringLiteral("Provider=SQLite;Data Source=") + file));
        c.execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
        c.execute(QStringLiteral("create table t_spare (n integer primary key, v text)"));
        for (int i = 0; i < 400; ++i)
            c.execute(QStringLiteral("insert into t_spare values (?, ?)"), {i, QString(200, QLatin1Char('x'))});
        pageSize = c.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    }
    // Every other leaf page of that table (and only of that table, so the file still opens)
    // claims fragments it does not have: one fault each, which the check lists and reads on past.
    QList<qint64> leaves;
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const QByteArray filler(200, 'x');
        for (qint64 at = pageSize; at + pageSize <= bytes.size(); at += pageSize) {
            const QByteArray page = bytes.mid(at, pageSize);
            if (page.at(0) == 0x0D && page.contains(filler))
                leaves << at;
        }
    }
    ASSERT_GE(leaves.size(), 10);
    for (int i = 0; i < 10; i += 2)
        overwrite(file, leaves[i] + 7, QByteArray("\xff", 1));

    w.ui.answers.enqueue(vbNo);
    EXPECT_FALSE(w.start());
    ASSERT_EQ(w.ui.numbers(), QList<int>{Msg::LocalDatabaseDamaged}) << w.ui.messages.value(0).text.toStdString();
    const MessageRequest& asked = w.ui.messages.first();
    const int faults = asked.params.value(3).toInt();
    EXPECT_EQ(faults, 5) << asked.text.toStdString();
    EXPECT_EQ(asked.params.value(1).split(QLatin1Char('\n')).size(), 3) << asked.text.toStdString();
    EXPECT_FALSE(asked.params.value(1).contains(QStringLiteral("*** in database"))) << asked.text.toStdString();
    EXPECT_TRUE(asked.text.contains(QString::number(faults))) << asked.text.toStdString();
}

// A filter file of an older program names the working filter's key "filter_id": the start
// renames it and keeps the user's filter rows, which the report run still reads in their order.
TEST(OlderFilterDatabase, KeepsItsWorkingFilterUnderTheNewKeyName)
{
    Restarts w;
    {
        // The file as the older program made it.
        QDir().mkpath(QFileInfo(w.file(LocalDatabase::Filter)).path());
        Connection c;
        ASSERT_TRUE(c.open(QStringLiteral("Provider=SQLite;Data Source=") + w.file(LocalDatabase::Filter), true));
        c.execute(QStringLiteral("create table current_filter (filter_id integer primary key autoincrement, field_name integer,"
                                 " field_value text, incl_excl integer default 0)"));
        c.execute(QStringLiteral("insert into current_filter (field_name, field_value, incl_excl) values (0, 'Main store', 0), (4, 'Milk%', -1)"));
    }
    ASSERT_TRUE(w.start());
    Connection& filter = w.ctx->local(LocalDatabase::Filter);
    EXPECT_TRUE(filter.tableColumns(QStringLiteral("current_filter")).contains(QStringLiteral("report_filter_number")));
    EXPECT_FALSE(filter.tableColumns(QStringLiteral("current_filter")).contains(QStringLiteral("filter_id")));
    QStringList rows;
    Cursor q = filter.query(QStringLiteral("select report_filter_number, field_value from current_filter order by report_filter_number"));
    while (q.next())
        rows << QStringLiteral("%1 %2").arg(q.value(0).toInt()).arg(q.value(1).toString());
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1 Main store"), QStringLiteral("2 Milk%")}));
    // A new row takes the next key; a second start changes nothing.
    filter.execute(QStringLiteral("insert into current_filter (field_name, field_value) values (1, 'Clients')"));
    EXPECT_EQ(filter.scalar(QStringLiteral("select max(report_filter_number) from current_filter")).toInt(), 3);
    w.stop();
    ASSERT_TRUE(w.start());
    EXPECT_EQ(w.ctx->local(LocalDatabase::Filter).scalar(QStringLiteral("select count(*) from current_filter")).toInt(), 3);
}

} // namespace
