/*
 * Works out how much returnable tare a document's goods call for and compares it with the tare
 * lines the document holds. linkedTareNeeds gathers the need per tare item, and tareCovered checks
 * each need and stops at the first one unmet. The two public checks differ only in whether the
 * document's header is tested first.
 */
#include "posting/linked_tare_check.h"

#include "common/lookup.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/record_values.h"
#include "workstation/context.h"

#include <cmath>
#include <map>

namespace orv {

using namespace posting;

namespace {

// Just under one half: a rounded-up share a hair above a whole number stays that number.
constexpr double kRoundUpBias = 0.4999999999;

} // namespace

QList<TareNeed> linkedTareNeeds(Session& session, int naklNumber, bool checkedOnly)
{
    // The kol_osn1>0 condition also protects the division below from zero and null.
    RecordsetPtr rs = lookup::open(session,
                                   QStringLiteral("select list.kol, tovar.tara1_number, tovar.kol_linked1, tovar.kol_osn1, tovar.tara1_round"
                                                  " from tovar inner join list on tovar.tovar_number=list.tovar_number"
                                                  " where tovar.kol_osn1>0 and tovar.tara1_number>0 and list.nakl_number=?%1")
                                       .arg(checkedOnly ? QStringLiteral(" and tovar.tare1_check<>0") : QString()),
                                   {naklNumber});
    // Ordered by tare number, so the shortage reported first is that of the lowest-numbered item.
    std::map<int, double> needs;
    for (; !rs->eof(); rs->moveNext()) {
        const QVariant kol = fieldOf(*rs, "kol"), linked = fieldOf(*rs, "kol_linked1");
        if (kol.isNull() || linked.isNull())
            continue;   // an unknown quantity needs nothing
        // With 9 units, 1 tare per 4, the share is 2.25: the bias makes it 2.7499999999, which
        // rounds to 3, while without it the result is 2. An exact 2 becomes 2.4999999999 and stays
        // 2.
        const double share = kol.toDouble() * linked.toDouble() / amountOf(*rs, "kol_osn1") + (flagOf(*rs, "tara1_round") ? kRoundUpBias : 0);
        // Shares are rounded per line before adding: two such lines rounded up need 3 + 3 = 6, not
        // the 5 that 18 units together would give. A share of zero still makes an entry, so
        // tareCovered will look for a line of that tare.
        needs[wholeOf(*rs, "tara1_number")] += std::round(share);
    }
    QList<TareNeed> out;
    for (const auto& [tare, need] : needs)
        out.push_back({tare, need});
    return out;
}

namespace {

// The lines' tare against the needs of their goods.
bool tareCovered(Context& ctx, int naklNumber)
{
    for (const TareNeed& need : linkedTareNeeds(ctx, naklNumber, true)) {
        const int tare = need.tare;
        const double needed = need.need;
        RecordsetPtr item = lookup::open(ctx, QStringLiteral("select tovar_name from tovar where tovar_number=?"), {tare});
        if (item->eof())
            continue;
        const QString name = textOf(*item, "tovar_name");
        RecordsetPtr held = lookup::open(ctx,
                                         QStringLiteral("select count(*) as line_count, sum(kol) as sum_kol from list"
                                                        " where nakl_number=? and tovar_number=?"),
                                         {naklNumber, tare});
        // The count tells a document without tare lines from one whose lines hold too little,
        // since a sum over no rows is null.
        if (wholeOf(*held, "line_count") == 0) {
            ShowMessage(ctx, Msg::LinkedTareMissing, {name});
            return false;
        }
        const double sum = amountOf(*held, "sum_kol");
        // Holding exactly the need passes: 3 against 3 is enough, 2 against 3 is short.
        if (sum < needed) {
            ShowMessage(ctx, Msg::LinkedTareShort, {name, needed, sum});
            return false;
        }
    }
    return true;
}

} // namespace

bool CheckLinkedTare(Context& ctx, int naklNumber)
{
    return inProcedure("AddLinkedTareToDocument", [&] {
        RecordsetPtr header = lookup::open(ctx, QStringLiteral("select nakl_number, utv from nakl where nakl_number=?"), {naklNumber});
        // Without this test a missing document would pass, since it has no lines and so no needs.
        if (header->eof() || flagOf(*header, "utv"))
            return false;
        return tareCovered(ctx, naklNumber);
    });
}

// Skips the header test, so the caller must have established that the document exists and is in
// the right state.
bool CheckLinkedTareOfHeldDocument(Context& ctx, int naklNumber)
{
    return inProcedure("AddLinkedTareToDocument", [&] { return tareCovered(ctx, naklNumber); });
}

} // namespace orv
