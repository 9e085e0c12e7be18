#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "db/error.h"

namespace orv {

class Context;

// How the writes of one import ended: committed, or not; and when not because the database
// failed for a while, that failure.
struct ImportTransaction {
    bool committed = false;
    std::optional<ErrorInfo> passingFailure;
};

// Runs the writes of one import (a sale and its posting, one exchange document) in a posting
// transaction of their own, as RunPostingTransaction does, but for a failure of the database
// that passes (passingDatabaseFailure: a lost link, a full disk; also a deadlock the writes
// lost every time they ran): that is neither shown nor reported, nor what the writes told on
// their way, but answered, for the import to keep its file for the next cycle and the cycle
// to tell it once.
ImportTransaction RunImportTransaction(Context& ctx, const QString& procedure, const std::function<bool()>& writes);

} // namespace orv
