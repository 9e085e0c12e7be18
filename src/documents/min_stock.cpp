/*
 * Keeps minimum quantities on batches and uses them to build a transfer note. SetMinKol stores the
 * limit in kol_min; FillGTN later looks for the receiving department's batches that lie below it
 * and writes lines that bring them up from the sender's stock. Each does its writing in one
 * transaction, and FillGTN replaces the note's existing lines instead of adding to them.
 */
#include "documents/min_stock.h"

#include <algorithm>

#include "common/lookup.h"
#include "common/settings/batch_attributes.h"
#include "db/error.h"
#include "db/transaction.h"
#include "documents/act_line_tools.h"
#include "documents/line_fields.h"
#include "common/documents/new_rows.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/record_values.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv {

using namespace posting;

bool SetMinKol(Context& ctx, const QList<int>& reestrNumbers, double kolMin)
{
    return inProcedure("SetMinKol", [&] {
        // Zero is accepted and takes a batch out of replenishment, since FillGTN looks at limits
        // above 0 alone.
        if (kolMin < 0) {
            ShowMessage(ctx, Msg::MinimumQuantityNegative);
            return false;
        }
        Transaction unit(ctx.mainConnection());
        // Read once from the database, so the batches changed together carry the same edit time.
        const QDateTime now = GetNowFromDataBase(ctx);
        for (int reestr : reestrNumbers)
            ctx.mainConnection().execute(QStringLiteral("update reestr set kol_min=?, last_edit_date=? where reestr_number=?"), {kolMin, now, reestr});
        unit.commit();
        return true;
    });
}

void FillGTN(Context& ctx, int naklNumber)
{
    inProcedure("FillGTN", [&] {
        const RezOn1_8 settings = GetRezOn1_8(ctx);
        RecordsetPtr header = lookup::open(ctx, QStringLiteral("select * from nakl where nakl_number=?"), {naklNumber}, LockType::Optimistic);
        if (header->eof() || !is(wholeOf(*header, "nakl_type"), DocType::TransferIssue) || flagOf(*header, "utv"))
            return;
        // The user is asked only when there are lines to lose, and before the transaction opens,
        // so nothing is locked while the question is on screen. Cancel leaves the note as it was.
        if (lookup::anyRow(ctx, QStringLiteral("select list_number from list where nakl_number=?"), {naklNumber})
            && ShowMessage(ctx, Msg::ReplaceTransferLinesQuestion, {}, vbOKCancel) == vbCancel)
            return;
        const int sender = wholeOf(*header, "point1_number");
        Transaction unit(ctx.mainConnection());
        // Part of the same transaction as the new lines, so a failure further on brings the old
        // ones back.
        ctx.mainConnection().execute(QStringLiteral("delete from list where nakl_number=?"), {naklNumber});
        // A batch with a Null quantity counts as holding 0, so any positive minimum makes it
        // short. A batch exactly at its minimum is not short.
        RecordsetPtr short_ = lookup::open(ctx,
                                           QStringLiteral("select reestr.*, tovar.tovar_name from reestr inner join tovar on reestr.tovar_number=tovar.tovar_number"
                                                          " where kol_min>0 and kol_min>coalesce(kol,0) and point_number=? order by tovar_name, reestr_number"),
                                           {fieldOf(*header, "point2_number")});
        for (; !short_->eof(); short_->moveNext()) {
            // Narrows the sender's batches by the short batch's supplier number, attributes and
            // prices. The condition comes as text with its own values, which must follow the
            // sender and the goods number because the text is appended after theirs.
            const SqlCondition extra = dop_ree_sel(ctx, QStringLiteral("post_number"), wholeOf(*short_, "post_number"), batchAttributes(*short_),
                                                   amountOf(*short_, "cena_rozn"), amountOf(*short_, "cena_dol"));
            QVariantList params{sender, fieldOf(*short_, "tovar_number")};
            params += extra.params;
            RecordsetPtr source = lookup::open(ctx, QStringLiteral("select * from reestr where (point_number=?) and (tovar_number=?)") + extra.sql
                                                        + QStringLiteral(" order by reestr_number"),
                                               params);
            // Only the first matching batch, by reestr_number, is used, so a shortage gives at
            // most one line, and none when the sender has no match.
            if (source->eof())
                continue;
            // With a minimum of 10, 4 held and 5 at the sender, the line gets min(6, 5) = 5. A
            // sender's batch at zero or below adds no line.
            const double kol = std::min(amountOf(*short_, "kol_min") - amountOf(*short_, "kol"), amountOf(*source, "kol"));
            if (kol <= 0)
                continue;
            RecordsetPtr line = newLineRow(ctx);
            setField(*line, "nakl_number", naklNumber);
            setField(*line, "tovar_number", fieldOf(*short_, "tovar_number"));
            setField(*line, "reestr_number", fieldOf(*source, "reestr_number"));
            setField(*line, "kol", kol);
            // Prices and attributes come from the sender's batch, the one the line is bound to,
            // not from the short batch.
            setField(*line, "cena_rozn", fieldOf(*source, "cena_rozn"));
            setField(*line, "cena_dol", fieldOf(*source, "cena_dol"));
            copyBatchAttributes(settings, *source, *line);
            line->update();
        }
        // Done after the last line is stored, and also when no shortage produced a line, so the
        // header does not keep the totals of the deleted lines.
        writeLineTotals(ctx, *header, naklNumber, code(DocType::TransferIssue));
        header->update();
        unit.commit();
    });
}

} // namespace orv
