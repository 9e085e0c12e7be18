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
        // The batches of a goods item at a department, largest first, as a posting picks them.
        {"select * from reestr where point_number=? and tovar_number=? order by kol desc", "INDEX IX_reestr_tovar_point"},
        {"select nakl_number from nakl where nakl_type = ? and date_nakl >= ?", "COVERING INDEX IX_nakl_type_date"},
        // A partner's balance in either currency, from one index.
        {"select sum(case when nakl.rash_prih <> 0 then nakl.sum_vzr else -nakl.sum_vzr end) from nakl"
         " where nakl.point2_number = ? and nakl.utv <> 0 and nakl.date_utv <= ?",
         "COVERING INDEX IX_nakl_sum_vzr"},
        {"select sum(case when nakl.rash_prih <> 0 then nakl.sum_vzr_dol else -nakl.sum_vzr_dol end) from nakl"
         " where nakl.point2_number = ? and nakl.utv <> 0 and nakl.date_utv <= ?",
         "COVERING INDEX IX_nakl_sum_vzr"},
        // Whether another document brought stock back in on a receipt's lines or issued from them
        // (its roll-back asks): the first by the partial index of the lines named, the second
        // through the batches of the receipt's own rows.
        {"select jrn.list_prih_number from list inner join jrn on jrn.list_prih_number=list.list_number and jrn.rash_prih<>0"
         " where list.nakl_number=? and jrn.nakl_number<>?",
         "INDEX IX_jrn_list_prih_number"},
        {"select issue.list_prih_number from jrn receipt inner join jrn issue on issue.reestr_number=receipt.reestr_number"
         " and issue.list_prih_number=receipt.list_number and issue.rash_prih=0 where receipt.nakl_number=? and receipt.rash_prih<>0"
         " and issue.nakl_number<>?",
         "INDEX IX_jrn_reestr_number_date_move"},
    };
    for (const Case& c : cases) {
        const QString p = plan(QString::fromLatin1(c.sql), {1, QStringLiteral("2015-01-01 00:00:00")});
        EXPECT_TRUE(p.contains(QString::fromLatin1(c.index), Qt::CaseInsensitive)) << c.sql << "\n" << p.toStdString();
    }
}

// On the server the same indexes carry the read columns in their leaves, and the receipt rows
// index holds only the rows that bring stock in.
TEST_P(IndexPlanTest, TheServerIndexesCarryTheirColumnsAndTheReceiptRowsOnly)
{
    if (!isPostgres())
        GTEST_SKIP() << "the file database's form is checked by its plans";
    const auto definition = [&](const char* index) {
        return db().scalar(QStringLiteral("select indexdef from pg_indexes where indexname = ?"), {QString::fromLatin1(index).toLower()}).toString();
    };
    EXPECT_TRUE(definition("IX_jrn_reestr_number_date_move").contains(QStringLiteral("INCLUDE")));
    EXPECT_TRUE(definition("IX_nakl_type_date").contains(QStringLiteral("INCLUDE (nakl_number, utv)")));
    EXPECT_TRUE(definition("IX_nakl_sum_vzr").contains(QStringLiteral("INCLUDE (rash_prih, sum_vzr, sum_vzr_dol)")));
    const QString receipts = definition("IX_jrn_incoming_rows");
    EXPECT_TRUE(receipts.contains(QStringLiteral("WHERE (rash_prih <> "))) << receipts.toStdString();
}

} // namespace

ORV_ON_BOTH_ENGINES(IndexPlanTest);
