#pragma once
#include <QVariantMap>

#include "db/query_runner.h"
#include "schema/base_updater.h"
#include "schema/main_schema.h"
#include "schema/schema_def.h"
#include "support/schema_fixture.h"

namespace orv::test {

// A test on a main database with the full current schema (base tables plus every upgrade
// step), with small helpers to add the rows a test needs.
class MainSchemaTest : public SchemaTest {
protected:
    // Base tables brought up to date by the upgrade, as a workstation meets an old database.
    void createSchema() override
    {
        for (const TableDef& t : baseMainTables())
            db().execute(createTableSql(t, db().engine()));
        db().forgetSchemaCache();
        ASSERT_NO_THROW(base_updater(ctx(), db()));
    }
    QString schemaTemplateName() const override { return QStringLiteral("upgraded schema"); }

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
