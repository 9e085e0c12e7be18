#pragma once
#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

#include "posting/stock/document_batches.h"

namespace orv {

class Session;

// What the stock journal says happened to a batch after a date: the checks that keep a posting
// from rewriting a batch's past once later movements rest on it. Both count strictly later
// rows (`date_move` after `after`), so a document's own rows, dated at its posting date, never
// count. A failed read raises.

// Who owns the revaluation and correction acts that a later-revaluation count takes in.
enum class LaterActOwners {
    // acts of their own, acts a purchase invoice attached, and acts a goods transfer attached at
    // the department that received it
    Standalone,
    // the same, and acts a return to vendor attached
    WithReturnsToVendor,
};

// The batch's revaluation and correction rows (types 4 and 5) dated after `after`, of the acts
// `owners` names. An act a sales invoice or the sending half of a transfer attached changes no
// batch price, and is not counted.
int countLaterRevaluations(Session& session, int reestrNumber, const QDateTime& after, LaterActOwners owners = LaterActOwners::Standalone);

// The batch's stock-journal rows of any kind dated after `after`.
int countLaterMovements(Session& session, int reestrNumber, const QDateTime& after);

// The same two counts for every batch the document's lines name, each in one read of all of them, so
// a posting asks once a document instead of once a line. A batch with no later row is absent.

// For each batch of the document's lines, its later revaluation/correction rows after `after`;
// `sides` says whether the batches the lines filled (a transfer's receiving side) count too.
QHash<int, int> countLaterRevaluationsOfDocument(Session& session, int naklNumber, const QDateTime& after, LaterActOwners owners,
                                                 DocumentBatches::Sides sides = DocumentBatches::Sides::Issuing);
// The same after the document's own posting date (date_utv as stored), which the statements read
// themselves: a roll-back's count, planned alike for every document.
QHash<int, int> countRevaluationsSincePosting(Session& session, int naklNumber, LaterActOwners owners,
                                              DocumentBatches::Sides sides = DocumentBatches::Sides::Issuing);
// Its first read, of the batches' revaluation and correction rows of any act (what a posting may
// read ahead).
SqlStatement laterRevaluationRowsRead(int naklNumber, DocumentBatches::Sides sides = DocumentBatches::Sides::Issuing);
// For each batch of the document's lines, its journal rows after `after`.
QHash<int, int> countLaterMovementsOfDocument(Session& session, int naklNumber, const QDateTime& after);
// Both counts for each batch of the document's lines, in one read.
struct LaterCounts {
    QHash<int, int> revaluations;
    QHash<int, int> movements;
};
LaterCounts countLaterOfDocument(Session& session, int naklNumber, const QDateTime& after, LaterActOwners owners);
// Its first read (what a posting may read ahead).
SqlStatement laterOfDocumentRead(int naklNumber, const QDateTime& after);

// The act whose price a revaluation act's line would write over when taken back.
struct LaterPriceSetter {
    int naklNumber = 0;
    QString docNumber;
    int type = 0;
};

// For each line of the revaluation act `actNumber` whose batch has had its price set since by
// another act that stands (a revaluation or currency revaluation of its own, or an act a
// purchase invoice, a production act or a transfer received at the act's department attached):
// the latest of them. "Since" is after the line's own journal rows, so a later act of the same
// date counts; a line that has no rows looks at the acts dated after `actDate`. The prices of
// such a batch are the later act's, whatever value they show: one put back by a third act
// that went back to the older act's price is still not this act's to give back.
QHash<int, LaterPriceSetter> laterPriceSettersOfAct(Session& session, int actNumber, const QDateTime& actDate);

// A roll-back's question for each line: with the document sequence check on, was the line's
// batch revalued or corrected (standalone acts) after the document's posting date (as stored)?
// The document's batches (of the sides given) are counted together when the first line asks.
class LaterRevaluationsOfDocument {
public:
    explicit LaterRevaluationsOfDocument(int naklNumber, DocumentBatches::Sides sides = DocumentBatches::Sides::Issuing)
        : m_naklNumber(naklNumber), m_sides(sides)
    {
    }
    bool revalued(Session& session, int reestrNumber);

private:
    int m_naklNumber;
    DocumentBatches::Sides m_sides;
    std::optional<QHash<int, int>> m_counts;
};

} // namespace orv
