#include "posting/stock/issuing_lines.h"

#include "common/documents/doc_totals.h"
#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "db/decimal_round.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

} // namespace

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

bool issuingBatch(Context& ctx, DocumentBatches& batches, const Recordset& line, int position, int department, Recordset*& batch)
{
    batch = &batches.find(ctx, wholeOf(line, "reestr_number"));
    if (batch->eof())
        return refuse(ctx, Msg::LineHasNoBatch, {textOf(line, "tovar_name"), position});
    if (wholeOf(*batch, "point_number") != department)
        return refuse(ctx, Msg::BatchOfOtherDepartment, {textOf(line, "tovar_name")});
    return true;
}

RowsUpdate issuingBatchWrites(const QStringList& extra)
{
    return RowsUpdate(QStringLiteral("reestr"), QStringLiteral("reestr_number"),
                      QStringList{QStringLiteral("kol"), QStringLiteral("kol_rezerv"), QStringLiteral("last_edit_date")} + extra);
}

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
    const DocRetailTotals totals = retailTotalsOf(ctx, naklNumber);
    setField(header, "sum_rozn", totals.sumRozn);
    setField(header, "sum_dol", totals.sumDol);
    setField(header, "sum_volume", totals.volume);
    setField(header, "sum_weight", totals.weight);
}

} // namespace orv
