/*
 * Fills a document with the tare its goods call for, one document at a time or for the journal's
 * chosen rows. TareFill repeats a cycle of computing the needs, changing one tare item and
 * computing again until nothing changes, because a tare line may itself call for more tare.
 * AddLinkedTareToDocument wraps that cycle in a transaction and tells the active waybill window
 * afterwards. AddLinkedTareFromList calls it per document inside a larger transaction, with a
 * nested one around each document, and also writes the header totals.
 */
#include "documents/linked_tare.h"

#include <QList>
#include <QSet>
#include <cmath>

#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_totals.h"
#include "common/goods/goods_lookups.h"
#include "common/lookup.h"
#include "common/prices/batch_prices.h"
#include "common/prices/price_rules.h"
#include "common/prices/purchase_history.h"
#include "common/prices/vat.h"
#include "common/stock/stock_rests.h"
#include "db/decimal_round.h"
#include "db/error.h"
#include "db/transaction.h"
#include "documents/document_windows.h"
#include "common/documents/new_rows.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/linked_tare_check.h"
#include "posting/frame/record_values.h"
#include "schema/document_type.h"
#include "session/document_failures.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

// Each pass settles one tare item; a chain of links deeper than this does not settle.
constexpr int kMaxPasses = 100;
// Levels 6 to 15 are read from their own goods card column; a higher level gives a price of 0.
constexpr int kHighestCardLevel = 15;
constexpr int kHighestRuleLevel = 5;

// The goods card's sale price of a level; levels above those the rules cover read their own
// column.
double cardPrice(Session& session, int tovar, int level, bool second)
{
    if (level <= kHighestRuleLevel)
        return GetPriceItemCard(session, tovar, level, second);
    if (level > kHighestCardLevel)
        return 0;
    // Level 7 reads cena_rozn7, or cena_rozn7_dol for the second price. The name is built from a
    // number and a fixed suffix, while the goods number is bound as a parameter.
    const QString column = QStringLiteral("cena_rozn%1%2").arg(level).arg(second ? QStringLiteral("_dol") : QString());
    return lookup::firstValue(session, QStringLiteral("select %1 from tovar where tovar_number=?").arg(column), {tovar}, column, 0.0).toDouble();
}

// Holds the state of one fill of one document. It opens no transaction, so the caller must provide
// one and commit only when run() answers true: a refusal can come after earlier passes have
// already written lines.
class TareFill {
public:
    TareFill(Context& ctx, const Recordset& header) : m_ctx(ctx), m_header(header), m_nakl(wholeOf(header, "nakl_number"))
    {
        m_type = wholeOf(header, "nakl_type");
        m_level = wholeOf(header, "cena_rozn_select");
    }

    // True when the document settled; false after a refusal.
    bool run()
    {
        // The needs are read afresh in each pass, since the line written in the previous pass can
        // raise them. Links that feed each other would keep changing something forever, so the
        // number of passes is bounded.
        for (int pass = 0; pass < kMaxPasses; ++pass) {
            bool changed = false;
            const QList<TareNeed> needs = linkedTareNeeds(m_ctx, m_nakl, false);
            for (const TareNeed& n : needs) {
                // An item without a batch stays short in later passes too; skipping it keeps its
                // message from being shown again each time.
                if (m_unavailable.contains(n.tare))
                    continue;
                RecordsetPtr item = lookup::open(m_ctx, QStringLiteral("select * from tovar where tovar_number=?"), {n.tare});
                if (item->eof())
                    continue;
                const Outcome o = settle(*item, n.need);
                if (o == Outcome::Refused)
                    return false;
                if (o == Outcome::Changed) {
                    changed = true;
                    // The remaining needs were computed before this change and may be out of date,
                    // so the pass ends here.
                    break;
                }
            }
            if (!changed)
                return true;
        }
        ShowMessage(m_ctx, Msg::LinkedTareDoesNotSettle, {textOf(m_header, "doc_number", QString::number(m_nakl)), kMaxPasses});
        return false;
    }

private:
    // Settled means that nothing was written, which includes a tare item that had to be skipped
    // for want of a batch. Refused ends the whole fill.
    enum class Outcome { Settled, Changed, Refused };

    // Compares the need with the sum over all lines of the item. With a need of 10 and lines of 3
    // and 4, the sum is 7 and the last line goes from 4 to 7.
    Outcome settle(const Recordset& item, double need)
    {
        const int tare = wholeOf(item, "tovar_number");
        RecordsetPtr held = lookup::open(m_ctx, QStringLiteral("select * from list where nakl_number=? and tovar_number=? order by list_number"),
                                         {m_nakl, tare}, LockType::Optimistic);
        if (!held->eof()) {
            double sum = 0;
            for (; !held->eof(); held->moveNext())
                sum += amountOf(*held, "kol");
            if (sum >= need)
                return Outcome::Settled;
            // The summing loop has run past the end, so the cursor must be put back on a row
            // before it is edited.
            held->moveLast();
            setField(*held, "kol", amountOf(*held, "kol") + (need - sum));
            held->update();
            return Outcome::Changed;
        }
        return addLine(item, need);
    }

    Outcome addLine(const Recordset& item, double need)
    {
        const int tare = wholeOf(item, "tovar_number");
        // These two types issue goods from the department in point1_number, so their line has to
        // name a batch there.
        const bool bound = is(m_type, DocType::SalesInvoice) || is(m_type, DocType::TransferIssue);
        int batch = 0;
        if (bound) {
            // The batch with the largest quantity wins; among equal ones the lowest reestr_number
            // does, which keeps the choice repeatable.
            batch = lookup::firstValue(m_ctx,
                                       QStringLiteral("select reestr_number, kol from reestr where tovar_number=? and point_number=?"
                                                      " order by kol desc, reestr_number"),
                                       {tare, wholeOf(m_header, "point1_number")}, QStringLiteral("reestr_number"), 0)
                        .toInt();
            if (batch == 0) {
                ShowMessage(m_ctx, Msg::TareBatchMissing, {textOf(item, "tovar_name"), GetNameOfPoint(m_ctx, wholeOf(m_header, "point1_number"))});
                m_unavailable.insert(tare);
                // Answering Settled rather than Refused lets the other tare items still be filled.
                return Outcome::Settled;
            }
        }
        const double rate = current_kurs(m_ctx);
        // Checked before the row is created, because priceForSale can divide by the rate. Other
        // document types do not use it here and go on with a rate of 0.
        if (is(m_type, DocType::PurchaseInvoice) && rate == 0) {
            ShowMessage(m_ctx, Msg::ExchangeRateIsZero);
            return Outcome::Refused;
        }
        RecordsetPtr row = newLineRow(m_ctx);
        Recordset& l = *row;
        setField(l, "nakl_number", m_nakl);
        setField(l, "tovar_number", tare);
        setField(l, "tara", flagOf(item, "tara") ? 1 : 0);
        setField(l, "kol", need);
        const double perPack = GetKolInPak(m_ctx, tare);
        setField(l, "kol_in_pak", perPack);
        double packs = 0;
        if (perPack > 0) {
            // A need of 25 at 10 per pack gives 2 packs and a kol_add of 5. Without a pack size,
            // packs stays 0, kol_pak is not set and the whole 25 goes to kol_add.
            packs = std::floor(need / perPack);
            setField(l, "kol_pak", packs);
        }
        setField(l, "kol_add", need - packs * perPack);
        const double zak = LastCenaZak(m_ctx, tare, 0), zakDol = LastCenaZak(m_ctx, tare, 1);
        setField(l, "cena_zak", zak);
        setField(l, "cena_zak_dol", zakDol);
        setField(l, "cena_opt", zak);
        setField(l, "cena_opt_dol", zakDol);
        if (is(m_type, DocType::PurchaseInvoice))
            priceForSale(l, tare, rate, zak, zakDol);
        setField(l, "volume", GetTovarVolume(m_ctx, tare));
        setField(l, "weight", GetTovarweight(m_ctx, tare));
        if (bound) {
            setField(l, "reestr_number", batch);
            // The rest expected once this line is issued: a batch with 40 left and a need of 25
            // gives 15.
            setField(l, "new_rest", RestReestr(m_ctx, batch) - need);
            setField(l, "cena_rozn", ree_cena_rozn(m_ctx, batch, m_level));
            setField(l, "cena_dol", ree_cena_dol(m_ctx, batch, m_level));
        }
        l.update();
        return Outcome::Changed;
    }

    // The sale price of a new tare line on a purchase invoice: its markup rule at the
    // document's price level, else the card's price of that level.
    void priceForSale(Recordset& l, int tare, double rate, double opt, double optDol)
    {
        const bool secondLeads = m_ctx.valP() != 0;
        // The markup is a fraction: 0.25 on a purchase price of 80 gives 100. With no positive
        // markup the card price is taken as it stands, without rounding.
        const double markup = GetPriceTorgNaz(m_ctx, tare, m_level);
        double leading = 0;
        if (markup > 0)
            leading = roundCents((secondLeads ? optDol : opt) * (markup + 1));
        else
            leading = cardPrice(m_ctx, tare, m_level, secondLeads);
        // The other price is converted from the leading one and not rounded here. At a rate of 40,
        // a leading first price of 100 gives 2.5, and a leading second price of 2.5 gives 100.
        setField(l, "cena_rozn", secondLeads ? leading * rate : leading);
        setField(l, "cena_dol", secondLeads ? leading : leading / rate);
    }

    Context& m_ctx;
    // Kept by reference, so the header recordset must outlive this object and stay on its row.
    const Recordset& m_header;
    const int m_nakl;
    int m_type = 0;
    int m_level = 0;
    QSet<int> m_unavailable;   // tare items the department holds none of
};

void writeTotals(Session& session, int nakl)
{
    // The full retail sums are kept because the tare sums are differences: a total of 500 less 470
    // from the call with the last flag set stores 30 in sum_tara.
    const double rozn = SumNakl(session, nakl, true, 0, false), dol = SumNakl(session, nakl, true, -1, false);
    session.mainConnection().execute(
        QStringLiteral("update nakl set sum_opt=?, sum_opt_dol=?, perc_skid=?, sum_rozn=?, sum_dol=?, sum_tara=?, sum_tara_dol=?,"
                       " sum_volume=?, sum_weight=? where nakl_number=?"),
        {SumNakl(session, nakl, false, 0, false), SumNakl(session, nakl, false, -1, false), PercSkidCount(session, nakl, session.valP() != 0), rozn, dol,
         rozn - SumNakl(session, nakl, true, 0, true), dol - SumNakl(session, nakl, true, -1, true), SumNaklObjem(session, nakl, false),
         SumNaklVes(session, nakl, false), nakl});
}

} // namespace

bool AddLinkedTareToDocument(Context& ctx, DocumentWindows& windows, int naklNumber, bool checkOnly)
{
    if (checkOnly)
        return CheckLinkedTare(ctx, naklNumber);
    const bool filled = inProcedure("AddLinkedTareToDocument", [&] {
        RecordsetPtr header = lookup::open(ctx, QStringLiteral("select * from nakl where nakl_number=?"), {naklNumber});
        if (header->eof() || flagOf(*header, "utv"))
            return false;
        Transaction unit(ctx.mainConnection());
        // Leaving without the commit drops the lines that earlier passes wrote, so a refused
        // document is not left half filled.
        if (!TareFill(ctx, *header).run())
            return false;
        unit.commit();
        return true;
    });
    // Runs after the unit of work has ended, so the window rereads the finished lines. A refused
    // fill changes nothing on screen.
    if (filled) {
        const QString active = windows.activeWindowName();
        for (const QString& waybill : {WindowNames::IncomingWaybill, WindowNames::OutgoingWaybill, WindowNames::Order}) {
            if (active.compare(waybill, Qt::CaseInsensitive) == 0)
                windows.linesChanged(waybill);
        }
    }
    return filled;
}

void AddLinkedTareFromList(Context& ctx, DocumentWindows& windows)
{
    if (windows.activeWindowName().compare(WindowNames::Journal, Qt::CaseInsensitive) != 0)
        return;
    guarded(ctx, QStringLiteral("AddLinkedTareFromList"), [&] {
        DocumentSelection* grid = windows.activeSelection();
        DocumentFailures failures(ctx, QStringLiteral("AddLinkedTareToDocument"));
        Transaction batch(ctx.mainConnection());
        // The choice is taken once, before the first fill, and an absent grid gives an empty list,
        // so the loop is simply skipped.
        const QList<int> documents = grid ? grid->chosenDocuments().documents : QList<int>{};
        for (const int nakl : documents) {
            // One document's failure is its own: its savepoint takes back what it wrote, and the
            // box after the batch tells of it.
            Transaction one(ctx.mainConnection());
            // The fill opens its own transaction inside `one`, which in turn lies inside `batch`.
            // The totals are written within `one` as well, so they are taken back together with
            // the lines.
            const bool filled = failures.run(nakl, false, [&] {
                if (!AddLinkedTareToDocument(ctx, windows, nakl, false))
                    return false;
                if (!lookup::anyRow(ctx, QStringLiteral("select nakl_number from nakl where nakl_number=? and coalesce(utv, 0)=0"), {nakl}))
                    return true;
                writeTotals(ctx, nakl);
                return true;
            });
            // False covers a refusal as well as a failure, and in both cases just this document's
            // work is taken back.
            if (filled)
                one.commit();
            else
                one.rollback();
        }
        // Comes before the commit, so a failure while the journal reloads discards the batch as
        // well.
        if (grid)
            grid->requery();
        batch.commit();
        // The report waits until the commit is done, so the transaction is not held open while the
        // user reads it.
        failures.summarize();
    });
}

} // namespace orv
