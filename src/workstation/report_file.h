#pragma once
#include <QString>
#include <exception>

#include "db/error.h"

namespace orv {

class Context;

// report.txt in the data folder: one diagnostic block per failure, whoever tells of it. The
// block names the failure (number, text, where it came from), the procedure it arose in (the
// error's own, else `procedure`), the windows and the working state.

// Appends the block of one failure. True when it is a lost link to the server outside a
// transaction: the block then ends after its first part, and the program is to end. Never raises.
bool AppendErrorReport(Context& ctx, const QString& procedure, int controlNumber, const ErrorInfo& error);

// Whether the failure is a lost link to the server outside a transaction, which ends the program.
bool LostLinkEndsProgram(Context& ctx, const ErrorInfo& error);

// For a failure that no box tells of: the box itself could not be shown, or a side record (an
// audit-journal row) could not be stored and must not stop the work it records. Its block in
// report.txt and its text on the status bar, once; the program never ends here. Never raises.
void NoteFailure(Context& ctx, const QString& procedure, const ErrorInfo& error);
void NoteFailure(Context& ctx, const QString& procedure, const std::exception& error);

} // namespace orv
