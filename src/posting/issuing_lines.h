#pragma once
#include <QHash>
#include <unordered_map>

#include "db/recordset.h"
#include "posting/stock_issue.h"

namespace orv {

class Context;
class Session;

// The batches a document's lines name, read in one statement and found by number, so a pass over
// the lines does not read its batch once a line. Two lines on one batch share its row: the second
// sees what the first changed through it. A batch the read did not take in (a line's batch filled
// in after it) is read by itself when asked for, and kept.
class DocumentBatches {
public:
    enum class Lock { None, ForChange };

    // Reads (again) every batch the lines of document `naklNumber` name. ForChange holds them for
    // the posting, lowest number first (see openForChange), so that two postings sharing batches
    // wait for each other instead of deadlocking; the rows are written through.
    void read(Session& session, int naklNumber, Lock lock);
    // The batch's row, current; a recordset at its end when there is no such batch.
    Recordset& find(Session& session, int reestrNumber);
    // Whether the batch was among those the last read() took in.
    bool readTogether(int reestrNumber) const { return m_at.contains(reestrNumber); }

private:
    Lock m_lock = Lock::None;
    RecordsetPtr m_rows;
    QHash<int, Recordset::Bookmark> m_at;
    std::unordered_map<int, RecordsetPtr> m_single;
};

// The steps the approvals of documents that issue stock (shipments, transfers) take alike over
// their goods lines and header. `line` stands on a document line read with its goods item's
// tovar_name. Checks answer false after their message; failures raise.

// A quantity above zero (17, 391) and sale prices not below zero (455).
bool checkIssuedQuantityAndPrices(Context& ctx, const Recordset& line, int position);

// The line's batch, locked: refused when it is missing (81) or lies at another department than
// `department` (233).
bool lockIssuingBatch(Context& ctx, const Recordset& line, int position, int department, RecordsetPtr& batch);

// The same for a batch found among the document's batches, read by the caller after it locked them.
bool issuingBatch(Context& ctx, DocumentBatches& batches, const Recordset& line, int position, int department, Recordset*& batch);

// The walk's view of the line of document `naklNumber`, issued from batch `reestrNumber`.
IssueLine issueLineOf(const Recordset& line, int naklNumber, int reestrNumber, int position);

// The line's purchase prices (cena_opt, cena_zak, in both currencies): the average of what its
// issue took; left as they are when it took nothing.
void setPurchasePrices(Recordset& line, const IssuedStock& issued);

// The header's totals once the lines are issued: the purchase value the issue took (`issued`),
// the retail totals in both currencies, the volume and the weight.
void setIssueTotals(Context& ctx, Recordset& header, int naklNumber, const IssuedStock& issued);

} // namespace orv
