#pragma once
#include <QString>

#include "db/statement.h"

namespace orv {

class Context;

// The client list's rows: the named query CliListQueryFull. A missing query raises.
SqlStatement clientListQuery(Context& ctx);

// The client selector's rows: the named query CliListQueryNonClosed narrowed to the clients
// whose name, discount card number or telephone holds the typed text (as typed: "%", "_" and
// quotes are characters). An empty text lists every client with any of the three filled.
SqlStatement clientSelectorQuery(Context& ctx, const QString& typed);

} // namespace orv
