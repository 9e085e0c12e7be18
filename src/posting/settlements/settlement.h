#pragma once
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <vector>

#include "common/money/cash_flow_articles.h"
#include "common/partners/partner_balances.h"
#include "db/statement.h"

namespace orv {

class Context;
class Recordset;
class Session;

// The settlement of a posted trade or cash document: its settlement amount (nakl.sum_vzr, the
// value with which it counts in its partner's balance) and open amount (nakl.sum_opl, the part
// not yet settled), each in both currencies; the settlement journal jrn_opl (one row per
// settlement of two documents); and the partner's running balance point.saldo with its credit
// limit. For every approved document, sum_vzr - sum_opl is the total of the jrn_opl rows that
// name it on either side, in both currencies.
//
// Everything here runs inside the posting's transaction and opens none. The document, the
// documents it is settled against and the partner's row are locked as they are read, so two
// workstations posting against the same invoice or partner never lose an amount.

// Sets the document's settlement and open amounts, settles it against the document it is
// attached to or, with auto_payment, against the partner's open counter-documents oldest first
// (the leading currency decides: the second one when the documents are priced in it), writes
// one jrn_opl row per settlement and moves the partner's balance within its credit limit.
// False after a refusal's message (document or article missing, the attached document refused,
// the credit limit) and, without a message, for a partner that has no row or an unapproved
// attached document in shop-server mode. A failure raises, naming the step.
bool MakeOpl(Context& ctx, int naklNumber);

// What a settlement read that the document's closing journal entry shows: the article, and the
// partner's balances as the settlement left them.
struct SettlementEnd {
    ArticlNameAndKind article;
    PartnerBalances balances;
};

// MakeOpl over the header a posting holds (read and locked at its start, positioned on the
// document): what the posting set on it and has not written yet goes out with the settlement
// amounts in one write, and the header is not read again. `end`, when given, receives what the
// settlement read, on true.
bool MakeOplOfHeldDocument(Context& ctx, Recordset& doc, SettlementEnd* end = nullptr);
// The settlement's read of the partner's balance row, held for change (what a posting may read
// ahead).
SqlStatement partnerBalanceRead(Session& session, int partner);
// The settlement's read of the document a payment is attached to, held for change (the same).
SqlStatement attachedDocumentRead(Session& session, int bundle);
// What MakeOplOfHeldDocument will read of `doc` (a held header), for a posting to read it ahead
// with its checks: the article, then the rows the settlement locks in the order it locks them
// (the attached document, then the partner's row) for as long as nothing else is locked in
// between. The partner's row of an automatic settlement is left out: the counter-documents are
// locked before it, and taking it first would lock in the reverse order of a roll-back.
std::vector<SqlStatement> settlementReadsAhead(Context& ctx, const Recordset& doc);

// The counter-documents a document of this type settles against: the partner's approved
// documents of the matching types with a national open amount above 0, oldest date_utv first,
// then by number; with the global PaymentByAgent on, only those of the same agent (of none,
// when the document has none). An empty statement for a type that settles against nothing.
struct SettlementQuery {
    QString sql;
    QVariantList params;
    bool isEmpty() const { return sql.isEmpty(); }
};
SettlementQuery SQLforMakeOpl(Session& session, int typeCode, int partnerNumber, bool rashPrih, int agentNumber);

// Appends one settlement row: document `nakl1Number`, whose posting made the settlement, was
// settled against `nakl2Number` by the amounts, on `date`; the row carries the first document's
// type. The only writer of jrn_opl. A failure raises.
void SetJrnOpl(Session& session, int nakl1Number, int nakl2Number, double amount, double amountDol, const QDateTime& date);

} // namespace orv
