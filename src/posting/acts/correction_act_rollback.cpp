/*
 * Takes a posted correction act back from the journal rows its approval wrote. run() checks the
 * system rate before touching stock, then walks the lines newest first; takeBackLine() compares
 * the rows with the line, moves each receipt's rest back, deletes the rows and returns the batch
 * quantity. Receipts already changed when a later check refuses are left to the caller's
 * transaction.
 */
#include "posting/acts/correction_act.h"

#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "common/settings/document_sequence.h"
#include "db/connection.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/act_frame.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/posting_entry.h"
#include "posting/frame/posting_journal.h"
#include "posting/frame/price_compare.h"
#include "posting/frame/record_values.h"
#include "posting/stock/later_movements.h"
#include "posting/stock/receipt_rows.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

// The approval writes one row out and one row in for each receipt it sets anew.
constexpr int kRowsPerReceipt = 2;

class CorrectionRollback {
public:
    CorrectionRollback(Context& ctx, int naklNumber, bool interactive) : m_ctx(ctx), m_frame(ctx, kind(), naklNumber, interactive) {}

    bool run()
    {
        if (!m_frame.openForRollback())
            return false;
        RecordsetPtr lines = lookup::open(m_ctx,
                                          QStringLiteral("select list.*, tovar.tovar_name from list inner join tovar on list.tovar_number=tovar.tovar_number"
                                                         " where list.nakl_number=? order by list.list_number desc"),
                                          {m_frame.naklNumber()});
        const double rateNow = current_kurs(m_ctx);
        // The current rate is also the fallback value, so an act with no stored sys_kurs passes.
        if (!sameAmount(m_ctx, amountOf(m_frame.header(), "sys_kurs", rateNow), rateNow))
            return m_frame.refuse(Msg::CorrectionRateChangedSince, {textOf(m_frame.header(), "doc_number")});
        if (!m_frame.progress().walk(*lines, [&](Recordset& line, int position) { return takeBackLine(line, position); }))
            return false;
        return m_frame.finishRollback();
    }

private:
    static ActKind kind()
    {
        ActKind k;
        k.procedure = QStringLiteral("AktCorrOtk");
        k.types = {DocType::Correction};
        k.notFound = Msg::CorrectionActNotFound;
        k.wrongType = Msg::NotACorrectionAct;
        k.emptyNumber = Msg::CorrectionNumberEmptyGoOn;
        k.rateNotPositive = Msg::CorrectionRateNotPositive;
        return k;
    }

    bool takeBackLine(const Recordset& line, int position)
    {
        const QString name = textOf(line, "tovar_name");
        const QVariant actLine = fieldOf(line, "list_number");
        RecordsetPtr batch = openForChange(m_ctx, QStringLiteral("select * from reestr where reestr_number=?"), {wholeOf(line, "reestr_number")});
        if (batch->eof())
            return m_frame.refuse(Msg::ActBatchNotFound, {wholeOf(line, "reestr_number"), position});
        if (DocumentSequenceCheck(m_ctx) && countLaterMovements(m_ctx, wholeOf(*batch, "reestr_number"), dateOf(m_frame.header(), "date_utv")) > 0)
            return m_frame.refuse(Msg::BatchMovedAfterActRollBack, {name});

        // One row for each receipt the line touched, since a pair shares its list_prih_number.
        RecordsetPtr touched = lookup::open(m_ctx,
                                            QStringLiteral("select list_prih_number from jrn where list_number=? group by list_prih_number order by list_prih_number"),
                                            {actLine});
        // An approved line leaves at least one pair, even when its count equals the book quantity.
        if (touched->eof())
            return m_frame.refuse(Msg::CorrectionLineHasNoRows, {name, position});
        // Rows in count as plus, rows out as minus. A count of 7 against 12 that wrote 3 out, 2
        // in, 4 out, 0 in nets -5, which must equal kol_after - kol.
        const double net = lookup::firstValue(m_ctx,
                                              QStringLiteral("select sum(case when rash_prih<>0 then kol else -kol end) as skol from jrn where list_number=?"),
                                              {actLine}, QStringLiteral("skol"), 0)
                               .toDouble();
        const double change = amountOf(line, "kol_after") - amountOf(line, "kol");
        if (!sameAmount(m_ctx, net, change))
            return m_frame.refuse(Msg::CorrectionRowsDoNotAddUp, {name, change, net, position});

        for (; !touched->eof(); touched->moveNext()) {
            const QVariant receiptLine = fieldOf(*touched, "list_prih_number");
            // The order by jrn_number tells old rest from new, because the approval adds the
            // outgoing row first.
            RecordsetPtr pair = lookup::open(m_ctx, QStringLiteral("select kol from jrn where list_prih_number=? and list_number=? order by jrn_number"),
                                             {receiptLine, actLine});
            if (pair->recordCount() != kRowsPerReceipt)
                return m_frame.refuse(Msg::CorrectionReceiptRowsNotPair, {name, position});
            const double before = amountOf(*pair, "kol");
            pair->moveNext();
            const double after = amountOf(*pair, "kol");
            RecordsetPtr receipt = openForChange(m_ctx, QStringLiteral("select * from list where list_number=?"), {receiptLine});
            if (receipt->eof())
                return m_frame.refuse(Msg::LineReceiptNotFound, {name, position});
            // What the count added to a receipt and has been issued from it since cannot go back
            // out of it: its rest would fall below nothing while the documents that issued the
            // goods still stand. Giving back what the count took away is always possible.
            const double rest = amountOf(*receipt, "kol_current");
            // The change is taken off the present rest; putting the old rest back would lose later
            // movements. A receipt cut from 10 to 7 that has since issued 2 holds 5 and goes to 5
            // - (7 - 10) = 8. One raised from 4 to 7 that has since issued 5 holds 2, would go to
            // -1 and is refused.
            const double restAfter = rest - (after - before);
            if (after > before && corr_op(m_ctx, restAfter, kNineDecimals) < 0)
                return refuseUsedReceipt(m_ctx, m_frame.point1(), name, position);
            setField(*receipt, "kol_current", restAfter);
            receipt->update();
        }
        // Must follow the loop, which reads the quantities before and after from these rows.
        m_ctx.mainConnection().execute(QStringLiteral("delete from jrn where list_number=?"), {actLine});
        // Mirrors the approval's step: the batch moves by the line's difference, so a line that
        // named one receipt leaves the rest of the batch alone.
        setField(*batch, "kol", corr_op(m_ctx, amountOf(*batch, "kol") - change, kNineDecimals));
        setField(*batch, "last_edit_date", GetNowFromDataBase(m_ctx));
        batch->update();
        journalLine(m_ctx, QStringLiteral("Document RollBack"), m_frame.header(), line, {});
        return true;
    }

    Context& m_ctx;
    ActFrame m_frame;
};

} // namespace

bool AktCorrOtk(Context& ctx, int naklNumber, bool interactive)
{
    return postingEntry(ctx, QStringLiteral("AktCorrOtk"), false, [&] { return CorrectionRollback(ctx, naklNumber, interactive).run(); });
}

} // namespace orv
