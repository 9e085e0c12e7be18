#pragma once
#include <QDateTime>

#include "common/partners/partner_doc_filter.h"
#include "db/statement.h"

namespace orv {

class Session;

// Settlement balances of partners (a point with post other than 0). A partner's balance is the
// sum of sum_vzr (sum_vzr_dol in the second currency) of its approved documents (point2_number
// the partner), positive for incoming documents (rash_prih not 0) and negative for outgoing
// ones: negative means the partner owes the firm, positive that the firm owes the partner.
// None of these writes; a failed read raises, naming the function.

// The stored balance point.saldo (saldo_dol); 0 when there is no such point.
double CliSaldo(Session& session, int pointNumber, bool secondCurrency);

// A partner's stored balances, in both currencies.
struct PartnerBalances {
    double saldo = 0;
    double saldoDol = 0;
};
// Both stored balances in one read; 0 each when there is no such point.
PartnerBalances CliSaldos(Session& session, int pointNumber);

// Whether the partner is closed (GetClientClosed) and its stored balances (CliSaldos), in one
// read: a posting checks the one and copies the other into its journal.
struct PartnerState {
    bool closed = false;
    PartnerBalances balances;
};
PartnerState ReadPartnerState(Session& session, int pointNumber);

// The balance recomputed from all approved documents; not stored.
double CliSaldoCalc(Session& session, int partnerNumber, bool secondCurrency);
// Both currencies' recomputed balances in one read by the partner's key: the same sums as
// CliSaldoCalc's, kept by the database as the documents change (schema/kept_balances.h); 0
// each for a partner that has none.
PartnerBalances CliSaldoCalcs(Session& session, int partnerNumber);
// Its read (what a posting may read ahead).
SqlStatement partnerBalancesCalcRead(int partnerNumber);

// The balance over the approved documents with date_utv up to and including `onDate`,
// optionally narrowed by department, agent or article.
double CliSaldoCalcOnDate(Session& session, int partnerNumber, const QDateTime& onDate, bool secondCurrency,
                          const PartnerDocFilter& filter = {});

// All partners' balances on the date: the sum of the negative ones (0 or below) and of the
// positive ones (0 or above). The firm's own departments (post 0) never count.
double ClientDebtSumma(Session& session, const QDateTime& onDate, bool secondCurrency);
double ClientCreditSumma(Session& session, const QDateTime& onDate, bool secondCurrency);

// A partner's incoming (rash_prih not 0) and outgoing (rash_prih 0) turnover: the plain sum of
// sum_vzr (sum_vzr_dol) of its documents dated from `firstDate` to `lastDate`, both included.
// Approval is not tested: a document that is not approved holds sum_vzr 0.
double ClientSumPost(Session& session, int partnerNumber, const QDateTime& firstDate, const QDateTime& lastDate,
                     bool secondCurrency, const PartnerDocFilter& filter = {});
double ClientSumRash(Session& session, int partnerNumber, const QDateTime& firstDate, const QDateTime& lastDate,
                     bool secondCurrency, const PartnerDocFilter& filter = {});

} // namespace orv
