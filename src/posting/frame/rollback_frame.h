#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/partners/document_points.h"
#include "db/recordset.h"
#include "db/statement.h"
#include "lang/message_ids.h"
#include "posting/frame/attached_acts.h"
#include "posting/frame/posting_journal.h"
#include "posting/frame/posting_progress.h"
#include "schema/document_type.h"

namespace orv {

class Context;

// What a roll-back procedure tells the frame of itself: its name, the types it rolls back and
// its own message numbers (the goods receipt's unless it says otherwise).
struct RollbackKind {
    QString procedure;
    QList<DocType> types;
    MessageId notFound = Msg::DocumentNotFound;
    MessageId notApproved = Msg::DocumentNotApproved;   // there is nothing to roll back
    MessageId wrongType = Msg::DocumentTypeNotPostedHere;
};

// One roll-back of a posted document, the frame every roll-back follows: header (locked, as in
// an approval), period lock (311), approved, partner not closed (327), type, the logged-in
// user's date window (227, in every mode), the partner's balances, lines (8); then the posting's
// own reversal with a "Document RollBack" entry per line; then the approval cleared, the
// document's attached documents undone (the posting's own work), its settlements undone, and the
// "Document RollBacked" entry. The roll-back checks no right: its caller checks "RollBack".
// Checks answer false after their message; failures raise, as in ApprovalFrame.
class RollbackFrame {
public:
    RollbackFrame(Context& ctx, RollbackKind kind, int naklNumber, bool interactive);

    // The checks in the frame's order, up to the lines; the caller locks the batches it changes,
    // then reads the lines (readLines), so that what they hold is read under the lock.
    bool open();

    // What a posting reads ahead with the checks' reads, in one round trip on the server, once
    // the header is in: `reads` it takes before it writes anything, `held` after writes of its
    // own that leave them alone (db/round_trips.h).
    using ReadsAhead = std::function<void(const Recordset& header, std::vector<SqlStatement>& reads, std::vector<SqlStatement>& held)>;
    bool readHeader(const ReadsAhead& ahead = {});
    bool checkPeriodLock();
    bool checkApproved();
    bool checkPartnerOpen();
    bool checkType();
    bool checkDateWindow();
    void readBalances();
    bool readLines();
    // The read readLines makes (what a posting may read ahead).
    SqlStatement linesRead() const;

    // A "Document RollBack" entry for the line `line` stands on (the frame's lines by default).
    void journalLine();
    void journalLine(const Recordset& line);

    // The approval cleared in the logged-in user's name and the header written (with whatever
    // else the posting set on header()).
    void clearApproval();
    // The document's settlements undone on the held header; false when that refuses.
    bool undoSettlement();
    // The document's attached revaluation acts taken back (undoAttachedActs), then its
    // settlements undone, the attached documents read once for both; false when either refuses.
    bool undoAttachedActsAndSettlement(bool interactive, AttachedActs expected);
    // What the closing entry shows of the partner's balances: as they stand after the roll-back,
    // or none, where the document moved no partner's balance (a transfer between departments).
    enum class ClosingBalances { AsStored, None };
    // The "Document RollBacked" entry; the progress pane hidden. Answers true.
    bool finish(ClosingBalances balances = ClosingBalances::AsStored);

    Context& ctx() { return m_ctx; }
    const RollbackKind& kind() const { return m_kind; }
    int naklNumber() const { return m_naklNumber; }
    int typeCode() const;
    int point1() const;
    int point2() const;
    Recordset& header() { return *m_header; }
    // The lines with their goods item's tovar_name and tovar_type, by list_number; written through
    // to list.
    Recordset& lines() { return *m_lines; }
    const PartnerBalances& balancesBefore() const { return m_balances; }
    PostingProgress& progress() { return m_progress; }

private:
    bool refuse(MessageId message, const QVariantList& params = {});
    bool undoSettlement(const AttachedDocuments* attached);

    Context& m_ctx;
    const RollbackKind m_kind;
    const int m_naklNumber;
    PostingProgress m_progress;
    RecordsetPtr m_header;
    RecordsetPtr m_lines;
    PartnerBalances m_balances;
    // The balances the partner check read with the partner's closed mark, for the balances step
    // that follows it: no step between the two writes anything.
    std::optional<PartnerBalances> m_balancesRead;
    // The department and partner as the partner check read them, names kept for the closing entry.
    std::optional<DocumentPoints> m_points;
    // Set by undoSettlement(): the partner's balances it left, the held header then as stored.
    std::optional<PartnerBalances> m_balancesAfter;
};

} // namespace orv
