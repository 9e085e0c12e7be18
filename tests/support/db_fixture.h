#pragma once
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "db/connection.h"
#include "workstation/context.h"
#include "support/scripted_ui.h"

namespace orv::test {

QString engineName(Engine engine);

// Where the throwaway PostgreSQL server is ("" when none is configured).
QString postgresConnectionOptions();

// A fresh database for one test: a SQLite file in a temporary folder or a new database on the
// throwaway PostgreSQL server (with the citext extension). Dropped when the object goes.
class TestDatabase {
public:
    TestDatabase(Engine engine, const QString& folder);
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
};

// The fixture every database test uses: the same test body runs on SQLite and on PostgreSQL.
// Without a PostgreSQL server the PostgreSQL runs are skipped, but under CI=true they fail.
class DbTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    void TearDown() override;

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
