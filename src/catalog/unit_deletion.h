#pragma once
#include <QList>

#include <QString>

namespace orv {

class Context;

// The units of measure as their list shows them, by name.
QString unitListQuery();

// Deletes the units of measure in the order given. At the first unit that goods use, message
// 499 names it and the deletion stops there: the units before it stay deleted, it and the ones
// after it stay. Answers how many were deleted. A failure raises, naming DeleteRow; the units
// deleted before it stay deleted.
int deleteUnits(Context& ctx, const QList<int>& units);

} // namespace orv
