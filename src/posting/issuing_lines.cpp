/*
 * Checks goods lines, finds and locks their batches, and writes the prices and totals that result
 * from issuing them. A check shows its message and answers false, so a caller can stop at the
 * first refusal. Batches come either one by one under a lock, or through DocumentBatches, which
 * has to be read before its joint rows can be found. What the issue took comes back as
 * IssuedStock, and the last two functions turn it into line prices and header sums.
 */
#include "posting/issuing_lines.h"

#include "common/documents/doc_totals.h"
#include "common/lookup.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/locked_rows.h"
#include "posting/record_values.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

// The constant false lets a check show its message and leave in one return statement.
bool refuse(Context& ctx, int message, const QVariantList& params)
{
    ShowMessage(ctx, message, params);
    return false;
}

} // namespace

bool checkIssuedQuantityAndPrices(Context& ctx, const Recordset& line, int position)
{
    const QString name = textOf(line, "tovar_name");
    const double kol = amountOf(line, "kol");
    if (kol == 0)
        return refuse(ctx, Msg::LineQuantityZero, {name, position});
    if (kol < 0)
        return refuse(ctx, Msg::LineQuantityNegative, {name, position});
    if (amountOf(line, "cena_rozn") < 0 || amountOf(line, "cena_dol") < 0)
        return refuse(ctx, Msg::SalePriceNegative, {name, position});
    return true;
}

void DocumentBatches::read(Session& session, int naklNumber, Lock lock)
{
    m_lock = lock;
    // The bookmarks belong to the recordset about to be replaced, and the single rows may have
    // been opened under another lock mode, so both go before the new read.
    m_at.clear();
    m_single.clear();
    const QString sql = QStringLiteral("select * from reestr where reestr_number in (select reestr_number from list where nakl_number=?) order by reestr_number");
    m_rows = lock == Lock::ForChange ? openForChange(session, sql, {naklNumber}) : lookup::open(session, sql, {naklNumber});
    // Only positions are kept, not values: find() goes back to the live row, so changes made
    // through it are seen by the next line on that batch.
    for (m_rows->moveFirst(); !m_rows->eof(); m_rows->moveNext())
        m_at.insert(wholeOf(*m_rows, "reestr_number"), m_rows->bookmark());
}

// Batches of the joint read share one cursor, so finding another of them moves the row behind a
// reference returned earlier. Finish with one batch before asking for the next.
Recordset& DocumentBatches::find(Session& session, int reestrNumber)
{
    const auto at = m_at.constFind(reestrNumber);
    if (at != m_at.constEnd()) {
        m_rows->setBookmark(*at);
        return *m_rows;
    }
    // An empty result is kept too, so a number without a batch is queried once and then answers
    // with the same recordset at its end until the next read().
    RecordsetPtr& single = m_single[reestrNumber];
    if (!single) {
        const QString sql = QStringLiteral("select * from reestr where reestr_number=?");
        single = m_lock == Lock::ForChange ? openForChange(session, sql, {reestrNumber}) : lookup::open(session, sql, {reestrNumber});
    }
    return *single;
}

bool lockIssuingBatch(Context& ctx, const Recordset& line, int position, int department, RecordsetPtr& batch)
{
    const QString name = textOf(line, "tovar_name");
    batch = openForChange(ctx, QStringLiteral("select * from reestr where reestr_number=?"), {wholeOf(line, "reestr_number")});
    // The end test comes first because the department can only be read from an existing row.
    if (batch->eof())
        return refuse(ctx, Msg::LineHasNoBatch, {name, position});
    if (wholeOf(*batch, "point_number") != department)
        return refuse(ctx, Msg::BatchOfOtherDepartment, {name});
    return true;
}

// On success `batch` points into the recordsets owned by `batches`, so it must not outlive them or
// be used across another read().
bool issuingBatch(Context& ctx, DocumentBatches& batches, const Recordset& line, int position, int department, Recordset*& batch)
{
    batch = &batches.find(ctx, wholeOf(line, "reestr_number"));
    if (batch->eof())
        return refuse(ctx, Msg::LineHasNoBatch, {textOf(line, "tovar_name"), position});
    if (wholeOf(*batch, "point_number") != department)
        return refuse(ctx, Msg::BatchOfOtherDepartment, {textOf(line, "tovar_name")});
    return true;
}

// The batch comes as an argument and the line's own reestr_number is not consulted, so the caller
// decides which batch is issued from.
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
    // Guards the divisions below against a zero quantity. An issue of 4 units worth 100 gives a
    // price of 25 in both cena_opt and cena_zak.
    if (issued.kol <= 0)
        return;
    setField(line, "cena_opt", issued.value / issued.kol);
    setField(line, "cena_opt_dol", issued.valueDol / issued.kol);
    setField(line, "cena_zak", issued.value / issued.kol);
    setField(line, "cena_zak_dol", issued.valueDol / issued.kol);
}

// Purchase sums come from what the issue took, while retail sums, volume and weight come from
// retailTotalsOf by document number. Fields are only set here; update() is not called.
void setIssueTotals(Context& ctx, Recordset& header, int naklNumber, const IssuedStock& issued)
{
    setField(header, "sum_opt", issued.value);
    setField(header, "sum_opt_dol", issued.valueDol);
    const DocRetailTotals totals = retailTotalsOf(ctx, naklNumber);
    setField(header, "sum_rozn", totals.sumRozn);
    setField(header, "sum_dol", totals.sumDol);
    setField(header, "sum_volume", totals.volume);
    setField(header, "sum_weight", totals.weight);
}

} // namespace orv
