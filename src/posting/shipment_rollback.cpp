/*
 * Takes back an approved sales invoice or return to vendor, restoring the stock its lines issued.
 * The frame supplies the checks, the header, the lines and the closing steps; this class adds the
 * route list check and the work on each line. Control runs from the checks through the lines to
 * the header, the attached acts and the settlement, and the first step that returns false ends the
 * run. The header held by the frame is shared by these steps, so it must be read before anything
 * else.
 */
#include "posting/shipment.h"

#include "common/lookup.h"
#include "common/settings/document_sequence.h"
#include "common/stock/batch_history.h"
#include "db/connection.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/attached_acts.h"
#include "posting/later_movements.h"
#include "posting/locked_rows.h"
#include "posting/posting_journal.h"
#include "posting/record_values.h"
#include "posting/rollback_frame.h"
#include "posting/stock_give_back.h"
#include "session/guarded.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

// Value of a line's tovar_type that marks a service, which has an issue row in jrn but no stock to
// give back.
constexpr int kJobGoods = 2;

class ShipmentRollback {
public:
    // The kind is built by a static method because it is needed here, before the object is
    // complete.
    ShipmentRollback(Context& ctx, int naklNumber, bool interactive) : m_ctx(ctx), m_interactive(interactive), m_frame(ctx, kind(), naklNumber, interactive) {}

    bool run()
    {
        RollbackFrame& f = m_frame;
        // The chain stops at the first failed check. readHeader stays first, since checkRouteList
        // and the later steps use the header it reads.
        if (!f.readHeader() || !f.checkPeriodLock() || !f.checkApproved() || !f.checkDateWindow() || !f.checkPartnerOpen() || !f.checkType()
            || !checkRouteList())
            return false;
        f.readBalances();
        if (!f.readLines())
            return false;
        Recordset& lines = f.lines();
        f.progress().start(lines.recordCount());
        // Counted from 1 and used in messages to tell the user which line was refused.
        int position = 1;
        for (lines.moveFirst(); !lines.eof(); lines.moveNext(), ++position) {
            if (!takeBackLine(lines, position))
                return false;
            f.progress().step();
        }
        // The approval goes before the attached act: an act whose owner is approved stays.
        setField(f.header(), "sum_opt", 0);
        setField(f.header(), "sum_opt_dol", 0);
        setField(f.header(), "fiscal_document", 0);
        // The settlement roll-back relies on this as well: it gives amounts back to approved
        // documents only and recomputes the partner's balance from them, so this one must no
        // longer count.
        f.clearApproval();
        if (!undoAttachedActs(m_ctx, m_frame.naklNumber(), m_interactive, AttachedActs::AtMostOne) || !f.undoSettlement())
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

    bool refuse(int message, const QVariantList& params)
    {
        ShowMessage(m_ctx, message, params);
        return false;
    }

    // A shipment on an approved route list stays until the route list is rolled back.
    bool checkRouteList()
    {
        const int routeList = wholeOf(m_frame.header(), "route_list_number");
        if (routeList <= 0)
            return true;
        // Zero or a negative number means no route list, so the query runs only for a positive
        // one, and an unapproved list does not block.
        if (lookup::anyRow(m_ctx, QStringLiteral("select route_list_number from route_list where route_list_number=? and utv<>0"), {routeList}))
            return refuse(Msg::ShipmentOnApprovedRouteList, {m_frame.naklNumber(), routeList});
        return true;
    }

    bool takeBackLine(Recordset& line, int position)
    {
        const QString name = textOf(line, "tovar_name");
        const int listNumber = wholeOf(line, "list_number");
        // The batch is opened for change before the checks, so the price compared below and the
        // stock given back come from the same held row.
        RecordsetPtr batch = openForChange(m_ctx, QStringLiteral("select * from reestr where reestr_number=?"), {wholeOf(line, "reestr_number")});
        if (batch->eof())
            return refuse(Msg::LineBatchNotFound, {name, position});
        const int reestr = wholeOf(*batch, "reestr_number");
        const QDateTime date = dateOf(m_frame.header(), "date_utv");
        // Later revaluations are counted only when the document sequence check is on. The refusal
        // shows the line's retail price beside the batch's present one.
        if (DocumentSequenceCheck(m_ctx) && countLaterRevaluations(m_ctx, reestr, date, LaterActOwners::Standalone) > 0)
            return refuse(Msg::BatchRevaluedLater, {name, fieldOf(m_frame.header(), "date_utv"), LastCenaReestrOnDate(m_ctx, reestr, false, true, date),
                                                    amountOf(line, "cena_rozn"), amountOf(*batch, "cena_rozn")});
        if (wholeOf(line, "tovar_type") == kJobGoods) {
            // A service took one row and no stock.
            RecordsetPtr rows = issueRowsOf(m_ctx, listNumber);
            if (rows->eof())
                return refuse(Msg::LineHasNoIssueRows, {name, position});
            m_ctx.mainConnection().execute(QStringLiteral("delete from jrn where jrn_number=?"), {fieldOf(*rows, "jrn_number")});
        } else if (!giveIssuedStockBack(m_ctx, line, position, *batch)) {
            return false;
        }
        // Reached only once the line's issue has been undone, so a refused line leaves no entry
        // here.
        journalLine(m_ctx, QStringLiteral("Document RollBack"), m_frame.header(), line, {});
        return true;
    }

    Context& m_ctx;
    const bool m_interactive;
    RollbackFrame m_frame;
};

} // namespace

// The object is built inside the guarded call, so its constructor is covered as well as run, and
// it serves a single roll-back.
bool NaklRashodOtk(Context& ctx, int naklNumber, bool interactive)
{
    return guarded(ctx, QStringLiteral("NaklRashodOtk"), false, [&] { return ShipmentRollback(ctx, naklNumber, interactive).run(); });
}

} // namespace orv
