#pragma once
#include <QString>
#include <QVariant>

namespace orv {

class Context;
class OutgoingEditWindow;

// An item of the order header grid changed: writes its field with the follow-up it needs (the
// caption after the number, the lines after the rate, a transfer query's receiver without its
// table or address, the price basis and the client's discount), then saves the header unless the
// order is approved. Raises on a failure (as "PG_ValueChanged"), leaving what was written pending.
void orderValueChanged(Context& ctx, OutgoingEditWindow& window, int key, const QVariant& value);

// The in-place button of the client item: the client picker, and the chosen client applied. The
// header is saved unless the order is approved. Raises on a failure (as "PG_InplaceButtonDown").
void orderButtonPressed(Context& ctx, OutgoingEditWindow& window, int key);

// Applies a chosen client to a client or purchase order that is not
// approved: the client and its name, its own rate when clients' rates are used (the lines follow
// it), no delivery address and the new client's addresses to choose from, and on a client order
// the client's discount kind and discount. Nothing for 0, the order's own client, an approved
// order or a transfer query. Does not save the header.
void ClientAfterSelect(Context& ctx, OutgoingEditWindow& window, int client);

} // namespace orv

namespace orv {

// "Discount Card" on an order: the client of the typed card (refused with its message when no
// client holds it or the card is not activated) is applied as a client chosen in the picker is,
// and the header saved. A transfer query names a department, never a card's client: nothing
// changes there; nor on an approved order. Raises on a failure (as "DiscountCardInput").
void applyOrderDiscountCard(Context& ctx, OutgoingEditWindow& window, const QString& typed);

} // namespace orv
