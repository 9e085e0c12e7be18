#pragma once
#include <QString>
#include <exception>

#include "db/error.h"

namespace orv {

class Context;

// The one routine every procedure's error handling calls with its own name: tells the user
// (status bar, and a box when the number is not 0), then appends a diagnostic block to
// report.txt in the data folder. It returns in every case but a lost link to the server
// outside a posting, where the program ends. Never raises.
void ReportError(Context& ctx, const QString& procedure, int controlNumber, const ErrorInfo& error);
void ReportError(Context& ctx, const QString& procedure, int controlNumber, const std::exception& error);

// The error state a caught exception stands for.
ErrorInfo errorInfoOf(const std::exception& error);

} // namespace orv
