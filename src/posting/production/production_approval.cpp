#include "posting/production/production.h"

#include "common/documents/doc_totals.h"
#include "common/goods/goods_lookups.h"
#include "common/lookup.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/acts/receipt_revaluation_act.h"
#include "posting/frame/approval_frame.h"
#include "posting/frame/posting_entry.h"
#include "posting/frame/price_compare.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "posting/frame/stock_locks.h"
#include "posting/production/production_line.h"
#include "posting/stock/line_batch.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "workstation/context.h"

#include <optional>

namespace orv {

using namespace posting;

namespace {

ApprovalKind productionKind()
{
    ApprovalKind kind;
    kind.procedure = QStringLiteral("MainProdUtv");
    kind.types = {DocType::ProductionAct};
    kind.dateWindowInShopServerMode = true;
    kind.settles = false;
    return kind;
}

class ProductionApproval {
public:
    ProductionApproval(Context& ctx, const ApprovalRequest& request)
        : m_ctx(ctx), m_frame(ctx, productionKind(), request)
    {
    }

    bool run()
    {
        ApprovalFrame& f = m_frame;
        if (!f.readHeader() || !f.checkRight())
            return false;
        Recordset& header = f.header();
        setField(header, "user_number", request().userNumber);
        if (!f.checkPeriodLock() || !f.checkNotApproved() || !f.checkType() || !f.checkDateWindow() || !f.checkArticle() || !f.readLines())
            return false;
        Recordset& lines = f.lines();
        f.progress().start(lines.recordCount(), QStringLiteral("Sale Prices Check"));
        if (!f.checkDocNumber() || !f.checkRate() || !f.checkRepeatedGoods())
            return false;
        // Every batch at the workshop the act may change, before any of them is: the products'
        // (a line may go into any of them) and those of everything they are made of, locked in
        // the order every posting keeps. The lines come to them in their own order, each
        // product's batch before its components', and two workstations posting on the same stock
        // would otherwise each hold what the other waits for.
        lockPostingStock(m_ctx, {f.naklNumber(), f.point1(), false, true});
        // Approved from here on inside the transaction, with the posting user.
        setField(header, "utv", 1);
        header.update();
        header.resync();

        m_batches.emplace(m_ctx, f.point1(), f.point2());
        ReceiptRevaluationAct act(m_ctx, header, request().userNumber, request().interactive);
        int position = 1;
        for (lines.moveFirst(); !lines.eof(); lines.moveNext(), ++position) {
            if (!prepareLine(lines, position, act))
                return false;
            f.progress().step();
        }
        if (!act.finish())
            return false;

        f.progress().start(lines.recordCount());
        ProductLine making(m_ctx, header, f.balancesBefore());
        position = 1;
        for (lines.moveFirst(); !lines.eof(); lines.moveNext(), ++position) {
            if (!makeLine(lines, position, making))
                return false;
        }

        const int nakl = f.naklNumber();
        setField(header, "sum_opt", SumNakl(m_ctx, nakl, false, 0, false));
        setField(header, "sum_opt_dol", SumNakl(m_ctx, nakl, false, -1, false));
        setField(header, "sum_rozn", SumNakl(m_ctx, nakl, true, 0, false));
        setField(header, "sum_dol", SumNakl(m_ctx, nakl, true, -1, false));
        if (!f.close())
            return false;
        return f.finish();
    }

private:
    const ApprovalRequest& request() const { return m_frame.request(); }

    QString docNumber() { return textOf(m_frame.header(), "doc_number"); }
    bool salePricesMatch(const Recordset& line)
    {
        return sameAmount(m_ctx, amountOf(line, "cena_rozn"), amountOf(line, "cena_dol") * current_kurs(m_ctx));
    }

    // From the current line to the last, one sale price follows the other at the system rate.
    void alignSalePrices(Recordset& lines)
    {
        const double rate = current_kurs(m_ctx);
        const Recordset::Bookmark here = lines.bookmark();
        for (; !lines.eof(); lines.moveNext()) {
            if (m_ctx.valP() != 0)
                setField(lines, "cena_rozn", amountOf(lines, "cena_dol") * rate);
            else
                setField(lines, "cena_dol", amountOf(lines, "cena_rozn") / rate);
            lines.update();
        }
        lines.setBookmark(here);
    }

    // The first pass: the line's sale prices agreed, its batch found or made, and a batch at
    // another price taken into the revaluation act.
    bool prepareLine(Recordset& line, int position, ReceiptRevaluationAct& act)
    {
        if (!salePricesMatch(line)
            && posting::ask(m_ctx, Msg::SalePriceNotAtSystemRate, {docNumber(), GetTovarName(m_ctx, wholeOf(line, "tovar_number")), position}))
            alignSalePrices(line);
        RecordsetPtr batch = m_batches->match(line);
        if (batch->eof()) {
            m_batches->create(line);
            return true;
        }
        return act.joinExistingBatch(line, position, *batch);
    }

    bool makeLine(Recordset& line, int position, ProductLine& making)
    {
        const QString name = GetTovarName(m_ctx, wholeOf(line, "tovar_number"));
        const double kol = amountOf(line, "kol");
        if (sameAmount(m_ctx, kol, 0))
            return refuse(m_ctx, Msg::LineQuantityZero, {name, position});
        if (kol < 0)
            return refuse(m_ctx, Msg::LineQuantityNegative, {name, position});
        if (!salePricesMatch(line))
            return refuse(m_ctx, Msg::SalePriceNotAtSystemRate, {docNumber(), name, position});
        RecordsetPtr batch = m_batches->matchOrCreate(line);
        setField(line, "reestr_number", fieldOf(*batch, "reestr_number"));
        setField(line, "list_prih_number", fieldOf(line, "list_number"));
        line.update();
        batch.reset();
        return making.make(line);
    }

    Context& m_ctx;
    ApprovalFrame m_frame;
    std::optional<LineBatch> m_batches;
};

} // namespace

bool MainProdUtv(Context& ctx, int naklNumber, int userNumber, bool interactive)
{
    return postingEntry(ctx, QStringLiteral("MainProdUtv"), false,
                   [&] { return ProductionApproval(ctx, ApprovalRequest{naklNumber, userNumber, interactive, false}).run(); });
}

} // namespace orv
