#pragma once
#include <QString>

#include "waybill/header_items.h"

namespace orv {

class Context;
class Recordset;

inline const QString kOrderWindowName = QStringLiteral("Order");

// The rows of the order header grid, by key. Client orders and purchase orders name their
// counterparty in ClientItem (a picker), transfer queries in Receiver (a list of departments).
enum class OrderItem : int {
    DocumentNo = 1,
    InternalNumber,
    Status,
    Reserved,
    Location,
    Table,
    ClientItem,
    DeliveryAddress,
    Receiver,
    ReserveDate,
    DateApproved,
    Article,
    CommercialAgent,
    Basis,
    Note,
    Rate,
    DiscountType,
    ClientDiscount,
    PaymentMethod,
    DeliveryCondition,
    ModeOfShipment,
    SupplierRef,
    Rfq,
    MaterialReq,
    SoAndProject,
    DeliveryDate,
    TotalExpenses,
    TotalExpensesDol,
    Discount,
    TotalSale,
    TotalSaleDol,
    TotalQuantity,
    TotalWeight,
    TotalVolume,
};
constexpr int key(OrderItem item) { return static_cast<int>(item); }

// Whether an order of the stored type names a client (client and purchase orders) rather than a
// receiving department (transfer queries).
bool orderHasClient(int naklType);

// The header grid of an order from its loaded header row: "Main Properties", for client and
// purchase orders "Additional Properties", and "Bottom Line" (the expense totals only for a
// transfer query), the totals 0 until the window shows them. An approved order gets no in-place
// buttons. Raises when a choice list cannot be read (as "CreatePG").
HeaderItemTable orderHeaderItems(Context& ctx, const Recordset& header);

} // namespace orv
