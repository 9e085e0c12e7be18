/*
 * Turns chosen stock batches into rows of list under one nakl header, then rewrites the header's
 * sums. Both public functions run through addGoods, which has openTarget accept the document, adds
 * the lines, calls writeTotals and commits. The order matters: the sums are taken from lines
 * already stored, so writeTotals has to follow the last line's update. The early return inside the
 * loop leaves the transaction uncommitted, which drops the lines written before it.
 */
#include "documents/quick_input.h"

#include <cmath>

#include "common/documents/doc_totals.h"
#include "common/goods/goods_lookups.h"
#include "common/lookup.h"
#include "common/settings/batch_attributes.h"
#include "session/global_params.h"
#include "common/stock/stock_rests.h"
#include "db/error.h"
#include "db/transaction.h"
#include "documents/line_fields.h"
#include "common/documents/new_rows.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/record_values.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

// Decides three things in addGoods: whether a batch already in the document is skipped, how the
// quantity fields are filled, and which sums go into the header.
enum class Target { Waybill, CorrectionAct };

// What a line takes for a batch text that is Null: an empty text, stored as such.
const QString kNoText = QString(QLatin1String(""));

// The document's header for update; null after the refusal's message.
RecordsetPtr openTarget(Context& ctx, int naklNumber, const QList<int>& reestrNumbers)
{
    if (reestrNumbers.isEmpty()) {
        ShowMessage(ctx, Msg::NoRegisterRowsSelected);
        return nullptr;
    }
    // Opened for optimistic update because this same record is what writeTotals fills and stores
    // at the end of the run.
    RecordsetPtr header = lookup::open(ctx, QStringLiteral("select * from nakl where nakl_number=?"), {naklNumber}, LockType::Optimistic);
    if (header->eof()) {
        ShowMessage(ctx, Msg::AddGoodsDocumentNotFound, {naklNumber});
        return nullptr;
    }
    if (flagOf(*header, "utv")) {
        ShowMessage(ctx, Msg::AddGoodsDocumentApproved, {textOf(*header, "doc_number")});
        return nullptr;
    }
    return header;
}

void fillWaybillLine(Session& session, Recordset& line, const Recordset& batch)
{
    const int tovar = wholeOf(batch, "tovar_number");
    const double kol = KolDefault(session, tovar, wholeOf(batch, "reestr_number"));
    setField(line, "list_prih_number", 0);
    setField(line, "kol", kol);
    const double inPack = GetKolInPak(session, tovar);
    double packs = 0;
    // Splits the quantity into whole packs and a remainder: 25 with 10 in a pack gives kol_pak 2
    // and kol_add 5. With no pack size the division is avoided, kol_pak is left unset, and packs
    // stays 0, so kol_add takes the full 25.
    if (inPack > 0) {
        packs = std::floor(kol / inPack);
        setField(line, "kol_pak", packs);
    }
    setField(line, "kol_in_pak", inPack);
    setField(line, "kol_add", kol - packs * inPack);
    setField(line, "zakazlist_number", 0);
    setField(line, "volume", GetTovarVolume(session, tovar));
    setField(line, "weight", GetTovarweight(session, tovar));
}

void fillActLine(Recordset& line, const Recordset& batch)
{
    // The quantity before and after is the same, so the new line records no difference until
    // kol_after is changed; new_rest, which is kol less kol_after, is therefore 0.
    const double kol = amountOf(batch, "kol");
    setField(line, "list_prih_number", 0);
    setField(line, "kol", kol);
    setField(line, "kol_after", kol);
    setField(line, "new_rest", 0);
    setField(line, "cena_opt", 0);
    setField(line, "cena_opt_dol", 0);
    setField(line, "zakazlist_number", 0);
}

// The header sums of the lines now in the database.
void writeTotals(Context& ctx, Recordset& header, int naklNumber, Target target)
{
    if (target == Target::Waybill) {
        // The fourth argument selects the currency, and the selectors differ between the two sum
        // functions: the second currency is -1 for SumNakl but 1 for SumAkt below.
        const double rozn = SumNakl(ctx, naklNumber, true, 0, false);
        const double dol = SumNakl(ctx, naklNumber, true, -1, false);
        setField(header, "sum_opt", 0);
        setField(header, "sum_opt_dol", 0);
        setField(header, "sum_rozn", rozn);
        setField(header, "sum_dol", dol);
        // The tare sum is the gap between the total taken with the last argument false and the one
        // with it true: 120 against 100 stores 20.
        setField(header, "sum_tara", rozn - SumNakl(ctx, naklNumber, true, 0, true));
        setField(header, "sum_tara_dol", dol - SumNakl(ctx, naklNumber, true, -1, true));
        setField(header, "sum_volume", SumNaklObjem(ctx, naklNumber, false));
        setField(header, "sum_weight", SumNaklVes(ctx, naklNumber, false));
    } else {
        const double rozn = SumAkt(ctx, naklNumber, 0);
        const double dol = SumAkt(ctx, naklNumber, 1);
        // An act carries the same two totals in the sum_opt and sum_rozn pairs, whereas a waybill
        // sets its sum_opt pair to 0.
        setField(header, "sum_opt", rozn);
        setField(header, "sum_opt_dol", dol);
        setField(header, "sum_rozn", rozn);
        setField(header, "sum_dol", dol);
    }
    setField(header, "sum_vzr", 0);
    setField(header, "sum_vzr_dol", 0);
    setField(header, "sys_kurs", current_kurs(ctx));
    setField(header, "user_number", ctx.activeUser());
    header.update();
}

bool addGoods(Context& ctx, int naklNumber, const QList<int>& reestrNumbers, Target target)
{
    // Read once, so that all lines of the run copy their batch attributes under the same settings.
    const RezOn1_8 settings = GetRezOn1_8(ctx);
    RecordsetPtr header = openTarget(ctx, naklNumber, reestrNumbers);
    if (!header)
        return false;
    Transaction unit(ctx.mainConnection());
    for (int reestr : reestrNumbers) {
        RecordsetPtr batch = lookup::open(ctx, QStringLiteral("select * from reestr where reestr_number=?"), {reestr});
        if (batch->eof()) {
            ShowMessage(ctx, Msg::BatchNoLongerExists, {reestr});
            return false;
        }
        // The query looks at stored lines, and each line is stored before the next batch is taken,
        // so a batch chosen twice in one run also gives a single waybill line. An act skips this
        // test and gets two.
        if (target == Target::Waybill
            && lookup::anyRow(ctx, QStringLiteral("select list_number from list where nakl_number=? and reestr_number=?"), {naklNumber, reestr}))
            continue;
        RecordsetPtr line = newLineRow(ctx);
        setField(*line, "nakl_number", naklNumber);
        setField(*line, "tovar_number", wholeOf(*batch, "tovar_number"));
        setField(*line, "reestr_number", wholeOf(*batch, "reestr_number"));
        setField(*line, "cena_rozn", fieldOf(*batch, "cena_rozn"));
        setField(*line, "cena_dol", fieldOf(*batch, "cena_dol"));
        setField(*line, "comment", textOf(*batch, "comment", kNoText));
        setField(*line, "perc_skid", 0);
        setField(*line, "sum_skid", 0);
        setField(*line, "sum_skid_dol", 0);
        // Works on the full batch record, which is why the batch is read with all its columns
        // above.
        copyBatchAttributes(settings, *batch, *line);
        if (target == Target::Waybill)
            fillWaybillLine(ctx, *line, *batch);
        else
            fillActLine(*line, *batch);
        line->update();
    }
    writeTotals(ctx, *header, naklNumber, target);
    unit.commit();
    return true;
}

} // namespace

bool AddGoodsToNakl(Context& ctx, int naklNumber, const QList<int>& reestrNumbers)
{
    return inProcedure("AddGoodsToNakl", [&] { return addGoods(ctx, naklNumber, reestrNumbers, Target::Waybill); });
}

bool AddGoodsToActCorr(Context& ctx, int naklNumber, const QList<int>& reestrNumbers)
{
    return inProcedure("AddGoodsToActCorr", [&] { return addGoods(ctx, naklNumber, reestrNumbers, Target::CorrectionAct); });
}

} // namespace orv
