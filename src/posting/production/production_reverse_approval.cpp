/*
 * Approves a reverse production act: each product line is checked against its price and batch,
 * then taken apart into components by a ReverseProductLine. The frame reads and checks the header
 * and lines, stock is locked, the header is marked approved, and only then are the lines walked.
 * One header record is shared by the frame, the line checks and the line worker. The totals come
 * last, since the component lines they add up exist only after the walk. A refusal answers false
 * and ends the run, with earlier writes left to be rolled back.
 */
#include "posting/production/production.h"

#include "common/documents/doc_totals.h"
#include "common/lookup.h"
#include "common/settings/document_sequence.h"
#include "common/stock/batch_history.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/approval_frame.h"
#include "posting/frame/posting_entry.h"
#include "posting/frame/price_compare.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "posting/frame/stock_locks.h"
#include "posting/production/production_reverse_line.h"
#include "posting/stock/later_movements.h"
#include "session/guarded.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

ApprovalKind reverseProductionKind()
{
    ApprovalKind kind;
    kind.procedure = QStringLiteral("MainProdReverseUtv");
    kind.types = {DocType::ReverseProductionAct};
    kind.dateWindowInShopServerMode = true;
    kind.settles = false;
    return kind;
}

class ReverseProductionApproval {
public:
    ReverseProductionApproval(Context& ctx, const ApprovalRequest& request) : m_ctx(ctx), m_frame(ctx, reverseProductionKind(), request) {}

    bool run()
    {
        ApprovalFrame& f = m_frame;
        if (!f.readHeader() || !f.checkRight())
            return false;
        Recordset& header = f.header();
        setField(header, "user_number", f.request().userNumber);
        if (!f.checkPeriodLock() || !f.checkNotApproved() || !f.checkType() || !f.checkDateWindow() || !f.checkArticle() || !f.readLines())
            return false;
        // The lines as they stood before the posting: the component lines it adds are not walked.
        Recordset& lines = f.lines();
        f.progress().start(lines.recordCount(), QStringLiteral("Sale Prices Check"));
        if (!f.checkDocNumber() || !f.checkRate())
            return false;
        // The products' batches and those at the department of everything they come apart into,
        // before any of them changes, in the order every posting keeps: the lines come to them
        // in their own order, each product's batch before its components'.
        lockPostingStock(m_ctx, {f.naklNumber(), f.point1(), false, true});
        setField(header, "utv", 1);
        header.update();
        // Read again before the line worker is built: the worker keeps a reference to this record
        // and takes the act number, department, date_utv and fiscal flag from it.
        header.resync();

        ReverseProductLine taking(m_ctx, header);
        int position = 1;
        for (lines.moveFirst(); !lines.eof(); lines.moveNext(), ++position) {
            // A line is checked only after the lines before it have been taken apart, so two lines
            // on one batch see each other's changes. The position counts from 1 and serves the
            // messages.
            if (!checkLine(lines, position) || !taking.takeApart(lines, position))
                return false;
            f.progress().step();
        }

        // The totals count the component lines, the ones with a receipt in the journal.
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
    bool checkLine(const Recordset& line, int position)
    {
        const Recordset& header = m_frame.header();
        const QString name = textOf(line, "tovar_name");
        // The sale price must follow from cena_dol at the act's own rate: with kurs 40 and
        // cena_dol 2.5, cena_rozn has to be 100.
        if (!sameAmount(m_ctx, amountOf(line, "cena_dol") * amountOf(header, "kurs"), amountOf(line, "cena_rozn")))
            return refuse(m_ctx, Msg::ShipmentPriceNotAtRate, {textOf(header, "doc_number"), name, position});
        RecordsetPtr batch = lookup::open(m_ctx, QStringLiteral("select reestr_number, point_number, cena_rozn from reestr where reestr_number=?"),
                                          {wholeOf(line, "reestr_number")});
        if (batch->eof())
            return refuse(m_ctx, Msg::LineHasNoBatch, {name, position});
        if (wholeOf(*batch, "point_number") != m_frame.point1())
            return refuse(m_ctx, Msg::BatchOfOtherDepartment, {name});
        // Without the sequence setting, neither later revaluations nor later movements are looked
        // at.
        if (!DocumentSequenceCheck(m_ctx))
            return true;
        const int reestr = wholeOf(*batch, "reestr_number");
        const QDateTime date = dateOf(header, "date_utv");
        if (countLaterRevaluations(m_ctx, reestr, date) > 0)
            return refuse(m_ctx, Msg::BatchRevaluedLater, {name, fieldOf(header, "date_utv"), LastCenaReestrOnDate(m_ctx, reestr, false, true, date),
                                                    amountOf(line, "cena_rozn"), amountOf(*batch, "cena_rozn")});
        // Later movements alone do not refuse the line; the batch must also have had its first
        // receipt after the act. For an act of day 10, a batch first received on day 12 that has
        // since moved is refused, while one first received on day 8 passes.
        if (countLaterMovements(m_ctx, reestr, date) > 0 && DateFirstReePrih(m_ctx, reestr) > date)
            return refuse(m_ctx, Msg::BatchReceivedAfterDocument, {name});
        return true;
    }

    Context& m_ctx;
    ApprovalFrame m_frame;
};

} // namespace

// The approval object is built inside the callback, so its frame is also created under
// postingEntry and lives for this one run.
bool MainProdReverseUtv(Context& ctx, int naklNumber, int userNumber, bool interactive)
{
    return postingEntry(ctx, QStringLiteral("MainProdReverseUtv"), false,
                   [&] { return ReverseProductionApproval(ctx, ApprovalRequest{naklNumber, userNumber, interactive, false}).run(); });
}

} // namespace orv
