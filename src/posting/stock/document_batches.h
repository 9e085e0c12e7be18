#pragma once
#include <QHash>
#include <QString>
#include <unordered_map>

#include "db/recordset.h"
#include "db/statement.h"

namespace orv {

class Session;

// The field of a batch read together by DocumentBatches telling whether its goods item asks for
// serial numbers; a batch read otherwise lacks it.
const QString& batchSerialCheckField();

// The batches a document's lines name, read in one statement and found by number, so that a pass
// over the lines does not read its batch once a line. Two lines on one batch share its row: the
// second sees what the first changed through it.
class DocumentBatches {
public:
    enum class Lock { None, ForChange };
    enum class Sides {
        Issuing,               // the batches the lines issue from (reestr_number)
        IssuingAndReceiving,   // and the batches they filled (reestr2_number)
    };

    // Reads (again) the batches of document `naklNumber`. ForChange holds them for the posting,
    // lowest number first (see openForChange), before any incoming line, so that two postings
    // sharing batches wait for each other instead of deadlocking; the rows are written through.
    void read(Session& session, int naklNumber, Lock lock, Sides sides = Sides::Issuing);
    // The statement read() runs (what a posting may read ahead).
    static SqlStatement statement(Session& session, int naklNumber, Lock lock, Sides sides = Sides::Issuing);
    // The batch's row, current, when the last read() took it in and it was not forgotten since;
    // null otherwise.
    Recordset* among(int reestrNumber);
    // The batch's row, current; one the read did not take in (a line's batch filled in after it)
    // is read by itself, and kept. A recordset at its end when there is no such batch.
    Recordset& find(Session& session, int reestrNumber);
    // Whether the batch was among those the last read() took in.
    bool readTogether(int reestrNumber) const { return m_at.contains(reestrNumber); }
    // Whether the batches were read, and locked, for change.
    bool heldForChange() const { return m_rows && m_lock == Lock::ForChange; }
    // The batch was deleted: from now on it is not among those read.
    void forget(int reestrNumber) { m_at.remove(reestrNumber); }

private:
    Lock m_lock = Lock::None;
    RecordsetPtr m_rows;
    QHash<int, Recordset::Bookmark> m_at;
    std::unordered_map<int, RecordsetPtr> m_single;
};

} // namespace orv
