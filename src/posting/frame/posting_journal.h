#pragma once
#include <QString>
#include <optional>

#include "common/documents/doc_header_lookups.h"
#include "common/money/cash_flow_articles.h"
#include "common/partners/partner_balances.h"

namespace orv {

class Context;
class Recordset;

// A partner's stored balances, in both currencies, in one read.
PartnerBalances readBalances(Context& ctx, int partnerNumber);

// The audit-journal entries of the postings (the journal holds them until the posting's
// transaction has ended).
//
// One posted or reversed line ("Document Approve", "Document RollBack"): both departments by
// number only, the partner's balances read before the posting, the line's goods item; the entry
// copies the header's and the line's rows (the batch the line names at that moment).
void journalLine(Context& ctx, const QString& operation, const Recordset& header, const Recordset& line, const PartnerBalances& before);

// What the posting already holds of the document's end, as the database has it now: the
// names of its department and partner, the article's name and kind, the partner's balances.
// What it does not hold is read.
struct DocumentEnd {
    std::optional<PointNames> names;
    std::optional<ArticlNameAndKind> article;
    std::optional<PartnerBalances> balances;
};

// The document as a whole, last ("Document Approved", "Document RollBacked"): both departments
// with their names, the partner's balances as they stand now, the article's name and kind; the
// entry copies the header's row.
void journalDocument(Context& ctx, const QString& operation, const Recordset& header, const DocumentEnd& known = {});

} // namespace orv
