#include "db/connection.h"
#include "support/main_schema_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// A sale's walk of a batch's receipts reads the batch's receipt rows in the walk's order from an
// index: on the server one of the receipt rows alone, never the batch's issue rows; on a file
// database the batch-and-date index, which serves it as well without a further index to keep.
class IncomingRowsIndexTest : public MainSchemaTest {};

TEST_P(IncomingRowsIndexTest, TheWalksReadOfReceiptRowsIsAnsweredByAnIndex)
{
    if (isPostgres()) {
        // The server's plans depend on its statistics: its index is checked by its form.
        const QString definition =
            db().scalar(QStringLiteral("select indexdef from pg_indexes where indexname = 'ix_jrn_incoming_rows'")).toString();
        EXPECT_TRUE(definition.contains(QStringLiteral("(reestr_number, date_move, list_number) INCLUDE (nakl_type, rash_prih)")))
            << definition.toStdString();
        EXPECT_TRUE(definition.contains(QStringLiteral("WHERE (rash_prih <> 0)"))) << definition.toStdString();
        return;
    }
    // The walk's read of one document's batches, as the posting sends it.
    const QString sql = QStringLiteral(
        "explain query plan select doc.reestr_number, list.list_number, list.nakl_number, list.kol_current, list.cena_opt, list.cena_opt_dol,"
        " doc.kol as need from (select d.reestr_number, sum(d.kol) as kol from list d where d.nakl_number=? group by d.reestr_number) doc"
        " inner join list on list.list_number=(select jrn.list_number from jrn inner join list l on jrn.list_number=l.list_number"
        " where jrn.reestr_number=doc.reestr_number and jrn.nakl_type in (1, 3, 16, 17, 20) and jrn.rash_prih<>0 and l.kol_current>0"
        " order by jrn.date_move, jrn.list_number limit 1) order by doc.reestr_number");
    QStringList steps;
    Cursor q = db().query(sql, {1});
    while (q.next())
        steps << q.value(3).toString();
    const QString plan = steps.join(QLatin1Char('\n'));
    EXPECT_TRUE(plan.contains(QStringLiteral("INDEX IX_jrn_reestr_number_date_move"), Qt::CaseInsensitive)) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("IX_jrn_incoming_rows"), Qt::CaseInsensitive)) << plan.toStdString();
}

} // namespace

ORV_ON_BOTH_ENGINES(IncomingRowsIndexTest);
