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
#include "posting/frame/posting_journal.h"
#include "posting/frame/posting_progress.h"
#include "posting/settlements/settlement.h"
#include "schema/document_type.h"

namespace orv {

class Context;

// What an approval is asked to do: post this document in this user's name (rights, date window
// and the header's user_number use it); `interactive` shows the progress (messages and
// questions are shown either way); `fiscalDocument` asks for a fiscal number and is stored in
// the header.
struct ApprovalRequest {
    int naklNumber = 0;
    int userNumber = 0;
    bool interactive = false;
    bool fiscalDocument = false;
};

// What an approval procedure tells the frame of itself: its name (the type name in message 217
// is translated as its word; a failure is reported under it), the document types it posts and
// its own message numbers for the steps where they differ between postings (the goods receipt's
// unless it says otherwise).
struct ApprovalKind {
    QString procedure;
    QList<DocType> types;
    MessageId notFound = Msg::DocumentNotFound;                // step 1: the document is missing
    MessageId alreadyApproved = Msg::DocumentAlreadyApproved;  // step 4
    MessageId wrongType = Msg::DocumentTypeNotPostedHere;      // step 5: a type the procedure does not post
    MessageId emptyNumber = Msg::DocumentNumberEmptyGoOn;      // step 13: the question (OK goes on, Cancel refuses)
    bool dateWindowInShopServerMode = false;   // step 6 also on the unattended shop server
    bool overdueDebtCheck = false;             // step 7: the partner takes goods or money
    bool settles = true;                       // step 18: the document moves its partner's balance
};

// One approval, the frame every approval posting follows:
//   1 header (locked until the posting's transaction ends, so a second workstation approving
//     the same document waits and then meets step 4), 2 right, 3 period lock, 4 not approved
//     yet, 5 type, 6 date window, 7 partner (and its overdue debt), 8 article, 9 fiscal number,
//     10 the partner's balances, 11 lines, 12 linked tare, 13 document number, 14 rate,
//     15 repeated goods, 16 mark approved; then the posting's own work; 18 close (totals set by
//     the posting on header()), settlement and approval mark, 19 journal.
// Each check answers false after the refusal's message (callees show their own); nothing is
// written before step 12. open() runs steps 1 to 16 in that order; a posting that orders them
// otherwise calls the steps itself. A failure raises: the posting's top reports it (guarded)
// and answers false, and its caller rolls the transaction back. The progress pane is hidden
// when the frame goes, whichever way the posting ended.
class ApprovalFrame {
public:
    ApprovalFrame(Context& ctx, ApprovalKind kind, const ApprovalRequest& request);

    bool open();

    // 1. `heldAhead` names, from the header, rows the posting goes on to lock and read: they go
    // with the checks' reads in one round trip on the server, held until the posting takes them.
    // They are locked there, right after the header: only rows the posting would lock next, in
    // its own order, with nothing locked in between, or two workstations lock in opposite orders.
    // The lines came with the header: `heldAhead` may look at them (linesAhead()).
    bool readHeader(const std::function<std::vector<SqlStatement>(const Recordset&)>& heldAhead = {});
    bool checkRight(int secondPoint = 0);   // 2
    bool checkPeriodLock();      // 3
    bool checkNotApproved();     // 4
    bool checkType();            // 5
    bool checkDateWindow();      // 6
    bool checkPartnerOpen();     // 7
    bool checkOverdueDebt();     // 7, for the postings that make it
    bool checkArticle();         // 8
    bool checkFiscalNumber();    // 9
    void readBalances();         // 10
    bool readLines();            // 11
    bool checkLinkedTare();      // 12
    bool checkDocNumber();       // 13
    bool checkRate();            // 14
    bool checkRepeatedGoods();   // 15
    void markApproved();         // 16

    // A "Document Approve" entry for the line `line` stands on (the frame's lines by default).
    void journalLine();
    void journalLine(const Recordset& line);

    // 18: the header approved by this user at today's system rate and written with the
    // settlement's amounts (false when the settlement refuses); utv=1 is the approval mark.
    bool close();
    // 19: the "Document Approved" entry; the progress pane hidden. Answers true.
    bool finish();
    // For the postings that settle the held header themselves instead of close(): it reads as
    // stored, and the closing entry takes what the settlement read.
    void settledHeld(const SettlementEnd& end);

    Context& ctx() { return m_ctx; }
    const ApprovalKind& kind() const { return m_kind; }
    const ApprovalRequest& request() const { return m_request; }
    int naklNumber() const { return m_request.naklNumber; }
    // The stored type code, the department and the partner of the header.
    int typeCode() const;
    int point1() const;
    int point2() const;
    Recordset& header() { return *m_header; }
    // The lines with their goods item's tovar_name and tovar_type, by list_number; written
    // through to list.
    Recordset& lines() { return *m_lines; }
    // The lines as they came with the header, before step 11 has checked there are any.
    Recordset& linesAhead();
    const PartnerBalances& balancesBefore() const { return m_balances; }
    PostingProgress& progress() { return m_progress; }
    // The department and partner as the partner checks, the closing entry and the postings look
    // at them: read once, at the first that needs them (names, kinds and terms do not change in
    // a posting).
    const DocumentPoints& points();

private:
    bool refuse(MessageId message, const QVariantList& params = {});
    SqlStatement linesRead() const;

    Context& m_ctx;
    const ApprovalKind m_kind;
    const ApprovalRequest m_request;
    PostingProgress m_progress;
    RecordsetPtr m_header;
    RecordsetPtr m_lines;
    PartnerBalances m_balances;
    // The balances the partner check read with the partner's closed mark, for the balances step
    // that follows it: no step between the two writes anything.
    std::optional<PartnerBalances> m_balancesRead;
    std::optional<DocumentPoints> m_points;
    // Set by close(): the held header reads as stored, and what its settlement read for the
    // closing journal entry.
    bool m_headerStored = false;
    std::optional<SettlementEnd> m_settlementEnd;
};

} // namespace orv
