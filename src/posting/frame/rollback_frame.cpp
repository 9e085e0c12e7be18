#include "posting/frame/refusal.h"
#include "posting/frame/rollback_frame.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/period_lock.h"
#include "common/lookup.h"
#include "common/partners/debt_and_cards.h"
#include "common/partners/document_points.h"
#include "common/partners/partner_balances.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "db/round_trips.h"
#include "posting/frame/lines_with_goods.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/posting_header.h"
#include "posting/frame/posting_settings.h"
#include "posting/frame/record_values.h"
#include "posting/settlements/settlement_rollback.h"
#include "session/reads_ahead.h"
#include "session/rights.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

RollbackFrame::RollbackFrame(Context& ctx, RollbackKind kind, int naklNumber, bool interactive)
    : m_ctx(ctx), m_kind(std::move(kind)), m_naklNumber(naklNumber), m_progress(ctx, interactive)
{
}

bool RollbackFrame::refuse(MessageId message, const QVariantList& params)
{
    return posting::refuse(m_ctx, message, params);
}

bool RollbackFrame::open()
{
    if (!readHeader() || !checkPeriodLock() || !checkApproved() || !checkPartnerOpen() || !checkType() || !checkDateWindow())
        return false;
    readBalances();
    return true;
}

int RollbackFrame::typeCode() const
{
    return wholeOf(*m_header, "nakl_type");
}

int RollbackFrame::point1() const
{
    return wholeOf(*m_header, "point1_number");
}

int RollbackFrame::point2() const
{
    return wholeOf(*m_header, "point2_number");
}

bool RollbackFrame::readHeader(const ReadsAhead& ahead)
{
    m_header = openPostingHeader(m_ctx, m_naklNumber);
    if (m_header->eof())
        return refuse(m_kind.notFound, {m_naklNumber});
    std::vector<SqlStatement> reads;
    std::vector<SqlStatement> held;
    if (ahead)
        ahead(*m_header, reads, held);
    readChecksAhead(m_ctx, *m_header, m_ctx.activeUser(), held, reads);
    return true;
}

bool RollbackFrame::checkPeriodLock()
{
    if (BeforeCheckPoint(m_ctx, m_naklNumber))
        return refuse(Msg::RollbackInClosedPeriod, {m_naklNumber});
    return true;
}

bool RollbackFrame::checkApproved()
{
    if (!flagOf(*m_header, "utv"))
        return refuse(m_kind.notApproved, {m_naklNumber});
    return true;
}

bool RollbackFrame::checkPartnerOpen()
{
    // The names are kept for the closing entry: they do not change in a posting.
    m_points = ReadDocumentPoints(m_ctx, point1(), point2());
    const PartnerState& partner = m_points->partner;
    m_balancesRead = partner.balances;
    if (partner.closed)
        return refuse(Msg::PartnerClosed, {GetNameOfPoint(m_ctx, point2())});
    return true;
}

bool RollbackFrame::checkType()
{
    for (DocType t : m_kind.types) {
        if (is(typeCode(), t))
            return true;
    }
    return refuse(m_kind.wrongType, {m_naklNumber});
}

bool RollbackFrame::checkDateWindow()
{
    readPostingSettings(m_ctx, m_ctx.activeUser(), point1());
    if (!DateIsAccess(m_ctx, dateOf(*m_header, "date_utv"), m_ctx.activeUser()))
        return refuse(Msg::DateOutsideUserWindow, {fieldOf(*m_header, "date_utv"), m_ctx.activeUser()});
    return true;
}

void RollbackFrame::readBalances()
{
    m_balances = m_balancesRead ? *m_balancesRead : orv::readBalances(m_ctx, point2());
    m_balancesRead.reset();
}

SqlStatement RollbackFrame::linesRead() const
{
    return {QStringLiteral("select list.*, tovar.tovar_name, tovar.tovar_type from %1 where list.nakl_number=? order by list.list_number").arg(linesWithGoods()),
            {m_naklNumber}};
}

bool RollbackFrame::readLines()
{
    const SqlStatement read = linesRead();
    m_lines = lookup::open(m_ctx, read.sql, read.params, LockType::Optimistic);
    m_lines->setUpdateTable(QStringLiteral("list"), {QStringLiteral("list_number")});
    if (m_lines->eof())
        return refuse(Msg::DocumentHasNoLines, {m_naklNumber});
    return true;
}

void RollbackFrame::journalLine()
{
    journalLine(*m_lines);
}

void RollbackFrame::journalLine(const Recordset& line)
{
    orv::journalLine(m_ctx, QStringLiteral("Document RollBack"), *m_header, line, m_balances);
}

void RollbackFrame::clearApproval()
{
    setField(*m_header, "utv", 0);
    setField(*m_header, "user_number", m_ctx.activeUser());
    m_header->update();
}

bool RollbackFrame::undoSettlement()
{
    return undoSettlement(nullptr);
}

bool RollbackFrame::undoSettlement(const AttachedDocuments* attached)
{
    // The settlement roll-back shows its own refusal. It writes the held header, which then
    // reads as stored, and leaves the partner's balances as the closing entry shows them.
    PartnerBalances after;
    if (!RollbackOplOfHeldDocument(m_ctx, *m_header, &after, attached))
        return false;
    m_balancesAfter = after;
    return true;
}

bool RollbackFrame::undoAttachedActsAndSettlement(bool interactive, AttachedActs expected)
{
    const AttachedDocuments attached = readAttachedDocuments(m_ctx, m_naklNumber);
    if (!undoAttachedActs(m_ctx, m_naklNumber, attached.acts, interactive, expected))
        return false;
    // On the server the settlement's reads go in one round trip with the writes before them:
    // its rows, and the partner's balance row, held through the writes that give its rows back,
    // with the balance its documents sum to (kept by the database) read after the lock (the
    // writes in between change the paid amounts of documents, never what the balance sums; a
    // posting that moves the balance waits for the lock) and the clock that stamps the balance
    // row, unless the transaction has it already.
    const std::vector<SqlStatement> settlement = settlementRollbackReads(m_ctx, m_naklNumber, point2());
    std::vector<SqlStatement> held{settlement[1], partnerBalancesCalcRead(point2())};
    addServerClockRead(m_ctx, held);
    readAhead(m_ctx.mainConnection(), {settlement[0]}, held);
    return undoSettlement(&attached);
}

bool RollbackFrame::finish(ClosingBalances balances)
{
    // The journal copies the header as it is stored: the held one after the settlement's
    // roll-back, read again otherwise.
    if (!m_balancesAfter)
        m_header->resync();
    DocumentEnd end;
    if (m_points)
        end.names = PointNames{m_points->departmentName, m_points->partnerName};
    end.balances = balances == ClosingBalances::None ? std::optional<PartnerBalances>(PartnerBalances{}) : m_balancesAfter;
    journalDocument(m_ctx, QStringLiteral("Document RollBacked"), *m_header, end);
    m_progress.hide();
    return true;
}

} // namespace orv
