/*
 * Takes a posted correction act back, returning the corrected quantities to the batches and to the
 * receipt lines they were drawn from. The header is opened and checked first and stays open,
 * because its approval flag is cleared only after the last line. For each line the journal rows
 * written under its number are the source: they show which receipts were changed and by how much,
 * so they are checked, used and only then deleted. Any refusal ends the run with false before the
 * flag is cleared.
 */
#include "posting/correction_act.h"

#include "common/documents/doc_types.h"
#include "common/documents/period_lock.h"
#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "common/settings/document_sequence.h"
#include "db/connection.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/later_movements.h"
#include "posting/locked_rows.h"
#include "posting/posting_journal.h"
#include "posting/posting_progress.h"
#include "posting/price_compare.h"
#include "posting/record_values.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "session/rights.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

constexpr int kNineDecimals = 1000000000;
// For each receipt line it changed, an act line has one journal row with the quantity before and
// one with the quantity after.
constexpr int kRowsPerReceipt = 2;

class CorrectionRollback {
public:
    CorrectionRollback(Context& ctx, int naklNumber, bool interactive) : m_ctx(ctx), m_nakl(naklNumber), m_progress(ctx, interactive) {}

    bool run()
    {
        if (!openHeader())
            return false;
        // Lines are taken back from the highest list_number down.
        RecordsetPtr lines = lookup::open(m_ctx,
                                          QStringLiteral("select list.*, tovar.tovar_name from list inner join tovar on list.tovar_number=tovar.tovar_number"
                                                         " where list.nakl_number=? order by list.list_number desc"),
                                          {m_nakl});
        const double rateNow = current_kurs(m_ctx);
        // A header without sys_kurs takes the present rate as its own and so passes; a stored 40
        // against a present 41 is refused.
        if (!sameAmount(m_ctx, amountOf(*m_header, "sys_kurs", rateNow), rateNow))
            return refuse(Msg::CorrectionRateChangedSince, {textOf(*m_header, "doc_number")});
        m_progress.start(lines->recordCount());
        int position = 1;
        for (lines->moveFirst(); !lines->eof(); lines->moveNext(), ++position) {
            if (!takeBackLine(*lines, position))
                return false;
            m_progress.step();
        }
        // The act stays marked as approved until every line has been taken back.
        setField(*m_header, "utv", 0);
        m_header->update();
        m_header->resync();
        journalDocument(m_ctx, QStringLiteral("Document RollBacked"), *m_header);
        m_progress.hide();
        return true;
    }

private:
    // Returns false in every case, so a check can show its message and leave in one statement.
    bool refuse(int message, const QVariantList& params = {})
    {
        ShowMessage(m_ctx, message, params);
        return false;
    }

    // Loads the header into m_header and checks whether the act may be rolled back at all. It must
    // come first: the steps in run() and takeBackLine read the rate, date and number from that
    // row, and it is opened for change because run() writes to it at the end.
    bool openHeader()
    {
        m_header = openForChange(m_ctx, QStringLiteral("select * from nakl where nakl_number=?"), {m_nakl});
        if (m_header->eof())
            return refuse(Msg::CorrectionActNotFound, {m_nakl});
        if (BeforeCheckPoint(m_ctx, m_nakl))
            return refuse(Msg::RollbackInClosedPeriod, {m_nakl});
        // A positive number names the document the act is attached to, whose approval has to be
        // cleared first; zero or less skips the check.
        const int bundle = wholeOf(*m_header, "bundle_nakl_number");
        if (bundle > 0 && naklApproved(m_ctx, bundle))
            return refuse(Msg::ActOwnerApproved, {bundle});
        if (!flagOf(*m_header, "utv"))
            return refuse(Msg::ActNotApproved, {m_nakl});
        if (!DateIsAccess(m_ctx, dateOf(*m_header, "date_utv"), m_ctx.activeUser()))
            return refuse(Msg::DateOutsideUserWindow, {fieldOf(*m_header, "date_utv"), m_ctx.activeUser()});
        if (!is(wholeOf(*m_header, "nakl_type"), DocType::Correction))
            return refuse(Msg::NotACorrectionAct, {m_nakl});
        // An empty number is a question, not a refusal: OK goes on, and Cancel ends the roll-back
        // without a further message.
        if (textOf(*m_header, "doc_number").isEmpty() && ShowMessage(m_ctx, Msg::CorrectionNumberEmptyGoOn, {}, vbOKCancel) == vbCancel)
            return false;
        if (amountOf(*m_header, "kurs") <= 0)
            return refuse(Msg::CorrectionRateNotPositive, {textOf(*m_header, "doc_number"), m_nakl});
        return true;
    }

    // Takes one line back: checks its journal rows as a whole, gives each receipt its quantity
    // back, deletes the rows and corrects the batch.
    bool takeBackLine(const Recordset& line, int position)
    {
        const QString name = textOf(line, "tovar_name");
        const QVariant actLine = fieldOf(line, "list_number");
        RecordsetPtr batch = openForChange(m_ctx, QStringLiteral("select * from reestr where reestr_number=?"), {wholeOf(line, "reestr_number")});
        if (batch->eof())
            return refuse(Msg::ActBatchNotFound, {wholeOf(line, "reestr_number"), position});
        if (DocumentSequenceCheck(m_ctx) && countLaterMovements(m_ctx, wholeOf(*batch, "reestr_number"), dateOf(*m_header, "date_utv")) > 0)
            return refuse(Msg::BatchMovedAfterActRollBack, {name});

        // Gives one row for each receipt line the correction touched, however many journal rows
        // that receipt has.
        RecordsetPtr touched = lookup::open(m_ctx,
                                            QStringLiteral("select list_prih_number from jrn where list_number=? group by list_prih_number order by list_prih_number"),
                                            {actLine});
        if (touched->eof())
            return refuse(Msg::CorrectionLineHasNoRows, {name, position});
        // Receipt rows count as plus and issue rows as minus. For a line corrected from 10 to 7
        // over two receipts, 6 to 4 and 4 to 3, the sum is -6 + 4 - 4 + 3 = -3, which must equal
        // kol_after less kol.
        const double net = lookup::firstValue(m_ctx,
                                              QStringLiteral("select sum(case when rash_prih<>0 then kol else -kol end) as skol from jrn where list_number=?"),
                                              {actLine}, QStringLiteral("skol"), 0)
                               .toDouble();
        const double change = amountOf(line, "kol_after") - amountOf(line, "kol");
        if (!sameAmount(m_ctx, net, change))
            return refuse(Msg::CorrectionRowsDoNotAddUp, {name, change, net, position});

        for (; !touched->eof(); touched->moveNext()) {
            const QVariant receiptLine = fieldOf(*touched, "list_prih_number");
            // The order by jrn_number gives the pair its meaning: the first row is read as the
            // quantity before, the second as the quantity after.
            RecordsetPtr pair = lookup::open(m_ctx, QStringLiteral("select kol from jrn where list_prih_number=? and list_number=? order by jrn_number"),
                                             {receiptLine, actLine});
            // With any other number of rows, before and after could not be told apart, so the line
            // is refused.
            if (pair->recordCount() != kRowsPerReceipt)
                return refuse(Msg::CorrectionReceiptRowsNotPair, {name, position});
            const double before = amountOf(*pair, "kol");
            pair->moveNext();
            const double after = amountOf(*pair, "kol");
            RecordsetPtr receipt = openForChange(m_ctx, QStringLiteral("select * from list where list_number=?"), {receiptLine});
            if (receipt->eof())
                return refuse(Msg::LineReceiptNotFound, {name, position});
            // Only the difference is taken back, not the old figure written over. A receipt
            // corrected from 6 to 4 that now holds 4 becomes 4 - (4 - 6) = 6; had 1 been issued
            // since, 3 would become 5.
            setField(*receipt, "kol_current", amountOf(*receipt, "kol_current") - (after - before));
            receipt->update();
        }
        // The rows can go only now, since the loop above reads its quantities from them.
        m_ctx.mainConnection().execute(QStringLiteral("delete from jrn where list_number=?"), {actLine});
        // The batch is also moved by the difference: 7 - (-3) = 10. The result goes through
        // corr_op because subtracting doubles can leave a residue, as 0.3 - 0.1 gives
        // 0.19999999999999998.
        setField(*batch, "kol", corr_op(m_ctx, amountOf(*batch, "kol") - change, kNineDecimals));
        setField(*batch, "last_edit_date", GetNowFromDataBase(m_ctx));
        batch->update();
        journalLine(m_ctx, QStringLiteral("Document RollBack"), *m_header, line, {});
        return true;
    }

    Context& m_ctx;
    const int m_nakl;
    PostingProgress m_progress;
    // Set by openHeader and used by every later step; the whole run works on this one open row.
    RecordsetPtr m_header;
};

} // namespace

// The object lives for a single call, so the open header and the progress display belong to one
// act.
bool AktCorrOtk(Context& ctx, int naklNumber, bool interactive)
{
    return guarded(ctx, QStringLiteral("AktCorrOtk"), false, [&] { return CorrectionRollback(ctx, naklNumber, interactive).run(); });
}

} // namespace orv
