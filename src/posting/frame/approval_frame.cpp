#include "posting/frame/approval_frame.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/period_lock.h"
#include "common/documents/doc_types.h"
#include "common/lookup.h"
#include "common/partners/debt_and_cards.h"
#include "common/partners/document_points.h"
#include "common/partners/partner_balances.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "posting/frame/lines_with_goods.h"
#include "posting/frame/linked_tare_check.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/posting_header.h"
#include "posting/frame/posting_settings.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "posting/frame/repeated_goods.h"
#include "posting/settlements/settlement.h"
#include "session/global_params.h"
#include "session/rights.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

ApprovalFrame::ApprovalFrame(Context& ctx, ApprovalKind kind, const ApprovalRequest& request)
    : m_ctx(ctx), m_kind(std::move(kind)), m_request(request), m_progress(ctx, request.interactive)
{
}

bool ApprovalFrame::refuse(MessageId message, const QVariantList& params)
{
    return posting::refuse(m_ctx, message, params);
}

bool ApprovalFrame::open()
{
    if (!readHeader() || !checkRight() || !checkPeriodLock() || !checkNotApproved() || !checkType() || !checkDateWindow()
        || !checkPartnerOpen() || (m_kind.overdueDebtCheck && !checkOverdueDebt()) || !checkArticle() || !checkFiscalNumber())
        return false;
    readBalances();
    if (!readLines() || !checkLinkedTare() || !checkDocNumber() || !checkRate() || !checkRepeatedGoods())
        return false;
    markApproved();
    return true;
}

int ApprovalFrame::typeCode() const
{
    return wholeOf(*m_header, "nakl_type");
}

int ApprovalFrame::point1() const
{
    return wholeOf(*m_header, "point1_number");
}

int ApprovalFrame::point2() const
{
    return wholeOf(*m_header, "point2_number");
}

SqlStatement ApprovalFrame::linesRead() const
{
    // The goods' tare links come along for the linked-tare check that follows.
    return {QStringLiteral("select list.*, tovar.tovar_name, tovar.tovar_type, tovar.tov_closed, %1 from %2"
                           " where list.nakl_number=? order by list.list_number")
                .arg(tareLinkColumns(), linesWithGoods()),
            {naklNumber()}};
}

bool ApprovalFrame::readHeader(const std::function<std::vector<SqlStatement>(const Recordset&)>& heldAhead)
{
    m_header = openPostingHeader(m_ctx, naklNumber(), {linesRead()});
    if (m_header->eof())
        return refuse(m_kind.notFound, {naklNumber()});
    readChecksAhead(m_ctx, *m_header, m_request.userNumber, heldAhead ? heldAhead(*m_header) : std::vector<SqlStatement>{});
    return true;
}

bool ApprovalFrame::checkRight(int secondPoint)
{
    if (GetRight(m_ctx, m_request.userNumber, point1(), typeCode(), QStringLiteral("Approve"), secondPoint))
        return true;
    return refuse(Msg::NoRightToApprove, {GetUserName(m_ctx, m_request.userNumber), GetNameOfPoint(m_ctx, point1()),
                                          TranslateWord(m_ctx, TypeDocumentName(typeCode()), m_kind.procedure, QString())});
}

bool ApprovalFrame::checkPeriodLock()
{
    if (BeforeCheckPoint(m_ctx, naklNumber()))
        return refuse(Msg::ApprovalInClosedPeriod, {naklNumber()});
    return true;
}

bool ApprovalFrame::checkNotApproved()
{
    if (flagOf(*m_header, "utv"))
        return refuse(m_kind.alreadyApproved, {naklNumber()});
    return true;
}

bool ApprovalFrame::checkType()
{
    for (DocType t : m_kind.types) {
        if (is(typeCode(), t))
            return true;
    }
    return refuse(m_kind.wrongType, {naklNumber()});
}

bool ApprovalFrame::checkDateWindow()
{
    // Read even where the window is not checked: the posting goes on to use these settings,
    // and they came with the header's checks.
    readPostingSettings(m_ctx, m_request.userNumber, point1());
    if (m_ctx.shopServerMode() && !m_kind.dateWindowInShopServerMode)
        return true;
    const QDateTime date = dateOf(*m_header, "date_utv");
    if (!DateIsAccess(m_ctx, date, m_request.userNumber))
        return refuse(Msg::DateOutsideUserWindow, {fieldOf(*m_header, "date_utv"), m_request.userNumber});
    return true;
}

const DocumentPoints& ApprovalFrame::points()
{
    if (!m_points) {
        m_points = ReadDocumentPoints(m_ctx, point1(), point2());
        m_balancesRead = m_points->partner.balances;
    }
    return *m_points;
}

bool ApprovalFrame::checkPartnerOpen()
{
    if (points().partner.closed)
        return refuse(Msg::PartnerClosed, {GetNameOfPoint(m_ctx, point2())});
    return true;
}

bool ApprovalFrame::checkOverdueDebt()
{
    if (!DebtWipeOut(m_ctx, point2(), dateOf(*m_header, "date_utv"), m_ctx.valP(), points().term))
        return refuse(Msg::PartnerHasOverdueDebt);
    return true;
}

bool ApprovalFrame::checkArticle()
{
    if (wholeOf(*m_header, "articl_number") <= 0)
        return refuse(Msg::DocumentArticleNotChosen, {naklNumber()});
    return true;
}

bool ApprovalFrame::checkFiscalNumber()
{
    const QString fiscal = textOf(*m_header, "fiscal_number", QStringLiteral("0"));
    if (m_request.fiscalDocument && (fiscal == QLatin1String("0") || fiscal.isEmpty()))
        return refuse(Msg::FiscalNumberMissing);
    return true;
}

void ApprovalFrame::readBalances()
{
    m_balances = m_balancesRead ? *m_balancesRead : orv::readBalances(m_ctx, point2());
    m_balancesRead.reset();
}

Recordset& ApprovalFrame::linesAhead()
{
    if (!m_lines) {
        const SqlStatement read = linesRead();
        m_lines = lookup::open(m_ctx, read.sql, read.params, LockType::Optimistic);
        m_lines->setUpdateTable(QStringLiteral("list"), {QStringLiteral("list_number")});
    }
    return *m_lines;
}

bool ApprovalFrame::readLines()
{
    linesAhead().moveFirst();
    if (m_lines->eof())
        return refuse(Msg::DocumentHasNoLines, {naklNumber()});
    return true;
}

bool ApprovalFrame::checkLinkedTare()
{
    // The tare check shows its own message. The header is held: locked since step 1, and an
    // approved one answers false as the check would.
    if (flagOf(*m_header, "utv"))
        return false;
    return CheckLinkedTareOfHeldDocument(m_ctx, naklNumber(), *m_lines);
}

bool ApprovalFrame::checkDocNumber()
{
    if (!textOf(*m_header, "doc_number").isEmpty())
        return true;
    return posting::ask(m_ctx, m_kind.emptyNumber);
}

bool ApprovalFrame::checkRate()
{
    if (amountOf(*m_header, "kurs") <= 0)
        return refuse(Msg::DocumentRateNotPositive, {textOf(*m_header, "doc_number"), naklNumber()});
    return true;
}

bool ApprovalFrame::checkRepeatedGoods()
{
    // The check names each repeated goods item itself.
    return !CheckRepeatRecords(m_ctx, naklNumber(), true);
}

void ApprovalFrame::markApproved()
{
    // Written now, before the posting's own work: the reads of approved documents that work
    // makes (movements, balances, the acts it approves inside it) count this one among them.
    // The header holds what it wrote; nothing else of the row changes.
    setField(*m_header, "utv", 1);
    setField(*m_header, "fiscal_document", m_request.fiscalDocument ? 1 : 0);
    m_header->update();
}

void ApprovalFrame::journalLine()
{
    journalLine(*m_lines);
}

void ApprovalFrame::journalLine(const Recordset& line)
{
    orv::journalLine(m_ctx, QStringLiteral("Document Approve"), *m_header, line, m_balances);
}

bool ApprovalFrame::close()
{
    setField(*m_header, "utv", 1);
    setField(*m_header, "sys_kurs", current_kurs(m_ctx));
    setField(*m_header, "user_number", m_request.userNumber);
    // The settlement writes these with its amounts, on the held header (which then reads as
    // stored: nothing else writes the document's row in between). Its utv=1 is the approval mark.
    if (!m_kind.settles) {
        m_header->update();
    } else {
        SettlementEnd end;
        if (!MakeOplOfHeldDocument(m_ctx, *m_header, &end))
            return false;
        m_settlementEnd = end;
    }
    m_headerStored = true;
    return true;
}

void ApprovalFrame::settledHeld(const SettlementEnd& end)
{
    m_settlementEnd = end;
    m_headerStored = true;
}

bool ApprovalFrame::finish()
{
    // The journal copies the header as it is stored, settlement amounts included: the held one
    // after close(), read again otherwise.
    if (!m_headerStored)
        m_header->resync();
    DocumentEnd end;
    if (m_points)
        end.names = PointNames{m_points->departmentName, m_points->partnerName};
    if (m_settlementEnd) {
        end.article = m_settlementEnd->article;
        end.balances = m_settlementEnd->balances;
    }
    journalDocument(m_ctx, QStringLiteral("Document Approved"), *m_header, end);
    m_progress.hide();
    return true;
}

} // namespace orv
