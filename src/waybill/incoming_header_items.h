#pragma once
#include <QString>

#include "waybill/header_items.h"

namespace orv {

class Context;
class Recordset;

// The rows of the incoming waybill's header grid (purchase invoice, return report).
enum class IncomingItem : int {
    // Main Properties
    DocumentNo = 1,
    InternalNumber,
    Status,
    Location,
    Supplier,
    SupplierNoteNo,
    DeliveryNoteDate,
    DateApproved,
    Article,
    CommercialAgent,
    AutoPayment,
    BundleDocument,
    Basis,
    Note,
    Rate,
    SalePrice,
    Return,
    Markup,
    // Additional Properties
    FiscalNumber = 101,
    FiscalDocument,
    PaymentMethod,
    DeliveryCondition,
    PowerOfAttorney,
    Operator,
    SourceDocumentId,
    SourceDocumentNumber,
    // Bottom Line
    TotalPurchase = 201,
    TotalPurchaseDol,
    SupplierOverheads,
    SupplierOverheadsDol,
    OurOverheads,
    OurOverheadsDol,
    TareReceived,
    TareReceivedDol,
    TotalExpenses,
    TotalExpensesDol,
    TotalSale,
    TotalSaleDol,
    AnticipatedProfit,
    AnticipatedProfitDol,
    TotalQuantity,
    TotalWeight,
    TotalVolume,
};

constexpr int key(IncomingItem item) { return static_cast<int>(item); }

inline const QString kIncomingWindowName = QStringLiteral("nakl_prihod");

// The incoming header grid of the loaded header row: what each row shows, its choices and its
// locks. The document counts as approved as the database holds it. A failed read raises (as
// "CreatePG").
HeaderItemTable incomingHeaderItems(Context& ctx, const Recordset& header, const WaybillWindowState& state);

} // namespace orv
