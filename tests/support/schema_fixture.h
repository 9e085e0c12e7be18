#pragma once
#include <QFile>
#include <QVariantMap>

#include "db/connection.h"
#include "db/query_runner.h"
#include "schema/default_main_database.h"
#include "schema/schema_def.h"
#include "support/db_fixture.h"

namespace orv::test {

// A test on a main database with the full current schema, with small helpers that add the rows
// a test needs and read what the error report wrote.
class SchemaTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().forgetSchemaCache();
        ui().clear();
    }
    // The schema is made once as a template and copied for each test.
    StartingPoint startingPoint() override { return {schemaTemplateName(), [this] { createSchema(); }}; }
    // How the schema is made; the users' tests build it through the upgrade instead. A fixture
    // that makes it another way names its own template too.
    virtual void createSchema() { createMainSchema(db()); }
    virtual QString schemaTemplateName() const { return QStringLiteral("current schema"); }

    // Adds a row through the recordset (so defaults and the created key are read back) and
    // returns its created key.
    int addRow(const QString& table, const QString& key, const QVariantMap& values)
    {
        auto rs = OpenRecordset(db(), QStringLiteral("select * from %1 where %2=0").arg(sqlIdentifier(table), key), {}, LockType::Optimistic);
        if (!rs->isOpen())
            throw std::runtime_error("table cannot be opened");
        rs->addNew();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            rs->setValue(it.key(), it.value());
        rs->update();
        return rs->value(key).toInt();
    }
    // What the error report has written so far ("" when nothing).
    QString reportText()
    {
        QFile f(ctx().paths().dataFile(QStringLiteral("report.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    bool reported(const QString& procedure)
    {
        return reportText().contains(QStringLiteral("CurrentFunction=") + procedure + QLatin1Char('"'));
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
    int count(const QString& table, const QString& where = QStringLiteral("1=1"), const QVariantList& params = {})
    {
        return scalar(QStringLiteral("select count(*) from %1 where %2").arg(sqlIdentifier(table), where), params).toInt();
    }
};

} // namespace orv::test
