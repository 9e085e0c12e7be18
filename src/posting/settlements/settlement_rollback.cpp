#include "posting/settlements/settlement_rollback.h"

#include "common/lookup.h"
#include "common/partners/partner_balances.h"
#include "db/decimal_round.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/attached_acts.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

const QString kDocumentSql = QStringLiteral("select * from nakl where nakl_number=?");

// Gives a released settlement back to the document's row when it is approved.
void giveBack(Recordset& doc, double amount, double amountDol)
{
    if (!flagOf(doc, "utv"))
        return;
    setField(doc, "sum_opl", roundNoise(amountOf(doc, "sum_opl") + amount));
    setField(doc, "sum_opl_dol", roundNoise(amountOf(doc, "sum_opl_dol") + amountDol));
    doc.update();
}

} // namespace

bool ReturnSumOpl(Context& ctx, int naklNumber, double amount, double amountDol)
{
    return inProcedure("ReturnSumOpl", [&] {
        RecordsetPtr doc = openForChange(ctx, kDocumentSql, {naklNumber});
        if (doc->eof())
            return refuse(ctx, Msg::DocumentNotFound, {naklNumber});
        giveBack(*doc, amount, amountDol);
        return true;
    });
}

namespace {

// The roll-back of the settlements of a document that is there. `held` is the document's row
// when the caller holds it: it then takes the amounts given back to the document itself and
// its settlement amounts cleared, and is not read again. `attached`, when given, is what the
// caller read of the documents attached to it.
bool rollbackFoundDocument(Context& ctx, int naklNumber, Recordset* held, PartnerBalances* after, const AttachedDocuments* attached)
{
    if (attached ? attached->settlementsRest : readAttachedDocuments(ctx, naklNumber).settlementsRest)
        return refuse(ctx, Msg::ApprovedDocumentsAttached, {naklNumber});
    const std::vector<SqlStatement> reads = settlementRollbackReads(ctx, naklNumber, 0);
    RecordsetPtr rows = lookup::open(ctx, reads[0].sql, reads[0].params, LockType::Optimistic);
    for (; !rows->eof(); rows->moveNext()) {
        const double amount = amountOf(*rows, "sum_opl");
        const double amountDol = amountOf(*rows, "sum_opl_dol");
        for (const char* side : {"nakl1_number", "nakl2_number"}) {
            const int number = wholeOf(*rows, side);
            if (held && number == naklNumber) {
                inProcedure("ReturnSumOpl", [&] { giveBack(*held, amount, amountDol); });
            } else if (!ReturnSumOpl(ctx, number, amount, amountDol)) {
                return false;
            }
        }
        rows->deleteCurrent();
    }
    // Without a held row the document is read for its changes only now: the settlements given
    // back above may have named it.
    RecordsetPtr read;
    if (!held)
        read = openForChange(ctx, kDocumentSql, {naklNumber});
    Recordset& doc = held ? *held : *read;
    const int partner = wholeOf(doc, "point2_number");
    const SqlStatement pointRead = settlementRollbackReads(ctx, naklNumber, partner)[1];
    RecordsetPtr point = lookup::open(ctx, pointRead.sql, pointRead.params, LockType::Optimistic);
    PartnerBalances balances;
    if (!point->eof()) {
        balances = CliSaldoCalcs(ctx, partner);
        setField(*point, "saldo", balances.saldo);
        setField(*point, "saldo_dol", balances.saldoDol);
        setField(*point, "last_edit_date", GetNowFromDataBase(ctx));
        point->update();
    }
    for (const char* column : {"sum_vzr", "sum_vzr_dol", "sum_opl", "sum_opl_dol"})
        setField(doc, column, 0.0);
    doc.update();
    if (after)
        *after = balances;
    return true;
}

} // namespace

std::vector<SqlStatement> settlementRollbackReads(Session& session, int naklNumber, int partner)
{
    return {{QStringLiteral("select * from jrn_opl where nakl1_number=? or nakl2_number=? order by jrn_opl_number"), {naklNumber, naklNumber}},
            forChange(session, QStringLiteral("select point_number, saldo, saldo_dol, last_edit_date from point where point_number=?"), {partner})};
}

bool RollbackOpl(Context& ctx, int naklNumber)
{
    return inProcedure("RollbackOpl", [&] {
        if (!lookup::anyRow(ctx, kDocumentSql, {naklNumber}))
            return refuse(ctx, Msg::DocumentNotFound, {naklNumber});
        return rollbackFoundDocument(ctx, naklNumber, nullptr, nullptr, nullptr);
    });
}

bool RollbackOplOfHeldDocument(Context& ctx, Recordset& doc, PartnerBalances* after, const AttachedDocuments* attached)
{
    return inProcedure("RollbackOpl", [&] { return rollbackFoundDocument(ctx, wholeOf(doc, "nakl_number"), &doc, after, attached); });
}

} // namespace orv
