#include <gtest/gtest.h>

#include "db/sql_dialect.h"
#include "platform/report/report_connection.h"
#include "goods_table.h"
#include "support/db_fixture.h"
#include "workstation/context.h"

namespace orv::report::test {
namespace {

using ReportConnectionTest = orv::test::DbTest;

TEST_P(ReportConnectionTest, ReportSqlReadsButNeverWrites)
{
    createGoods(db());
    db().execute(QStringLiteral("insert into tovar(tovar_name) values (?)"), {QStringLiteral("Bread")});
    auto ro = openReportConnection(db());

    Cursor c = runReportQuery(*ro, {QStringLiteral("select tovar_name, 'a;b' from tovar where tovar_name like ?;"), {QStringLiteral("B%")}});
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(0).toString(), QStringLiteral("Bread"));
    EXPECT_EQ(c.value(1).toString(), QStringLiteral("a;b"));

    for (const char* write : {"delete from tovar", "select 1; delete from tovar", "update tovar set tovar_name = 'x'",
                              "with gone as (delete from tovar returning tovar_number) select * from gone"}) {
        EXPECT_THROW(runReportQuery(*ro, {ConvertSqlDialect(QLatin1String(write), engine()), {}}), Error) << write;
    }
    // The connection itself refuses a write that does not come through the check.
    EXPECT_THROW(ro->execute(QStringLiteral("delete from tovar")), Error);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from tovar where tovar_name = 'Bread'")).toInt(), 1);
}

ORV_ON_BOTH_ENGINES(ReportConnectionTest);

} // namespace
} // namespace orv::report::test
