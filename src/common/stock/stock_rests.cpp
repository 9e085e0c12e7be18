/*
 * Reads current quantities from the batch table, the quantity to propose from the goods card, and
 * the average cost from the document lines. KolDefault builds on RestReestr when the whole batch
 * is to be proposed; the other readers each run one query of their own. Missing rows and Null
 * values end up as 0.
 */
#include "common/stock/stock_rests.h"

#include "common/lookup.h"
#include "db/error.h"
#include "db/value.h"

namespace orv {

double RestReestr(Session& session, int reestrNumber)
{
    return inProcedure("RestReestr", [&] {
        return lookup::firstValue(session, QStringLiteral("select kol from reestr where reestr_number = ?"), {reestrNumber}, QStringLiteral("kol"), 0.0)
            .toDouble();
    });
}

double RestTovar(Session& session, int tovarNumber, int pointNumber, int pointGroupNumber)
{
    return inProcedure("RestTovar", [&] {
        QString sql;
        QVariantList params{tovarNumber};
        // The group is tested first, so group 3 with department 5 sums over group 3 and ignores
        // the department. The parameters are appended in the order of the question marks, with the
        // goods number first in each form.
        if (pointGroupNumber > 0) {
            sql = QStringLiteral("select sum(reestr.kol) as sum_kol from reestr inner join point on reestr.point_number = point.point_number"
                                 " where reestr.tovar_number = ? and point.cli_group_number = ?");
            params << pointGroupNumber;
        } else if (pointNumber <= 0) {
            sql = QStringLiteral("select sum(kol) as sum_kol from reestr where tovar_number = ?");
        } else {
            sql = QStringLiteral("select sum(kol) as sum_kol from reestr where tovar_number = ? and point_number = ?");
            params << pointNumber;
        }
        return lookup::firstValue(session, sql, params, QStringLiteral("sum_kol"), 0.0).toDouble();
    });
}

double KolDefault(Session& session, int tovarNumber, int reestrNumber)
{
    return inProcedure("KolDefault", [&] {
        RecordsetPtr rs = lookup::open(session, QStringLiteral("select kol_default, all_kol from tovar where tovar_number = ?"), {tovarNumber});
        if (rs->eof())
            return 0.0;
        // The whole batch needs both a batch number and all_kol other than 0. Its quantity is
        // returned as stored, without the floor at 0 that applies to kol_default below.
        if (reestrNumber != 0 && NzValue(rs->value(QStringLiteral("all_kol")), 0).toInt() != 0)
            return RestReestr(session, reestrNumber);
        const double kol = NzValue(rs->value(QStringLiteral("kol_default")), 0).toDouble();
        return kol >= 0 ? kol : 0.0;
    });
}

double CurrentResultUnitCost(Session& session, int reestrNumber, bool secondCurrency)
{
    return inProcedure("CurrentResultUnitCost", [&] {
        // The average is weighted by quantity: 2 left at 10 and 6 left at 14 give 104 / 8 = 13. A
        // line that names the batch in both columns is counted once, because the two conditions
        // are joined by "or".
        RecordsetPtr rs = lookup::open(session,
                                       QStringLiteral("select sum(kol_current * cena_opt) as sum_opt, sum(kol_current) as sum_kol,"
                                                      " sum(kol_current * cena_opt_dol) as sum_dol"
                                                      " from list where reestr_number = ? or reestr2_number = ?"),
                                       {reestrNumber, reestrNumber});
        if (rs->eof())
            return 0.0;
        // The sums are Null when no line matches; NzValue makes that 0, and the next check returns
        // before the division.
        const double kol = NzValue(rs->value(QStringLiteral("sum_kol")), 0).toDouble();
        if (kol <= 0)
            return 0.0;
        return NzValue(rs->value(secondCurrency ? QStringLiteral("sum_dol") : QStringLiteral("sum_opt")), 0).toDouble() / kol;
    });
}

} // namespace orv
