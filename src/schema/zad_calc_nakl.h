#pragma once

namespace orv {

class Connection;

// One-time migration when the settlement table first appears: spreads each partner's stored
// balance (`saldo`, `saldo_dol`) over the partner's newest approved documents that moved the
// balance in its direction, and records the spread part as those documents' outstanding
// amounts (`sum_opl`, `sum_opl_dol`). Works on `connection`, all or nothing; a failure raises,
// named "ZadCalcNakl", and leaves the documents as they were.
void ZadCalcNakl(Connection& connection);

} // namespace orv
