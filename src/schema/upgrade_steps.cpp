/*
 * Joins the separate step lists into one fixed order, built on first use and then shared, and
 * finds a table's creation step in it by name.
 */
#include "schema/upgrade_step.h"

#include <QHash>

namespace orv {

const QList<UpgradeStep>& upgradeSteps()
{
    static const QList<UpgradeStep> all = upgradeStepsParties() + upgradeStepsDocuments() + upgradeStepsAgents() +
                                          upgradeStepsPriceLevels() + upgradeStepsRights() + upgradeStepsOrders() + upgradeStepsExchange();
    return all;
}

int creationStepIndex(const QString& table)
{
    // Keys are stored in lower case, so lookups ignore case; -1 means no step creates the table.
    static const QHash<QString, int> positions = [] {
        QHash<QString, int> out;
        const QList<UpgradeStep>& all = upgradeSteps();
        for (int i = 0; i < all.size(); ++i)
            if (all.at(i).kind == UpgradeStep::CreateTable)
                out.insert(all.at(i).table.toLower(), i);
        return out;
    }();
    return positions.value(table.toLower(), -1);
}

} // namespace orv
