/*
 * Posts a correction act: run() opens it through the frame, walks its lines in list_number order
 * and fills the header sums from what the lines added up. For each line postLine() checks the
 * batch, receipts() picks the stock rows and layCount() spreads the count over them; then the
 * batch quantity moves and the line gets its average purchase prices. m_journal and m_total are
 * shared by all lines, while a Change covers one. A refusal halfway leaves earlier writes behind,
 * so undoing them rests on the caller's transaction.
 */
#include "posting/acts/correction_act.h"

#include "common/documents/doc_totals.h"
#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "common/settings/document_sequence.h"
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
#include "session/guarded.h"
#include "workstation/context.h"
#include "common/goods/goods_type.h"

namespace orv {

using namespace posting;

namespace {

// What one act line changes, valued at the receipts' purchase prices.
struct Change {
    // Signed: a shortfall makes all three negative, a surplus positive.
    double kol = 0;
    double opt = 0;
    double optDol = 0;
};

class CorrectionApproval {
public:
    CorrectionApproval(Context& ctx, int naklNumber, int userNumber, bool interactive)
        : m_ctx(ctx), m_nakl(naklNumber), m_user(userNumber), m_frame(ctx, kind(), naklNumber, interactive)
    {
    }

    bool run()
    {
        if (!m_frame.openForApproval(m_user))
            return false;
        // Opened only to add rows to; writeRow() uses this one recordset for the whole act.
        m_journal = lookup::open(m_ctx, QStringLiteral("select * from jrn where nakl_number=0"), {}, LockType::Optimistic);
        RecordsetPtr lines = lookup::open(m_ctx,
                                          QStringLiteral("select list.*, tovar.tovar_name, tovar.tovar_type from list inner join tovar on list.tovar_number=tovar.tovar_number"
                                                         " where list.nakl_number=? order by list.list_number"),
                                          {m_nakl}, LockType::Optimistic);
        // The query joins tovar, so updates have to be directed at list alone, by its key.
        lines->setUpdateTable(QStringLiteral("list"), {QStringLiteral("list_number")});
        if (lines->eof())
            return m_frame.refuse(Msg::CorrectionActHasNoLines, {m_nakl});
        m_frame.markApproved();
        if (!m_frame.progress().walk(*lines, [&](Recordset& line, int position) { return postLine(line, position); }))
            return false;
        Recordset& header = m_frame.header();
        // The purchase sums come from m_total, which is complete only once the last line has been
        // posted.
        setField(header, "sum_opt", m_total.opt);
        setField(header, "sum_opt_dol", m_total.optDol);
        setField(header, "sum_rozn", SumAkt(m_ctx, m_nakl, 0));
        setField(header, "sum_dol", SumAkt(m_ctx, m_nakl, 1));
        for (const char* column : {"sum_vzr", "sum_vzr_dol", "sum_opl", "sum_opl_dol"})
            setField(header, column, 0);
        return m_frame.finishApproval(m_user);
    }

private:
    // Static because it is called from the constructor's initialiser list, before the object's
    // members are all set up.
    static ActKind kind()
    {
        ActKind k;
        k.procedure = QStringLiteral("AktCorrUtv");
        k.types = {DocType::Correction};
        k.notFound = Msg::CorrectionActNotFound;
        k.wrongType = Msg::NotACorrectionAct;
        k.emptyNumber = Msg::CorrectionNumberEmptyGoOn;
        k.rateNotPositive = Msg::CorrectionRateNotPositive;
        return k;
    }

    // The receipts the line's count is laid over, oldest first: the one it names, or those of
    // the batch that still hold stock (all of them when none does).
    RecordsetPtr receipts(const Recordset& line, int reestr)
    {
        // A named receipt gives a walk of at most one row, so layCount() treats it as the last one
        // and puts the whole count on it.
        const int named = wholeOf(line, "list_prih_number");
        if (named > 0)
            return lookup::open(m_ctx,
                                QStringLiteral("select jrn.list_number from jrn where jrn.list_number=? and %1 order by jrn.date_move, jrn.list_number")
                                    .arg(receiptRowsCondition()),
                                {named});
        // The rest of a receipt row's own line (a reverse production's component row names its
        // product line as the source; the stock sits on the component line).
        const QString sql = QStringLiteral("select jrn.list_number from jrn inner join list on jrn.list_number=list.list_number"
                                           " where jrn.reestr_number=? and %1%2 order by jrn.date_move, jrn.list_number");
        RecordsetPtr holding = lookup::open(m_ctx, sql.arg(receiptRowsCondition(), QStringLiteral(" and list.kol_current<>0")), {reestr});
        if (!holding->eof())
            return holding;
        // With no stock anywhere a surplus still needs a receipt to go to. A count of 4 over two
        // empty receipts skips the first (0 is less than 4) and raises the second from 0 to 4.
        return lookup::open(m_ctx, sql.arg(receiptRowsCondition(), QString()), {reestr});
    }

    // The checks run before the first write for the line. layCount() must come before the batch
    // update, because it compares the line's book quantity with the batch quantity as it stood.
    bool postLine(Recordset& line, int position)
    {
        const QString name = textOf(line, "tovar_name");
        if (wholeOf(line, "tovar_type") == code(GoodsType::Job))
            return m_frame.refuse(Msg::JobCannotBeReceived, {name});
        RecordsetPtr batch = openForChange(m_ctx, QStringLiteral("select * from reestr where reestr_number=?"), {wholeOf(line, "reestr_number")});
        if (batch->eof())
            return m_frame.refuse(Msg::ActBatchNotFound, {wholeOf(line, "reestr_number"), position});
        // The journal rows take their sale prices from the line, so the line has to agree with the
        // batch in both currencies.
        if (!sameAmount(m_ctx, amountOf(*batch, "cena_rozn"), amountOf(line, "cena_rozn")))
            return m_frame.refuse(Msg::ActOldPriceNotBatch, {name, position, amountOf(*batch, "cena_rozn"), amountOf(line, "cena_rozn")});
        if (!sameAmount(m_ctx, amountOf(*batch, "cena_dol"), amountOf(line, "cena_dol")))
            return m_frame.refuse(Msg::ActOldPriceDolNotBatch, {name, position});
        if (wholeOf(*batch, "point_number") != wholeOf(m_frame.header(), "point1_number"))
            return m_frame.refuse(Msg::BatchOfOtherDepartment, {name});
        const int reestr = wholeOf(*batch, "reestr_number");
        if (DocumentSequenceCheck(m_ctx) && countLaterMovements(m_ctx, reestr, dateOf(m_frame.header(), "date_utv")) > 0)
            return m_frame.refuse(Msg::BatchMovedAfterCorrection, {name});

        RecordsetPtr walk = receipts(line, reestr);
        const bool named = wholeOf(line, "list_prih_number") > 0;
        if (walk->eof())
            return m_frame.refuse(named ? Msg::LineReceiptNotFound : Msg::BatchHasNoReceipts, {name, position});
        Change change;
        if (!layCount(line, position, *batch, *walk, change))
            return false;

        // The batch moves by the difference and is not set to the count, because a line naming one
        // receipt counts only that receipt. With 12 in the batch and a named receipt counted from
        // 5 to 3, the batch becomes 12 + 3 - 5 = 10.
        const double kol = amountOf(line, "kol"), kolAfter = amountOf(line, "kol_after");
        setField(*batch, "kol", corr_op(m_ctx, amountOf(*batch, "kol") + kolAfter - kol, kNineDecimals));
        setField(*batch, "last_edit_date", GetNowFromDataBase(m_ctx));
        batch->update();
        // Average purchase price of what changed; the signs cancel in the division. One piece off
        // at 10 and four off at 12 give -58 / -5 = 11.6. With no net change there is nothing to
        // divide by and the line keeps its prices.
        if (!sameAmount(m_ctx, change.kol, 0)) {
            setField(line, "cena_opt", change.opt / change.kol);
            setField(line, "cena_opt_dol", change.optDol / change.kol);
            setField(line, "cena_zak", change.opt / change.kol);
            setField(line, "cena_zak_dol", change.optDol / change.kol);
        }
        line.update();
        journalLine(m_ctx, QStringLiteral("Document Approve"), m_frame.header(), line, {});
        return true;
    }

    // The count laid over the receipts in order: a receipt keeps its rest while what remains of
    // the count exceeds it; the first one the remainder reaches, and the last one, take the
    // remainder, and every one after takes 0.
    bool layCount(const Recordset& line, int position, const Recordset& batch, Recordset& walk, Change& change)
    {
        const QString name = textOf(line, "tovar_name");
        const bool named = wholeOf(line, "list_prih_number") > 0;
        const double kol = amountOf(line, "kol");
        double remaining = amountOf(line, "kol_after");
        // Needed to know the last receipt, which takes whatever is left even when that exceeds its
        // rest.
        const int last = walk.recordCount();
        int n = 1;
        for (walk.moveFirst(); !walk.eof(); walk.moveNext(), ++n) {
            // The walk supplies only the line number; rest and prices are read from the receipt
            // row opened for change here.
            RecordsetPtr receipt = openForChange(m_ctx, QStringLiteral("select * from list where list_number=?"), {wholeOf(walk, "list_number")});
            if (receipt->eof())
                return m_frame.refuse(Msg::LineReceiptNotFound, {name, position});
            const double rest = amountOf(*receipt, "kol_current");
            // A line with a named receipt must state that receipt's rest as its book quantity, any
            // other line the whole batch's quantity. The check sits in the loop but comes before
            // the first row is written.
            if (named && !sameAmount(m_ctx, kol, rest))
                return m_frame.refuse(Msg::ReceiptRestNotLineQuantity, {name, kol, rest, wholeOf(*receipt, "list_number"), position});
            if (!named && !sameAmount(m_ctx, kol, amountOf(batch, "kol")))
                return m_frame.refuse(Msg::CorrectionQuantityNotBatch, {name, kol, amountOf(batch, "kol"), position});
            // Rests 5, 3 and 4 with a count of 7: the first is kept and leaves 2, the second goes
            // from 3 to 2, the third from 4 to 0, a change of -5. With a count of 15 the first two
            // are kept and the last goes from 4 to 7. The last receipt never passes this test, so
            // a completed walk writes at least one pair.
            if (rest < remaining && n < last) {
                remaining -= rest;
                continue;
            }
            // Old rest out, then new rest in: the roll-back reads the pair in jrn_number order and
            // takes the first row as the quantity before.
            writeRow(line, *receipt, rest, false);
            writeRow(line, *receipt, remaining, true);
            const double delta = remaining - rest;
            change.kol += delta;
            change.opt += delta * amountOf(*receipt, "cena_opt");
            change.optDol += delta * amountOf(*receipt, "cena_opt_dol");
            m_total.opt += delta * amountOf(*receipt, "cena_opt");
            m_total.optDol += delta * amountOf(*receipt, "cena_opt_dol");
            setField(*receipt, "kol_current", remaining);
            receipt->update();
            // From here on no receipt with a positive rest passes the test above, so each later
            // one is written down to 0.
            remaining = 0;
        }
        return true;
    }

    // Adds one half of a receipt's pair. list_number ties the row to the act's line and
    // list_prih_number to the receipt, and the roll-back finds its rows by these two. Purchase
    // prices come from the receipt, sale prices from the act's line.
    void writeRow(const Recordset& line, const Recordset& receipt, double kol, bool in)
    {
        Recordset& row = *m_journal;
        row.addNew();
        setField(row, "reestr_number", fieldOf(line, "reestr_number"));
        setField(row, "nakl_number", m_nakl);
        setField(row, "list_number", fieldOf(line, "list_number"));
        setField(row, "nakl_prih_number", fieldOf(receipt, "nakl_number"));
        setField(row, "list_prih_number", fieldOf(receipt, "list_number"));
        setField(row, "reestr2_number", 0);
        setField(row, "date_move", fieldOf(m_frame.header(), "date_utv"));
        setField(row, "kol", kol);
        setField(row, "cena_opt", amountOf(receipt, "cena_opt"));
        setField(row, "cena_opt_dol", amountOf(receipt, "cena_opt_dol"));
        setField(row, "cena_rozn", amountOf(line, "cena_rozn"));
        setField(row, "cena_dol", amountOf(line, "cena_dol"));
        setField(row, "rash_prih", in ? 1 : 0);
        setField(row, "nakl_type", code(DocType::Correction));
        setField(row, "serial_number", textOf(line, "serial_number"));
        row.update();
    }

    Context& m_ctx;
    const int m_nakl;
    const int m_user;
    ActFrame m_frame;
    RecordsetPtr m_journal;
    // Summed over all lines and never reset, so an object serves one run(); the entry point builds
    // a new one for each call.
    Change m_total;
};

} // namespace

bool AktCorrUtv(Context& ctx, int naklNumber, int userNumber, bool interactive)
{
    return postingEntry(ctx, QStringLiteral("AktCorrUtv"), false, [&] { return CorrectionApproval(ctx, naklNumber, userNumber, interactive).run(); });
}

} // namespace orv
