#pragma once
#include <QVariant>

#include "waybill/header_items.h"
#include "waybill/waybill_family.h"

namespace orv {

class Context;
class Recordset;

// The act window's header grid: the act's own items and the two totals of its value change.

inline const QString kActWindowName = QStringLiteral("akt_per");

// The rows of the act's header grid.
enum class ActItem {
    DocumentNo = 1,
    InternalNumber,
    Status,
    Location,
    DateApproved,
    Article,
    Basis,
    Note,
    Rate,
    SalePrice,
    ZeroBalance,
    Operator,
    Total,
    TotalDol,
};
constexpr int key(ActItem item) { return int(item); }

// The items from the loaded header row. The rate, the operator and the totals are shown only:
// the window stores none of them. A negative total is shown in red. Raises when a choice list
// cannot be read (as "CreatePG").
HeaderItemTable actHeaderItems(Context& ctx, const Recordset& header, const WaybillWindowState& state);

// An item of the act's header changed: its field is written, then the header saved unless the
// act is approved. The "Zero balance items" switch only changes what the party list shows.
// Raises on a failure (as "PG_ValueChanged"), leaving what was written pending.
void actValueChanged(Context& ctx, WaybillEditWindow& window, int key, const QVariant& value);

// The act window's family: its header grid, its edits and its caption by act type.
WaybillFamily actFamily();

} // namespace orv
