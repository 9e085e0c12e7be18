#include "schema/column_kinds.h"
#include "schema/upgrade_step.h"

namespace orv {

using namespace cols;
using namespace steps;

// The fifteen retail price levels of a goods item with each level's pricing rule, level by
// level (levels 1 to 5 have their prices from the start), then the rounding of linked tare.
QList<UpgradeStep> upgradeStepsPriceLevels()
{
    const QString tovar = QStringLiteral("tovar");
    const QString zero = QStringLiteral("0");
    QList<UpgradeStep> out;
    for (int i = 1; i <= 15; ++i) {
        const QString n = QString::number(i);
        if (i > 5) {
            out << add(tovar, real(QStringLiteral("cena_rozn") + n), zero);
            out << add(tovar, real(QStringLiteral("cena_rozn") + n + QStringLiteral("_dol")), zero);
        }
        out << add(tovar, flag(QStringLiteral("discount_calc_on") + n), zero);
        out << add(tovar, real(QStringLiteral("fixed_markup") + n), zero);
        out << add(tovar, real(QStringLiteral("fixed_markup") + n + QStringLiteral("_dol")), zero);
        UpgradeStep percent = add(tovar, real(QStringLiteral("discount_percent") + n), zero);
        if (i > 1) {
            // A level already calculated from its percent gets the percent its price stands
            // for: the ratio of the level's price to the first price.
            percent.afterwards = [n](UpgradeRun& run) {
                run.execute(QStringLiteral("UPDATE tovar SET discount_percent%1 = cena_rozn%1 / cena_rozn_sprav "
                                           "WHERE cena_rozn_sprav > 0 AND discount_calc_on%1 <> 0")
                                .arg(n));
            };
        }
        out << percent;
        out << add(tovar, whole(QStringLiteral("round_to") + n), zero);
    }
    out << add(tovar, flag(QStringLiteral("tara1_round")), QStringLiteral("1"));
    out << add(tovar, flag(QStringLiteral("tara2_round")), QStringLiteral("1"));
    return out;
}

} // namespace orv
