#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "db/recordset.h"
#include "lang/message_ids.h"
#include "posting/frame/posting_progress.h"
#include "schema/document_type.h"

namespace orv {

class Context;

// What an act's posting tells the frame of itself: its name (the type name in message 217 is
// translated as its word), the act types it posts and its own messages.
struct ActKind {
    QString procedure;
    QList<DocType> types;
    MessageId notFound{};
    MessageId alreadyApproved = Msg::ActAlreadyApproved;
    MessageId notApproved = Msg::ActNotApproved;
    MessageId wrongType{};
    MessageId emptyNumber{};         // the question: OK goes on without a number, Cancel refuses
    MessageId rateNotPositive{};
    bool dateWindowInShopServerMode = true;   // the approving user's window also on the unattended shop server
    bool goodsCards = false;                  // the posting sets its goods' card prices
};

// The frame an act's approval and roll-back share (revaluation and correction acts): the header
// locked as it is read and checked in a fixed order, the progress of the walk over the lines,
// and the closing mark with its journal entry. An act has no partner and makes no settlement.
// Checks answer false after the refusal's message; failures raise (the posting's top reports
// them). The progress pane is hidden when the frame goes, whichever way the posting ended.
class ActFrame {
public:
    ActFrame(Context& ctx, ActKind kind, int naklNumber, bool interactive);

    // An approval's header: found, the approving user's right (217), the period open (310), not
    // approved yet, the user's date window (227), the type, the number (question), the rate.
    bool openForApproval(int userNumber);
    // A roll-back's header: found, the period open (311), no approved owner (104), approved, the
    // logged-in user's date window (227, in every mode), the type, the number (question), the rate.
    bool openForRollback();

    // The act marked approved and written, so the lookups of the posting see it so.
    void markApproved();

    // The approval's end: approved by `userNumber` at today's system rate and written (with
    // whatever else the posting set on header()), the "Document Approved" entry. Answers true.
    bool finishApproval(int userNumber);
    // The roll-back's end: the approval cleared and written, the "Document RollBacked" entry.
    // Answers true.
    bool finishRollback();

    bool refuse(MessageId message, const QVariantList& params = {});

    Context& ctx() { return m_ctx; }
    int naklNumber() const { return m_naklNumber; }
    int typeCode() const;
    int point1() const;
    Recordset& header() { return *m_header; }
    PostingProgress& progress() { return m_progress; }

private:
    bool readHeader();
    void lockStock();
    bool checkDateWindow(int userNumber);
    bool checkTypeNumberAndRate();
    bool close(const QString& operation);

    Context& m_ctx;
    const ActKind m_kind;
    const int m_naklNumber;
    PostingProgress m_progress;
    RecordsetPtr m_header;
};

} // namespace orv
