#pragma once
#include <QString>
#include <functional>

namespace orv {

struct ServiceSlots;

// The roll-back procedure of a document's stored type. `exists` is false for a type that has
// no roll-back (a receipt half, a legacy cash document, a purchase revaluation ...); `run` is
// empty when the type has one but its routine is not available yet. `run` answers whether the
// document was rolled back (the purchase invoice's 0 read as done).
struct RollbackProcedure {
    QString name;
    bool exists = false;
    std::function<bool(int doc, bool interactive)> run;
};

RollbackProcedure rollbackOf(const ServiceSlots& services, int storedType);

} // namespace orv
