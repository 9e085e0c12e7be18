/*
 * Works out how much of each tare item a document's goods call for and compares it with the
 * document's own lines of that item. Both entry checks run tareNeedsOfLines and then tareCovered;
 * they differ in whether the header is tested and the lines are read here or by the caller. The
 * needs come from one pass over the lines, while the comparison makes up to two look-ups per tare
 * item and stops at the first shortfall.
 */
#include "posting/frame/linked_tare_check.h"

#include "common/lookup.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/lines_with_goods.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "workstation/context.h"

#include <cmath>
#include <map>

namespace orv {

using namespace posting;

namespace {

// Just under one half: a rounded-up share a hair above a whole number stays that number.
constexpr double kRoundUpBias = 0.4999999999;

} // namespace

QString tareLinkColumns()
{
    return QStringLiteral("tovar.tara1_number, tovar.kol_linked1, tovar.kol_osn1, tovar.tara1_round, tovar.tare1_check");
}

QList<TareNeed> tareNeedsOfLines(Recordset& lines, bool checkedOnly)
{
    // Keyed by tare item: goods sharing one add up in a single entry, and the result comes out in
    // ascending item order.
    std::map<int, double> needs;
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        // Goods without a link, or (checkedOnly) without a check of it, need nothing.
        if (amountOf(lines, "kol_osn1") <= 0 || amountOf(lines, "tara1_number") <= 0 || (checkedOnly && !flagOf(lines, "tare1_check")))
            continue;
        // Null and zero differ here: a null quantity is skipped, but a kol of 0 still makes an
        // entry with need 0, for which tareCovered demands a line.
        const QVariant kol = fieldOf(lines, "kol"), linked = fieldOf(lines, "kol_linked1");
        if (kol.isNull() || linked.isNull())
            continue;   // an unknown quantity needs nothing
        // With kol 9 and 1 tare per 4 units the share is 2.25: it rounds to 2, or with the bias
        // (2.7499999999) to 3. An exact 2 stays 2 either way.
        const double share = kol.toDouble() * linked.toDouble() / amountOf(lines, "kol_osn1") + (flagOf(lines, "tara1_round") ? kRoundUpBias : 0);
        needs[wholeOf(lines, "tara1_number")] += std::round(share);
    }
    lines.moveFirst();
    QList<TareNeed> out;
    for (const auto& [tare, need] : needs)
        out.push_back({tare, need});
    return out;
}

QList<TareNeed> linkedTareNeeds(Session& session, int naklNumber, bool checkedOnly)
{
    RecordsetPtr rs = lookup::open(session,
                                   QStringLiteral("select list.kol, %1 from %2 where list.nakl_number=?").arg(tareLinkColumns(), linesWithGoods()),
                                   {naklNumber});
    return tareNeedsOfLines(*rs, checkedOnly);
}

namespace {

// The lines' tare against the needs of their goods.
bool tareCovered(Context& ctx, int naklNumber, const QList<TareNeed>& needs)
{
    for (const TareNeed& need : needs) {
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
        // Tested before the sum, which is null when no line matches; the count tells a missing
        // item from a short one.
        if (wholeOf(*held, "line_count") == 0)
            return refuse(ctx, Msg::LinkedTareMissing, {name});
        const double sum = amountOf(*held, "sum_kol");
        if (sum < needed)
            return refuse(ctx, Msg::LinkedTareShort, {name, needed, sum});
    }
    return true;
}

} // namespace

bool CheckLinkedTare(Context& ctx, int naklNumber)
{
    return inProcedure("AddLinkedTareToDocument", [&] {
        RecordsetPtr header = lookup::open(ctx, QStringLiteral("select nakl_number, utv from nakl where nakl_number=?"), {naklNumber});
        // A missing or approved document ends here, before its lines are read.
        if (header->eof() || flagOf(*header, "utv"))
            return false;
        return tareCovered(ctx, naklNumber, linkedTareNeeds(ctx, naklNumber, true));
    });
}

bool CheckLinkedTareOfHeldDocument(Context& ctx, int naklNumber, Recordset& lines)
{
    return inProcedure("AddLinkedTareToDocument", [&] { return tareCovered(ctx, naklNumber, tareNeedsOfLines(lines, true)); });
}

} // namespace orv
