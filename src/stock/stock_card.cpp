/*
 * Reads and saves the card of one batch and supplies the statements for its movements, receipts,
 * reservations and the journal entries of a receipt line. The card, its saving and the movement
 * span run their SQL at once; the other functions return a statement with its bound values for the
 * caller to run. Some statements are written out here, others add a where clause to a named query
 * and rely on the table names and aliases that query uses.
 */
#include "stock/stock_card.h"

#include "common/lookup.h"
#include "db/error.h"
#include "db/recordset.h"
#include "db/transaction.h"
#include "session/named_sql.h"
#include "workstation/context.h"

#include <QDateTime>

namespace orv {

namespace {

QString namedQuery(Context& ctx, const QString& name)
{
    const QString sql = GetSql(ctx, name).trimmed();
    if (sql.isEmpty())
        throw errors::statementFailed(QStringLiteral("The named query %1 is missing.").arg(name));
    return sql;
}

// The journal row's parties: the receiving side of a transfer (type 3) sees them the other way.
const QString kParties = QStringLiteral(
    "(case when jrn.nakl_type=3 then point_1.name_point else point.name_point end) as from_to, "
    "(case when jrn.nakl_type=3 then point.name_point else point_1.name_point end) as my_point");

// One row per journal entry. rash_prih splits kol into two columns: with kol 5, a rash_prih of 1
// or -1 gives prihod 5 and rashod 0, and 0 gives prihod 0 and rashod 5. The %1 takes kParties. An
// entry without its document, batch or first department drops out through the inner joins; a
// missing second department or author only leaves Nulls.
const QString kDetailed = QStringLiteral(
    "select jrn.jrn_number, jrn.reestr_number, reestr.post_number, point.point_number, %1, reestr.point_number, "
    "reestr.tovar_number, jrn.kol*abs(jrn.rash_prih) as prihod, jrn.kol*(abs(jrn.rash_prih)-1)*(-1) as rashod, jrn.cena_opt, "
    "jrn.cena_rozn, jrn.cena_opt_dol, jrn.cena_dol, jrn.date_move, jrn.nakl_type, nakl.doc_number, jrn.rash_prih, jrn.kurs, "
    "nakl.nakl_number, nakl.osn, jrn.list_prih_number, author.user_name, jrn.serial_number, jrn.list_number "
    "from jrn inner join nakl on nakl.nakl_number=jrn.nakl_number inner join reestr on reestr.reestr_number=jrn.reestr_number "
    "inner join point point_1 on point_1.point_number=nakl.point1_number left join point on point.point_number=nakl.point2_number "
    "left join \"user\" author on author.user_number=nakl.user_number "
    "where jrn.reestr_number=? and jrn.date_move>=? and jrn.date_move<? ");

// Grouped by document line and price, the quantities summed, within the period on every engine.
const QString kSummarised = QStringLiteral(
    "select 0 as jrn_number, jrn.reestr_number, reestr.post_number, point.point_number, %1, reestr.point_number, "
    "reestr.tovar_number, sum(jrn.kol*abs(jrn.rash_prih)) as prihod, sum(jrn.kol*(abs(jrn.rash_prih)-1)*(-1)) as rashod, "
    "list.cena_opt, jrn.cena_rozn, list.cena_opt_dol, jrn.cena_dol, jrn.date_move, jrn.nakl_type, nakl.doc_number, jrn.rash_prih, "
    "jrn.kurs, nakl.nakl_number, nakl.osn, 0 as list_prih_number, author.user_name, list.serial_number "
    "from jrn left join nakl on nakl.nakl_number=jrn.nakl_number left join reestr on reestr.reestr_number=jrn.reestr_number "
    "left join list on list.list_number=jrn.list_number left join point point_1 on point_1.point_number=nakl.point1_number "
    "left join point on point.point_number=nakl.point2_number left join \"user\" author on author.user_number=nakl.user_number "
    "where jrn.reestr_number=? and jrn.date_move>=? and jrn.date_move<? "
    "group by jrn.reestr_number, reestr.post_number, point.point_number, point.name_point, point_1.name_point, reestr.point_number, "
    "reestr.tovar_number, list.cena_opt, jrn.cena_rozn, list.cena_opt_dol, jrn.cena_dol, jrn.date_move, jrn.nakl_type, "
    "nakl.doc_number, jrn.rash_prih, jrn.kurs, nakl.nakl_number, nakl.osn, author.user_name, list.serial_number");

} // namespace

std::shared_ptr<Recordset> readStockCard(Context& ctx, int reestrNumber)
{
    // The batch's comment is read once more under its own alias, because tovar.* and reestr.* are
    // joined in one row and may carry equal column names, as they do with tovar_number.
    RecordsetPtr row = lookup::open(ctx,
                                    QStringLiteral("select tovar.*, reestr.*, reestr.comment as batch_comment, point.name_point, izmer.izmer_name from reestr "
                                                   "inner join tovar on tovar.tovar_number=reestr.tovar_number "
                                                   "inner join point on point.point_number=reestr.point_number "
                                                   "left join izmer on izmer.izmer_number=tovar.izmer_number where reestr.reestr_number=?"),
                                    {reestrNumber});
    // Also the result when the batch's goods item or department has no row, as both are inner
    // joins; a missing unit does not hide the card.
    if (row->isEmpty())
        return nullptr;
    // The caller gets the recordset already standing on its single row, and owns it from here on.
    row->moveFirst();
    return std::shared_ptr<Recordset>(std::move(row));
}

void saveStockCard(Context& ctx, int reestrNumber, const QString& comment, double kolMin)
{
    Connection& db = ctx.mainConnection();
    Transaction t(db);
    // A negative minimum is stored as 0: -3 becomes 0.
    const int written = db.execute(QStringLiteral("update reestr set comment=?, kol_min=? where reestr_number=?"),
                                   {comment, kolMin < 0 ? 0.0 : kolMin, reestrNumber});
    // Exactly one row must have been written. If the batch has gone meanwhile, the exception
    // leaves before the commit.
    if (written != 1)
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("The batch %1 is no longer in stock.").arg(reestrNumber));
    t.commit();
}

StockStatement movementsOfBatch(int reestrNumber, const QDate& start, const QDate& end, bool detailed)
{
    // Both statements hold one %1 and the same three marks in the same order, so one list of
    // values serves either. The end day counts whole: 1 to 31 March binds 1 March 00:00 and 1
    // April 00:00, the latter excluded by "<". The summarised form adds up entries alike in all
    // grouped columns, so issues of 2 and 3 show as 5, and it gives 0 as jrn_number because such a
    // row stands for no single entry.
    return {(detailed ? kDetailed : kSummarised).arg(kParties),
            {reestrNumber, QDateTime(start, QTime(0, 0)), QDateTime(end.addDays(1), QTime(0, 0))}};
}

StockStatement cardReceiptsOfBatch(Context& ctx, int reestrNumber, bool showUsedUp)
{
    // The outer brackets around the "or" matter: without them the kol_current test would bind to
    // the second-batch side alone. That test drops lines with 0 or Null left and keeps negative
    // ones. Unlike receiptsOfBatch, this takes type 20 too and sets no order.
    return {namedQuery(ctx, QStringLiteral("ReceiptGridQuery")) +
                QStringLiteral(" where ((reestr_number=? and nakl_type in (1, 16, 17, 20)) or (reestr2_number=? and reestr2_number>0))") +
                (showUsedUp ? QString() : QStringLiteral(" and kol_current<>0")),
            {reestrNumber, reestrNumber}};
}

// The batch serves only to find the goods item and the department, so reservations of the same
// goods from other batches there are listed too. reservationTip is narrower: it asks for the batch
// itself and an open quantity.
StockStatement reservationsOfBatch(Context& ctx, int reestrNumber)
{
    // The batch's own goods item and department, whatever the working state says.
    return {namedQuery(ctx, QStringLiteral("RezervedGoods")) +
                QStringLiteral(" where list.tovar_number=(select tovar_number from reestr where reestr_number=?) and "
                               "nakl.point1_number=(select point_number from reestr where reestr_number=?) and nakl.nakl_type=18 and "
                               "nakl.utv<>0 and nakl.order_rezerved<>0"),
            {reestrNumber, reestrNumber}};
}

StockStatement calculationOfLine(Context& ctx, int listNumber)
{
    // rash_prih=0 picks the entries that the movements count as rashod, here those written for the
    // line itself.
    return {namedQuery(ctx, QStringLiteral("CalculationQuery")) + QStringLiteral(" where jrn.list_number=? and jrn.rash_prih=0"), {listNumber}};
}

StockStatement returnsOfLine(Context& ctx, int listNumber)
{
    // Goes by list_prih_number, the receipt line an entry refers to, and takes the entries on the
    // prihod side.
    return {namedQuery(ctx, QStringLiteral("CalculationQuery")) + QStringLiteral(" where jrn.list_prih_number=? and jrn.rash_prih<>0"), {listNumber}};
}

std::optional<std::pair<QDate, QDate>> movementSpan(Context& ctx, int reestrNumber)
{
    RecordsetPtr span = lookup::open(ctx, QStringLiteral("select min(date_move), max(date_move) from jrn where reestr_number=?"), {reestrNumber});
    if (span->isEmpty())
        return std::nullopt;
    span->moveFirst();
    // min and max without a group by give one row even for a batch with no entries, so the Null is
    // what tells that there was no movement.
    if (span->value(0).isNull())
        return std::nullopt;
    // The times are dropped, which suits movementsOfBatch: a last entry on 5 May at 14:30 gives 5
    // May, and that function reads up to 6 May 00:00.
    return std::pair{span->value(0).toDateTime().date(), span->value(1).toDateTime().date()};
}

} // namespace orv
