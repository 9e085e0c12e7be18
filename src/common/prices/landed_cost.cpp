/*
 * Reads one nakl row and divides its purchase sum plus two expense sums by the purchase sum, in
 * the currency the session selects.
 */
#include "common/prices/landed_cost.h"

#include "common/lookup.h"
#include "db/error.h"
#include "db/value.h"
#include "workstation/session.h"

namespace orv {

double KNCalc(Session& session, int naklNumber)
{
    return inProcedure("KNCalc", [&] {
        RecordsetPtr rs = lookup::open(session,
                                       QStringLiteral("select sum_opt, sum_opt_dol, nakl_rash, nakl_rash_dol, nakl_rash_me, nakl_rash_me_dol"
                                                      " from nakl where nakl_number = ?"),
                                       {naklNumber});
        if (rs->eof())
            return 1.0;
        const auto v = [&rs](const char* column) { return NzValue(rs->value(QString::fromLatin1(column)), 0).toDouble(); };
        const double opt = v("sum_opt");
        const double optDol = v("sum_opt_dol");
        // Either sum being 0 ends here, even when the other one would be the divisor.
        if (opt == 0 || optDol == 0)
            return 1.0;
        if (session.valP() != 0)
            return (optDol + v("nakl_rash_dol") + v("nakl_rash_me_dol")) / optDol;
        // With sum_opt 1000, nakl_rash 50 and nakl_rash_me 30 the factor is 1080 / 1000 = 1.08.
        return (opt + v("nakl_rash") + v("nakl_rash_me")) / opt;
    });
}

} // namespace orv
