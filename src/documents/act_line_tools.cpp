/*
 * Reworks the list rows of one unapproved document in bulk and then brings the sums in its nakl
 * header into line with them. The four tools share one frame: inProcedure names the tool in a
 * failure, editableType answers the type or ends the run, a Transaction covers the row changes,
 * and rewriteTotals runs just before the commit. The totals are summed from the stored lines, so
 * each row has to be updated or deleted before rewriteTotals is called. The document type is read
 * once at the start and decides which columns of a line are compared, summed or derived.
 */
#include "documents/act_line_tools.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_totals.h"
#include "common/documents/doc_types.h"
#include "common/lookup.h"
#include "common/prices/batch_prices.h"
#include "common/prices/rounding.h"
#include "common/stock/stock_rests.h"
#include "db/error.h"
#include "db/transaction.h"
#include "common/documents/new_rows.h"
#include "posting/frame/record_values.h"
#include "schema/document_type.h"
#include "workstation/context.h"

#include <initializer_list>

namespace orv {

using namespace posting;

namespace {

// A batch holds stock when its quantity lies outside these bounds.
constexpr double kEmptyBelow = -0.0000001;
constexpr double kEmptyAbove = 0.00000001;

bool isAct(int type)
{
    return is(type, DocType::Revaluation) || is(type, DocType::Correction);
}

// The document's type when it exists, is not approved and is one of `types`; -1 otherwise.
int editableType(Session& session, int naklNumber, std::initializer_list<DocType> types)
{
    const int type = TypeDocument(session, naklNumber, 0);
    bool handled = false;
    for (DocType t : types)
        handled = handled || is(type, t);
    // The type is tested first, so approval is asked only for a document of a handled type.
    // Callers take any negative answer as "leave the document alone" and return before they open a
    // transaction.
    if (!handled || naklApproved(session, naklNumber))
        return -1;
    return type;
}

// The lock type matters: callers update and delete rows through this recordset while they walk it.
RecordsetPtr linesOf(Session& session, int naklNumber)
{
    return lookup::open(session, QStringLiteral("select * from list where nakl_number=? order by list_number"), {naklNumber}, LockType::Optimistic);
}

// Runs before the caller's commit, so that the header is saved together with the changed lines. A
// header that is gone or has its utv flag set is left unwritten.
void rewriteTotals(Context& ctx, int naklNumber, int type)
{
    RecordsetPtr header = lookup::open(ctx, QStringLiteral("select * from nakl where nakl_number=?"), {naklNumber}, LockType::Optimistic);
    if (header->eof() || flagOf(*header, "utv"))
        return;
    writeLineTotals(ctx, *header, naklNumber, type);
    header->update();
}

// Writes the group's sums into the one line that is kept. For a correction act the kept line's own
// kol stays the base and is not summed. Two lines with kol 10, quantities after 8 and 7 and
// differences 2 and 3 give, with withDifferenceSum, new_rest 5 and kol_after 5; without it they
// give kol_after 15 and new_rest -5.
void mergeInto(Session& session, Recordset& kept, const Recordset& group, int type, bool withDifferenceSum)
{
    if (is(type, DocType::Correction)) {
        const double kol = amountOf(kept, "kol");
        if (withDifferenceSum) {
            const double diff = amountOf(group, "sum_kol_dif");
            setField(kept, "new_rest", diff);
            setField(kept, "kol_after", kol - diff);
        } else {
            const double after = amountOf(group, "sum_kol_after");
            setField(kept, "kol_after", after);
            setField(kept, "new_rest", kol - after);
        }
    } else if (is(type, DocType::PurchaseInvoice)) {
        setField(kept, "kol", amountOf(group, "sum_kol"));
    } else {
        const double kol = amountOf(group, "sum_kol");
        setField(kept, "kol", kol);
        // The batch's rest is read anew and not taken from the old lines: a rest of 20 and a
        // summed kol of 8 store 12.
        setField(kept, "new_rest", RestReestr(session, wholeOf(kept, "reestr_number")) - kol);
    }
    kept.update();
}

// Decides for ClearEqual whether a line can go. What is compared depends on the type: before and
// after quantities, two pairs of prices, or the sign of the quantity.
bool changesNothing(Context& ctx, const Recordset& line, int type)
{
    if (is(type, DocType::Correction)) {
        const QVariant kol = fieldOf(line, "kol");
        const QVariant after = fieldOf(line, "kol_after");
        // A line with either quantity empty is kept, because an unfilled line is not the same as
        // an unchanged one.
        return !isNullOrEmpty(kol) && !isNullOrEmpty(after) && sameAmount(ctx, kol.toDouble(), after.toDouble());
    }
    if (is(type, DocType::Revaluation)) {
        // All four prices are checked before any are compared. The exception leaves ClearEqual
        // before its commit, so the deletions already made in that run do not stay.
        for (const char* f : {"cena_rozn", "cena_rozn_after", "cena_dol", "cena_dol_after"})
            if (isNullOrEmpty(fieldOf(line, f)))
                throw errors::invalidUseOfNull();
        return sameAmount(ctx, amountOf(line, "cena_rozn"), amountOf(line, "cena_rozn_after"))
            && sameAmount(ctx, amountOf(line, "cena_dol"), amountOf(line, "cena_dol_after"));
    }
    return amountOf(line, "kol") <= 0;
}

} // namespace

// Only sets fields on the header row and never calls update, so a caller that forgets to save
// loses the sums. For an act two columns are set and the purchase, tare, volume and weight columns
// keep their values.
void writeLineTotals(Session& session, Recordset& header, int naklNumber, int typeCode)
{
    if (isAct(typeCode)) {
        setField(header, "sum_rozn", SumAkt(session, naklNumber, 0));
        setField(header, "sum_dol", SumAkt(session, naklNumber, 1));
        return;
    }
    const double rozn = SumNakl(session, naklNumber, true, 0, false);
    const double dol = SumNakl(session, naklNumber, true, -1, false);
    setField(header, "sum_opt", SumNakl(session, naklNumber, false, 0, false));
    setField(header, "sum_opt_dol", SumNakl(session, naklNumber, false, -1, false));
    setField(header, "sum_rozn", rozn);
    setField(header, "sum_dol", dol);
    // Tare is derived as a difference: the sale total less the same total asked with the last
    // argument true. Totals of 120 and 110 give a tare sum of 10. The next line does the same with
    // the _dol total.
    setField(header, "sum_tara", rozn - SumNakl(session, naklNumber, true, 0, true));
    setField(header, "sum_tara_dol", dol - SumNakl(session, naklNumber, true, -1, true));
    setField(header, "sum_volume", SumNaklObjem(session, naklNumber, false));
    setField(header, "sum_weight", SumNaklVes(session, naklNumber, false));
}

// Works group by group: the query finds the repeated keys and their sums, the lines of each key
// are cut down to the first, and mergeInto stores the sums in it.
void SumRepeatRecord(Context& ctx, int naklNumber, bool withDifferenceSum)
{
    inProcedure("SumRepeatRecord", [&] {
        const int type = editableType(ctx, naklNumber, {DocType::SalesInvoice, DocType::PurchaseInvoice, DocType::TransferIssue, DocType::Correction});
        if (type < 0)
            return;
        Transaction unit(ctx.mainConnection());
        // count(reestr_number) skips nulls, so lines without a batch number never form a group and
        // are not merged.
        RecordsetPtr groups = lookup::open(
            ctx, QStringLiteral("select reestr_number, tovar_number, list_prih_number, sum(kol) as sum_kol, sum(kol_after) as sum_kol_after,"
                                " sum(new_rest) as sum_kol_dif from list where nakl_number=?"
                                " group by reestr_number, tovar_number, list_prih_number having count(reestr_number)>1"),
            {naklNumber});
        for (; !groups->eof(); groups->moveNext()) {
            RecordsetPtr lines = lookup::open(ctx,
                                              QStringLiteral("select * from list where nakl_number=? and reestr_number=? and tovar_number=?"
                                                             " and list_prih_number=? order by list_number"),
                                              {naklNumber, fieldOf(*groups, "reestr_number"), fieldOf(*groups, "tovar_number"),
                                               fieldOf(*groups, "list_prih_number")},
                                              LockType::Optimistic);
            // The lines are read again by the group's key. With fewer than two of them there is
            // nothing to merge, and the check also keeps the code below from reading a row that is
            // not there.
            if (lines->recordCount() < 2)
                continue;
            // The lines are ordered by list_number, so the lowest number survives. It is noted now
            // because the loop below walks off this row.
            const int kept = wholeOf(*lines, "list_number");
            for (lines->moveNext(); !lines->eof(); lines->moveNext())
                lines->deleteCurrent();
            // The delete loop has left the other recordset at its end, so the surviving line is
            // opened again by its number.
            RecordsetPtr line = lookup::open(ctx, QStringLiteral("select * from list where list_number=?"), {kept}, LockType::Optimistic);
            mergeInto(ctx, *line, *groups, type, withDifferenceSum);
        }
        rewriteTotals(ctx, naklNumber, type);
        unit.commit();
    });
}

// The whole run is one pass over the lines, with changesNothing judging each on its own. Repeated
// lines are not compared with each other; that is the work of SumRepeatRecord.
void ClearEqual(Context& ctx, int naklNumber)
{
    inProcedure("ClearEqual", [&] {
        const int type = editableType(ctx, naklNumber, {DocType::SalesInvoice, DocType::PurchaseInvoice, DocType::TransferIssue,
                                                        DocType::Revaluation, DocType::Correction});
        if (type < 0)
            return;
        Transaction unit(ctx.mainConnection());
        RecordsetPtr lines = linesOf(ctx, naklNumber);
        for (; !lines->eof(); lines->moveNext())
            if (changesNothing(ctx, *lines, type))
                lines->deleteCurrent();
        rewriteTotals(ctx, naklNumber, type);
        unit.commit();
    });
}

void AddAllReestrRecords(Context& ctx, int naklNumber)
{
    inProcedure("AddAllReestrRecords", [&] {
        const int type = editableType(ctx, naklNumber, {DocType::Correction});
        if (type < 0)
            return;
        Transaction unit(ctx.mainConnection());
        // The "is not null" in the subquery is needed: in SQL one null in a "not in" list keeps
        // the condition from ever being true, so a single line without a batch would stop every
        // batch from being added.
        RecordsetPtr batches = lookup::open(ctx,
                                            QStringLiteral("select * from reestr where (kol<? or kol>?) and point_number=?"
                                                           " and reestr_number not in (select reestr_number from list where nakl_number=?"
                                                           " and reestr_number is not null) order by reestr_number"),
                                            {kEmptyBelow, kEmptyAbove, GetPoint1Nakl(ctx, naklNumber), naklNumber});
        for (; !batches->eof(); batches->moveNext()) {
            RecordsetPtr line = newLineRow(ctx);
            const double kol = amountOf(*batches, "kol");
            setField(*line, "nakl_number", naklNumber);
            setField(*line, "reestr_number", wholeOf(*batches, "reestr_number"));
            setField(*line, "tovar_number", wholeOf(*batches, "tovar_number"));
            for (const char* f : {"cena_opt", "cena_opt_dol", "cena_zak", "cena_zak_dol", "kol_after"})
                setField(*line, f, 0);
            setField(*line, "cena_rozn", fieldOf(*batches, "cena_rozn"));
            setField(*line, "cena_dol", fieldOf(*batches, "cena_dol"));
            setField(*line, "kol", kol);
            // new_rest is kol less kol_after, and kol_after was just set to 0. A batch holding 12
            // therefore becomes a line with kol 12, kol_after 0 and new_rest 12.
            setField(*line, "new_rest", kol);
            line->update();
        }
        rewriteTotals(ctx, naklNumber, type);
        unit.commit();
    });
}

// Refreshes only the "before" side of the lines. The values entered for after, kol_after and the
// after prices, are not written here.
void CorrectInputRests(Context& ctx, int naklNumber)
{
    inProcedure("CorrectInputRests", [&] {
        const int type = editableType(ctx, naklNumber, {DocType::Revaluation, DocType::Correction});
        if (type < 0)
            return;
        Transaction unit(ctx.mainConnection());
        RecordsetPtr lines = linesOf(ctx, naklNumber);
        for (; !lines->eof(); lines->moveNext()) {
            const int batch = wholeOf(*lines, "reestr_number");
            const double kol = RestReestr(ctx, batch);
            setField(*lines, "kol", kol);
            setField(*lines, "cena_rozn", ree_cena_rozn(ctx, batch, 0));
            setField(*lines, "cena_dol", ree_cena_dol(ctx, batch, 0));
            // For a correction act the difference has to follow the new rest: a rest of 9 with
            // kol_after 4 stores 5. A revaluation act moves no quantity, so its new_rest is the
            // rest itself, 9.
            setField(*lines, "new_rest", is(type, DocType::Correction) ? kol - amountOf(*lines, "kol_after") : kol);
            lines->update();
        }
        rewriteTotals(ctx, naklNumber, type);
        unit.commit();
    });
}

} // namespace orv
