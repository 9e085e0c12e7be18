#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

#include "db/statement.h"
#include "waybill/header_items.h"

namespace orv {

class Context;
class Recordset;

// Which of the two waybill windows asks: the side decides which of the partner's documents a
// waybill may be settled against.
// Act: the act windows, built on the waybill windows' frame, take part in neither side's
// settlement.
enum class WaybillSide { Incoming, Outgoing, Act };

// A document a waybill may be settled against.
struct BundleDocument {
    int naklNumber = 0;
    QString docNumber;
    QDateTime dateUtv;
    QString receiver;
};

// The documents the waybill may be attached to. An approved waybill (or one whose approval is
// Null) lists only the one it is attached to (none for 0). Otherwise the partner's approved
// documents posted on or after the business date less the view period that either still have
// an open amount under an ordinary article or carry a pass-through article: purchase invoices
// and Pay-In Slips for an outgoing waybill, sales invoices, returns to vendor and Payment Orders
// for an incoming one. A failed read raises (as "BundleDocRequery").
QList<BundleDocument> BundleDocRequery(Context& ctx, WaybillSide side, const Recordset& header);
// The read of those documents, in no order.
SqlStatement bundleDocumentsRead(Context& ctx, WaybillSide side, const Recordset& header);

// The choices of the header's bundle item: "No Data" (translated for the window) stored as 0,
// then each document as "number;date;receiver" stored as its nakl_number.
QList<HeaderChoice> bundleChoices(Context& ctx, const QString& windowName, const QList<BundleDocument>& documents);

} // namespace orv
