#include "data/journal.h"

#include "data/context.h"

namespace orv {

void WriteSysJrn(Context& ctx, const JournalEntry& entry)
{
    // The journal table and its writer come with the audit-journal work; until then entries
    // are dropped, which is what a failing journal write does as well.
    (void)ctx;
    (void)entry;
}

} // namespace orv
