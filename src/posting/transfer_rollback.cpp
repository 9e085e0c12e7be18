/*
 * Takes back a posted transfer line by line: the sending side first, with its receipts,
 * reservations and batch, then the receiving side, with its batch and receipt row. Each line's
 * journal rows tell how much to return and where, and they are deleted as they are used. After the
 * last line the header sums and the approval are cleared, and the attached revaluation acts are
 * rolled back and deleted. Any refusal, or a question answered with Cancel, makes the step answer
 * false and ends the run.
 */
#include "posting/transfer.h"

#include "common/documents/doc_header_lookups.h"
#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "common/settings/document_sequence.h"
#include "common/stock/batch_history.h"
#include "db/connection.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/document_deletion.h"
#include "posting/later_movements.h"
#include "posting/locked_rows.h"
#include "posting/record_values.h"
#include "posting/revaluation_act.h"
#include "posting/rollback_frame.h"
#include "session/business_date.h"
#include "session/guarded.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

// The scale for corr_op, the same as in the posting. Both sides have to round alike, or the
// comparisons with zero below could fail on quantities the posting stored.
constexpr int kNineDecimals = 1000000000;

class TransferRollback {
public:
    TransferRollback(Context& ctx, int naklNumber, bool interactive) : m_ctx(ctx), m_interactive(interactive), m_frame(ctx, kind(), naklNumber, interactive) {}

    bool run()
    {
        RollbackFrame& f = m_frame;
        if (!f.readHeader() || !f.checkPeriodLock() || !f.checkApproved() || !f.checkDateWindow() || !f.checkType() || !checkDepartmentsOpen()
            || !f.readLines())
            return false;
        lockBatches();
        Recordset& lines = f.lines();
        f.progress().start(lines.recordCount());
        int position = 1;
        for (lines.moveFirst(); !lines.eof(); lines.moveNext(), ++position) {
            // The sending side must go first: its issue rows name the receiving batch in
            // reestr2_number, and deleteIfUnused() would still count them and keep an emptied
            // batch.
            if (!takeBackSent(lines, position) || !takeBackReceived(lines, position))
                return false;
            f.journalLine(lines);
            f.progress().step();
        }
        // The approval goes before the attached acts: an act whose owner is approved stays.
        for (const char* sum : {"sum_opt", "sum_opt_dol", "sum_vzr", "sum_vzr_dol"})
            setField(f.header(), sum, 0);
        f.clearApproval();
        if (!undoAttachedActs())
            return false;
        return f.finish();
    }

private:
    // Static because the constructor calls it to build m_frame, before the object is complete.
    static RollbackKind kind()
    {
        RollbackKind k;
        k.procedure = QStringLiteral("NaklPeredOtk");
        k.types = {DocType::TransferIssue};
        k.notApproved = Msg::ShipmentNotApproved;
        k.wrongType = Msg::NotATransfer;
        return k;
    }

    bool refuse(int message, const QVariantList& params)
    {
        ShowMessage(m_ctx, message, params);
        return false;
    }

    // Both departments must be open, since the roll-back changes batches at each of them. The
    // message names the first closed one found.
    bool checkDepartmentsOpen()
    {
        RecordsetPtr closed = lookup::open(m_ctx, QStringLiteral("select name_point from point where (point_number=? or point_number=?) and closed<>0"),
                                           {m_frame.point1(), m_frame.point2()});
        if (!closed->eof())
            return refuse(Msg::TransferRollbackDepartmentClosed, {textOf(*closed, "name_point"), m_frame.naklNumber()});
        return true;
    }

    // Both batches of every line, locked lowest number first, as the postings lock them.
    void lockBatches()
    {
        // Run for the locks alone, and before the loop, because takeBackReceived() sets
        // reestr2_number to 0 and the receiving batches could not be found through the lines after
        // that.
        const int nakl = m_frame.naklNumber();
        openForChange(m_ctx,
                      QStringLiteral("select reestr_number from reestr where reestr_number in (select reestr_number from list where nakl_number=?)"
                                     " or reestr_number in (select reestr2_number from list where nakl_number=?) order by reestr_number"),
                      {nakl, nakl});
    }

    // With the document sequence check on, a batch revalued or corrected after the transfer
    // keeps the transfer: its later prices rest on it (411).
    bool checkNotRevaluedLater(const Recordset& line, const Recordset& batch, int department)
    {
        // With the check switched off, later revaluations do not hold the roll-back up.
        if (!DocumentSequenceCheck(m_ctx))
            return true;
        const int reestr = wholeOf(batch, "reestr_number");
        // The posting date is still on the header here, because the approval is cleared only after
        // all lines are done.
        const QDateTime date = dateOf(m_frame.header(), "date_utv");
        if (countLaterRevaluations(m_ctx, reestr, date, LaterActOwners::Standalone) <= 0)
            return true;
        return refuse(Msg::TransferBatchRevaluedLater, {textOf(line, "tovar_name"), GetNameOfPoint(m_ctx, department), fieldOf(m_frame.header(), "date_utv"),
                                                        LastCenaReestrOnDate(m_ctx, reestr, false, true, date), amountOf(line, "cena_rozn"),
                                                        amountOf(batch, "cena_rozn")});
    }

    // The sending side: what the line took goes back to the receipts it came from and to the
    // batch, the reservations it released back to the order lines and the batch.
    bool takeBackSent(const Recordset& line, int position)
    {
        // Everything that can be tested from the batch and the sums is tested before the first
        // write: the batch exists, no later revaluation stands in the way, and the issue rows add
        // up to the line.
        const QString name = textOf(line, "tovar_name");
        const int listNumber = wholeOf(line, "list_number");
        RecordsetPtr batch = openForChange(m_ctx, QStringLiteral("select * from reestr where reestr_number=?"), {wholeOf(line, "reestr_number")});
        if (batch->eof())
            return refuse(Msg::LineBatchNotFound, {name, position});
        if (!checkNotRevaluedLater(line, *batch, m_frame.point1()))
            return false;
        // There is one row for each receipt the line drew on, so a line of 5 may have rows of 3
        // and 2 naming two different incoming lines.
        RecordsetPtr rows = lookup::open(m_ctx, QStringLiteral("select jrn_number, kol, list_prih_number from jrn where list_number=? and rash_prih=0 order by jrn_number"),
                                         {listNumber});
        if (rows->eof())
            return refuse(Msg::LineHasNoIssueRows, {name, position});
        const double kol = amountOf(line, "kol");
        const double issued =
            NzValue(lookup::firstValue(m_ctx, QStringLiteral("select sum(kol) as skol from jrn where list_number=? and rash_prih=0"), {listNumber},
                                       QStringLiteral("skol"), 0.0),
                    0.0)
                .toDouble();
        // Rows of 3 and 2 match a line of 5, and the rounded difference is 0. With any other
        // difference the batch would get back a quantity other than the one its receipts get, so
        // the line is refused.
        if (corr_op(m_ctx, kol - issued, kNineDecimals) != 0)
            return refuse(Msg::CorrectionRowsDoNotAddUp, {name, kol, issued, position});
        Connection& connection = m_ctx.mainConnection();
        for (; !rows->eof(); rows->moveNext()) {
            const int receipt = wholeOf(*rows, "list_prih_number");
            // Each receipt gets back exactly its own row's quantity: one left with 0 after giving
            // 3 holds 3 again. A row whose receipt no longer exists refuses the line, as there is
            // nowhere to put the goods.
            RecordsetPtr incoming = openForChange(m_ctx, QStringLiteral("select list_number, kol_current from list where list_number=?"), {receipt});
            if (incoming->eof())
                return refuse(Msg::IssuedFromReceiptNotFound, {name, receipt, position});
            setField(*incoming, "kol_current", corr_op(m_ctx, amountOf(*incoming, "kol_current") + amountOf(*rows, "kol"), kNineDecimals));
            incoming->update();
            // The row goes right after its quantity is returned, so it cannot be returned a second
            // time.
            connection.execute(QStringLiteral("delete from jrn where jrn_number=?"), {fieldOf(*rows, "jrn_number")});
        }
        // These rows record what the line released from client orders at posting, one for each
        // order line concerned.
        RecordsetPtr uses = lookup::open(m_ctx, QStringLiteral("select jrn_rezerv_number, list_rezerv_number, kol_rezerv from jrn_rezerv where list_number=?"
                                                               " order by jrn_rezerv_number"),
                                         {listNumber});
        for (; !uses->eof(); uses->moveNext()) {
            RecordsetPtr orderLine = openForChange(m_ctx, QStringLiteral("select list_number, kol_current from list where list_number=?"),
                                                   {wholeOf(*uses, "list_rezerv_number")});
            // If the order line is gone, nothing is reserved again, neither on it nor on the
            // batch, but the record of the use is deleted all the same.
            if (!orderLine->eof()) {
                const double released = amountOf(*uses, "kol_rezerv");
                setField(*orderLine, "kol_current", amountOf(*orderLine, "kol_current") + released);
                orderLine->update();
                // Changes the open batch record only; it is saved together with the quantity by
                // the single update below the loop.
                setField(*batch, "kol_rezerv", amountOf(*batch, "kol_rezerv") + released);
            }
            connection.execute(QStringLiteral("delete from jrn_rezerv where jrn_rezerv_number=?"), {fieldOf(*uses, "jrn_rezerv_number")});
        }
        // Adds the line's full quantity once, which equals the total returned to the receipts
        // above.
        setField(*batch, "kol", corr_op(m_ctx, amountOf(*batch, "kol") + kol, kNineDecimals));
        setField(*batch, "last_edit_date", GetNowFromDataBase(m_ctx));
        batch->update();
        return true;
    }

    // The receiving side, while nothing of the line was consumed there: the batch gives the
    // quantity back, the line's receipt row goes, and a batch left empty that nothing else names
    // goes too.
    bool takeBackReceived(Recordset& line, int position)
    {
        const QString name = textOf(line, "tovar_name");
        // The batch has to be found before reestr2_number is set to 0 below, as the line holds the
        // only link used to reach it.
        RecordsetPtr batch = openForChange(m_ctx, QStringLiteral("select * from reestr where reestr_number=?"), {wholeOf(line, "reestr2_number")});
        if (batch->eof())
            return refuse(Msg::ReceiverBatchNotFound, {name, GetNameOfPoint(m_ctx, m_frame.point2()), position});
        const double kol = amountOf(line, "kol");
        // The posting set kol_current equal to kol. A line of 5 that now shows 3 has had 2 taken
        // by a later issue, and returning 5 would leave that issue without its receipt.
        if (corr_op(m_ctx, kol - amountOf(line, "kol_current"), kNineDecimals) != 0)
            return refuse(Msg::ReceivedGoodsConsumed, {name, position});
        if (!checkNotRevaluedLater(line, *batch, m_frame.point2()))
            return false;
        // Undoes what the posting wrote to make this an incoming line: with nothing held and no
        // receiving batch, it offers no stock there.
        setField(line, "kol_current", 0);
        setField(line, "reestr2_number", 0);
        line.update();
        line.resync();

        const double left = corr_op(m_ctx, amountOf(*batch, "kol") - kol, kNineDecimals);
        setField(*batch, "kol", left);
        // The line can be whole while the batch holds less than it: a batch of 2 giving back 5
        // goes to -3. The user is asked before the batch is saved; Cancel ends the roll-back.
        if (left < 0 && ShowMessage(m_ctx, Msg::BatchGoesNegativeGoOn, {name, left, position}, vbOKCancel) == vbCancel)
            return false;
        setField(*batch, "last_edit_date", GetNowFromDataBase(m_ctx));
        batch->update();

        RecordsetPtr receipts =
            lookup::open(m_ctx, QStringLiteral("select jrn_number from jrn where list_number=? and rash_prih<>0"), {fieldOf(line, "list_number")});
        // The posting writes one receipt row for a line. None at all is a question to the user,
        // since there is nothing to delete; more than one is refused, since it is not clear which
        // to delete; exactly one is deleted.
        if (receipts->eof()) {
            if (ShowMessage(m_ctx, Msg::ReceiptRowMissingGoOn, {name, position}, vbOKCancel) == vbCancel)
                return false;
        } else if (receipts->recordCount() > 1) {
            return refuse(Msg::ReceiptRowsSeveral, {name, position});
        } else {
            m_ctx.mainConnection().execute(QStringLiteral("delete from jrn where jrn_number=?"), {fieldOf(*receipts, "jrn_number")});
        }
        // The comparison with 0 can be exact because `left` was rounded. The receipt row is
        // already deleted by now, so the count of journal rows does not find it.
        if (left == 0)
            deleteIfUnused(wholeOf(*batch, "reestr_number"));
        return true;
    }

    // An empty receiving batch goes when no journal row names it and no line of a document
    // other than a purchase invoice does.
    void deleteIfUnused(int reestr)
    {
        // The batch may stand at either end of a row. When two lines went into one batch, the rows
        // of the line not yet taken back keep it alive, so that line still finds its batch.
        const int rows = lookup::firstValue(m_ctx, QStringLiteral("select count(jrn_number) as count_jrn from jrn where reestr_number=? or reestr2_number=?"),
                                            {reestr, reestr}, QStringLiteral("count_jrn"), 0)
                             .toInt();
        if (rows > 0)
            return;
        if (lookup::anyRow(m_ctx,
                           QStringLiteral("select list.list_number from list inner join nakl on list.nakl_number=nakl.nakl_number"
                                          " where list.reestr_number=? and nakl.nakl_type<>?"),
                           {reestr, code(DocType::PurchaseInvoice)}))
            return;
        m_ctx.mainConnection().execute(QStringLiteral("delete from reestr where reestr_number=?"), {reestr});
    }

    // The revaluation acts the approval attached (at the sender, at the receiver): each rolled
    // back (its owner is no longer approved) and deleted.
    bool undoAttachedActs()
    {
        // Only acts still approved are picked up, tied to the transfer by bundle_nakl_number. The
        // list is opened before the loop starts to delete.
        RecordsetPtr acts = lookup::open(m_ctx, QStringLiteral("select nakl_number from nakl where bundle_nakl_number=? and utv<>0 and nakl_type=? order by nakl_number"),
                                         {m_frame.naklNumber(), code(DocType::Revaluation)});
        for (; !acts->eof(); acts->moveNext()) {
            const int act = wholeOf(*acts, "nakl_number");
            // Roll-back first, deletion second: if the act cannot be rolled back, the delete is
            // not tried and the whole roll-back answers false.
            if (!AktPerOtk(m_ctx, act, m_interactive) || !DeleteDocument(m_ctx, act))
                return false;
        }
        return true;
    }

    Context& m_ctx;
    // Kept here for the roll-back of the attached acts; the frame gets its own copy through the
    // constructor.
    const bool m_interactive;
    RollbackFrame m_frame;
};

} // namespace

bool NaklPeredOtk(Context& ctx, int naklNumber, bool interactive)
{
    // The object exists for this one call, and its constructor runs inside the guarded section as
    // well.
    return guarded(ctx, QStringLiteral("NaklPeredOtk"), false, [&] { return TransferRollback(ctx, naklNumber, interactive).run(); });
}

} // namespace orv
