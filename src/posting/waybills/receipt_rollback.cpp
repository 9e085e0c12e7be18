#include "posting/waybills/receipt_rollback.h"

#include <optional>

#include "common/prices/rounding.h"
#include "common/stock/batch_history.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/attached_acts.h"
#include "posting/frame/posting_entry.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "posting/frame/rollback_frame.h"
#include "posting/stock/document_batches.h"
#include "posting/stock/later_movements.h"
#include "posting/stock/receipt_rows.h"
#include "posting/stock/stock_give_back.h"
#include "schema/last_purchase_line.h"
#include "session/guarded.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

class ReceiptRollback {
public:
    ReceiptRollback(Context& ctx, int naklNumber, bool interactive) : m_ctx(ctx), m_interactive(interactive), m_frame(ctx, kind(), naklNumber, interactive) {}

    bool run()
    {
        if (!m_frame.open())
            return false;
        // The batches locked together, lowest number first: the order every posting takes its
        // locks in. The lines are read under the lock: an issue drawing on one of them
        // meanwhile has either committed, and shows as a use, or waits for this roll-back.
        m_batches.read(m_ctx, m_frame.naklNumber(), DocumentBatches::Lock::ForChange, DocumentBatches::Sides::Issuing);
        if (!m_frame.readLines())
            return false;
        m_giveBack.emplace(m_ctx, m_frame.naklNumber(), StockGiveBack::Sides::Receiving,
                           QStringList{QStringLiteral("kol_current"), QStringLiteral("reestr_number")});
        Recordset& lines = m_frame.lines();
        if (!m_frame.progress().walk(lines, [&](Recordset& line, int position) { return takeBackLine(line, position); }))
            return false;
        // What the lines took back reaches the database before the attached act and the
        // settlements read it; the batches left empty go then.
        m_giveBack->write();
        if (is(wholeOf(m_frame.header(), "nakl_type"), DocType::PurchaseInvoice))
            forgetLastPurchaseLines(m_ctx.mainConnection(), m_frame.naklNumber());
        setField(m_frame.header(), "fiscal_document", 0);
        m_frame.clearApproval();
        if (!m_frame.undoAttachedActsAndSettlement(m_interactive, AttachedActs::AtMostOne))
            return false;
        return m_frame.finish();
    }

private:
    static RollbackKind kind()
    {
        RollbackKind k;
        k.procedure = QStringLiteral("NaklPrihodOtk");
        k.types = {DocType::PurchaseInvoice, DocType::ReturnReport};
        return k;
    }

    bool revaluedLater(int reestr)
    {
        if (!m_laterRevaluations)
            m_laterRevaluations.emplace(m_frame.naklNumber());
        return m_laterRevaluations->revalued(m_ctx, reestr);
    }

    bool takeBackLine(Recordset& line, int position)
    {
        const QString name = textOf(line, "tovar_name");
        // A batch an earlier line left empty goes, when nothing names it, before this line that
        // names it is taken back, as if it had been checked when it was left empty.
        const int lineBatch = wholeOf(line, "reestr_number");
        if (m_giveBack->awaitsRemoval(lineBatch) && m_giveBack->removeNow(lineBatch))
            m_batches.forget(lineBatch);
        Recordset* batch = m_batches.among(lineBatch);
        if (!batch)
            return refuse(m_ctx, Msg::LineBatchNotFound, {name, position});
        const double kol = amountOf(line, "kol");
        // Used is what another document's rows draw on, not only a rest short of the line.
        if (corr_op(m_ctx, kol - amountOf(line, "kol_current"), kNineDecimals) != 0 || m_drawnOn.drawnOn(m_ctx, wholeOf(line, "list_number")))
            return refuseUsedReceipt(m_ctx, m_frame.point1(), name, position);
        const int reestr = wholeOf(*batch, "reestr_number");
        if (revaluedLater(reestr)) {
            const QDateTime date = dateOf(m_frame.header(), "date_utv");
            return refuse(m_ctx, Msg::BatchRevaluedLater, {name, fieldOf(m_frame.header(), "date_utv"), LastCenaReestrOnDate(m_ctx, reestr, false, true, date),
                                                    amountOf(line, "cena_rozn"), amountOf(*batch, "cena_rozn")});
        }

        setField(line, "kol_current", 0);
        setField(line, "reestr_number", 0);
        m_giveBack->saveLine(line);
        if (!m_giveBack->takeReceivedBack(*batch, kol, name, position))
            return false;
        m_frame.journalLine(line);
        return m_giveBack->dropReceiptRow(wholeOf(line, "list_number"), name, position);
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

bool NaklPrihodOtk(Context& ctx, int naklNumber, bool interactive)
{
    return postingEntry(ctx, QStringLiteral("NaklPrihodOtk"), false, [&] { return ReceiptRollback(ctx, naklNumber, interactive).run(); });
}

} // namespace orv
