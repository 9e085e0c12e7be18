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

bool refuse(Context& ctx, int message, const QVariantList& params)
{
    ShowMessage(ctx, message, params);
    return false;
}

// What the line used of client orders' reservations goes back to the order lines and to the
// batch (saved by the caller).
void giveReservationsBack(Context& ctx, int listNumber, Recordset& batch)
{
    RecordsetPtr uses = lookup::open(ctx,
                                     QStringLiteral("select jrn_rezerv_number, list_rezerv_number, kol_rezerv from jrn_rezerv where list_number=?"
                                                    " order by jrn_rezerv_number"),
                                     {listNumber});
    for (; !uses->eof(); uses->moveNext()) {
        RecordsetPtr orderLine =
            openForChange(ctx, QStringLiteral("select list_number, kol_current from list where list_number=?"), {wholeOf(*uses, "list_rezerv_number")});
        if (!orderLine->eof()) {
            const double used = amountOf(*uses, "kol_rezerv");
            setField(*orderLine, "kol_current", amountOf(*orderLine, "kol_current") + used);
            orderLine->update();
            setField(batch, "kol_rezerv", amountOf(batch, "kol_rezerv") + used);
        }
        ctx.mainConnection().execute(QStringLiteral("delete from jrn_rezerv where jrn_rezerv_number=?"), {fieldOf(*uses, "jrn_rezerv_number")});
    }
}

} // namespace

RecordsetPtr issueRowsOf(Session& session, int listNumber)
{
    return lookup::open(session, QStringLiteral("select jrn_number, kol, list_prih_number from jrn where list_number=? and rash_prih=0 order by jrn_number"),
                        {listNumber});
}

bool giveIssuedStockBack(Context& ctx, const Recordset& line, int position, Recordset& batch)
{
    const QString name = textOf(line, "tovar_name");
    const int listNumber = wholeOf(line, "list_number");
    RecordsetPtr rows = issueRowsOf(ctx, listNumber);
    if (rows->eof())
        return refuse(ctx, Msg::LineHasNoIssueRows, {name, position});
    const double kol = amountOf(line, "kol");
    const double issued = NzValue(lookup::firstValue(ctx, QStringLiteral("select sum(kol) as skol from jrn where list_number=? and rash_prih=0"), {listNumber},
                                                     QStringLiteral("skol"), 0.0),
                                  0.0)
                              .toDouble();
    if (corr_op(ctx, kol - issued, kNineDecimals) != 0)
        return refuse(ctx, Msg::CorrectionRowsDoNotAddUp, {name, kol, issued, position});
    Connection& connection = ctx.mainConnection();
    for (; !rows->eof(); rows->moveNext()) {
        const int receipt = wholeOf(*rows, "list_prih_number");
        RecordsetPtr incoming = openForChange(ctx, QStringLiteral("select list_number, kol_current from list where list_number=?"), {receipt});
        if (incoming->eof())
            return refuse(ctx, Msg::IssuedFromReceiptNotFound, {name, receipt, position});
        setField(*incoming, "kol_current", corr_op(ctx, amountOf(*incoming, "kol_current") + amountOf(*rows, "kol"), kNineDecimals));
        incoming->update();
        connection.execute(QStringLiteral("delete from jrn where jrn_number=?"), {fieldOf(*rows, "jrn_number")});
    }
    giveReservationsBack(ctx, listNumber, batch);
    setField(batch, "kol", corr_op(ctx, amountOf(batch, "kol") + kol, kNineDecimals));
    setField(batch, "last_edit_date", GetNowFromDataBase(ctx));
    batch.update();
    return true;
}

bool takeReceivedStockBack(Context& ctx, Recordset& batch, double kol, const QString& tovarName, int position, double& left)
{
    left = corr_op(ctx, amountOf(batch, "kol") - kol, kNineDecimals);
    setField(batch, "kol", left);
    if (left < 0 && ShowMessage(ctx, Msg::BatchGoesNegativeGoOn, {tovarName, left, position}, vbOKCancel) == vbCancel)
        return false;
    setField(batch, "last_edit_date", GetNowFromDataBase(ctx));
    batch.update();
    return true;
}

bool deleteReceiptRow(Context& ctx, int listNumber, const QString& tovarName, int position)
{
    RecordsetPtr rows = lookup::open(ctx, QStringLiteral("select jrn_number from jrn where list_number=? and rash_prih<>0"), {listNumber});
    if (rows->eof())
        return ShowMessage(ctx, Msg::ReceiptRowMissingGoOn, {tovarName, position}, vbOKCancel) != vbCancel;
    if (rows->recordCount() > 1)
        return refuse(ctx, Msg::ReceiptRowsSeveral, {tovarName, position});
    ctx.mainConnection().execute(QStringLiteral("delete from jrn where jrn_number=?"), {fieldOf(*rows, "jrn_number")});
    return true;
}

void deleteBatchIfUnused(Session& session, int reestrNumber)
{
    if (lookup::anyRow(session, QStringLiteral("select jrn_number from jrn where reestr_number=? or reestr2_number=?"), {reestrNumber, reestrNumber}))
        return;
    if (lookup::anyRow(session,
                       QStringLiteral("select list.list_number from list inner join nakl on list.nakl_number=nakl.nakl_number"
                                      " where list.reestr_number=? and nakl.nakl_type<>?"),
                       {reestrNumber, code(DocType::PurchaseInvoice)}))
        return;
    session.mainConnection().execute(QStringLiteral("delete from reestr where reestr_number=?"), {reestrNumber});
}

} // namespace orv
