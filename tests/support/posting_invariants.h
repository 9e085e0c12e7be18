#pragma once
#include <QStringList>
#include <gtest/gtest.h>

namespace orv {
class Session;
}

namespace orv::test {

// What holds in a main database whose stock, reservations and settlements were all made by
// postings (a batch the test writes by hand with a quantity has no journal behind it):
// - each batch's quantity is its journal's receipts less its issues (batches of a Job, a
//   service without stock, are excepted: an issue sets their quantity to 1);
// - each incoming line's rest is what the journal rows drawing on it leave of its receipt,
//   the correction acts' out and in rows counted;
// - each approved document's settlement amount less its open part is the total of the
//   settlement rows naming it, in both currencies;
// - each partner's stored balance is the one its approved documents give, in both currencies;
// - each batch's reserved quantity is what the reserving client orders' lines still hold on it.
// One text per breach, naming the row and both values; empty when everything holds.
QStringList postingInvariantBreaches(Session& session);

::testing::AssertionResult postingInvariantsHold(Session& session);

// The settlement part alone, for books whose stock a test wrote by hand.
QStringList settlementBreaches(Session& session);
::testing::AssertionResult settlementsHold(Session& session);

} // namespace orv::test
