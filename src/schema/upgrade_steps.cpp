#include "schema/upgrade_step.h"

#include "schema/kept_balances.h"

#include <QHash>

namespace orv {

const QList<UpgradeStep>& upgradeSteps()
{
    static const QList<UpgradeStep> all = [] {
        // The partners' kept balances once every column their triggers read is there, made
        // over whenever a trigger is found missing.
        const UpgradeStep keptBalances = steps::createKept(
            keptBalancesTableDef(),
            [](const DatabaseShape& shape) { return keptBalancesTriggersInPlace(shape); },
            [](UpgradeRun& run) { rebuildKeptBalances(run.connection); });
        return upgradeStepsParties() + upgradeStepsDocuments() + upgradeStepsAgents() + upgradeStepsPriceLevels() + upgradeStepsRights() +
               upgradeStepsOrders() + upgradeStepsExchange() + QList<UpgradeStep>{keptBalances};
    }();
    return all;
}

int creationStepIndex(const QString& table)
{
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
