#pragma once
#include <QVariant>

#include "waybill/header_edits.h"
#include "waybill/outgoing_header.h"

namespace orv {

class Context;
class OutgoingDocument;
class WaybillHeader;

// The window's working copy of the header, as the outgoing waybill's rules read and write it.
class WaybillHeaderAccess : public HeaderAccess {
public:
    explicit WaybillHeaderAccess(WaybillHeader& header) : m_header(header) {}
    QVariant value(const QString& field) const override;
    void setValue(const QString& field, const QVariant& value) override;
    void save() override;

private:
    WaybillHeader& m_header;
};

// What the outgoing header edits ask of their window beyond the common ones.
class OutgoingEditWindow : public HeaderEditWindow {
public:
    // The document's money side, over the window's header.
    virtual OutgoingDocument& document() = 0;
    virtual void setItemHidden(int key, bool hidden) = 0;
    virtual void setItemListOnly(int key, bool listOnly) = 0;
    // The zero-balance switch of the batch drop-down; the lines are read again.
    virtual void setZeroBalanceShown(bool shown) = 0;
    // The lines were rewritten in the database: read them again, show the totals.
    virtual void linesRewritten() = 0;
    // The totals in the header changed: show them.
    virtual void showTotals() = 0;
};

// An item of the outgoing header grid changed: writes its field with the follow-up it needs (the
// caption, a receiving department's tables, the rate and the lines' prices, the discount mode,
// typed transport charges, the zero-balance switch, the return flag and the type, automatic
// payment), then saves the header unless the document is approved. Raises on a failure (as
// "PG_ValueChanged").
void outgoingValueChanged(Context& ctx, OutgoingEditWindow& window, int key, const QVariant& value);

// The in-place button of an outgoing header item: the client picker for a sale's receiver
// (the chosen client applied with its discount, the bundle list refreshed), or the client's own
// discount mode and percent for a sales invoice. Nothing on an approved document. Raises on a
// failure (as "PG_InplaceButtonDown").
void outgoingButtonPressed(Context& ctx, OutgoingEditWindow& window, int key);

// "Discount Card": the client of the typed card (refused with its message when no client holds
// it or the card is not activated) is applied as a client chosen in the selector is. An approved
// document is not changed. Raises on a failure (as "DiscountCardInput").
void applyDiscountCard(Context& ctx, OutgoingEditWindow& window, const QString& typed);

} // namespace orv
