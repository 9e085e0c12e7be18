/*
 * Takes a purchase invoice or return report back out of stock. The frame opens the document and
 * holds its header and lines. run() walks the lines, and takeBackLine() tests each one against its
 * batch before it detaches the line, takes the stock back and removes the receipt row. The
 * approval, the attached acts and the settlement are undone only after the last line has passed. A
 * refusal ends the run with false, but earlier lines are already written by then, so the caller
 * must not commit it.
 */
#include "posting/receipt_rollback.h"

#include "common/prices/rounding.h"
#include "common/settings/document_sequence.h"
#include "common/stock/batch_history.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/attached_acts.h"
#include "posting/later_movements.h"
#include "posting/locked_rows.h"
#include "posting/record_values.h"
#include "posting/rollback_frame.h"
#include "posting/stock_give_back.h"
#include "session/guarded.h"
#include "session/rights.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

constexpr int kNineDecimals = 1000000000;

class ReceiptRollback {
public:
    ReceiptRollback(Context& ctx, int naklNumber, bool interactive) : m_ctx(ctx), m_interactive(interactive), m_frame(ctx, kind(), naklNumber, interactive) {}

    bool run()
    {
        if (!m_frame.open())
            return false;
        Recordset& lines = m_frame.lines();
        m_frame.progress().start(lines.recordCount());
        int position = 1;
        for (lines.moveFirst(); !lines.eof(); lines.moveNext(), ++position) {
            if (!takeBackLine(lines, position))
                return false;
            m_frame.progress().step();
        }
        setField(m_frame.header(), "fiscal_document", 0);
        m_frame.clearApproval();
        // The settlement is undone only once the attached acts are, because || stops at the first
        // step that fails.
        if (!undoAttachedActs(m_ctx, m_frame.naklNumber(), m_interactive, AttachedActs::AtMostOne) || !m_frame.undoSettlement())
            return false;
        return m_frame.finish();
    }

private:
    // Static because the constructor calls it while m_frame is still being built.
    static RollbackKind kind()
    {
        RollbackKind k;
        k.procedure = QStringLiteral("NaklPrihodOtk");
        k.types = {DocType::PurchaseInvoice, DocType::ReturnReport};
        return k;
    }

    bool refuse(int message, const QVariantList& params)
    {
        ShowMessage(m_ctx, message, params);
        return false;
    }

    // A user who may issue goods and take issues back is told to roll the issues back first.
    bool mayRollBackIssues()
    {
        const int user = m_ctx.activeUser();
        const int department = m_frame.point1();
        return GetRight(m_ctx, user, department, code(DocType::SalesInvoice), QStringLiteral("Approve"))
               && GetRight(m_ctx, user, department, code(DocType::SalesInvoice), QStringLiteral("RollBack"))
               && GetRight(m_ctx, user, department, code(DocType::PurchaseInvoice), QStringLiteral("RollBack"));
    }

    bool takeBackLine(Recordset& line, int position)
    {
        const QString name = textOf(line, "tovar_name");
        RecordsetPtr batch = openForChange(m_ctx, QStringLiteral("select * from reestr where reestr_number=?"), {wholeOf(line, "reestr_number")});
        if (batch->eof())
            return refuse(Msg::LineBatchNotFound, {name, position});
        const double kol = amountOf(line, "kol");
        // All of the received quantity must still be on the line: 10 received with 10 left passes,
        // 10 received with 7 left is refused. Rounding the difference to a billionth keeps binary
        // noise from looking like an issue.
        if (corr_op(m_ctx, kol - amountOf(line, "kol_current"), kNineDecimals) != 0) {
            if (mayRollBackIssues())
                return refuse(Msg::ReceivedGoodsIssued, {name});
            return refuse(Msg::ReceivedGoodsConsumed, {name, position});
        }
        // Kept in a local because the batch number is needed again at the end, after the line's
        // own reestr_number has been set to 0.
        const int reestr = wholeOf(*batch, "reestr_number");
        const QDateTime date = dateOf(m_frame.header(), "date_utv");
        if (DocumentSequenceCheck(m_ctx) && countLaterRevaluations(m_ctx, reestr, date) > 0)
            return refuse(Msg::BatchRevaluedLater, {name, fieldOf(m_frame.header(), "date_utv"), LastCenaReestrOnDate(m_ctx, reestr, false, true, date),
                                                    amountOf(line, "cena_rozn"), amountOf(*batch, "cena_rozn")});

        setField(line, "kol_current", 0);
        setField(line, "reestr_number", 0);
        line.update();

        // Filled by takeReceivedStockBack(). Only an exact 0 lets the batch be considered for
        // deletion, and only after the line's receipt row is gone.
        double left = 0;
        if (!takeReceivedStockBack(m_ctx, *batch, kol, name, position, left))
            return false;
        m_frame.journalLine(line);
        if (!deleteReceiptRow(m_ctx, wholeOf(line, "list_number"), name, position))
            return false;
        if (left == 0)
            deleteBatchIfUnused(m_ctx, reestr);
        return true;
    }

    Context& m_ctx;
    const bool m_interactive;
    RollbackFrame m_frame;
};

} // namespace

int NaklPrihodOtk(Context& ctx, int naklNumber, bool interactive)
{
    // The casts give the refusal value and both results of the lambda the int type this function
    // returns.
    return guarded(ctx, QStringLiteral("NaklPrihodOtk"), int(ReceiptRollbackRefused), [&] {
        return ReceiptRollback(ctx, naklNumber, interactive).run() ? int(ReceiptRolledBack) : int(ReceiptRollbackRefused);
    });
}

} // namespace orv
