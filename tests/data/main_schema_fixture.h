#pragma once
#include <QVariantMap>

#include "data/query_runner.h"
#include "schema/base_updater.h"
#include "schema/main_schema.h"
#include "schema/schema_def.h"
#include "support/db_fixture.h"

namespace orv::test {

// A test on a main database with the full current schema (base tables plus every upgrade
// step), with small helpers to add the rows a test needs.
class MainSchemaTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const TableDef& t : baseMainTables())
            db().execute(createTableSql(t, db().engine()));
        db().forgetSchemaCache();
        ASSERT_TRUE(base_updater(ctx(), db()));
        ui().clear();
    }

    // Adds a row to the table and returns its created key.
    int addRow(const QString& table, const QString& key, const QVariantMap& values)
    {
        auto rs = OpenRecordset(ctx(), QStringLiteral("select * from %1 where %2=0").arg(sqlIdentifier(table), key), &db(), LockType::Optimistic);
        if (!rs->isOpen())
            throw std::runtime_error("table cannot be opened");
        rs->addNew();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            rs->setValue(it.key(), it.value());
        rs->update();
        return rs->value(key).toInt();
    }
    int addUser(const QString& name, const QVariantMap& values = {})
    {
        QVariantMap v = values;
        v.insert(QStringLiteral("user_name"), name);
        return addRow(QStringLiteral("user"), QStringLiteral("user_number"), v);
    }
    int addDepartment(const QString& name, int post = 0)
    {
        return addRow(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("name_point"), name}, {QStringLiteral("post"), post}});
    }
    // A rights row of the user at the department; the given columns set, every other right 0.
    int addRights(int user, int point, const QVariantMap& rights = {})
    {
        QVariantMap v = rights;
        v.insert(QStringLiteral("user_number"), user);
        v.insert(QStringLiteral("point_number"), point);
        return addRow(QStringLiteral("user_rights"), QStringLiteral("user_rights_number"), v);
    }
};

} // namespace orv::test
