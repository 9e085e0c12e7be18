#pragma once
#include <QString>

#include "db/recordset.h"
#include "db/statement.h"
#include "waybill/waybill_lines.h"

namespace orv {

class Context;
class HeaderAccess;

// The lines of an outgoing waybill (sales invoice, return to vendor, transfer note) and the
// stock they are filled from.

// The document's lines, editable, written back to list alone (key list_number) and ordered by
// list_number, from the named query NaklRashodPerechQuery. A missing query or a failed read
// raises under "PerechDataRequery".
RecordsetPtr openOutgoingLines(Context& ctx, int naklNumber);


// The approved incoming lines batch `reestrNumber` came from: receipts, return reports,
// production and reverse production acts of the batch, and transfer notes whose receiving batch
// it is; lines with nothing left only when `withEmpty`, and only lines that still hold goods
// (a rest above 0) when `holdingOnly`. Read-only, from the named query nakl_rashod_party_query,
// oldest approval first (by line within a day) unless `sort` orders them. None (a null pointer)
// for a batch of 0 or less.
RecordsetPtr openPartyList(Context& ctx, int reestrNumber, bool withEmpty, const QString& sort = {}, bool holdingOnly = false);
// The read openPartyList runs, for a batch above 0. A missing named query raises.
SqlStatement partyListRead(Context& ctx, int reestrNumber, bool withEmpty, bool holdingOnly = false);

// Fills the current row of `lines` from stock batch `reestrNumber` and its goods card: goods,
// tare, weight, volume, units per pack, the default quantity split into packs and loose units
// (loose units only while the loose-units column is shown), the rest the batch keeps, the sale
// prices by the header's discount type with the discount against the batch's own prices, the
// batch's comment and the reserve attributes in use; list_prih_number becomes 0. The batch
// link, the document, the barcode row and the serial number are the caller's. Nothing is
// written until every value is worked out, so a failure (a rate of 0, a failed read) raises
// under "RashRecordFill" with the row untouched. False, row untouched, for a batch of 0 or
// less or one that no longer exists; the row is not saved.
bool RashRecordFill(Context& ctx, const HeaderAccess& header, Recordset& lines, int reestrNumber, bool kolAddVisible);

} // namespace orv
