#include "posting/frame/refusal.h"
#include "posting/waybills/shipment.h"

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_totals.h"
#include "common/documents/doc_totals_read.h"
#include "common/lookup.h"
#include "common/money/cash_flow_articles.h"
#include "common/prices/rounding.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/round_trips.h"
#include "db/row_batch.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/acts/revaluation_act.h"
#include "posting/frame/posting_entry.h"
#include "posting/frame/price_compare.h"
#include "posting/frame/record_values.h"
#include "posting/production/production.h"
#include "posting/stock/issuing_lines.h"
#include "posting/stock/later_movements.h"
#include "posting/stock/reservation_use.h"
#include "posting/stock/stock_issue.h"
#include "posting/waybills/cash_register_file.h"
#include "posting/waybills/sale_prices_check.h"
#include "session/business_date.h"
#include "session/guarded.h"
#include "session/posting_transaction.h"
#include "session/reads_ahead.h"
#include "workstation/context.h"
#include "common/goods/goods_type.h"

#include <QDateTime>
#include <memory>
#include <optional>

namespace orv {

using namespace posting;

namespace {

constexpr int kWorkShop = 1;

class ShipmentApproval {
public:
    ShipmentApproval(Context& ctx, const ApprovalRequest& request) : m_ctx(ctx), m_frame(ctx, shipmentApprovalKind(), request) {}

    bool run()
    {
        ApprovalFrame& f = m_frame;
        if (!f.readHeader([this](const Recordset& header) { return issueReadsAhead(header); }) || !f.checkRight() || !f.checkPeriodLock() || !f.checkNotApproved() || !f.checkDateWindow() || !f.checkType()
            || !f.checkArticle() || !f.checkOverdueDebt() || !f.checkPartnerOpen())
            return false;
        f.readBalances();
        if (!f.checkFiscalNumber() || !f.readLines())
            return false;
        if (CashRegisterFile::wanted(m_ctx, request().fiscalDocument))
            m_cashFile = std::make_unique<CashRegisterFile>(m_ctx, request().userNumber, textOf(f.header(), "doc_number"),
                                                            SumNakl(m_ctx, f.naklNumber(), true, 0, false));
        // A line short of stock that the user may not take below zero is refused before any
        // question, since no answer could let it through; in a workshop once what it lacks of
        // its production items has been made.
        const bool workshop = f.points().departmentType == kWorkShop;
        if (!f.checkLinkedTare() || (!workshop && !shortageAllowed()) || !f.checkDocNumber() || !f.checkRate())
            return false;
        f.markApproved();
        if (workshop
            && (NeedProductionCheck(m_ctx, f.header(), f.lines(), request().userNumber, request().interactive) < 0 || !shortageAllowed()))
            return false;
        int act = 0;
        if (!SalePricesCheck(m_ctx, SalePricesVariant::Shipment, f.header(), f.lines(), request().userNumber, request().interactive, act, &m_batches))
            return false;
        // Every batch the document issues from is locked before any of them changes, together,
        // lowest number first: the pass did so unless it had a line's batch to fill in.
        if (!m_batches.heldForChange())
            m_batches.read(m_ctx, f.naklNumber(), DocumentBatches::Lock::ForChange);
        if (act > 0) {
            if (!AktPerUtv(m_ctx, act, request().userNumber, request().interactive))
                return false;
            // The act wrote the batches it revalued: the lines issue from them as they are now.
            m_batches.read(m_ctx, f.naklNumber(), DocumentBatches::Lock::ForChange);
        }

        m_issue = std::make_unique<StockIssue>(m_ctx, f.point1(), request().userNumber);
        m_reservations.emplace(m_ctx, f.naklNumber(), f.point1(), f.point2());
        // The server's clock stands still within a transaction: one read stamps every batch.
        m_now = GetNowFromDataBase(m_ctx);
        const Recordset& header = f.header();
        m_stamp.naklType = f.typeCode();
        m_stamp.dateMove = fieldOf(header, "date_utv");
        m_stamp.fiscalDocument = flagOf(header, "fiscal_document") ? 1 : 0;

        Recordset& lines = f.lines();
        if (!f.progress().walk(lines, [&](Recordset& line, int position) { return issueLine(line, position); }))
            return false;

        m_issue->finish();
        // The lines' batches and the lines themselves, as the pass left them, before the totals
        // and the settlement read the document.
        Connection& connection = m_ctx.mainConnection();
        m_batchWrites.write(connection);
        m_lineWrites.write(connection);
        m_reservations->write(connection);
        setIssueTotals(m_ctx, f.header(), f.naklNumber(), m_issued);
        if (!f.close())
            return false;
        f.finish();
        // The driver's file is put in place once the shipment is committed: a posting refused or
        // failing after this one in the same transaction leaves the previous file.
        if (m_cashFile)
            AfterPostingCommit(m_ctx, [file = std::shared_ptr<CashRegisterFile>(std::move(m_cashFile))] { file->commit(); });
        return true;
    }

private:
    // The batches read ahead for the issue, when every line names its own, are locked now and
    // serve the check and the price pass after it.
    bool shortageAllowed()
    {
        if (m_issueReadAhead && !m_batches.heldForChange())
            m_batches.read(m_ctx, m_frame.naklNumber(), DocumentBatches::Lock::ForChange);
        return checkShortageAllowed(m_ctx, m_frame.lines(), m_frame.naklNumber(), m_frame.point1(), request().userNumber, &m_batches);
    }
    const ApprovalRequest& request() const { return m_frame.request(); }

    // On the server what the issue goes on to read goes with the checks' reads, in one round
    // trip, held through the writes before it is taken: the batches and the incoming lines it
    // takes from (locked right after the header, in the order every posting locks them), what
    // happened to the batches later (see below), the document's totals (the issue changes no price or
    // quantity of its lines), the document's article the settlement reads and, locked last, the
    // partner's balance row the settlement moves. A posting the checks refuse ends its
    // transaction with the locks. A line without its batch gets one filled in by the price
    // check, which then reads the batches itself.
    std::vector<SqlStatement> issueReadsAhead(const Recordset& header)
    {
        Recordset& lines = m_frame.linesAhead();
        if (lines.eof())
            return {};
        for (lines.moveFirst(); !lines.eof(); lines.moveNext())
            if (wholeOf(lines, "reestr_number") <= 0)
                return {};
        m_issueReadAhead = true;
        const int nakl = m_frame.naklNumber();
        std::vector<SqlStatement> held{DocumentBatches::statement(m_ctx, nakl, DocumentBatches::Lock::ForChange), leadingIncomingRead(m_ctx, nakl)};
        // Whether the sequence check wants what happened later is a posting setting the checks'
        // reads bring in this round trip: the read goes along either way, and is left unused
        // when the check is off.
        held.push_back(laterOfDocumentRead(nakl, dateOf(header, "date_utv")));
        held.push_back(retailTotalsRead(nakl));
        // What the settlement reads and locks, in its order: a sale settled automatically locks
        // its counter-documents before the partner's row, so that row is not taken ahead then.
        for (SqlStatement& read : settlementReadsAhead(m_ctx, header))
            held.push_back(std::move(read));
        return held;
    }

    bool issueLine(Recordset& line, int position)
    {
        const Recordset& header = m_frame.header();
        if (!checkIssuedQuantityAndPrices(m_ctx, line, position))
            return false;
        if (!sameAmount(m_ctx, amountOf(line, "cena_dol") * amountOf(header, "kurs"), amountOf(line, "cena_rozn")))
            return refuse(m_ctx, Msg::ShipmentPriceNotAtRate, {textOf(header, "doc_number"), textOf(line, "tovar_name"), position});
        Recordset* batch = nullptr;
        if (!issuingBatch(m_ctx, m_batches, line, position, m_frame.point1(), batch))
            return false;
        const IssueLine issuing = issueLineOf(line, m_frame.naklNumber(), wholeOf(*batch, "reestr_number"), position);

        if (wholeOf(line, "tovar_type") == code(GoodsType::Job)) {
            // A service keeps no stock: its batch just shows it is there.
            setField(*batch, "kol", 1);
            setField(*batch, "last_edit_date", m_now);
            batch->updateWith(m_batchWrites);
            m_issue->issueJob(issuing, m_stamp);
        } else if (!issueGoods(line, issuing, *batch)) {
            return false;
        }
        if (m_cashFile)
            m_cashFile->addLine(wholeOf(line, "tovar_number"), issuing.kol, issuing.cenaRozn);
        m_frame.journalLine(line);
        return true;
    }

    bool issueGoods(Recordset& line, const IssueLine& issuing, Recordset& batch)
    {
        IssuedStock issued;
        if (!m_issue->issue(issuing, batch, m_stamp, issued))
            return false;
        m_issued.kol += issued.kol;
        m_issued.value += issued.value;
        m_issued.valueDol += issued.valueDol;

        const double held = amountOf(batch, "kol");
        if (corr_op(m_ctx, amountOf(batch, "kol_rezerv"), kNineDecimals) > 0) {
            const double kept = m_reservations->use(batch, issuing.listNumber, issuing.kol);
            const double reserved = amountOf(batch, "kol_rezerv");
            if (corr_op(m_ctx, held - issuing.kol - reserved + kept, kNineDecimals) < 0) {
                const double free = corr_op(m_ctx, held - reserved + kept, kNineDecimals);
                return refuse(m_ctx, Msg::ReservedStockNotCovered, {issuing.tovarName, free < 0 ? 0.0 : free, held, reserved});
            }
        }
        const double left = corr_op(m_ctx, held - issuing.kol, kNineDecimals);
        setField(batch, "kol", left);
        setField(batch, "last_edit_date", m_now);
        batch.updateWith(m_batchWrites);

        setField(line, "new_rest", left);
        setPurchasePrices(line, issued);
        line.updateWith(m_lineWrites);
        return true;
    }

    Context& m_ctx;
    ApprovalFrame m_frame;
    std::unique_ptr<CashRegisterFile> m_cashFile;
    std::unique_ptr<StockIssue> m_issue;
    std::optional<ReservationUse> m_reservations;
    DocumentBatches m_batches;
    bool m_issueReadAhead = false;   // every line names its batch: the issue's reads went ahead
    // The batches and lines the pass changes, written together after the last line. Two lines on
    // one batch share its row in m_batches, so the second issues from what the first left.
    // Nothing in the pass reads these rows back from the database: the walk reads incoming
    // lines, the reservations client-order lines, the audit journal the rows held here.
    // A line keeps the batch it names (its batch is the one found by that number), so its batch
    // number is not written again: on the file database that would make its lines' index entry
    // anew for nothing.
    RowsUpdate m_batchWrites = issuingBatchWrites();
    RowsUpdate m_lineWrites{QStringLiteral("list"), QStringLiteral("list_number"),
                            {QStringLiteral("new_rest"), QStringLiteral("cena_opt"), QStringLiteral("cena_opt_dol"), QStringLiteral("cena_zak"),
                             QStringLiteral("cena_zak_dol")}};
    QDateTime m_now;
    IssueRowStamp m_stamp;
    IssuedStock m_issued;   // what the lines took, together
};

} // namespace

ApprovalKind shipmentApprovalKind()
{
    ApprovalKind kind;
    kind.procedure = QStringLiteral("NaklRashodUtv");
    kind.types = {DocType::SalesInvoice, DocType::ReturnToVendor};
    kind.notFound = Msg::ShipmentNotFound;
    kind.wrongType = Msg::NotAShipment;
    kind.emptyNumber = Msg::ShipmentNumberEmptyGoOn;
    kind.overdueDebtCheck = true;
    return kind;
}

bool NaklRashodUtv(Context& ctx, const ApprovalRequest& request)
{
    return postingEntry(ctx, QStringLiteral("NaklRashodUtv"), false, [&] { return ShipmentApproval(ctx, request).run(); });
}

} // namespace orv
