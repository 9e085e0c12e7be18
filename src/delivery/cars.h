#pragma once
#include <QList>
#include <QVariant>

namespace orv {

class Context;

// Deletes the cars in the order given. At the first car that any route waybill names (approved
// or not), message 498 names its model and the deletion stops there: the cars before it stay
// deleted, it and the ones after it stay. Answers how many were deleted. A failure raises,
// naming DeleteRow; the cars deleted before it stay deleted.
int deleteCars(Context& ctx, const QList<int>& cars);

// A weight as a car row keeps it: an empty, unreadable or negative weight is 0.
double storedCarWeight(const QVariant& typed);

} // namespace orv
