#include "posting/frame/refusal.h"
#include "posting/waybills/shipment.h"

#include <optional>

#include "common/lookup.h"
#include "common/money/cash_flow_articles.h"
#include "common/stock/batch_history.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/attached_acts.h"
#include "posting/frame/posting_entry.h"
#include "posting/frame/posting_journal.h"
#include "posting/frame/record_values.h"
#include "posting/frame/rollback_frame.h"
#include "posting/stock/document_batches.h"
#include "posting/stock/line_rests.h"
#include "posting/stock/later_movements.h"
#include "posting/stock/stock_give_back.h"
#include "session/guarded.h"
#include "session/reads_ahead.h"
#include "workstation/context.h"
#include "common/goods/goods_type.h"

namespace orv {

using namespace posting;

namespace {

class ShipmentRollback {
public:
    ShipmentRollback(Context& ctx, int naklNumber, bool interactive) : m_ctx(ctx), m_interactive(interactive), m_frame(ctx, kind(), naklNumber, interactive) {}

    bool run()
    {
        RollbackFrame& f = m_frame;
        if (!f.readHeader([this](const Recordset& header, std::vector<SqlStatement>& reads, std::vector<SqlStatement>& held) {
                readAheadOfLines(header, reads, held);
            })
            || !f.checkPeriodLock() || !f.checkApproved() || !f.checkDateWindow() || !f.checkPartnerOpen() || !f.checkType()
            || !checkRouteList())
            return false;
        f.readBalances();
        if (!f.readLines())
            return false;
        // Batches first, lowest number first, then the incoming lines: the order every posting
        // takes its locks in.
        m_batches.read(m_ctx, f.naklNumber(), DocumentBatches::Lock::ForChange, DocumentBatches::Sides::Issuing);
        m_giveBack.emplace(m_ctx, f.naklNumber(), StockGiveBack::Sides::Issuing);
        Recordset& lines = f.lines();
        if (!f.progress().walk(lines, [&](Recordset& line, int position) { return takeBackLine(line, position); }))
            return false;
        // What the lines gave back reaches the database before the attached act and the
        // settlements read it; the lines then show what their batches keep after them now.
        m_giveBack->write();
        rewriteLineRests(m_ctx, lines, m_batches);
        // The approval goes before the attached act: an act whose owner is approved stays.
        setField(f.header(), "sum_opt", 0);
        setField(f.header(), "sum_opt_dol", 0);
        setField(f.header(), "fiscal_document", 0);
        f.clearApproval();
        if (!f.undoAttachedActsAndSettlement(m_interactive, AttachedActs::AtMostOne))
            return false;
        return f.finish();
    }

private:
    static RollbackKind kind()
    {
        RollbackKind k;
        k.procedure = QStringLiteral("NaklRashodOtk");
        k.types = {DocType::SalesInvoice, DocType::ReturnToVendor};
        k.notApproved = Msg::ShipmentNotApproved;
        k.wrongType = Msg::NotAShipmentToRollBack;
        return k;
    }

    // On the server the reads from the lines up to the give-back go with the checks' reads, in
    // one round trip: the lines and the batches' later revaluations (for the sequence check,
    // when it is on), then, locked in the order every posting takes, the batches and the
    // incoming lines the lines took from, with the issue rows, the reservations used, the
    // documents attached to this one and the document's article the closing entry names (the
    // give-back writes none of them); the checks' reads bring the clock. A roll-back the checks
    // refuse ends its transaction with the locks.
    void readAheadOfLines(const Recordset& header, std::vector<SqlStatement>& reads, std::vector<SqlStatement>& held)
    {
        const int nakl = m_frame.naklNumber();
        reads.push_back(m_frame.linesRead());
        reads.push_back(laterRevaluationRowsRead(nakl));
        held.push_back(DocumentBatches::statement(m_ctx, nakl, DocumentBatches::Lock::ForChange, DocumentBatches::Sides::Issuing));
        for (SqlStatement& read : StockGiveBack::issuingReads(m_ctx, nakl))
            held.push_back(std::move(read));
        held.push_back(attachedDocumentsRead(m_ctx, nakl));
        held.push_back(articlNameAndKindRead(wholeOf(header, "articl_number")));
    }

    // A shipment on an approved route list stays until the route list is rolled back.
    bool checkRouteList()
    {
        const int routeList = wholeOf(m_frame.header(), "route_list_number");
        if (routeList <= 0)
            return true;
        if (lookup::anyRow(m_ctx, QStringLiteral("select route_list_number from route_list where route_list_number=? and utv<>0"), {routeList}))
            return refuse(m_ctx, Msg::ShipmentOnApprovedRouteList, {m_frame.naklNumber(), routeList});
        return true;
    }

    bool revaluedLater(int reestr)
    {
        if (!m_laterRevaluations)
            m_laterRevaluations.emplace(m_frame.naklNumber());
        return m_laterRevaluations->revalued(m_ctx, reestr);
    }

    bool takeBackLine(Recordset& line, int position)
    {
        const QString name = textOf(line, "tovar_name");
        Recordset* batch = m_batches.among(wholeOf(line, "reestr_number"));
        if (!batch)
            return refuse(m_ctx, Msg::LineBatchNotFound, {name, position});
        const int reestr = wholeOf(*batch, "reestr_number");
        if (revaluedLater(reestr)) {
            const QDateTime date = dateOf(m_frame.header(), "date_utv");
            return refuse(m_ctx, Msg::BatchRevaluedLater, {name, fieldOf(m_frame.header(), "date_utv"), LastCenaReestrOnDate(m_ctx, reestr, false, true, date),
                                                    amountOf(line, "cena_rozn"), amountOf(*batch, "cena_rozn")});
        }
        if (wholeOf(line, "tovar_type") == code(GoodsType::Job)) {
            if (!m_giveBack->giveServiceBack(line, position))
                return false;
        } else if (!m_giveBack->giveBack(line, position, *batch)) {
            return false;
        }
        journalLine(m_ctx, QStringLiteral("Document RollBack"), m_frame.header(), line, {});
        return true;
    }

    Context& m_ctx;
    const bool m_interactive;
    RollbackFrame m_frame;
    DocumentBatches m_batches;
    std::optional<StockGiveBack> m_giveBack;
    std::optional<LaterRevaluationsOfDocument> m_laterRevaluations;
};

} // namespace

bool NaklRashodOtk(Context& ctx, int naklNumber, bool interactive)
{
    return postingEntry(ctx, QStringLiteral("NaklRashodOtk"), false, [&] { return ShipmentRollback(ctx, naklNumber, interactive).run(); });
}

} // namespace orv
