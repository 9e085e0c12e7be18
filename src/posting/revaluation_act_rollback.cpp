/*
 * Undoes an approved revaluation act, line by line. openHeader() locks the act and runs the checks
 * that need only the header, and it also finds the act's owner, which decides whether
 * takeBackLine() puts the old prices back on the batches. Each line's journal rows are deleted in
 * either case. The approval mark is cleared last, so it falls only when every line went through. A
 * refusal on a later line comes after earlier lines were written, so the caller must not commit on
 * false.
 */
#include "posting/revaluation_act.h"

#include "common/documents/doc_types.h"
#include "common/documents/period_lock.h"
#include "common/lookup.h"
#include "common/settings/document_sequence.h"
#include "db/connection.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/act_owner.h"
#include "posting/later_movements.h"
#include "posting/locked_rows.h"
#include "posting/posting_journal.h"
#include "posting/posting_progress.h"
#include "posting/price_compare.h"
#include "posting/record_values.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "session/rights.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

class ActRollback {
public:
    ActRollback(Context& ctx, int naklNumber, bool interactive) : m_ctx(ctx), m_nakl(naklNumber), m_progress(ctx, interactive) {}

    bool run()
    {
        if (!openHeader())
            return false;
        RecordsetPtr lines = lookup::open(m_ctx,
                                          QStringLiteral("select list.*, tovar.tovar_name from list left join tovar on list.tovar_number=tovar.tovar_number"
                                                         " where list.nakl_number=? order by list.list_number"),
                                          {m_nakl});
        // An act other than a currency revaluation can be undone only while the rate it stored is
        // still the current one: stored 40 against 42 now is refused. A Null sys_kurs reads as the
        // current rate and so passes.
        if (!is(wholeOf(*m_header, "nakl_type"), DocType::CurrencyRevaluation)) {
            const double rateNow = current_kurs(m_ctx);
            if (!sameAmount(m_ctx, amountOf(*m_header, "sys_kurs", rateNow), rateNow))
                return refuse(Msg::ActRateChangedSince, {textOf(*m_header, "doc_number")});
        }
        m_progress.start(lines->recordCount());
        int position = 1;
        for (lines->moveFirst(); !lines->eof(); lines->moveNext(), ++position) {
            if (!takeBackLine(*lines, position))
                return false;
            m_progress.step();
        }
        setField(*m_header, "utv", 0);
        m_header->update();
        // The header is read again after the save and before the journal entry is made from it.
        m_header->resync();
        journalDocument(m_ctx, QStringLiteral("Document RollBacked"), *m_header);
        m_progress.hide();
        return true;
    }

private:
    bool refuse(int message, const QVariantList& params = {})
    {
        ShowMessage(m_ctx, message, params);
        return false;
    }

    // Must succeed before anything else runs, since it fills m_header and m_owner. Its checks go
    // from the cheapest to explain, a missing act, to the act's own data, and the first that fails
    // gives the message.
    bool openHeader()
    {
        m_header = openForChange(m_ctx, QStringLiteral("select * from nakl where nakl_number=?"), {m_nakl});
        if (m_header->eof())
            return refuse(Msg::ActNotFound, {m_nakl});
        if (BeforeCheckPoint(m_ctx, m_nakl))
            return refuse(Msg::RollbackInClosedPeriod, {m_nakl});
        const int bundle = wholeOf(*m_header, "bundle_nakl_number");
        // An act bundled with a document that is still approved cannot be undone by itself; a
        // bundle number of 0 or Null means there is no such document.
        if (bundle > 0 && naklApproved(m_ctx, bundle))
            return refuse(Msg::ActOwnerApproved, {bundle});
        if (!flagOf(*m_header, "utv"))
            return refuse(Msg::ActNotApproved, {m_nakl});
        if (!DateIsAccess(m_ctx, dateOf(*m_header, "date_utv"), m_ctx.activeUser()))
            return refuse(Msg::DateOutsideUserWindow, {fieldOf(*m_header, "date_utv"), m_ctx.activeUser()});
        const int type = wholeOf(*m_header, "nakl_type");
        if (!is(type, DocType::Revaluation) && !is(type, DocType::CurrencyRevaluation))
            return refuse(Msg::ActNotRevaluation, {m_nakl});
        // An empty document number is only a question to the user: Cancel stops the roll-back
        // without a further message, another answer goes on.
        if (textOf(*m_header, "doc_number").isEmpty() && ShowMessage(m_ctx, Msg::ActNumberEmptyGoOn, {}, vbOKCancel) == vbCancel)
            return false;
        // A Null rate reads as 0 and is refused too.
        if (amountOf(*m_header, "kurs") <= 0)
            return refuse(Msg::ActRateNotPositive, {textOf(*m_header, "doc_number"), m_nakl});
        m_owner = actOwner(m_ctx, bundle, wholeOf(*m_header, "point1_number"));
        return true;
    }

    bool takeBackLine(const Recordset& line, int position)
    {
        const QString name = textOf(line, "tovar_name");
        RecordsetPtr batch = openForChange(m_ctx, QStringLiteral("select * from reestr where reestr_number=?"), {fieldOf(line, "reestr_number")});
        if (batch->eof())
            return refuse(Msg::ActBatchNotFound, {fieldOf(line, "reestr_number"), position});
        // The batch must still carry the price this act gave it. If the act moved 100 to 120, a
        // batch at 120 goes back to 100, while one at 130 was revalued since and is refused.
        // Without this test the later price would be overwritten.
        if (m_owner.restoresBatchPrices()) {
            const double batchPrice = amountOf(*batch, "cena_rozn");
            const double after = amountOf(line, "cena_rozn_after");
            if (!sameAmount(m_ctx, batchPrice, after))
                return refuse(Msg::ActBatchRevaluedSince, {textOf(*m_header, "doc_number"), name, batchPrice, after, position});
            if (DocumentSequenceCheck(m_ctx) && countLaterMovements(m_ctx, wholeOf(*batch, "reestr_number"), dateOf(*m_header, "date_utv")) > 0)
                return refuse(Msg::BatchMovedAfterActRollBack, {name});
            setField(*batch, "cena_rozn", amountOf(line, "cena_rozn"));
            setField(*batch, "cena_dol", amountOf(line, "cena_dol"));
            setField(*batch, "last_edit_date", GetNowFromDataBase(m_ctx));
            batch->update();
        }
        // Runs for an owner that leaves batch prices alone as well, so the act's stock journal
        // rows do not outlive its approval.
        m_ctx.mainConnection().execute(QStringLiteral("delete from jrn where list_number=?"), {fieldOf(line, "list_number")});
        journalLine(m_ctx, QStringLiteral("Document RollBack"), *m_header, line, {});
        return true;
    }

    Context& m_ctx;
    const int m_nakl;
    PostingProgress m_progress;
    RecordsetPtr m_header;
    ActOwner m_owner;
};

} // namespace

bool AktPerOtk(Context& ctx, int naklNumber, bool interactive)
{
    return guarded(ctx, QStringLiteral("AktPerOtk"), false, [&] { return ActRollback(ctx, naklNumber, interactive).run(); });
}

} // namespace orv
