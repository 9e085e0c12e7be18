/*
 * Undoes what posting a document did to stock, one line at a time. For issued lines the
 * constructor loads the journal rows, the incoming lines' quantities and the reservation uses into
 * maps keyed by line number, and giveBack() works from those maps while writing to the database.
 * The free functions cover the receiving side: reducing the batch, deleting the receipt row and
 * dropping a batch that nothing names. A refusal can come after some statements have run, so the
 * caller must undo the transaction on false.
 */
#include "posting/stock_give_back.h"

#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "db/connection.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/locked_rows.h"
#include "posting/record_values.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

constexpr int kNineDecimals = 1000000000;

// Shows the message and answers false, so a step can refuse in a single return statement.
bool refuse(Context& ctx, int message, const QVariantList& params)
{
    ShowMessage(ctx, message, params);
    return false;
}

// The document's lines, as the statements below name them.
const QString kDocumentLines = QStringLiteral("select list_number from list where nakl_number=?");

} // namespace

IssuedStockGiveBack::IssuedStockGiveBack(Context& ctx, int naklNumber) : m_ctx(ctx), m_stamp(GetNowFromDataBase(ctx))
{
    RecordsetPtr rows = lookup::open(ctx,
                                     QStringLiteral("select list_number, jrn_number, kol, list_prih_number from jrn where rash_prih=0 and list_number in (%1)"
                                                    " order by list_number, jrn_number")
                                         .arg(kDocumentLines),
                                     {naklNumber});
    for (; !rows->eof(); rows->moveNext())
        m_issueRows[wholeOf(*rows, "list_number")].append({fieldOf(*rows, "jrn_number"), amountOf(*rows, "kol"), wholeOf(*rows, "list_prih_number")});

    // The subquery picks the same issue rows as the query above, so a receipt number missing from
    // m_incoming means that its line no longer exists. The fixed order makes concurrent roll-backs
    // lock shared lines in the same sequence, which keeps them from deadlocking on each other.
    RecordsetPtr incoming = openForChange(ctx,
                                          QStringLiteral("select list_number, kol_current from list where list_number in"
                                                         " (select jrn.list_prih_number from jrn where jrn.rash_prih=0 and jrn.list_number in (%1)) order by list_number")
                                              .arg(kDocumentLines),
                                          {naklNumber});
    for (; !incoming->eof(); incoming->moveNext())
        m_incoming.insert(wholeOf(*incoming, "list_number"), amountOf(*incoming, "kol_current"));

    RecordsetPtr uses = lookup::open(ctx,
                                     QStringLiteral("select list_number, list_rezerv_number, kol_rezerv from jrn_rezerv where list_number in (%1)"
                                                    " order by jrn_rezerv_number")
                                         .arg(kDocumentLines),
                                     {naklNumber});
    for (; !uses->eof(); uses->moveNext())
        m_uses[wholeOf(*uses, "list_number")].append({wholeOf(*uses, "list_rezerv_number"), amountOf(*uses, "kol_rezerv")});
}

// The shared empty list lets the method return a reference even for a line without issue rows.
const QList<IssueRow>& IssuedStockGiveBack::issueRowsOf(int listNumber) const
{
    static const QList<IssueRow> none;
    const auto rows = m_issueRows.constFind(listNumber);
    return rows == m_issueRows.cend() ? none : *rows;
}

// Call it once for a line: the maps keep the line's rows afterwards, so a second call would add
// the same quantities again.
bool IssuedStockGiveBack::giveBack(const Recordset& line, int position, Recordset& batch)
{
    const QString name = textOf(line, "tovar_name");
    const int listNumber = wholeOf(line, "list_number");
    const QList<IssueRow>& rows = issueRowsOf(listNumber);
    if (rows.isEmpty())
        return refuse(m_ctx, Msg::LineHasNoIssueRows, {name, position});
    const double kol = amountOf(line, "kol");
    // The sum is checked before the first write. A line of 5 with issue rows of 3 and 2 passes;
    // with rows of 3 and 1 the difference is 1 and the line is refused.
    double issued = 0;
    for (const IssueRow& row : rows)
        issued += row.kol;
    if (corr_op(m_ctx, kol - issued, kNineDecimals) != 0)
        return refuse(m_ctx, Msg::CorrectionRowsDoNotAddUp, {name, kol, issued, position});
    Connection& connection = m_ctx.mainConnection();
    for (const IssueRow& row : rows) {
        // The iterator points into the map, so the new quantity is kept for the next row that
        // names this receipt. With 4 on the incoming line and rows of 3 and 2, the updates write 7
        // and then 9; working from the loaded value both times would end at 6.
        const auto incoming = m_incoming.find(row.receipt);
        if (incoming == m_incoming.end())
            return refuse(m_ctx, Msg::IssuedFromReceiptNotFound, {name, row.receipt, position});
        *incoming = corr_op(m_ctx, *incoming + row.kol, kNineDecimals);
        connection.execute(QStringLiteral("update list set kol_current=? where list_number=?"), {*incoming, row.receipt});
    }
    // The rash_prih condition spares a receipt row of the same line, which deleteReceiptRow()
    // handles.
    connection.execute(QStringLiteral("delete from jrn where list_number=? and rash_prih=0"), {listNumber});
    // Must come before batch.update(): it changes kol_rezerv in the open record without saving it,
    // and the one update below writes that together with kol.
    giveReservationsBack(listNumber, batch);
    setField(batch, "kol", corr_op(m_ctx, amountOf(batch, "kol") + kol, kNineDecimals));
    setField(batch, "last_edit_date", m_stamp);
    batch.update();
    return true;
}

// What the line used of client orders' reservations goes back to the order lines and to the
// batch (saved by the caller).
void IssuedStockGiveBack::giveReservationsBack(int listNumber, Recordset& batch)
{
    const auto uses = m_uses.constFind(listNumber);
    if (uses == m_uses.cend())
        return;
    for (const ReservationUse& use : *uses) {
        // The order line is read again for each use, so two uses of one order line add up: the
        // second starts from what the first saved.
        RecordsetPtr orderLine = openForChange(m_ctx, QStringLiteral("select list_number, kol_current from list where list_number=?"), {use.orderLine});
        if (!orderLine->eof()) {
            setField(*orderLine, "kol_current", amountOf(*orderLine, "kol_current") + use.kol);
            orderLine->update();
            setField(batch, "kol_rezerv", amountOf(batch, "kol_rezerv") + use.kol);
        }
    }
    // Removes all of the line's uses at once, including those whose order line was not found.
    m_ctx.mainConnection().execute(QStringLiteral("delete from jrn_rezerv where list_number=?"), {listNumber});
}

bool takeReceivedStockBack(Context& ctx, Recordset& batch, double kol, const QString& tovarName, int position, double& left, const QDateTime& stamp)
{
    // The result is worked out first because the question shows it: a batch of 5 giving up 7
    // leaves -2. On Cancel `left` is already set and the open record holds the new kol, but
    // nothing has been saved.
    left = corr_op(ctx, amountOf(batch, "kol") - kol, kNineDecimals);
    setField(batch, "kol", left);
    if (left < 0 && ShowMessage(ctx, Msg::BatchGoesNegativeGoOn, {tovarName, left, position}, vbOKCancel) == vbCancel)
        return false;
    setField(batch, "last_edit_date", stamp.isValid() ? stamp : GetNowFromDataBase(ctx));
    batch.update();
    return true;
}

bool deleteReceiptRow(Context& ctx, int listNumber, const QString& tovarName, int position)
{
    RecordsetPtr rows = lookup::open(ctx, QStringLiteral("select jrn_number from jrn where list_number=? and rash_prih<>0"), {listNumber});
    // With no receipt row there is nothing to delete, and accepting the question counts as
    // success.
    if (rows->eof())
        return ShowMessage(ctx, Msg::ReceiptRowMissingGoOn, {tovarName, position}, vbOKCancel) != vbCancel;
    if (rows->recordCount() > 1)
        return refuse(ctx, Msg::ReceiptRowsSeveral, {tovarName, position});
    ctx.mainConnection().execute(QStringLiteral("delete from jrn where jrn_number=?"), {fieldOf(*rows, "jrn_number")});
    return true;
}

// The batch's quantity is not looked at here, so the caller must establish that it is empty. False
// means that the batch is still named somewhere and stays.
bool deleteBatchIfUnused(Session& session, int reestrNumber)
{
    if (lookup::anyRow(session, QStringLiteral("select jrn_number from jrn where reestr_number=? or reestr2_number=?"), {reestrNumber, reestrNumber}))
        return false;
    if (lookup::anyRow(session,
                       QStringLiteral("select list.list_number from list inner join nakl on list.nakl_number=nakl.nakl_number"
                                      " where list.reestr_number=? and nakl.nakl_type<>?"),
                       {reestrNumber, code(DocType::PurchaseInvoice)}))
        return false;
    session.mainConnection().execute(QStringLiteral("delete from reestr where reestr_number=?"), {reestrNumber});
    return true;
}

} // namespace orv
