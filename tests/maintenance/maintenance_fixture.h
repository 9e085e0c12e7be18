#pragma once
#include <memory>

#include "schema/default_main_database.h"
#include "schema/schema_def.h"
#include "support/db_fixture.h"

namespace orv::test {

// A main database on either engine (the source) and a new server database (the target) of a
// maintenance run. The target needs the PostgreSQL server, which the fixture already asks for.
class MaintenanceTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (postgresConnectionOptions().isEmpty())
            GTEST_SKIP() << "the target of a copy is a server database (set ORV_TEST_PG)";
        m_targetDb = std::make_unique<TestDatabase>(Engine::PostgreSQL, tempPath());
        m_target = m_targetDb->connect();
    }
    void TearDown() override
    {
        m_target.reset();
        m_targetDb.reset();
        DbTest::TearDown();
    }
    Connection& source() { return db(); }
    Connection& target() { return *m_target; }
    // The rows of a query on a connection, each row's values in order.
    static QList<QVariantList> rows(Connection& c, const QString& sql, const QVariantList& params = {})
    {
        Cursor q = c.query(sql, params);
        QList<QVariantList> out;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.columnCount(); ++i)
                row << q.value(i);
            out << row;
        }
        return out;
    }

    std::unique_ptr<TestDatabase> m_targetDb;
    std::unique_ptr<Connection> m_target;
};

// Both databases with the whole current schema of the main database, the target still empty.
class MainMaintenanceTest : public MaintenanceTest {
protected:
    void SetUp() override
    {
        MaintenanceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createMainSchema(source());
        createMainSchema(target());
        ui().clear();
    }
    // Inserts a row into the source with the given columns.
    void put(const QString& table, const QStringList& columns, const QVariantList& values)
    {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        source().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(sqlIdentifier(table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                         values);
    }
};

} // namespace orv::test
