#include "db/connection.h"
#include "support/main_schema_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// The busiest lookups of the stock journal and the batches are answered from an index alone on
// the file database too, where the columns the server carries in the index leaves are trailing
// key columns.
class IndexPlanTest : public MainSchemaTest {
protected:
    QString plan(const QString& sql, const QVariantList& params)
    {
        QStringList steps;
        Cursor q = db().query(QStringLiteral("explain query plan ") + sql, params);
        while (q.next())
            steps << q.value(3).toString();
        return steps.join(QLatin1Char('\n'));
    }
};

TEST_P(IndexPlanTest, StockLookupsAreCoveredByAnIndex)
{
    if (isPostgres())
        GTEST_SKIP() << "the server's plans depend on its statistics; the index definitions are shared";
    struct Case {
        const char* sql;
        const char* index;
    } cases[] = {   // each with two parameters
        {"select sum(case when rash_prih <> 0 then kol else -kol end) from jrn where reestr_number = ? and date_move <= ?",
         "COVERING INDEX IX_jrn_reestr_number_date_move"},
        {"select reestr_number, kol from reestr where tovar_number = ? and point_number = ? and kol > 0 order by reestr_number",
         "COVERING INDEX IX_reestr_open_batches"},
        {"select nakl_number from nakl where nakl_type = ? and date_nakl >= ?", "COVERING INDEX IX_nakl_type_date"},
    };
    for (const Case& c : cases) {
        const QString p = plan(QString::fromLatin1(c.sql), {1, QStringLiteral("2015-01-01 00:00:00")});
        EXPECT_TRUE(p.contains(QString::fromLatin1(c.index), Qt::CaseInsensitive)) << c.sql << "\n" << p.toStdString();
    }
}

// On the server the same indexes carry the read columns in their leaves, and the open batches
// index holds only batches with stock left.
TEST_P(IndexPlanTest, TheServerIndexesCarryTheirColumnsAndTheOpenBatchesOnly)
{
    if (!isPostgres())
        GTEST_SKIP() << "the file database's form is checked by its plans";
    const auto definition = [&](const char* index) {
        return db().scalar(QStringLiteral("select indexdef from pg_indexes where indexname = ?"), {QString::fromLatin1(index).toLower()}).toString();
    };
    EXPECT_TRUE(definition("IX_jrn_reestr_number_date_move").contains(QStringLiteral("INCLUDE")));
    EXPECT_TRUE(definition("IX_nakl_type_date").contains(QStringLiteral("INCLUDE (nakl_number, utv)")));
    const QString open = definition("IX_reestr_open_batches");
    EXPECT_TRUE(open.contains(QStringLiteral("INCLUDE (kol)"))) << open.toStdString();
    EXPECT_TRUE(open.contains(QStringLiteral("WHERE (kol > "))) << open.toStdString();
}

} // namespace

ORV_ON_BOTH_ENGINES(IndexPlanTest);
