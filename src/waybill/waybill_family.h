#pragma once
#include <QString>
#include <QVariant>
#include <functional>

#include "waybill/bundle_documents.h"
#include "waybill/header_items.h"
#include "waybill/outgoing_approval.h"
#include "waybill/outgoing_header_edits.h"

namespace orv {

class Context;
class WaybillHeader;

// The window a family's header edits and approval act on. Both windows offer all of it; the
// incoming family's edits and approval use only their common part.
class WaybillEditWindow : public OutgoingEditWindow, public OutgoingApprovingWindow {};

// A program window that edits its document in a waybill window (the waybill, order, act and
// production act windows): the editor the approval command works on, none while it shows no
// document.
class EditsInWaybillWindow {
public:
    virtual ~EditsInWaybillWindow() = default;
    virtual WaybillEditWindow* waybillEditor() = 0;
};

// What tells the two waybill windows apart: the family of documents a window edits, its header
// grid and the handling of its edits, its approval and its caption.
struct WaybillFamily {
    QString windowName;     // "nakl_prihod" or "nakl_rashod"
    WaybillSide side = WaybillSide::Incoming;
    HeaderItemTableBuilder items;
    std::function<void(Context& ctx, WaybillEditWindow& window, int key, const QVariant& value)> valueChanged;
    std::function<void(Context& ctx, WaybillEditWindow& window, int key)> buttonPressed;
    // The word the caption starts with, for a document of the stored type.
    std::function<QString(int naklType)> captionWord;
    // Closing a waybill remembers its article and agent for the next document of its type and
    // writes it back as not approved; a family without (the acts) writes back only what was
    // edited.
    bool waybillClose = true;
    // Closing remembers the document's article for the next document of its type, without the
    // rest of a waybill's close (the production act).
    bool remembersArticle = false;
    // The switch that lists empty batches follows the document's approval at every refresh; a
    // family without (the acts) keeps the user's choice for the window's lifetime.
    bool zeroBalanceFollowsApproval = true;
    // A refresh after the load reads the document again only when it was approved, or rolled
    // back, meanwhile; otherwise the header grid and the totals are shown anew over the header
    // and lines as they stand, the line being typed kept (the production act).
    bool keepsEditsOnRefresh = false;
    // The order window: one context tab of its own named by the order's type, and a close that
    // writes only the header's changed columns, never its approval.
    bool order = false;
    // Makes the document's payment when `mayWrite` allows; its number, 0 for none. None: the
    // waybill's own payment.
    std::function<int(Context& ctx, WaybillHeader& header, const std::function<bool()>& mayWrite)> pay;
    // Applies a typed discount card; none where the family takes no card.
    std::function<void(Context& ctx, WaybillEditWindow& window, const QString& typed)> discountCard;
};

// The incoming family: purchase invoices and return reports.
WaybillFamily incomingWaybillFamily();
// The outgoing family: sales invoices, returns to vendor and goods transfer notes.
WaybillFamily outgoingWaybillFamily();

} // namespace orv
