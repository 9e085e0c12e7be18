#pragma once
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>

#include "db/connection.h"
#include "workstation/context.h"
#include "support/scripted_ui.h"

namespace orv::test {

QString engineName(Engine engine);

// "170, 93": message numbers as a failure names them.
std::string numberList(const QList<int>& numbers);

// Where the throwaway PostgreSQL server is ("" when none is configured).
QString postgresConnectionOptions();

// A fresh database for one test: a SQLite file in a temporary folder or a new database on the
// throwaway PostgreSQL server (with the citext extension). Dropped when the object goes.
class TestDatabase {
public:
    // Makes a template's database: given the connection string of a new empty database, fills it.
    using Builder = std::function<void(const QString& connectionString)>;

    TestDatabase(Engine engine, const QString& folder);
    // A copy of the template `templateName`: what many tests start from and none of them is
    // about (a schema), made once and then copied for each test, a file copy on SQLite and
    // CREATE DATABASE ... TEMPLATE on PostgreSQL. The first test process that asks for it makes
    // it with `build` while the others wait; a template is kept for as long as the test program
    // that made it is not rebuilt, so it never outlives the code that filled it.
    TestDatabase(Engine engine, const QString& folder, const QString& templateName, const Builder& build);
    ~TestDatabase();
    // The connection string that opens this database.
    QString connectionString() const { return m_connectionString; }
    Engine engine() const { return m_engine; }
    // A new, open connection to it.
    std::unique_ptr<Connection> connect() const;

private:
    Engine m_engine;
    QString m_connectionString;
    QString m_pgName;
};

// A workstation for a test: a temporary data folder with its local databases, a scripted UI
// and a context whose main connection is open on a fresh database of the engine.
class TestWorkstation {
public:
    TestWorkstation(const QString& root, const QString& mainConnectionString);
    ~TestWorkstation();
    ScriptedUiHost ui;
    std::unique_ptr<Context> ctx;
    QString dataFolder() const;
    // The boxes, by number, that were shown while the main connection had a transaction open:
    // the workstation fails the test that made it when any was (no box is on screen while a
    // transaction holds locks). A test that puts its own check in ui.transactionOpen keeps
    // to that one.
    QList<int> boxesInTransaction;
};

// The fixture every database test uses: the same test body runs on SQLite and on PostgreSQL.
// Without a PostgreSQL server the PostgreSQL runs are skipped, but under CI=true they fail.
class DbTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    void TearDown() override;

    // What the tests of a fixture start from when it is more than an empty database: the name
    // of a template and how it is filled, on the main connection of a workstation of its own
    // (db() and ctx() reach it while it runs). The template is made once for every test of the
    // same name (see TestDatabase), so what a fixture's tests are about never goes into it, and
    // two ways of filling never share a name.
    struct StartingPoint {
        QString templateName;
        std::function<void()> build;
    };
    virtual StartingPoint startingPoint() { return {}; }

    Engine engine() const { return GetParam(); }
    bool isPostgres() const { return GetParam() == Engine::PostgreSQL; }
    Context& ctx() { return *m_ws->ctx; }
    ScriptedUiHost& ui() { return m_ws->ui; }
    Connection& db() { return m_ws->ctx->mainConnection(); }
    TestDatabase& database() { return *m_db; }
    // A second workstation on the same main database (its own data folder and UI).
    std::unique_ptr<TestWorkstation> secondWorkstation();
    QString tempPath() const { return m_dir->path(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TestWorkstation> m_ws;
    int m_extraWorkstations = 0;
};

std::string engineParamName(const ::testing::TestParamInfo<Engine>& info);

} // namespace orv::test

// Runs every TEST_P of the suite on both engines.
#define ORV_ON_BOTH_ENGINES(Suite)                                                               \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                     \
                             ::testing::Values(::orv::Engine::SQLite, ::orv::Engine::PostgreSQL), \
                             ::orv::test::engineParamName)
