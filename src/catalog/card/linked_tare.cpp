#include "catalog/card/linked_tare.h"

#include "common/lookup.h"
#include "db/value.h"
#include "workstation/context.h"

#include <QSet>

namespace orv {

bool CheckTareRecursive(Context& ctx, int ownNumber, int linkNumber)
{
    // An item is no container of its own: chosen as its own tare, the chain is back at once.
    if (linkNumber != 0 && linkNumber == ownNumber)
        return true;
    QSet<int> visited;
    while (linkNumber != 0 && !visited.contains(linkNumber)) {
        visited.insert(linkNumber);
        const QVariant next = lookup::firstValue(ctx, QStringLiteral("select tara1_number from tovar where tovar_number = ?"), {linkNumber},
                                                 QStringLiteral("tara1_number"), QVariant());
        if (!next.isValid())
            return false;
        linkNumber = NzValue(next, 0).toInt();
        if (linkNumber == ownNumber)
            return true;
    }
    return false;
}

} // namespace orv
