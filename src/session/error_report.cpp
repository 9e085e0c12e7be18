#include "session/error_report.h"

#include "db/connection_string.h"
#include "lang/messages.h"
#include "workstation/context.h"
#include "workstation/report_file.h"
#include "workstation/uihost.h"

namespace orv {

void ReportError(Context& ctx, const QString& procedure, int controlNumber, const std::exception& error)
{
    ReportError(ctx, procedure, controlNumber, errorInfoOf(error));
}

void ReportError(Context& ctx, const QString& procedure, int controlNumber, const ErrorInfo& error)
{
    const int n = error.number;
    const QString d = maskPasswords(error.description);

    if (error.lostLink) {
        // The engine's words on a link that went away ("terminating connection due to
        // administrator command", a refused connection) mean nothing to the user: the user
        // reads what became of the work, the error report keeps the engine's text.
        const MessageId told = LostLinkEndsProgram(ctx, error) ? Msg::LinkLostProgramEnds : Msg::LinkLostNothingWritten;
        WriteStatusBarText(ctx, MessageText(ctx, told));
        ShowMessage(ctx, told);
    } else {
        WriteStatusBarText(ctx, QString::number(n) + QStringLiteral(" : ") + d);
        if (n != 0)
            ShowMessage(ctx, Msg::FreeText, {}, vbOKOnly, QString::number(n) + QLatin1Char(' ') + d);
    }

    try {
        ctx.ui.setBusy(false);
    } catch (...) {
        // Only the pointer's look: the report goes on, and never raises.
    }

    if (AppendErrorReport(ctx, procedure, controlNumber, error))
        ctx.ui.terminate(1);
}

} // namespace orv
