#pragma once
#include <QString>

#include "exchange/import_outcome.h"

namespace orv {

class Context;

// Imports one cash-check file of the exchange folder: one sale of a shop's cash desk.
//
// The file is read and checked in full first (the format, then every department, client,
// article, user, agent, goods item and batch it names; the user must be one of the shop
// server's users). A file that fails a check is refused with the cause and goes to "err"
// (numbered when its name is taken there) with nothing written and no number drawn. Then, in
// one posting transaction, the sales invoice gets its numbers, its lines, its totals and the
// file's import key, and is posted together with a pay-in slip for the amount paid. When the
// posting refuses, the sale alone is kept, unapproved, and the log says why. Once committed
// the file goes to "arh" (numbered when its name is taken there). A file already imported
// (the same name and content) is refused, whatever became of it since.
//
// A file that cannot be read stays for the next cycle. So does a file whose import met a passing
// failure of the database (a lost link, a full disk, a deadlock): nothing of it is kept, the
// wait is told through `wait` (once while it lasts; at once without one) and the answer is
// Waits. A malformed file or an unexpected failure is reported, the file goes to "err" and
// the answer is Failed (the cycle ends there).
ImportOutcome ImportCashCheckFile(Context& ctx, const QString& folder, const QString& fileName, DatabaseWait* wait = nullptr);

} // namespace orv
