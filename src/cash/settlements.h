#pragma once
#include <QDate>

#include "cash/cash_order_data.h"
#include "common/partners/partner_balances.h"

namespace orv {

class Context;

// The settlements with the clients without their windows: the list of clients with their
// balances, and one client's card (its documents in a period, its balances before and after,
// its reservations). Periods are whole days: the end day counts to its last moment.

// The clients of CliListQueryFull; with `noNullSaldo` only those whose balances in both
// currencies differ from zero at two decimals. Raises when the named query is missing.
CashStatement settlementClients(Context& ctx, bool noNullSaldo);

// The client's documents approved or dated in the period (client orders left out) at the
// departments where `userNumber` has rights (vzr_query). Raises when the named query is missing.
CashStatement settlementDocuments(Context& ctx, int client, const QDate& start, const QDate& end, int userNumber);

// The client's reserved lines of approved, reserving client orders dated in the period, at the
// departments where `userNumber` has rights (RezervVzrQuery). Raises when the named query is
// missing.
CashStatement settlementReservations(Context& ctx, int client, const QDate& start, const QDate& end, int userNumber);

// The client's balances before the period (everything approved up to the day before its start)
// and at its end (up to its last day), over every approved document whatever its department.
struct SettlementBalances {
    PartnerBalances in;
    PartnerBalances out;
};
SettlementBalances settlementBalances(Context& ctx, int client, const QDate& start, const QDate& end);

} // namespace orv
