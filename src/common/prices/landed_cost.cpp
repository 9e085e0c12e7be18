#include "common/prices/landed_cost.h"

#include "common/lookup.h"
#include "workstation/context.h"
#include "session/error_report.h"
#include "db/value.h"

namespace orv {

double KNCalc(Context& ctx, int naklNumber)
{
    try {
        RecordsetPtr rs = lookup::open(ctx,
                                       QStringLiteral("select sum_opt, sum_opt_dol, nakl_rash, nakl_rash_dol, nakl_rash_me, nakl_rash_me_dol"
                                                      " from nakl where nakl_number = ?"),
                                       {naklNumber});
        if (rs->eof())
            return 1;
        const auto v = [&rs](const char* column) { return NzValue(rs->value(QString::fromLatin1(column)), 0).toDouble(); };
        const double opt = v("sum_opt");
        const double optDol = v("sum_opt_dol");
        if (opt == 0 || optDol == 0)
            return 1;
        if (ctx.valP() != 0)
            return (optDol + v("nakl_rash_dol") + v("nakl_rash_me_dol")) / optDol;
        return (opt + v("nakl_rash") + v("nakl_rash_me")) / opt;
    } catch (const std::exception& e) {
        ReportError(ctx, QStringLiteral("KNCalc"), -1, e);
        return 1;
    }
}

} // namespace orv
