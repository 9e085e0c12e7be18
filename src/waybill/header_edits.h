#pragma once
#include <optional>
#include <QList>
#include <QVariant>
#include <functional>
#include <utility>

#include "waybill/bundle_documents.h"
#include "waybill/header_items.h"

namespace orv {

class Context;
class WaybillHeader;

// What the header grid's edits ask of the window that shows it.
class HeaderEditWindow {
public:
    virtual ~HeaderEditWindow() = default;
    virtual WaybillHeader& header() = 0;
    virtual QString windowName() const = 0;
    virtual WaybillSide side() const = 0;

    // The header grid's rows, by their key.
    virtual void setItemValue(int key, const QVariant& value) = 0;
    virtual void setItemReadOnly(int key, bool readOnly) = 0;
    virtual void setItemChoices(int key, const QList<HeaderChoice>& choices) = 0;

    // The caption follows the document number.
    virtual void renameWindow() = 0;
    // The lines follow a new exchange rate; recompute the totals; take the markup's sale prices.
    virtual void rateChanged() = 0;
    virtual void linesAfterUpdate() = 0;
    virtual double markup() const = 0;
    virtual void applyMarkup(double markup) = 0;
    // The act's new sale prices from a price level (nothing in the waybills).
    virtual void applyPriceLevel(int priceLevel) { (void)priceLevel; }
    // Brings the header pane forward.
    virtual void showHeaderPane() = 0;
    // Shows the client picker modally on the document's client and answers the client chosen;
    // nothing when the picker was closed without a choice or there is none to show (said so).
    virtual std::optional<int> selectClient() = 0;
    // Opens the purchase order window on the document; false when there is none to show.
    virtual bool openOrder(int naklNumber) = 0;
};

// Whether a typed value may be taken: not into a document the database holds as approved.
bool headerEditAllowed(Context& ctx, const WaybillHeader& header);

// Empties the bundle item (value 0, bundle_nakl_number 0) and fills its list afresh.
void refreshBundleList(Context& ctx, HeaderEditWindow& window, int bundleKey);

// A rate as typed: either decimal separator; anything not above 0 becomes 1.
double typedRate(Context& ctx, const QVariant& value);

// The rows every waybill header edits alike, by the keys of one family.
struct SharedHeaderKeys {
    int documentNo = 0;     // the number, and the caption with it
    int autoPayment = 0;    // on: the bundle emptied and locked; off: the bundle open again
    int bundleDocument = 0;
    // The rows whose edit writes their field as typed.
    QList<std::pair<int, const char*>> plain;
};

// An item of a header grid changed: a row of `keys` is written as the headers share it, any
// other by the family's own step `own`; then the header is saved unless the database holds the
// document approved. Nothing happens before a header is loaded. Raises on a failure (as
// "PG_ValueChanged"), leaving what was written pending.
void headerValueChanged(Context& ctx, HeaderEditWindow& window, const SharedHeaderKeys& keys, int key, const QVariant& value,
                        const std::function<void(WaybillHeader& header)>& own);

// An item of the incoming header grid changed: writes its field with the follow-up it needs,
// then saves the header unless the document is approved. Raises on a failure (as
// "PG_ValueChanged"), leaving what was written pending.
void incomingValueChanged(Context& ctx, HeaderEditWindow& window, int key, const QVariant& value);

// The in-place button of an incoming header item was pressed (the supplier, the source
// document). Raises on a failure (as "PG_InplaceButtonDown").
void incomingButtonPressed(Context& ctx, HeaderEditWindow& window, int key);

} // namespace orv
