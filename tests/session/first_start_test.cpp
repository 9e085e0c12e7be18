#include "db/connection.h"
#include "schema/default_main_database.h"
#include "schema/local_tables.h"
#include "schema/main_schema.h"
#include "session/shipped_data.h"
#include "workstation/paths.h"

#include "schema/catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace orv;
using namespace orv::test;

namespace {

// Rounds of each start count. Each round is a new workstation; ORV_FIRST_START_ROUNDS=50 runs
// the long trial.
int rounds()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("ORV_FIRST_START_ROUNDS", &ok);
    return ok && n > 0 ? n : 5;
}

// The program's start (tests/first_start), built beside the tests.
QString driver()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orv_first_start"));
}

// The data folder the driver uses under these documents: the program folder is the tests'
// folder, so the data folder mirrors it, as for any program outside the standard place.
QString dataFolder(const QString& documents)
{
    PathRoots roots = PathRoots::fromPlatform();
    roots.documents = documents;
    return Paths(roots).DefaultPath();
}

struct Ended {
    int exitCode = -1;
    QString errors;
};

// Starts `count` programs on one documents folder at the same moment and waits for them all.
std::vector<Ended> startTogether(const QString& documents, int count)
{
    std::vector<std::unique_ptr<QProcess>> programs;
    for (int i = 0; i < count; ++i) {
        programs.push_back(std::make_unique<QProcess>());
        programs.back()->start(driver(), {documents});
    }
    std::vector<Ended> out;
    for (auto& p : programs) {
        Ended e;
        if (p->waitForFinished(-1) && p->exitStatus() == QProcess::NormalExit)
            e.exitCode = p->exitCode();
        e.errors = QString::fromLocal8Bit(p->readAllStandardError());
        out.push_back(e);
    }
    return out;
}

std::unique_ptr<Connection> openFile(const QString& file)
{
    auto c = std::make_unique<Connection>();
    if (!c->open(QStringLiteral("Provider=SQLite;Data Source=") + file))
        return nullptr;
    return c;
}

int count(Connection& c, const QString& sql, const QVariantList& params = {})
{
    return c.scalar(sql, params).toInt();
}

// One main database of the current schema and local databases holding each shipped row once.
void expectOneCompleteSet(const QString& folder)
{
    auto main = openFile(QDir(folder).filePath(defaultMainDatabaseFileName()));
    ASSERT_TRUE(main) << "no main database";
    EXPECT_EQ(readCatalogue(*main).tables.keys(), columnNames(currentMainTables()).keys());

    auto lp = openFile(QDir(folder).filePath(localDatabaseFileName(LocalDatabase::Lp)));
    ASSERT_TRUE(lp);
    EXPECT_EQ(count(*lp, QStringLiteral("select count(*) from lang")), shippedLanguages().size());
    EXPECT_EQ(count(*lp, QStringLiteral("select count(*) from trans_table_msg")), 2 * shippedMessages().size());
    EXPECT_EQ(count(*lp, QStringLiteral("select count(*) from (select distinct lang_number, code_msg from trans_table_msg)")),
              2 * shippedMessages().size());
    EXPECT_EQ(count(*lp, QStringLiteral("select count(*) from trans_table_word")),
              count(*lp, QStringLiteral("select count(*) from (select distinct lang_number, lower(base_word), lower(form_name), "
                                        "lower(field_name) from trans_table_word)")));
    const int queries = QDir(QStringLiteral(":/shipped/sql/queries")).entryList({QStringLiteral("*.sql")}, QDir::Files).size();
    EXPECT_EQ(count(*lp, QStringLiteral("select count(*) from QueryList")), queries);
    EXPECT_EQ(count(*lp, QStringLiteral("select count(distinct lower(query_name)) from QueryList")), queries);

    for (LocalDatabase which : {LocalDatabase::Settings, LocalDatabase::Filter, LocalDatabase::Reports, LocalDatabase::Journal}) {
        auto c = openFile(QDir(folder).filePath(localDatabaseFileName(which)));
        ASSERT_TRUE(c) << localDatabaseFileName(which).toStdString();
        for (const TableDef& t : localTables(which))
            EXPECT_EQ(count(*c, QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ?"), {t.name}), 1)
                << t.name.toStdString();
    }
    // No file half-written or left over by a start that lost the race.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files), QStringList());
}

// A double click too many on the icon of a new workstation: every start comes up, the data
// folder ends with one complete set of databases, and the next start opens them as they are.
TEST(FirstStart, SeveralStartsAtOnceOnANewWorkstationLeaveOneCompleteSetOfDatabases)
{
    ASSERT_TRUE(QFile::exists(driver()));
    for (const int together : {2, 4}) {
        for (int round = 1; round <= rounds(); ++round) {
            SCOPED_TRACE(testing::Message() << together << " starts at once, round " << round);
            QTemporaryDir documents;
            ASSERT_TRUE(documents.isValid());
            for (const Ended& e : startTogether(documents.path(), together))
                EXPECT_EQ(e.exitCode, 0) << e.errors.toStdString();
            expectOneCompleteSet(dataFolder(documents.path()));
            if (HasFailure())
                return;

            const std::vector<Ended> later = startTogether(documents.path(), 1);
            EXPECT_EQ(later.front().exitCode, 0) << later.front().errors.toStdString();
        }
    }
}

} // namespace
