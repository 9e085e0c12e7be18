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
// - each incoming line's rest is what its receipt row brought less what the rows drawing on it
//   took, the correction acts' out and in rows counted;
// - every journal row names a document, line and batch that are there (and the incoming line
//   and receipt it draws on), and stands for an approved document; so do the reservation-use
//   and settlement rows: nothing of a document is left half posted;
// - a document that brings stock in holds none while it is not approved;
// - each line of an approved posting has the rows its quantity says: an issuing line rows out
//   of its batch for its quantity, a receiving line one receipt row of its quantity into its
//   batch, a correction line rows that move its batch by the count less the book quantity;
// - each approved document's settlement amount less its open part is the total of the
//   settlement rows naming it, in both currencies;
// - each partner's stored balance is the one its approved documents give, in both currencies,
//   and so is the balance the database keeps for every point the documents name;
// - each batch's reserved quantity is what the reserving client orders' lines still hold on it.
// One text per breach, naming the row and both values; empty when everything holds.
QStringList postingInvariantBreaches(Session& session);

::testing::AssertionResult postingInvariantsHold(Session& session);

// The settlement part alone, for books whose stock a test wrote by hand.
QStringList settlementBreaches(Session& session);
::testing::AssertionResult settlementsHold(Session& session);

} // namespace orv::test
