#pragma once
#include <QString>
#include <QVariant>
#include <functional>

#include "waybill/bundle_documents.h"
#include "waybill/header_items.h"

namespace orv {

class ApprovingWindow;
class Context;
class HeaderEditWindow;

// What tells the two waybill windows apart: the family of documents a window edits, its header
// grid and the handling of its edits, its approval and its caption.
struct WaybillFamily {
    QString windowName;     // "nakl_prihod" or "nakl_rashod"
    WaybillSide side = WaybillSide::Incoming;
    HeaderItemTableBuilder items;
    std::function<void(Context& ctx, HeaderEditWindow& window, int key, const QVariant& value)> valueChanged;
    std::function<void(Context& ctx, HeaderEditWindow& window, int key)> buttonPressed;
    // Approves the document the window shows; none where the family has no approval yet.
    std::function<void(Context& ctx, ApprovingWindow& window, bool asFiscal)> approve;
    // The word the caption starts with, for a document of the stored type.
    std::function<QString(int naklType)> captionWord;
};

// The incoming family: purchase invoices and return reports.
WaybillFamily incomingWaybillFamily();
// The outgoing family: sales invoices, returns to vendor and goods transfer notes.
WaybillFamily outgoingWaybillFamily();

} // namespace orv
