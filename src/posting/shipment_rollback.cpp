#include "posting/shipment.h"

#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "common/settings/document_sequence.h"
#include "common/stock/batch_history.h"
#include "db/connection.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/document_deletion.h"
#include "posting/later_movements.h"
#include "posting/locked_rows.h"
#include "posting/posting_journal.h"
#include "posting/record_values.h"
#include "posting/revaluation_act.h"
#include "posting/rollback_frame.h"
#include "session/business_date.h"
#include "session/guarded.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

constexpr int kJobGoods = 2;
constexpr int kNineDecimals = 1000000000;

class ShipmentRollback {
public:
    ShipmentRollback(Context& ctx, int naklNumber, bool interactive) : m_ctx(ctx), m_interactive(interactive), m_frame(ctx, kind(), naklNumber, interactive) {}

    bool run()
    {
        RollbackFrame& f = m_frame;
        if (!f.readHeader() || !f.checkPeriodLock() || !f.checkApproved() || !f.checkDateWindow() || !f.checkPartnerOpen() || !f.checkType()
            || !checkRouteList())
            return false;
        f.readBalances();
        if (!f.readLines())
            return false;
        Recordset& lines = f.lines();
        f.progress().start(lines.recordCount());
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
        f.clearApproval();
        if (!undoAttachedAct() || !f.undoSettlement())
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
        if (lookup::anyRow(m_ctx, QStringLiteral("select route_list_number from route_list where route_list_number=? and utv<>0"), {routeList}))
            return refuse(Msg::ShipmentOnApprovedRouteList, {m_frame.naklNumber(), routeList});
        return true;
    }

    bool takeBackLine(Recordset& line, int position)
    {
        const QString name = textOf(line, "tovar_name");
        const int listNumber = wholeOf(line, "list_number");
        RecordsetPtr batch = openForChange(m_ctx, QStringLiteral("select * from reestr where reestr_number=?"), {wholeOf(line, "reestr_number")});
        if (batch->eof())
            return refuse(Msg::LineBatchNotFound, {name, position});
        const int reestr = wholeOf(*batch, "reestr_number");
        const QDateTime date = dateOf(m_frame.header(), "date_utv");
        if (DocumentSequenceCheck(m_ctx) && countLaterRevaluations(m_ctx, reestr, date, LaterActOwners::Standalone) > 0)
            return refuse(Msg::BatchRevaluedLater, {name, fieldOf(m_frame.header(), "date_utv"), LastCenaReestrOnDate(m_ctx, reestr, false, true, date),
                                                    amountOf(line, "cena_rozn"), amountOf(*batch, "cena_rozn")});
        RecordsetPtr rows = lookup::open(m_ctx, QStringLiteral("select jrn_number, kol, list_prih_number from jrn where list_number=? order by jrn_number"),
                                         {listNumber});
        if (rows->eof())
            return refuse(Msg::LineHasNoIssueRows, {name, position});
        Connection& connection = m_ctx.mainConnection();

        if (wholeOf(line, "tovar_type") == kJobGoods) {
            // A service took one row and no stock.
            connection.execute(QStringLiteral("delete from jrn where jrn_number=?"), {fieldOf(*rows, "jrn_number")});
        } else {
            const double kol = amountOf(line, "kol");
            const double issued = NzValue(lookup::firstValue(m_ctx, QStringLiteral("select sum(kol) as skol from jrn where list_number=?"), {listNumber},
                                                             QStringLiteral("skol"), 0.0),
                                          0.0)
                                      .toDouble();
            if (corr_op(m_ctx, kol - issued, kNineDecimals) != 0)
                return refuse(Msg::CorrectionRowsDoNotAddUp, {name, kol, issued, position});
            for (; !rows->eof(); rows->moveNext()) {
                const int receipt = wholeOf(*rows, "list_prih_number");
                RecordsetPtr incoming = openForChange(m_ctx, QStringLiteral("select list_number, kol_current from list where list_number=?"), {receipt});
                if (incoming->eof())
                    return refuse(Msg::IssuedFromReceiptNotFound, {name, receipt, position});
                setField(*incoming, "kol_current", corr_op(m_ctx, amountOf(*incoming, "kol_current") + amountOf(*rows, "kol"), kNineDecimals));
                incoming->update();
                connection.execute(QStringLiteral("delete from jrn where jrn_number=?"), {fieldOf(*rows, "jrn_number")});
            }
            giveReservationsBack(listNumber, *batch);
            setField(*batch, "kol", corr_op(m_ctx, amountOf(*batch, "kol") + kol, kNineDecimals));
            setField(*batch, "last_edit_date", GetNowFromDataBase(m_ctx));
            batch->update();
        }
        journalLine(m_ctx, QStringLiteral("Document RollBack"), m_frame.header(), line, {});
        return true;
    }

    // What the line used of client orders' reservations goes back to the order lines and to the
    // batch (`batch`, saved by the caller); a use whose order line is gone gives back nothing.
    void giveReservationsBack(int listNumber, Recordset& batch)
    {
        RecordsetPtr uses = lookup::open(m_ctx, QStringLiteral("select jrn_rezerv_number, list_rezerv_number, kol_rezerv from jrn_rezerv where list_number=?"
                                                               " order by jrn_rezerv_number"),
                                         {listNumber});
        for (; !uses->eof(); uses->moveNext()) {
            RecordsetPtr orderLine = openForChange(m_ctx, QStringLiteral("select list_number, kol_current from list where list_number=?"),
                                                   {wholeOf(*uses, "list_rezerv_number")});
            if (!orderLine->eof()) {
                const double used = amountOf(*uses, "kol_rezerv");
                setField(*orderLine, "kol_current", amountOf(*orderLine, "kol_current") + used);
                orderLine->update();
                setField(batch, "kol_rezerv", amountOf(batch, "kol_rezerv") + used);
            }
            m_ctx.mainConnection().execute(QStringLiteral("delete from jrn_rezerv where jrn_rezerv_number=?"), {fieldOf(*uses, "jrn_rezerv_number")});
        }
    }

    // The revaluation act the approval attached: rolled back (its owner is no longer approved)
    // and deleted.
    bool undoAttachedAct()
    {
        RecordsetPtr acts = lookup::open(m_ctx, QStringLiteral("select nakl_number from nakl where bundle_nakl_number=? and utv<>0 and nakl_type=?"),
                                         {m_frame.naklNumber(), code(DocType::Revaluation)});
        if (acts->eof())
            return true;
        if (acts->recordCount() > 1)
            return refuse(Msg::SeveralActsAttached, {m_frame.naklNumber()});
        const int act = wholeOf(*acts, "nakl_number");
        return AktPerOtk(m_ctx, act, m_interactive) && DeleteDocument(m_ctx, act);
    }

    Context& m_ctx;
    const bool m_interactive;
    RollbackFrame m_frame;
};

} // namespace

bool NaklRashodOtk(Context& ctx, int naklNumber, bool interactive)
{
    return guarded(ctx, QStringLiteral("NaklRashodOtk"), false, [&] { return ShipmentRollback(ctx, naklNumber, interactive).run(); });
}

} // namespace orv
