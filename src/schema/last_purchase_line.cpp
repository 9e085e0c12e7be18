#include "schema/last_purchase_line.h"

#include "db/connection.h"
#include "schema/document_type.h"

namespace orv {

namespace {

// The item's newest approved purchase-invoice line, leaving one document out (0: none left out);
// correlated with the updated tovar row. Parameters: the type code, the document left out.
const QString kNewestLine = QStringLiteral(
    "(select l.list_number from list l inner join nakl n on n.nakl_number = l.nakl_number"
    " where l.tovar_number = tovar.tovar_number and n.utv <> 0 and n.nakl_type = ? and n.nakl_number <> ?"
    " order by n.date_utv desc, n.nakl_number desc, l.list_number desc limit 1)");

} // namespace

QString lastPurchaseLineColumn()
{
    return QStringLiteral("last_zak_list");
}

void recountLastPurchaseLines(Connection& connection)
{
    // One pass over the purchase lines (not a search per item): fast without the upgrade's
    // indexes and on a long history.
    connection.execute(QStringLiteral("update tovar set last_zak_list = 0"));
    connection.execute(QStringLiteral(
                           "update tovar set last_zak_list = newest.list_number from"
                           " (select l.tovar_number, l.list_number, row_number() over (partition by l.tovar_number"
                           " order by n.date_utv desc, n.nakl_number desc, l.list_number desc) as place"
                           " from list l inner join nakl n on n.nakl_number = l.nakl_number where n.utv <> 0 and n.nakl_type = ?) newest"
                           " where newest.tovar_number = tovar.tovar_number and newest.place = 1"),
                       {code(DocType::PurchaseInvoice)});
}

void recordLastPurchaseLines(Connection& connection, int naklNumber)
{
    // The mark stays where it names a line of an approved purchase invoice newer than this one.
    // An item not known yet is looked up once through its history (this invoice, marked
    // approved before its lines are posted, among it), and known from then on.
    connection.execute(QStringLiteral(
                           "update tovar set last_zak_list = case when last_zak_list is null then coalesce(%1, 0)"
                           " else (select max(l.list_number) from list l where l.nakl_number = ? and l.tovar_number = tovar.tovar_number) end"
                           " where tovar_number in (select tovar_number from list where nakl_number = ?)"
                           " and not exists (select 1 from list pl inner join nakl pn on pn.nakl_number = pl.nakl_number"
                           " inner join nakl d on d.nakl_number = ?"
                           " where pl.list_number = tovar.last_zak_list and pn.utv <> 0 and pn.nakl_number <> d.nakl_number"
                           " and (pn.date_utv > d.date_utv or (pn.date_utv = d.date_utv and pn.nakl_number > d.nakl_number)))")
                           .arg(kNewestLine),
                       {code(DocType::PurchaseInvoice), 0, naklNumber, naklNumber, naklNumber});
}

void forgetLastPurchaseLines(Connection& connection, int naklNumber)
{
    connection.execute(QStringLiteral("update tovar set last_zak_list = coalesce(%1, 0)"
                                      " where last_zak_list in (select list_number from list where nakl_number = ?)")
                           .arg(kNewestLine),
                       {code(DocType::PurchaseInvoice), naklNumber, naklNumber});
}

} // namespace orv
