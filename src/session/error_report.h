#pragma once
#include <QString>
#include <QVariantList>
#include <exception>

#include "db/error.h"

namespace orv {

class Context;

// The one routine that tells the user of a failure: the status bar, a box when the number is
// not 0, then a diagnostic block appended to report.txt in the data folder. The block names
// the procedure the error arose in (the error's own, else `procedure`). It returns in every
// case but a lost link to the server that did not happen inside a transaction, where the
// program ends. Never raises. Called once per failure, by guarded() where the user's action
// entered.
void ReportError(Context& ctx, const QString& procedure, int controlNumber, const ErrorInfo& error);
void ReportError(Context& ctx, const QString& procedure, int controlNumber, const std::exception& error);

// The server and the login a refused password names in the server's words ("host:port",
// "login"), empty where the words do not say.
QVariantList refusedLoginOf(const QString& failure);

} // namespace orv
