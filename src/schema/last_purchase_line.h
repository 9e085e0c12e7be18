#pragma once
#include <QString>

namespace orv {

class Connection;

// tovar.last_zak_list names the item's newest approved purchase-invoice line (newest by approval
// date, then document number, then line number): the last purchase price, date and quantity are
// then one read by key however long the history grows. 0 means the item was never bought; Null
// means not known yet (an item made since the upgrade, or lines written outside the postings):
// readers then look through the history as before, and the item's next purchase posting finds
// its mark. The receipt posting moves the mark forward and its roll-back moves it back, each in
// its own transaction.

// The column's name.
QString lastPurchaseLineColumn();

// Marks every item's newest approved purchase line afresh (the upgrade, after a data clearing).
void recountLastPurchaseLines(Connection& connection);

// After the purchase invoice's lines were approved: its lines become the items' newest where
// they are newer than what the mark names.
void recordLastPurchaseLines(Connection& connection, int naklNumber);

// Before or after the purchase invoice's approval is taken back: the items whose mark names one
// of its lines get the newest line of the other approved purchase invoices.
void forgetLastPurchaseLines(Connection& connection, int naklNumber);

} // namespace orv
