#include "db/connection.h"
#include "stock/stock_card.h"
#include "support/main_schema_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// The lookups of one batch's lines (its receipts on the stock card, the lines a sales line may
// take its batch's serial number from, the reservations of a batch, the batch's rest) are
// answered by the lines' indexes by batch, on the side a line names the batch on; no index of
// the lines holds the remaining quantity that every issue changes.
class BatchLinesIndexTest : public MainSchemaTest {
protected:
    QString plan(const QString& sql, const QVariantList& params)
    {
        QStringList steps;
        Cursor q = db().query(QStringLiteral("explain ") + (isPostgres() ? QString() : QStringLiteral("query plan ")) + sql, params);
        while (q.next())
            steps << q.value(isPostgres() ? 0 : 3).toString();
        return steps.join(QLatin1Char('\n'));
    }
};

TEST_P(BatchLinesIndexTest, ABatchsLinesAreReadThroughTheIndexesByBatch)
{
    // The server's plans follow its statistics: with a table scan priced out, a plan that still
    // reads the index shows the index answers the lookup.
    if (isPostgres())
        db().execute(QStringLiteral("set enable_seqscan = off"));
    const StockStatement usedUp = cardReceiptsOfBatch(ctx(), 5, true);
    const StockStatement holding = cardReceiptsOfBatch(ctx(), 5, false);
    const QVariantList serialParams{5, 1, 16, 5, 2};
    struct Case {
        const char* what;
        QString sql;
        QVariantList params;
        bool bothSides;   // the batch named on either side: both indexes
    } cases[] = {
        {"the stock card's receipts, used up ones too", usedUp.sql, usedUp.params, true},
        {"the stock card's receipts holding stock", holding.sql, holding.params, true},
        {"the incoming lines a sales line takes its serial number from",
         QStringLiteral("select list.list_number, list.serial_number from list inner join nakl on list.nakl_number=nakl.nakl_number"
                        " where ((list.reestr_number=?) and (nakl.nakl_type in (?, ?))"
                        " or (list.reestr2_number=?) and (list.reestr2_number>0) and (nakl.nakl_type=?))"
                        " and (nakl.utv<>0) and (list.kol_current>0) order by list.list_number"),
         serialParams, true},
        {"the reservations of a batch",
         QStringLiteral("select list.kol_current from list inner join nakl on nakl.nakl_number = list.nakl_number"
                        " where nakl.nakl_type=18 and list.reestr_number=? and nakl.utv<>0 and nakl.order_rezerved<>0 and list.kol_current>0"
                        " order by nakl.date_utv, nakl.nakl_number, list.list_number"),
         {5}, false},
        {"the batch's rest by its lines", QStringLiteral("select sum(kol_current) from list where reestr_number = ? or reestr2_number = ?"), {5, 5}, true},
    };
    for (const Case& c : cases) {
        const QString p = plan(c.sql, c.params);
        EXPECT_TRUE(p.contains(QStringLiteral("IX_list_reestr_number"), Qt::CaseInsensitive)) << c.what << "\n" << p.toStdString();
        // The side of the transfers by either index of it: the server takes the one of the lines
        // that name such a batch when it sees the value is one.
        if (c.bothSides) {
            EXPECT_TRUE(p.contains(QStringLiteral("IX_list_reestr2_number"), Qt::CaseInsensitive) ||
                        p.contains(QStringLiteral("IX_list_transfer_batch"), Qt::CaseInsensitive))
                << c.what << "\n" << p.toStdString();
        }
    }
    if (isPostgres())
        db().execute(QStringLiteral("reset enable_seqscan"));
}

TEST_P(BatchLinesIndexTest, NoIndexOfTheLinesHoldsTheRemainingQuantity)
{
    const QString sql = isPostgres()
                            ? QStringLiteral("select count(*) from pg_indexes where tablename = 'list' and indexdef ilike '%kol_current%'")
                            : QStringLiteral("select count(*) from sqlite_master m, pragma_index_info(m.name) i"
                                             " where m.type = 'index' and m.tbl_name = 'list' and (i.name = 'kol_current' or m.sql like '%kol_current%')");
    EXPECT_EQ(db().scalar(sql).toInt(), 0);
}

} // namespace

ORV_ON_BOTH_ENGINES(BatchLinesIndexTest);
