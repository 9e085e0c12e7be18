/*
 * Posts a revaluation act line by line. The act frame opens the header and checks it, then the
 * rate and the act's owner are read once and kept for all lines. A line is compared with its
 * batch, with the rate and with the markdown limits, and only then written as a pair of journal
 * rows, followed by the batch's prices and the goods card's where the owner calls for that. A
 * refusal at any line ends the run with false, and rows written for earlier lines are left to the
 * caller's transaction to undo.
 */
#include "posting/acts/revaluation_act.h"

#include "common/lookup.h"
#include "common/prices/purchase_history.h"
#include "common/settings/document_sequence.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/acts/act_owner.h"
#include "posting/frame/act_frame.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/posting_entry.h"
#include "posting/frame/posting_journal.h"
#include "posting/frame/price_compare.h"
#include "posting/frame/record_values.h"
#include "posting/stock/goods_price_update.h"
#include "posting/stock/later_movements.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "session/guarded.h"
#include "session/users.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

// The share by which a price falls from `before` to `after`; 0 when there was no price.
double markdown(Context& ctx, double before, double after)
{
    // A fall from 200 to 150 gives 0.25; a rise from 200 to 250 gives -0.25, which no limit of
    // zero or more can refuse. The condition also keeps a zero price from becoming the divisor.
    return aboveAmount(ctx, before, 0) ? (before - after) / before : 0;
}

class ActApproval {
public:
    // kind() is static because it is called here while the object is still being built.
    ActApproval(Context& ctx, int naklNumber, int userNumber, bool interactive)
        : m_ctx(ctx), m_nakl(naklNumber), m_user(userNumber), m_frame(ctx, kind(), naklNumber, interactive)
    {
    }

    bool run()
    {
        if (!m_frame.openForApproval(m_user))
            return false;
        // The header is readable only once the frame has opened the act, so the rate and the owner
        // are taken after that and before the first line needs them.
        m_rate = amountOf(m_frame.header(), "kurs");
        m_owner = actOwner(m_ctx, wholeOf(m_frame.header(), "bundle_nakl_number"), m_frame.point1());
        m_frame.markApproved();
        // The left join keeps a line whose goods card is gone, so that postLine can refuse it by
        // position instead of the line dropping out unnoticed. The card's own number needs the
        // alias goods_card because list.* already brings a tovar_number.
        m_lines = lookup::open(m_ctx,
                               QStringLiteral("select list.*, tovar.tovar_name, tovar.discount_limitation, tovar.tovar_number as goods_card"
                                              " from list left join tovar on list.tovar_number=tovar.tovar_number"
                                              " where list.nakl_number=? order by list.list_number"),
                               {m_nakl});
        if (m_lines->eof())
            return m_frame.refuse(Msg::ActHasNoLines, {m_nakl});
        // Opened for adding rows, not for reading: the one recordset takes both journal rows of
        // every line.
        m_journal = lookup::open(m_ctx, QStringLiteral("select * from jrn where nakl_number=0"), {}, LockType::Optimistic);
        if (!m_frame.progress().walk(*m_lines, [&](Recordset&, int position) { return postLine(position); }))
            return false;
        return m_frame.finishApproval(m_user);
    }

private:
    static ActKind kind()
    {
        ActKind k;
        k.procedure = QStringLiteral("AktPerUtv");
        k.types = {DocType::Revaluation, DocType::CurrencyRevaluation};
        k.notFound = Msg::ActNotFound;
        k.wrongType = Msg::ActNotRevaluation;
        k.emptyNumber = Msg::ActNumberEmptyGoOn;
        k.rateNotPositive = Msg::ActRateNotPositive;
        k.dateWindowInShopServerMode = false;
        k.goodsCards = true;
        return k;
    }

    // From when a movement of the batch is later than the act. A currency revaluation act is
    // made for the business day and dated at its start: the day's movements, a shop's timed sale
    // among them, went before the rate changed; only a later day's rest on the old rate.
    QDateTime movedAfter()
    {
        // For a currency act dated 5 March the limit becomes 5 March 23:59:59, so a sale at 14:30
        // that day is not later than the act. An ordinary revaluation act uses its own date and
        // time as they stand.
        const QDateTime date = dateOf(m_frame.header(), "date_utv");
        if (!is(wholeOf(m_frame.header(), "nakl_type"), DocType::CurrencyRevaluation))
            return date;
        return QDateTime(date.date(), QTime(23, 59, 59));
    }

    // Checks one line and posts it. The order matters: the comparisons with the batch need its
    // prices as they were before this line, so they come ahead of the write that replaces them.
    bool postLine(int position)
    {
        const Recordset& line = *m_lines;
        const QString name = textOf(line, "tovar_name");
        if (isNullOrEmpty(fieldOf(line, "goods_card")))
            return m_frame.refuse(Msg::ActGoodsNotFound, {fieldOf(line, "tovar_number"), position});
        RecordsetPtr batch = openForChange(m_ctx, QStringLiteral("select * from reestr where reestr_number=?"), {fieldOf(line, "reestr_number")});
        if (batch->eof())
            return m_frame.refuse(Msg::ActBatchNotFound, {fieldOf(line, "reestr_number"), position});
        if (wholeOf(*batch, "point_number") != wholeOf(m_frame.header(), "point1_number"))
            return m_frame.refuse(Msg::BatchOfOtherDepartment, {name});

        const double kol = amountOf(line, "kol");
        const double before = amountOf(line, "cena_rozn"), beforeDol = amountOf(line, "cena_dol");
        const double after = amountOf(line, "cena_rozn_after"), afterDol = amountOf(line, "cena_dol_after");
        const double batchPrice = amountOf(*batch, "cena_rozn"), batchPriceDol = amountOf(*batch, "cena_dol");

        // A batch has one price, so a standalone act has to cover all of it. With 10 in the batch
        // and 8 on the line, the other 2 would change price with no journal rows to show it.
        if (m_owner.standalone) {
            if (!sameAmount(m_ctx, amountOf(*batch, "kol"), kol))
                return m_frame.refuse(Msg::ActQuantityNotBatch, {name, kol, amountOf(*batch, "kol"), position});
            if (DocumentSequenceCheck(m_ctx) && countLaterMovements(m_ctx, wholeOf(*batch, "reestr_number"), movedAfter()) > 0)
                return m_frame.refuse(Msg::BatchMovedAfterAct, {name});
        }
        // With goods returned at 100 into a batch selling at 120, the line reads 100 before and
        // 120 after, and the batch must stand at 120. For other owners the batch must still stand
        // at the line's old price.
        if (m_owner.is(DocType::ReturnReport)) {
            // The return's goods already sell at the batch's price: the act records the change.
            if (!sameAmount(m_ctx, batchPrice, after))
                return m_frame.refuse(Msg::ReturnBatchNotAtNewPrice, {name, position});
            if (!sameAmount(m_ctx, batchPriceDol, afterDol))
                return m_frame.refuse(Msg::ReturnBatchDolNotAtNewPrice, {name, position});
        } else {
            if (!sameAmount(m_ctx, batchPrice, before))
                return m_frame.refuse(Msg::ActOldPriceNotBatch, {name, position, batchPrice, before});
            if (!sameAmount(m_ctx, batchPriceDol, beforeDol))
                return m_frame.refuse(Msg::ActOldPriceDolNotBatch, {name, position});
        }
        // The two new prices must agree at the act's own rate: at a rate of 40, a cena_dol_after
        // of 2.50 requires a cena_rozn_after of 100.
        if (!sameAmount(m_ctx, after, afterDol * m_rate))
            return m_frame.refuse(Msg::ActNewPriceNotAtRate, {name, m_rate, position});
        // A line that leaves both prices as they were is refused, unless its old cena_dol is 0.
        if (sameAmount(m_ctx, after, before) && sameAmount(m_ctx, afterDol, beforeDol) && beforeDol != 0)
            return m_frame.refuse(Msg::ActLineChangesNothing, {name, position});

        // The markdown is measured in both currencies, since the two shares can differ, and either
        // one alone can refuse the line. With a user limit of 0.20, a fall from 200 to 150 is
        // refused at 0.25.
        const double down = markdown(m_ctx, before, after), downDol = markdown(m_ctx, beforeDol, afterDol);
        const double userLimit = MaxDiscount(m_ctx, m_user);
        if (aboveAmount(m_ctx, down, userLimit))
            return m_frame.refuse(Msg::MarkdownAboveUserLimit, {GetUserName(m_ctx, m_user), percentText(userLimit), name, percentText(down)});
        if (aboveAmount(m_ctx, downDol, userLimit))
            return m_frame.refuse(Msg::MarkdownDolAboveUserLimit, {GetUserName(m_ctx, m_user), percentText(userLimit), name, percentText(downDol)});
        // Only an act attached to a sales invoice is also held to the limit on the goods card. The
        // tolerance is half a percentage point: with a limit of 0.10, a share of 0.104 passes and
        // 0.13 is refused.
        if (m_owner.is(DocType::SalesInvoice)) {
            constexpr double kGoodsLimitTolerance = 0.005;
            const double goodsLimit = amountOf(line, "discount_limitation");
            for (double share : {down, downDol}) {
                if (aboveAmount(m_ctx, share - goodsLimit, kGoodsLimitTolerance))
                    return m_frame.refuse(Msg::MarkdownAboveGoodsLimit, {name, percentText(goodsLimit), percentText(share)});
            }
        }

        // Both rows carry the same quantity, so stock stays level and only its value moves: 10 out
        // at 100 and 10 in at 120 add 200.
        writeJournalRow(line, before, beforeDol, false);
        writeJournalRow(line, after, afterDol, true);

        // The goods number comes from the batch, not from the line, and serves both the card
        // update and the last check below.
        const int goods = wholeOf(*batch, "tovar_number");
        if (m_owner.setsBatchPrices()) {
            setField(*batch, "cena_rozn", after);
            setField(*batch, "cena_dol", afterDol);
            setField(*batch, "last_edit_date", GetNowFromDataBase(m_ctx));
            batch->update();
        }
        // Only a standalone act can carry its new prices on to the goods card, and only with the
        // setting on; an attached act leaves the card's prices alone here.
        if (m_owner.standalone && setting::read(m_ctx, setting::PriceUpdateOnRevaluation)) {
            TovarPriceUpdateRequest r;
            r.tovarNumber = goods;
            r.price = after;
            r.priceDol = afterDol;
            r.secondCurrencyLeads = m_ctx.valP() != 0;
            r.level = wholeOf(m_frame.header(), "cena_rozn_select");
            r.lastCenaOpt = LastCenaOpt(m_ctx, goods, 0);
            r.lastCenaOptDol = LastCenaOpt(m_ctx, goods, 1);
            r.rate = m_rate;
            TovarPriceUpdate(m_ctx, r);
        }
        // This refusal comes after the line's writes, so it depends on the caller rolling the
        // transaction back.
        if (!lookup::anyRow(m_ctx, QStringLiteral("select tovar_number from tovar where tovar_number=?"), {goods}))
            return m_frame.refuse(Msg::ActGoodsNotFound, {goods, position});
        journalLine(m_ctx, QStringLiteral("Document Approve"), m_frame.header(), line, {});
        return true;
    }

    // Adds one half of a line's pair: `in` false is the issue at the old prices, true the receipt
    // at the new ones.
    void writeJournalRow(const Recordset& line, double price, double priceDol, bool in)
    {
        Recordset& row = *m_journal;
        row.addNew();
        setField(row, "reestr_number", fieldOf(line, "reestr_number"));
        setField(row, "nakl_number", m_nakl);
        // The roll-back finds the rows to delete by this number.
        setField(row, "list_number", fieldOf(line, "list_number"));
        setField(row, "reestr2_number", 0);
        // The movement is dated by the act, not by the moment of approval.
        setField(row, "date_move", fieldOf(m_frame.header(), "date_utv"));
        setField(row, "kol", amountOf(line, "kol"));
        setField(row, "cena_opt", 0);
        setField(row, "cena_opt_dol", 0);
        setField(row, "cena_rozn", price);
        setField(row, "cena_dol", priceDol);
        setField(row, "rash_prih", in ? 1 : 0);
        setField(row, "nakl_type", fieldOf(m_frame.header(), "nakl_type"));
        row.update();
    }

    Context& m_ctx;
    const int m_nakl;
    const int m_user;
    ActFrame m_frame;
    RecordsetPtr m_lines;
    RecordsetPtr m_journal;
    ActOwner m_owner;
    double m_rate = 0;
};

} // namespace

// A new object serves each call, so the rate, owner and recordsets of one act cannot reach the
// next.
bool AktPerUtv(Context& ctx, int naklNumber, int userNumber, bool interactive)
{
    return postingEntry(ctx, QStringLiteral("AktPerUtv"), false, [&] { return ActApproval(ctx, naklNumber, userNumber, interactive).run(); });
}

} // namespace orv
