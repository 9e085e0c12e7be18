/*
 * Opens, checks, marks and closes the header of an act for its approval or roll-back. A posting
 * calls openForApproval or openForRollback first, does its own work on the held header, then calls
 * the matching finish method. The shared state is the header recordset: the checks read it, the
 * posting may set fields on it, and closing writes it and journals it. A check that fails returns
 * false at once, so later checks and the stock locks are not reached.
 */
#include "posting/frame/act_frame.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_types.h"
#include "common/documents/period_lock.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/posting_journal.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "posting/frame/stock_locks.h"
#include "session/global_params.h"
#include "session/rights.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

// Nothing is read here. The header pointer stays empty until readHeader, so typeCode(), point1()
// and header() may be used only after one of the open methods.
ActFrame::ActFrame(Context& ctx, ActKind kind, int naklNumber, bool interactive)
    : m_ctx(ctx), m_kind(std::move(kind)), m_naklNumber(naklNumber), m_progress(ctx, interactive)
{
}

bool ActFrame::refuse(MessageId message, const QVariantList& params)
{
    return posting::refuse(m_ctx, message, params);
}

int ActFrame::typeCode() const
{
    return wholeOf(*m_header, "nakl_type");
}

int ActFrame::point1() const
{
    return wholeOf(*m_header, "point1_number");
}

bool ActFrame::readHeader()
{
    m_header = openForChange(m_ctx, QStringLiteral("select * from nakl where nakl_number=?"), {m_naklNumber});
    // Must come before any field is read, since a missing document leaves no row to read from.
    if (m_header->eof())
        return refuse(m_kind.notFound, {m_naklNumber});
    return true;
}

bool ActFrame::checkDateWindow(int userNumber)
{
    if (!DateIsAccess(m_ctx, dateOf(*m_header, "date_utv"), userNumber))
        return refuse(Msg::DateOutsideUserWindow, {fieldOf(*m_header, "date_utv"), userNumber});
    return true;
}

bool ActFrame::checkTypeNumberAndRate()
{
    // The stored type has to match one of the kind's types; an empty list would refuse every act.
    bool known = false;
    for (DocType t : m_kind.types)
        known = known || is(typeCode(), t);
    if (!known)
        return refuse(m_kind.wrongType, {m_naklNumber});
    // A declined question ends the opening without a further refusal message, as the user has just
    // answered it.
    if (textOf(*m_header, "doc_number").isEmpty() && !posting::ask(m_ctx, m_kind.emptyNumber))
        return false;
    // Zero is refused as well as negatives: a rate of 0 stops here, 0.5 goes on.
    if (amountOf(*m_header, "kurs") <= 0)
        return refuse(m_kind.rateNotPositive, {textOf(*m_header, "doc_number"), m_naklNumber});
    return true;
}

bool ActFrame::openForApproval(int userNumber)
{
    if (!readHeader())
        return false;
    if (!GetRight(m_ctx, userNumber, point1(), typeCode(), QStringLiteral("Approve")))
        return refuse(Msg::NoRightToApprove, {GetUserName(m_ctx, userNumber), GetNameOfPoint(m_ctx, point1()),
                                              TranslateWord(m_ctx, TypeDocumentName(typeCode()), m_kind.procedure, QString())});
    if (BeforeCheckPoint(m_ctx, m_naklNumber))
        return refuse(Msg::ApprovalInClosedPeriod, {m_naklNumber});
    if (flagOf(*m_header, "utv"))
        return refuse(m_kind.alreadyApproved, {m_naklNumber});
    // The window is skipped only when both hold: the kind has switched it off for shop server
    // mode, and the context is in that mode.
    if ((m_kind.dateWindowInShopServerMode || !m_ctx.shopServerMode()) && !checkDateWindow(userNumber))
        return false;
    if (!checkTypeNumberAndRate())
        return false;
    // Taken last, so an act refused by any check above never locks stock.
    lockStock();
    return true;
}

void ActFrame::lockStock()
{
    // The act's batches before any of them is changed, as every posting takes them.
    lockPostingStock(m_ctx, {m_naklNumber, 0, m_kind.goodsCards});
}

// No right is checked here: Post checks the roll-back's right before it opens the transaction.
bool ActFrame::openForRollback()
{
    if (!readHeader())
        return false;
    if (BeforeCheckPoint(m_ctx, m_naklNumber))
        return refuse(Msg::RollbackInClosedPeriod, {m_naklNumber});
    // An owner of 0 means there is none to look up. With owner 512 the roll-back is refused while
    // document 512 is approved, and the message names 512, not this act.
    const int owner = wholeOf(*m_header, "bundle_nakl_number");
    if (owner > 0 && naklApproved(m_ctx, owner))
        return refuse(Msg::ActOwnerApproved, {owner});
    if (!flagOf(*m_header, "utv"))
        return refuse(m_kind.notApproved, {m_naklNumber});
    if (!checkDateWindow(m_ctx.activeUser()) || !checkTypeNumberAndRate())
        return false;
    lockStock();
    return true;
}

// Writes the mark without a journal entry and leaves the progress pane as it is; finishApproval
// does both later.
void ActFrame::markApproved()
{
    setField(*m_header, "utv", 1);
    m_header->update();
    m_header->resync();
}

bool ActFrame::close(const QString& operation)
{
    // The order matters: the row is written, then read back, so that the journal entry copies the
    // header as stored.
    m_header->update();
    m_header->resync();
    journalDocument(m_ctx, operation, *m_header);
    m_progress.hide();
    return true;
}

bool ActFrame::finishApproval(int userNumber)
{
    // Set here again, so the approval is complete whether or not the posting called markApproved
    // earlier.
    setField(*m_header, "utv", 1);
    setField(*m_header, "sys_kurs", current_kurs(m_ctx));
    setField(*m_header, "user_number", userNumber);
    return close(QStringLiteral("Document Approved"));
}

bool ActFrame::finishRollback()
{
    // Only the mark is cleared here; sys_kurs and user_number are not touched by this method.
    setField(*m_header, "utv", 0);
    return close(QStringLiteral("Document RollBacked"));
}

} // namespace orv
