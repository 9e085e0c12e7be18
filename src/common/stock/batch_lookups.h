#pragma once
#include <QString>

namespace orv {

class Session;

// Which stock batch (reestr) is where. 0 when there is none; a failed read raises under the
// lookup's own name.

// The department that holds the batch.
int GetPointOfReestr(Session& session, int reestrNumber);

// The batch of the goods item at the department that holds the largest quantity (of equal
// ones, the lowest batch number). The goods number comes as text, as the windows hand it over;
// a text that is no number is a type mismatch.
int GetReestrOfTovarNumber(Session& session, const QString& tovarNumber, int pointNumber);

// The same for the goods item of that name (see GetTovarNumber).
int GetReestrOfName(Session& session, const QString& tovarName, int pointNumber);

} // namespace orv
