#include "posting/production/production.h"

#include "common/goods/goods_lookups.h"
#include "common/lookup.h"
#include "common/prices/rounding.h"
#include "common/settings/document_sequence.h"
#include "common/stock/batch_history.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/acts/revaluation_act.h"
#include "posting/frame/document_deletion.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/posting_entry.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "posting/frame/rollback_frame.h"
#include "posting/production/production_line.h"
#include "posting/stock/later_movements.h"
#include "posting/stock/receipt_rows.h"
#include "session/guarded.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

RollbackKind productionRollbackKind()
{
    RollbackKind kind;
    kind.procedure = QStringLiteral("MainProdOtk");
    kind.types = {DocType::ProductionAct};
    kind.notApproved = Msg::ShipmentNotApproved;
    kind.wrongType = Msg::NotAShipmentToRollBack;
    return kind;
}

class ProductionRollback {
public:
    ProductionRollback(Context& ctx, int naklNumber, bool interactive)
        : m_ctx(ctx), m_interactive(interactive), m_frame(ctx, productionRollbackKind(), naklNumber, interactive)
    {
    }

    bool run()
    {
        RollbackFrame& f = m_frame;
        if (!f.readHeader() || !f.checkPeriodLock() || !f.checkApproved() || !f.checkDateWindow() || !f.checkType())
            return false;
        f.readBalances();
        // The product lines: those the posting named after themselves (or that never were
        // posted); the nested lines go with the product line they served.
        const QString productLines =
            QStringLiteral("nakl_number=? and (list_prih_number=0 or list_prih_number is null or list_number=list_prih_number)");
        // Their batches are locked, lowest number first, before the lines are read, as the
        // approval locks a product's batch before its components': an issue or a reverse act
        // drawing on a product line meanwhile has then either committed, and shows as a use of
        // the line, or waits for this roll-back. Read before the lock, a line could look unused
        // and the roll-back take its whole quantity from a batch that no longer holds it.
        openForChange(m_ctx, QStringLiteral("select reestr_number from reestr where reestr_number in (select reestr_number from list where %1)"
                                            " order by reestr_number").arg(productLines),
                      {f.naklNumber()});
        RecordsetPtr lines = lookup::open(m_ctx, QStringLiteral("select list.* from list where %1 order by list_number").arg(productLines),
                                          {f.naklNumber()}, LockType::Optimistic);
        if (lines->eof())
            return refuse(m_ctx, Msg::DocumentHasNoLines, {f.naklNumber()});
        ProductLine making(m_ctx, f.header(), f.balancesBefore());
        if (!f.progress().walk(*lines, [&](Recordset& line, int position) { return takeBackLine(line, position, making); }))
            return false;
        setField(f.header(), "sum_opt", 0.0);
        setField(f.header(), "sum_opt_dol", 0.0);
        f.clearApproval();
        if (!undoAttachedAct())
            return false;
        return f.finish();
    }

private:
    bool takeBackLine(Recordset& line, int position, ProductLine& making)
    {
        const QString name = GetTovarName(m_ctx, wholeOf(line, "tovar_number"));
        RecordsetPtr batch = lookup::open(m_ctx, QStringLiteral("select reestr_number, cena_rozn from reestr where reestr_number=?"),
                                          {wholeOf(line, "reestr_number")});
        if (batch->eof())
            return refuse(m_ctx, Msg::LineBatchNotFound, {name, position});
        // Used is what another document's rows draw on, not only a rest short of the line.
        if (corr_op(m_ctx, amountOf(line, "kol") - amountOf(line, "kol_current"), kNineDecimals) != 0
            || m_drawnOn.drawnOn(m_ctx, wholeOf(line, "list_number")))
            return refuseUsedReceipt(m_ctx, m_frame.point1(), name, position);
        const int reestr = wholeOf(*batch, "reestr_number");
        const Recordset& header = m_frame.header();
        const QDateTime date = dateOf(header, "date_utv");
        if (DocumentSequenceCheck(m_ctx) && countLaterRevaluations(m_ctx, reestr, date) > 0)
            return refuse(m_ctx, Msg::BatchRevaluedLater, {name, fieldOf(header, "date_utv"), LastCenaReestrOnDate(m_ctx, reestr, false, true, date),
                                                    amountOf(line, "cena_rozn"), amountOf(*batch, "cena_rozn")});
        return making.takeBack(line, position);
    }

    // The revaluation act the posting attached: rolled back (its owner is no longer approved)
    // and deleted.
    bool undoAttachedAct()
    {
        RecordsetPtr acts = lookup::open(m_ctx, QStringLiteral("select nakl_number from nakl where bundle_nakl_number=? and utv<>0 and nakl_type=?"),
                                         {m_frame.naklNumber(), code(DocType::Revaluation)});
        if (acts->eof())
            return true;
        if (acts->recordCount() > 1)
            return refuse(m_ctx, Msg::SeveralActsAttached, {m_frame.naklNumber()});
        const int act = wholeOf(*acts, "nakl_number");
        return AktPerOtk(m_ctx, act, m_interactive) && DeleteDocument(m_ctx, act);
    }

    Context& m_ctx;
    const bool m_interactive;
    RollbackFrame m_frame;
    LinesDrawnOn m_drawnOn{m_frame.naklNumber()};
};

} // namespace

bool MainProdOtk(Context& ctx, int naklNumber, bool interactive)
{
    return postingEntry(ctx, QStringLiteral("MainProdOtk"), false, [&] { return ProductionRollback(ctx, naklNumber, interactive).run(); });
}

} // namespace orv
