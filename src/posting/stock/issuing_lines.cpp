/*
 * Checks the lines of a stock-issuing document before the issue and carries the result of the
 * issue back into its lines and header. The checks look at a line's quantity and prices, at its
 * batch and department, and at whether the batches hold enough for all lines together; a failed
 * one ends in refuse(). issueLineOf turns a line into the input of the issue, whose IssuedStock
 * then feeds setPurchasePrices for the line and setIssueTotals for the header. Those two only set
 * fields, so saving the rows is left to the caller.
 */
#include "posting/stock/issuing_lines.h"

#include "common/documents/doc_totals.h"
#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "db/decimal_round.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "posting/stock/receipt_rows.h"
#include "session/users.h"
#include "workstation/context.h"

#include <QHash>

namespace orv {

using namespace posting;

namespace {

constexpr int kJobGoods = 2;
constexpr int kNineDecimals = 1000000000;

} // namespace

// The zero test comes before the sign test, so an amount that sameAmount takes for 0 is reported
// as zero even if it is slightly negative. A price of 0 passes.
bool checkIssuedQuantityAndPrices(Context& ctx, const Recordset& line, int position)
{
    const QString name = textOf(line, "tovar_name");
    const double kol = amountOf(line, "kol");
    if (sameAmount(ctx, kol, 0))
        return refuse(ctx, Msg::LineQuantityZero, {name, position});
    if (kol < 0)
        return refuse(ctx, Msg::LineQuantityNegative, {name, position});
    if (amountOf(line, "cena_rozn") < 0 || amountOf(line, "cena_dol") < 0)
        return refuse(ctx, Msg::SalePriceNegative, {name, position});
    return true;
}

// `batch` is assigned before the tests, so it is filled even after a refusal and may then stand at
// its end; use it only when the answer is true.
bool lockIssuingBatch(Context& ctx, const Recordset& line, int position, int department, RecordsetPtr& batch)
{
    const QString name = textOf(line, "tovar_name");
    batch = openForChange(ctx, QStringLiteral("select * from reestr where reestr_number=?"), {wholeOf(line, "reestr_number")});
    if (batch->eof())
        return refuse(ctx, Msg::LineHasNoBatch, {name, position});
    if (wholeOf(*batch, "point_number") != department)
        return refuse(ctx, Msg::BatchOfOtherDepartment, {name});
    return true;
}

// `batch` points at a recordset that `batches` owns. Finish with it before asking for another
// batch: those read together are kept as bookmarks into one recordset, which a later find may
// move.
bool issuingBatch(Context& ctx, DocumentBatches& batches, const Recordset& line, int position, int department, Recordset*& batch)
{
    batch = &batches.find(ctx, wholeOf(line, "reestr_number"));
    if (batch->eof())
        return refuse(ctx, Msg::LineHasNoBatch, {textOf(line, "tovar_name"), position});
    if (wholeOf(*batch, "point_number") != department)
        return refuse(ctx, Msg::BatchOfOtherDepartment, {textOf(line, "tovar_name")});
    return true;
}

// Plays the issue through in memory: each line's quantity is taken from what its batch has left
// after the lines before it. With 10 in a batch and lines of 6 and 5, the first leaves 4 and the
// second comes to -1, so the second is the one that runs short.
bool checkShortageAllowed(Context& ctx, Recordset& lines, int naklNumber, int department, int userNumber, DocumentBatches* read)
{
    // What is left in each batch, by its number. A batch that was not found has no entry, which is
    // different from one holding 0.
    QHash<int, double> held;
    const auto readHeld = [&](const QString& sql, const QVariantList& params) {
        RecordsetPtr rows = lookup::open(ctx, sql, params);
        for (; !rows->eof(); rows->moveNext())
            held.insert(wholeOf(*rows, "reestr_number"), amountOf(*rows, "kol"));
    };
    // Quantities read earlier are reused only if their batches are held for change; otherwise they
    // are read here anew. The map is filled completely before any line is subtracted, since a
    // second line on the same batch inserts the full quantity again.
    if (read && read->heldForChange()) {
        for (lines.moveFirst(); !lines.eof(); lines.moveNext())
            if (const Recordset* batch = read->among(wholeOf(lines, "reestr_number")))
                held.insert(wholeOf(*batch, "reestr_number"), amountOf(*batch, "kol"));
    } else {
        readHeld(QStringLiteral("select reestr_number, kol from reestr where reestr_number in (select reestr_number from list where nakl_number=?)"), {naklNumber});
    }
    int position = 0;
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        // Counts the skipped lines too, so that a message gives the line's place in the whole
        // document.
        ++position;
        const double kol = amountOf(lines, "kol");
        // Subtracting a negative quantity would add stock for the lines after it.
        if (wholeOf(lines, "tovar_type") == kJobGoods || kol <= 0)
            continue;
        int reestr = wholeOf(lines, "reestr_number");
        if (reestr <= 0) {
            reestr = lookup::firstValue(ctx, QStringLiteral("select reestr_number from reestr where point_number=? and tovar_number=? order by kol desc"),
                                        {department, fieldOf(lines, "tovar_number")}, QStringLiteral("reestr_number"), 0)
                         .toInt();
            // A batch already in the map must not be read again: that would give back what earlier
            // lines took from it.
            if (reestr > 0 && !held.contains(reestr))
                readHeld(QStringLiteral("select reestr_number, kol from reestr where reestr_number=?"), {reestr});
        }
        // A line without a batch is the price pass's to refuse.
        const auto at = held.find(reestr);
        if (at == held.end())
            continue;
        // Rounded so that binary noise is not taken for a shortage: 0.3 less 0.1 less 0.2 comes to
        // about -0.00000000000000003 in doubles.
        const double left = corr_op(ctx, *at - kol, kNineDecimals);
        // The user's right is read only when a line runs short, which most approvals never do.
        if (left < 0) {
            // The right covers every line, so the first shortage settles the check and the
            // remaining lines are not looked at.
            if (NegativeRestsIsAccess(ctx, userNumber)) {
                lines.moveFirst();
                return true;
            }
            // A batch that never received anything is refused for that first, as the issue of
            // its line would be, before the stock it lacks.
            const bool received = wholeOf(lines, "list_prih_number") > 0 ||
                                  lookup::anyRow(ctx, QStringLiteral("select jrn_number from jrn where jrn.reestr_number=? and %1").arg(receiptRowsCondition()), {reestr});
            // Taken before moveFirst(), after which `lines` would give the first row's name.
            const QString name = textOf(lines, "tovar_name");
            lines.moveFirst();
            if (!received)
                return refuse(ctx, Msg::BatchHasNoReceipts, {name, position});
            return refuse(ctx, Msg::NegativeRestNotAllowed, {GetUserName(ctx, userNumber)});
        }
        *at = left;
    }
    lines.moveFirst();
    return true;
}

RowsUpdate issuingBatchWrites(const QStringList& extra)
{
    return RowsUpdate(QStringLiteral("reestr"), QStringLiteral("reestr_number"),
                      QStringList{QStringLiteral("kol"), QStringLiteral("kol_rezerv"), QStringLiteral("last_edit_date")} + extra);
}

// The batch comes from the caller and the line's own reestr_number is not read, so a line without
// one can still be issued from the batch chosen for it.
IssueLine issueLineOf(const Recordset& line, int naklNumber, int reestrNumber, int position)
{
    IssueLine issuing;
    issuing.naklNumber = naklNumber;
    issuing.listNumber = wholeOf(line, "list_number");
    issuing.reestrNumber = reestrNumber;
    issuing.kol = amountOf(line, "kol");
    issuing.cenaRozn = amountOf(line, "cena_rozn");
    issuing.cenaDol = amountOf(line, "cena_dol");
    issuing.serialNumber = textOf(line, "serial_number");
    issuing.listPrihNumber = wholeOf(line, "list_prih_number");
    issuing.tovarName = textOf(line, "tovar_name");
    issuing.position = position;
    return issuing;
}

void setPurchasePrices(Recordset& line, const IssuedStock& issued)
{
    // Also keeps the divisions below from dividing by 0. An issue of 5 worth 52 in total stores
    // 10.4, unrounded, in both cena_opt and cena_zak.
    if (issued.kol <= 0)
        return;
    setField(line, "cena_opt", issued.value / issued.kol);
    setField(line, "cena_opt_dol", issued.valueDol / issued.kol);
    setField(line, "cena_zak", issued.value / issued.kol);
    setField(line, "cena_zak_dol", issued.valueDol / issued.kol);
}

void setIssueTotals(Context& ctx, Recordset& header, int naklNumber, const IssuedStock& issued)
{
    setField(header, "sum_opt", roundNoise(issued.value));
    setField(header, "sum_opt_dol", roundNoise(issued.valueDol));
    // Only the document's number is passed, not the caller's lines, so changed lines should be
    // saved before this call for the retail totals to include them.
    const DocRetailTotals totals = retailTotalsOf(ctx, naklNumber);
    setField(header, "sum_rozn", totals.sumRozn);
    setField(header, "sum_dol", totals.sumDol);
    setField(header, "sum_volume", totals.volume);
    setField(header, "sum_weight", totals.weight);
}

} // namespace orv
