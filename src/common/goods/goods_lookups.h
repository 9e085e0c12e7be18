#pragma once
#include <QString>

namespace orv {

class Session;

// Read-only lookups of a goods item (its card in tovar). A missing card and a Null column give
// the stated default; a failed read raises, naming the lookup.
double GetKolInPak(Session& session, int tovarNumber);       // units per pack; 1 when missing
double GetTovarVolume(Session& session, int tovarNumber);    // volume of one unit
double GetTovarweight(Session& session, int tovarNumber);    // weight of one unit
QString GetTovarName(Session& session, int tovarNumber);
QString GetTovarArticul(Session& session, int tovarNumber);
bool GetTovarTara(Session& session, int tovarNumber);        // the item is returnable tare

// The goods item with exactly this name (database comparison rules: letter case ignored), or
// with this article; 0 when none. Of several, the lowest number.
int GetTovarNumber(Session& session, const QString& tovarName);
int GetTovarNumberByArticul(Session& session, const QString& articul);

} // namespace orv
