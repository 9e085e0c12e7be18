/*
 * Approves an incoming goods document in two passes over its lines. With the frame open and the
 * stock locked, the first pass computes landed purchase prices, settles sale prices, and creates
 * missing batches or hands the line to the revaluation act. Once the act is finished, the second
 * pass checks quantities and prices, adds the quantity to the batch and writes the journal row,
 * the goods card and the line. The header totals come last. A false from a step ends the run, and
 * the caller rolls back what was written.
 */
#include "posting/waybills/receipt_approval.h"

#include "common/documents/doc_totals.h"
#include "common/lookup.h"
#include "common/prices/landed_cost.h"
#include "common/prices/rounding.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/acts/receipt_revaluation_act.h"
#include "posting/frame/posting_entry.h"
#include "posting/frame/stock_locks.h"
#include "posting/frame/price_compare.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "posting/stock/goods_price_update.h"
#include "posting/stock/line_batch.h"
#include "schema/last_purchase_line.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "session/guarded.h"
#include "session/users.h"
#include "workstation/context.h"
#include "common/goods/goods_type.h"

#include <optional>

namespace orv {

using namespace posting;

namespace {

// Serves one approval: run() fills the batches, the journal and the rates that the private methods
// read, so the two line passes cannot be used before it.
class ReceiptApproval {
public:
    ReceiptApproval(Context& ctx, const ApprovalRequest& request)
        : m_ctx(ctx), m_frame(ctx, receiptApprovalKind(), request)
    {
    }

    bool run()
    {
        if (!m_frame.open())
            return false;
        // Every batch the lines may enter and their goods cards, before any is changed: the
        // lines come to them in their own order, the fullest matching batch first.
        lockPostingStock(m_ctx, {m_frame.naklNumber(), m_frame.point1(), true});
        Recordset& header = m_frame.header();
        m_batches.emplace(m_ctx, m_frame.point1(), m_frame.point2());
        m_journal = lookup::open(m_ctx, QStringLiteral("select * from jrn where nakl_number=0"), {}, LockType::Optimistic);
        m_landedFactor = KNCalc(m_ctx, m_frame.naklNumber());
        // Read once, so that both passes compare and align prices at the same rate.
        m_systemRate = current_kurs(m_ctx);
        m_salePriceFloor = SaleMorePurchase(m_ctx, m_frame.request().userNumber);
        ReceiptRevaluationAct act(m_ctx, header, m_frame.request().userNumber, m_frame.request().interactive);

        Recordset& lines = m_frame.lines();
        if (!m_frame.progress().walk(lines, [&](Recordset& line, int position) { return checkSalePrices(line, position, act); }, QStringLiteral("Sale Prices Check")))
            return false;
        // The act is completed before receiveLine adds this document's quantities to the batches.
        if (!act.finish())
            return false;

        if (!m_frame.progress().walk(lines, [&](Recordset& line, int position) { return receiveLine(line, position); }))
            return false;

        const int nakl = m_frame.naklNumber();
        // Return reports are left out; NaklPrihodOtk forgets the record under the same condition.
        if (is(m_frame.typeCode(), DocType::PurchaseInvoice))
            recordLastPurchaseLines(m_ctx.mainConnection(), nakl);
        // The sums come after both passes, because the lines' prices were rewritten there. As the
        // target columns show, the first flag picks purchase (false) or sale (true) prices, and 0
        // or -1 the national or the second currency.
        setField(header, "sum_opt", SumNakl(m_ctx, nakl, false, 0, false));
        setField(header, "sum_opt_dol", SumNakl(m_ctx, nakl, false, -1, false));
        setField(header, "sum_rozn", SumNakl(m_ctx, nakl, true, 0, false));
        setField(header, "sum_dol", SumNakl(m_ctx, nakl, true, -1, false));
        setField(header, "sum_volume", SumNaklObjem(m_ctx, nakl, false));
        setField(header, "sum_weight", SumNaklVes(m_ctx, nakl, false));
        if (!m_frame.close())
            return false;
        return m_frame.finish();
    }

private:
    QString docNumber() { return textOf(m_frame.header(), "doc_number"); }
    bool salePricesMatch(const Recordset& line)
    {
        return sameAmount(m_ctx, amountOf(line, "cena_dol") * m_systemRate, amountOf(line, "cena_rozn"));
    }

    // From the current line to the last, one sale price follows the other at the system rate:
    // the national one the second-currency one when that leads, the other way otherwise.
    void alignSalePrices(Recordset& lines)
    {
        // The loop leaves the cursor behind the last line while the caller is still inside walk on
        // this same recordset; without the bookmark the pass would lose its place.
        const Recordset::Bookmark here = lines.bookmark();
        for (; !lines.eof(); lines.moveNext()) {
            // At rate 40 a leading cena_dol of 2.5 gives cena_rozn 100; with the national currency
            // leading, cena_rozn 100 gives cena_dol 2.5.
            if (m_ctx.valP() != 0)
                setField(lines, "cena_rozn", amountOf(lines, "cena_dol") * m_systemRate);
            else
                setField(lines, "cena_dol", amountOf(lines, "cena_rozn") / m_systemRate);
            lines.update();
        }
        lines.setBookmark(here);
    }

    // The sale-price floor of users who may not sell below the purchase price.
    bool checkSalePriceFloor(const Recordset& line)
    {
        if (!m_salePriceFloor)
            return true;
        const QString user = GetUserName(m_ctx, m_frame.request().userNumber);
        // Equal prices pass. A line with no sale price was stored at 0, so with the floor on it is
        // refused once its purchase price is above 0.
        if (aboveAmount(m_ctx, amountOf(line, "cena_opt"), amountOf(line, "cena_rozn")))
            return refuse(m_ctx, Msg::SalePriceBelowPurchase, {textOf(line, "tovar_name"), amountOf(line, "cena_rozn"), user});
        if (aboveAmount(m_ctx, amountOf(line, "cena_opt_dol"), amountOf(line, "cena_dol")))
            return refuse(m_ctx, Msg::SalePriceDolBelowPurchase, {textOf(line, "tovar_name"), amountOf(line, "cena_dol"), user});
        return true;
    }

    bool checkSalePrices(Recordset& line, int position, ReceiptRevaluationAct& act)
    {
        const QString name = textOf(line, "tovar_name");
        if (wholeOf(line, "tovar_type") == code(GoodsType::Job))
            return refuse(m_ctx, Msg::JobCannotBeReceived, {name});
        if (flagOf(line, "tov_closed"))
            return refuse(m_ctx, Msg::GoodsClosedInLine, {name, position});
        // The landed price: cena_zak 400 with a factor of 1.1 gives cena_opt 440. It is set before
        // the checks below, which compare cena_opt and not cena_zak.
        setField(line, "cena_opt", amountOf(line, "cena_zak") * m_landedFactor);
        setField(line, "cena_opt_dol", amountOf(line, "cena_zak_dol") * m_landedFactor);
        // A line without a sale price is received at 0: batches, journal and goods card need one.
        if (isNullOrEmpty(fieldOf(line, "cena_rozn")))
            setField(line, "cena_rozn", 0.0);
        if (isNullOrEmpty(fieldOf(line, "cena_dol")))
            setField(line, "cena_dol", 0.0);
        line.update();
        // A yes aligns this line and the ones after it, so that the user is not asked line by
        // line. After a no the pass goes on, but receiveLine tests the same prices again and
        // refuses if they still differ.
        if (!salePricesMatch(line)
            && posting::ask(m_ctx, Msg::SalePriceNotAtSystemRate, {docNumber(), name, position}))
            alignSalePrices(line);
        // Both prices carry the same factor, so this tests the supplier's prices against the
        // document's own rate: at kurs 40, cena_opt_dol 11 must go with cena_opt 440.
        if (!sameAmount(m_ctx, amountOf(line, "cena_opt_dol") * amountOf(m_frame.header(), "kurs"), amountOf(line, "cena_opt")))
            return refuse(m_ctx, Msg::PurchasePriceNotAtDocumentRate, {docNumber(), name, position});
        if (!checkSalePriceFloor(line))
            return false;
        RecordsetPtr batch = m_batches->match(line);
        if (batch->eof()) {
            m_batches->create(line);
            return true;
        }
        return act.joinExistingBatch(line, position, *batch);
    }

    bool receiveLine(Recordset& line, int position)
    {
        const QString name = textOf(line, "tovar_name");
        const double kol = amountOf(line, "kol");
        if (sameAmount(m_ctx, kol, 0))
            return refuse(m_ctx, Msg::LineQuantityZero, {name, position});
        if (kol < 0)
            return refuse(m_ctx, Msg::LineQuantityNegative, {name, position});
        if (!salePricesMatch(line))
            return refuse(m_ctx, Msg::SalePriceNotAtSystemRate, {docNumber(), name, position});
        if (amountOf(line, "cena_zak") < 0 || amountOf(line, "cena_zak_dol") < 0)
            return refuse(m_ctx, Msg::PurchasePriceNegative, {name, position});
        if (amountOf(line, "cena_rozn") < 0 || amountOf(line, "cena_dol") < 0)
            return refuse(m_ctx, Msg::SalePriceNegative, {name, position});
        // The batch is searched afresh, not kept from the first pass: lines received before this
        // one have changed the stock that decides which batch is the fullest.
        RecordsetPtr batch = m_batches->matchOrCreate(line);
        if (!checkSalePriceFloor(line))
            return false;

        // Rounding to nine decimals keeps binary remainders out of the stock: 0.1 + 0.2 is stored
        // as 0.3 and not as 0.30000000000000004.
        setField(*batch, "kol", corr_op(m_ctx, amountOf(*batch, "kol") + kol, kNineDecimals));
        setField(*batch, "last_edit_date", GetNowFromDataBase(m_ctx));
        batch->update();
        // Nothing has been drawn from the line yet, so its rest is the full quantity;
        // NaklPrihodOtk refuses when the two differ.
        setField(line, "kol_current", kol);
        line.update();
        takeComment(*batch, line);
        writeReceiptRow(*batch, line);
        m_frame.journalLine(line);

        const Recordset& header = m_frame.header();
        const int goods = wholeOf(*batch, "tovar_number");
        // A return keeps the goods card's prices; so does a header whose return flag is unknown.
        const QVariant returned = fieldOf(header, "return");
        if (setting::read(m_ctx, setting::PriceUpdateOnReceipt) && !isNullOrEmpty(returned) && returned.toDouble() == 0) {
            TovarPriceUpdateRequest r;
            r.tovarNumber = goods;
            r.price = amountOf(line, "cena_rozn");
            r.priceDol = amountOf(line, "cena_dol");
            r.secondCurrencyLeads = m_ctx.valP() != 0;
            r.level = wholeOf(header, "cena_rozn_select");
            r.lastCenaOpt = amountOf(line, "cena_opt");
            r.lastCenaOptDol = amountOf(line, "cena_opt_dol");
            r.rate = m_systemRate;
            TovarPriceUpdate(m_ctx, r);
        }
        // Opened after the price update, so that the record is not older than that change. The
        // card must exist even when the pack setting is off.
        RecordsetPtr card = lookup::open(m_ctx, QStringLiteral("select * from tovar where tovar_number=?"), {goods}, LockType::Optimistic);
        if (card->eof())
            return refuse(m_ctx, Msg::GoodsCardNotFound, {goods, position});
        if (setting::read(m_ctx, setting::PackUpdateOnReceipt)) {
            setField(*card, "kol_in_pak", fieldOf(line, "kol_in_pak"));
            card->update();
        }
        // The roll-back finds the batch again by this number.
        setField(line, "reestr_number", fieldOf(*batch, "reestr_number"));
        line.update();
        return true;
    }

    // An empty batch comment takes the line's; a different one only with comm_update on.
    void takeComment(Recordset& batch, const Recordset& line)
    {
        // An empty batch comment and a line with "blue" give "blue"; "red" on the batch gives way
        // to "blue" only with the setting on; an empty line comment never erases the batch's.
        const QString had = textOf(batch, "comment");
        const QString comment = textOf(line, "comment");
        if (comment.isEmpty() || comment == had)
            return;
        if (!had.isEmpty() && !setting::read(m_ctx, setting::CommentUpdateOnReceipt))
            return;
        setField(batch, "comment", comment);
        setField(batch, "last_edit_date", GetNowFromDataBase(m_ctx));
        batch.update();
    }

    // A receipt is its own source: list_number and list_prih_number both name the received line.
    // Only the batch number comes from the batch; quantity and prices are the line's, so the row
    // records this receipt and not the batch's whole stock.
    void writeReceiptRow(const Recordset& batch, const Recordset& line)
    {
        const Recordset& header = m_frame.header();
        Recordset& row = *m_journal;
        row.addNew();
        setField(row, "reestr_number", fieldOf(batch, "reestr_number"));
        setField(row, "nakl_number", m_frame.naklNumber());
        setField(row, "list_number", fieldOf(line, "list_number"));
        setField(row, "nakl_prih_number", fieldOf(line, "nakl_number"));
        setField(row, "list_prih_number", fieldOf(line, "list_number"));
        setField(row, "reestr2_number", 0);
        setField(row, "date_move", fieldOf(header, "date_utv"));
        for (const char* column : {"kol", "cena_opt", "cena_opt_dol", "cena_rozn", "cena_dol"})
            setField(row, column, fieldOf(line, column));
        setField(row, "rash_prih", 1);
        setField(row, "nakl_type", fieldOf(header, "nakl_type"));
        setField(row, "serial_number", textOf(line, "serial_number"));
        setField(row, "fiscal_document", flagOf(header, "fiscal_document") ? 1 : 0);
        row.update();
    }

    Context& m_ctx;
    ApprovalFrame m_frame;
    std::optional<LineBatch> m_batches;
    RecordsetPtr m_journal;
    double m_landedFactor = 1;
    double m_systemRate = 1;
    bool m_salePriceFloor = false;
};

} // namespace

ApprovalKind receiptApprovalKind()
{
    ApprovalKind kind;
    kind.procedure = QStringLiteral("NaklPrihodUtv");
    kind.types = {DocType::PurchaseInvoice, DocType::ReturnReport};
    return kind;
}

bool NaklPrihodUtv(Context& ctx, const ApprovalRequest& request)
{
    // A refusal and a reported failure both come back as false, so the result alone does not tell
    // them apart.
    return postingEntry(ctx, QStringLiteral("NaklPrihodUtv"), false, [&] { return ReceiptApproval(ctx, request).run(); });
}

} // namespace orv
