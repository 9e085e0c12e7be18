/*
 * Takes a posted revaluation act back line by line. The frame opens the act for roll-back, the
 * system rate is compared for an ordinary revaluation act, and each line then has its journal rows
 * deleted. Where the act's owner is one whose batch prices are restored, the line first has to
 * show that the batch's present price is still this act's doing. The first refusal stops the walk,
 * leaving earlier lines' changes to the caller's transaction.
 */
#include "posting/acts/revaluation_act.h"

#include "common/documents/doc_types.h"
#include "common/lookup.h"
#include "common/settings/document_sequence.h"
#include "db/connection.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "posting/acts/act_owner.h"
#include "posting/frame/act_frame.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/posting_entry.h"
#include "posting/frame/posting_journal.h"
#include "posting/frame/price_compare.h"
#include "posting/frame/record_values.h"
#include "posting/stock/later_movements.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "workstation/context.h"

#include <optional>

namespace orv {

using namespace posting;

namespace {

class ActRollback {
public:
    ActRollback(Context& ctx, int naklNumber, bool interactive) : m_ctx(ctx), m_frame(ctx, kind(), naklNumber, interactive) {}

    bool run()
    {
        if (!m_frame.openForRollback())
            return false;
        m_owner = actOwner(m_ctx, wholeOf(m_frame.header(), "bundle_nakl_number"), m_frame.point1());
        // The card is joined for its name alone, and the left join lets a line be taken back even
        // when its card is gone.
        RecordsetPtr lines = lookup::open(m_ctx,
                                          QStringLiteral("select list.*, tovar.tovar_name from list left join tovar on list.tovar_number=tovar.tovar_number"
                                                         " where list.nakl_number=? order by list.list_number"),
                                          {m_frame.naklNumber()});
        // A currency revaluation act skips this comparison. For the other type, an act approved at
        // a system rate of 40 is refused once the rate is 41; a header without sys_kurs falls back
        // to the present rate and so passes.
        if (!is(m_frame.typeCode(), DocType::CurrencyRevaluation)) {
            const double rateNow = current_kurs(m_ctx);
            if (!sameAmount(m_ctx, amountOf(m_frame.header(), "sys_kurs", rateNow), rateNow))
                return m_frame.refuse(Msg::ActRateChangedSince, {textOf(m_frame.header(), "doc_number")});
        }
        if (!m_frame.progress().walk(*lines, [&](Recordset& line, int position) { return takeBackLine(line, position); }))
            return false;
        return m_frame.finishRollback();
    }

private:
    static ActKind kind()
    {
        ActKind k;
        k.procedure = QStringLiteral("AktPerOtk");
        k.types = {DocType::Revaluation, DocType::CurrencyRevaluation};
        k.notFound = Msg::ActNotFound;
        k.wrongType = Msg::ActNotRevaluation;
        k.emptyNumber = Msg::ActNumberEmptyGoOn;
        k.rateNotPositive = Msg::ActRateNotPositive;
        return k;
    }

    // Takes one line back. The checks on the batch come before its first write, because they
    // compare the price that the write replaces.
    bool takeBackLine(const Recordset& line, int position)
    {
        const QString name = textOf(line, "tovar_name");
        RecordsetPtr batch = openForChange(m_ctx, QStringLiteral("select * from reestr where reestr_number=?"), {fieldOf(line, "reestr_number")});
        if (batch->eof())
            return m_frame.refuse(Msg::ActBatchNotFound, {fieldOf(line, "reestr_number"), position});
        // When the owner's batch keeps its prices, this whole block is passed over and only the
        // journal rows go.
        if (m_owner.restoresBatchPrices()) {
            const double batchPrice = amountOf(*batch, "cena_rozn");
            const double after = amountOf(line, "cena_rozn_after");
            // If the act went from 100 to 120 and the batch now sells at 130, putting 100 back
            // would wipe out a change made by something else.
            if (!sameAmount(m_ctx, batchPrice, after))
                return m_frame.refuse(Msg::ActBatchRevaluedSince, {textOf(m_frame.header(), "doc_number"), name, batchPrice, after, position});
            if (DocumentSequenceCheck(m_ctx) && countLaterMovements(m_ctx, wholeOf(*batch, "reestr_number"), dateOf(m_frame.header(), "date_utv")) > 0)
                return m_frame.refuse(Msg::BatchMovedAfterActRollBack, {name});
            // The batch's price is another act's now, even where it shows this act's again.
            if (const auto later = laterPriceSetters().constFind(wholeOf(line, "list_number")); later != laterPriceSetters().cend())
                return m_frame.refuse(Msg::BatchRepricedLater, {textOf(m_frame.header(), "doc_number"), name, later->docNumber,
                                                        TranslateWord(m_ctx, TypeDocumentName(later->type), kind().procedure, QString()), position});
            setField(*batch, "cena_rozn", amountOf(line, "cena_rozn"));
            setField(*batch, "cena_dol", amountOf(line, "cena_dol"));
            setField(*batch, "last_edit_date", GetNowFromDataBase(m_ctx));
            batch->update();
        }
        // One delete removes both the issue and the receipt row of the line, as approval gave them
        // the same list_number. It runs for every owner, whether or not prices were restored.
        m_ctx.mainConnection().execute(QStringLiteral("delete from jrn where list_number=?"), {fieldOf(line, "list_number")});
        journalLine(m_ctx, QStringLiteral("Document RollBack"), m_frame.header(), line, {});
        return true;
    }

    // The acts that set the lines' batch prices since this one, read for all lines at the first
    // that gives its prices back.
    const QHash<int, LaterPriceSetter>& laterPriceSetters()
    {
        // An empty optional means not read yet, while an empty hash means read and nothing found,
        // so an act without later price setters is still queried only once.
        if (!m_laterPriceSetters)
            m_laterPriceSetters = laterPriceSettersOfAct(m_ctx, m_frame.naklNumber(), dateOf(m_frame.header(), "date_utv"));
        return *m_laterPriceSetters;
    }

    Context& m_ctx;
    ActFrame m_frame;
    ActOwner m_owner;
    // Keyed by the act line's list_number; filled on first use and kept for the rest of the walk.
    std::optional<QHash<int, LaterPriceSetter>> m_laterPriceSetters;
};

} // namespace

bool AktPerOtk(Context& ctx, int naklNumber, bool interactive)
{
    return postingEntry(ctx, QStringLiteral("AktPerOtk"), false, [&] { return ActRollback(ctx, naklNumber, interactive).run(); });
}

} // namespace orv
