#pragma once
#include <QList>
#include <QString>

#include "waybill/header_items.h"

namespace orv {

class Context;
class Recordset;
class Session;

// The rows of the outgoing waybill's header grid (sales invoice, return to vendor, transfer
// note). Keys of the document properties follow the fixed rows: kOutgoingPropertyKey + the
// property's position.
enum class OutgoingItem : int {
    // Main Properties
    DocumentNo = 1,
    InternalNumber,
    Status,
    Location,
    Table,              // a restaurant hall's table (issuing hall, or a transfer's receiving hall)
    Receiver,           // the client of a sale (button) or the receiving department of a transfer (list)
    DeliveryAddress,
    DeliveryNoteDate,
    DateApproved,
    Article,
    CommercialAgent,
    AutoPayment,
    BundleDocument,
    Basis,
    Note,
    ZeroBalance,
    Rate,
    DiscountType,
    ClientDiscount,
    Return,
    // Additional Properties
    FiscalNumber = 101,
    FiscalDocument,
    PaymentMethod,
    DeliveryCondition,
    PowerOfAttorney,
    Operator,
    // Bottom Line
    TotalSale = 201,
    TotalSaleDol,
    TareIssued,
    TareIssuedDol,
    TransportCharges,
    TransportChargesDol,
    SiTotal,
    SiTotalDol,
    TotalQuantity,
    TotalWeight,
    TotalVolume,
    Discount,
};

constexpr int key(OutgoingItem item) { return static_cast<int>(item); }
constexpr int kOutgoingPropertyKey = 1000;

inline const QString kOutgoingWindowName = QStringLiteral("nakl_rashod");

// The point type of a restaurant hall, whose delivery points are its tables.
constexpr int kRestaurantHallType = 2;

// The outgoing header grid of the loaded header row (nakl with Name_point, client_name and
// user_name): what each row shows, its choices and its locks; `state.zeroBalanceShown` is the
// zero-balance switch. A sale shows its client with a picker button, its delivery address (a
// restaurant hall: its table), automatic payment, bundle and return; a transfer its receiving
// department as a list of every own department and a table hidden unless that department is a
// hall. The discount item is hidden unless a client discount mode is chosen. The document's
// free properties follow the additional rows. A failed read raises (as "CreatePG").
HeaderItemTable outgoingHeaderItems(Context& ctx, const Recordset& header, const WaybillWindowState& state);

// The delivery points of a point, by address: a client's delivery addresses, or a hall's
// tables. No "No Data" entry. A failed read raises (as "DPReqv").
QList<HeaderChoice> DPReqv(Session& session, int pointNumber);

// Every own department by name, the issuing one included. A failed read raises (as "PointReqv").
QList<HeaderChoice> PointReqv(Session& session);

// The discount and price modes of a sale: fixed and variable discount, then price levels 1
// to 15 stored as the level plus one, translated for the window.
QList<HeaderChoice> discountTypeChoices(Context& ctx, const QString& windowName = kOutgoingWindowName);

} // namespace orv
