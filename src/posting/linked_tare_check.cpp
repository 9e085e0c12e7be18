#include "posting/linked_tare_check.h"

#include "common/lookup.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/record_values.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

bool CheckLinkedTare(Context& ctx, int naklNumber)
{
    return inProcedure("AddLinkedTareToDocument", [&] {
        RecordsetPtr header = lookup::open(ctx, QStringLiteral("select nakl_number, utv from nakl where nakl_number=?"), {naklNumber});
        if (header->eof() || flagOf(*header, "utv"))
            return false;
        // The need per tare item: each goods line's share rounded by itself (numeric rounding,
        // halves away from zero, on both engines), then summed.
        RecordsetPtr need = lookup::open(
            ctx,
            QStringLiteral("select tovar.tara1_number, sum(round(cast(list.kol*tovar.kol_linked1/tovar.kol_osn1"
                           " + case when tovar.tara1_round<>0 then 0.4999999999 else 0 end as numeric), 0)) as kol_need"
                           " from tovar inner join list on tovar.tovar_number=list.tovar_number"
                           " where tovar.kol_osn1>0 and list.nakl_number=? and tovar.tare1_check<>0"
                           " group by tovar.tara1_number having tovar.tara1_number>0 order by tovar.tara1_number"),
            {naklNumber});
        for (; !need->eof(); need->moveNext()) {
            const int tare = wholeOf(*need, "tara1_number");
            const double needed = amountOf(*need, "kol_need");
            RecordsetPtr item = lookup::open(ctx, QStringLiteral("select tovar_name from tovar where tovar_number=?"), {tare});
            if (item->eof())
                continue;
            const QString name = textOf(*item, "tovar_name");
            RecordsetPtr held = lookup::open(ctx,
                                             QStringLiteral("select count(*) as line_count, sum(kol) as sum_kol from list"
                                                            " where nakl_number=? and tovar_number=?"),
                                             {naklNumber, tare});
            if (wholeOf(*held, "line_count") == 0) {
                ShowMessage(ctx, Msg::LinkedTareMissing, {name});
                return false;
            }
            const double sum = amountOf(*held, "sum_kol");
            if (sum < needed) {
                ShowMessage(ctx, Msg::LinkedTareShort, {name, needed, sum});
                return false;
            }
        }
        return true;
    });
}

} // namespace orv
