#include "posting/frame/refusal.h"
#include "posting/waybills/transfer.h"

#include <optional>

#include "common/documents/doc_header_lookups.h"
#include "common/prices/rounding.h"
#include "common/stock/batch_history.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/attached_acts.h"
#include "posting/frame/posting_entry.h"
#include "posting/frame/stock_locks.h"
#include "posting/frame/record_values.h"
#include "posting/frame/rollback_frame.h"
#include "posting/stock/document_batches.h"
#include "posting/stock/later_movements.h"
#include "posting/stock/line_rests.h"
#include "posting/stock/receipt_rows.h"
#include "posting/stock/stock_give_back.h"
#include "posting/stock/transfer_batches.h"
#include "session/guarded.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

class TransferRollback {
public:
    TransferRollback(Context& ctx, int naklNumber, bool interactive) : m_ctx(ctx), m_interactive(interactive), m_frame(ctx, kind(), naklNumber, interactive) {}

    bool run()
    {
        RollbackFrame& f = m_frame;
        if (!f.readHeader() || !f.checkPeriodLock() || !f.checkApproved() || !f.checkDateWindow() || !f.checkType() || !checkDepartmentsOpen())
            return false;
        lockPostingStock(m_ctx, {f.naklNumber(), f.point2(), false});
        // Batches first, lowest number first, then the incoming lines: the order every posting
        // takes its locks in. The lines, incoming lines of the receiving batches, are read under
        // the lock: an issue drawing on one of them meanwhile has either committed, and shows as
        // a use, or waits for this roll-back.
        m_batches.read(m_ctx, f.naklNumber(), DocumentBatches::Lock::ForChange, DocumentBatches::Sides::IssuingAndReceiving);
        if (!f.readLines())
            return false;
        m_giveBack.emplace(m_ctx, f.naklNumber(), StockGiveBack::Sides::IssuingAndReceiving, QStringList{QStringLiteral("kol_current"), QStringLiteral("reestr2_number")});
        Recordset& lines = f.lines();
        f.progress().start(lines.recordCount());
        int position = 1;
        for (lines.moveFirst(); !lines.eof(); lines.moveNext(), ++position) {
            removeEmptiedBatchesOf(lines);
            if (!takeBackSent(lines, position) || !takeBackReceived(lines, position))
                return false;
            f.journalLine(lines);
            f.progress().step();
        }
        // What the lines gave back reaches the database before the attached acts read it; the
        // receiving batches left empty go then. The lines then show what their batches keep
        // after them now.
        m_giveBack->write();
        rewriteLineRests(m_ctx, lines, m_batches);
        // The approval goes before the attached acts: an act whose owner is approved stays.
        for (const char* sum : {"sum_opt", "sum_opt_dol", "sum_vzr", "sum_vzr_dol"})
            setField(f.header(), sum, 0);
        f.clearApproval();
        if (!undoAttachedActs(m_ctx, m_frame.naklNumber(), m_interactive, AttachedActs::Any))
            return false;
        // A transfer settles nothing: its closing entry carries no balances.
        return f.finish(RollbackFrame::ClosingBalances::None);
    }

private:
    static RollbackKind kind()
    {
        RollbackKind k;
        k.procedure = QStringLiteral("NaklPeredOtk");
        k.types = {DocType::TransferIssue};
        k.notApproved = Msg::ShipmentNotApproved;
        k.wrongType = Msg::NotATransfer;
        return k;
    }

    bool checkDepartmentsOpen()
    {
        const QString closed = closedTransferDepartment(m_ctx, m_frame.point1(), m_frame.point2());
        if (!closed.isEmpty())
            return refuse(m_ctx, Msg::TransferRollbackDepartmentClosed, {closed, m_frame.naklNumber()});
        return true;
    }

    // With the document sequence check on, a batch revalued or corrected after the transfer
    // keeps the transfer: its later prices rest on it (411). The sending and receiving batches
    // are counted together once for the whole document, when the first line asks.
    bool checkNotRevaluedLater(const Recordset& line, const Recordset& batch, int department)
    {
        const int reestr = wholeOf(batch, "reestr_number");
        const QDateTime date = dateOf(m_frame.header(), "date_utv");
        if (!m_laterRevaluations)
            m_laterRevaluations.emplace(m_frame.naklNumber(), DocumentBatches::Sides::IssuingAndReceiving);
        if (!m_laterRevaluations->revalued(m_ctx, reestr))
            return true;
        return refuse(m_ctx, Msg::TransferBatchRevaluedLater, {textOf(line, "tovar_name"), GetNameOfPoint(m_ctx, department), fieldOf(m_frame.header(), "date_utv"),
                                                        LastCenaReestrOnDate(m_ctx, reestr, false, true, date), amountOf(line, "cena_rozn"),
                                                        amountOf(batch, "cena_rozn")});
    }

    // A receiving batch an earlier line left empty goes, when nothing names it, before a later
    // line that names it is taken back, as if it had been checked when it was left empty: the
    // lines between named neither it nor rows of it.
    void removeEmptiedBatchesOf(const Recordset& line)
    {
        for (const char* column : {"reestr_number", "reestr2_number"}) {
            const int reestr = wholeOf(line, column);
            if (m_giveBack->awaitsRemoval(reestr) && m_giveBack->removeNow(reestr))
                m_batches.forget(reestr);
        }
    }

    // The sending side: what the line took goes back to the receipts it came from and to the
    // batch, the reservations it released back to the order lines and the batch.
    bool takeBackSent(const Recordset& line, int position)
    {
        Recordset* batch = m_batches.among(wholeOf(line, "reestr_number"));
        if (!batch)
            return refuse(m_ctx, Msg::LineBatchNotFound, {textOf(line, "tovar_name"), position});
        if (!checkNotRevaluedLater(line, *batch, m_frame.point1()))
            return false;
        return m_giveBack->giveBack(line, position, *batch);
    }

    // The receiving side, while nothing of the line was consumed there: the batch gives the
    // quantity back, the line's receipt row goes, and a batch left empty that nothing else names
    // goes too (when the pass ends, or before a later line names it).
    bool takeBackReceived(Recordset& line, int position)
    {
        const QString name = textOf(line, "tovar_name");
        Recordset* batch = m_batches.among(wholeOf(line, "reestr2_number"));
        if (!batch)
            return refuse(m_ctx, Msg::ReceiverBatchNotFound, {name, GetNameOfPoint(m_ctx, m_frame.point2()), position});
        const double kol = amountOf(line, "kol");
        // Used is what another document's rows draw on, not only a rest short of the line.
        if (corr_op(m_ctx, kol - amountOf(line, "kol_current"), kNineDecimals) != 0 || m_drawnOn.drawnOn(m_ctx, wholeOf(line, "list_number")))
            return refuse(m_ctx, Msg::ReceivedGoodsConsumed, {name, position});
        if (!checkNotRevaluedLater(line, *batch, m_frame.point2()))
            return false;
        setField(line, "kol_current", 0);
        setField(line, "reestr2_number", 0);
        m_giveBack->saveLine(line);
        return m_giveBack->takeReceivedBack(*batch, kol, name, position) && m_giveBack->dropReceiptRow(wholeOf(line, "list_number"), name, position);
    }

    Context& m_ctx;
    const bool m_interactive;
    RollbackFrame m_frame;
    DocumentBatches m_batches;
    std::optional<StockGiveBack> m_giveBack;
    std::optional<LaterRevaluationsOfDocument> m_laterRevaluations;
    LinesDrawnOn m_drawnOn{m_frame.naklNumber()};
};

} // namespace

bool NaklPeredOtk(Context& ctx, int naklNumber, bool interactive)
{
    return postingEntry(ctx, QStringLiteral("NaklPeredOtk"), false, [&] { return TransferRollback(ctx, naklNumber, interactive).run(); });
}

} // namespace orv
