/*
 * Takes back an approved reverse production act, undoing what its approval did to stock. The frame
 * checks the act, then the lines are walked in list_number order and each product line goes to one
 * shared ReverseProductLine, which removes the components and restores the product. Component
 * lines met in the walk count as done without any work. When the whole walk has succeeded, the
 * cost totals are cleared and the approval is removed; a refusal before that answers false and
 * leaves the changes to be rolled back.
 */
#include "posting/production/production.h"

#include "common/goods/goods_lookups.h"
#include "common/lookup.h"
#include "common/settings/document_sequence.h"
#include "common/stock/batch_history.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/posting_entry.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "posting/frame/rollback_frame.h"
#include "posting/production/production_reverse_line.h"
#include "posting/stock/later_movements.h"
#include "session/guarded.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

RollbackKind reverseProductionRollbackKind()
{
    RollbackKind kind;
    kind.procedure = QStringLiteral("MainReverseProdOtk");
    kind.types = {DocType::ReverseProductionAct};
    kind.notApproved = Msg::ShipmentNotApproved;
    kind.wrongType = Msg::NotAShipmentToRollBack;
    return kind;
}

class ReverseProductionRollback {
public:
    ReverseProductionRollback(Context& ctx, int naklNumber, bool interactive) : m_ctx(ctx), m_frame(ctx, reverseProductionRollbackKind(), naklNumber, interactive) {}

    bool run()
    {
        RollbackFrame& f = m_frame;
        if (!f.readHeader() || !f.checkPeriodLock() || !f.checkApproved() || !f.checkDateWindow() || !f.checkType())
            return false;
        // Every line the act held when the roll-back began: the component lines it deletes on the
        // way are met again, and passed over, as lines without an issue row.
        RecordsetPtr lines = lookup::open(m_ctx, QStringLiteral("select list.* from list where nakl_number=? order by list_number"), {f.naklNumber()},
                                          LockType::Optimistic);
        // An act without lines is refused, not treated as rolled back.
        if (lines->eof())
            return refuse(m_ctx, Msg::DocumentHasNoLines, {f.naklNumber()});
        ReverseProductLine taking(m_ctx, f.header());
        if (!f.progress().walk(*lines, [&](Recordset& line, int position) { return !isProductLine(line) || putTogether(line, position, taking); }))
            return false;
        // The approval's other two totals, sum_rozn and sum_dol, are not reset at this point.
        setField(f.header(), "sum_opt", 0.0);
        setField(f.header(), "sum_opt_dol", 0.0);
        f.clearApproval();
        return f.finish();
    }

private:
    // A product line is one the posting issued: it has an issue row of the act.
    bool isProductLine(const Recordset& line)
    {
        return lookup::anyRow(m_ctx, QStringLiteral("select jrn_number from jrn where list_number=? and nakl_number=? and rash_prih=0"),
                              {fieldOf(line, "list_number"), m_frame.naklNumber()});
    }

    bool putTogether(Recordset& line, int position, ReverseProductLine& taking)
    {
        const QString name = GetTovarName(m_ctx, wholeOf(line, "tovar_number"));
        // Read for the checks and for the price in the message; ReverseProductLine opens the batch
        // for change itself.
        RecordsetPtr batch = lookup::open(m_ctx, QStringLiteral("select reestr_number, cena_rozn from reestr where reestr_number=?"), {wholeOf(line, "reestr_number")});
        if (batch->eof())
            return refuse(m_ctx, Msg::LineBatchNotFound, {name, position});
        const int reestr = wholeOf(*batch, "reestr_number");
        const Recordset& header = m_frame.header();
        const QDateTime date = dateOf(header, "date_utv");
        // The history is looked at only when the sequence setting is on. Unlike in the approval,
        // later movements of the product's batch are not tested here; whether the components were
        // used is tested by ReverseProductLine.
        if (DocumentSequenceCheck(m_ctx) && countLaterRevaluations(m_ctx, reestr, date) > 0) {
            return refuse(m_ctx, Msg::BatchRevaluedLater, {name, fieldOf(header, "date_utv"), LastCenaReestrOnDate(m_ctx, reestr, false, true, date),
                                                           amountOf(line, "cena_rozn"), amountOf(*batch, "cena_rozn")});
        }
        return taking.putTogether(line, position);
    }

    Context& m_ctx;
    RollbackFrame m_frame;
};

} // namespace

bool MainReverseProdOtk(Context& ctx, int naklNumber, bool interactive)
{
    return postingEntry(ctx, QStringLiteral("MainReverseProdOtk"), false, [&] { return ReverseProductionRollback(ctx, naklNumber, interactive).run(); });
}

} // namespace orv
