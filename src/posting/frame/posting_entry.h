#pragma once
#include <QString>
#include <utility>

#include "session/guarded.h"
#include "session/posting_transaction.h"
#include "workstation/context.h"

namespace orv {

// The top of a posting procedure (an approval or roll-back the windows and commands call):
// guarded() under the procedure's name, and refused unless a posting transaction is open on the
// main connection, as a raised error reported once with the answer `failed`, before anything is
// read or written: outside a transaction nothing would make the posting all or nothing.
template <class Failed, class Body>
auto postingEntry(Context& ctx, const QString& procedure, Failed&& failed, Body&& body)
{
    return guarded(ctx, procedure, std::forward<Failed>(failed), [&] {
        RequirePostingTransaction(ctx, procedure);
        return body();
    });
}

} // namespace orv
