#include "session/error_report.h"

#include "db/connection.h"
#include "db/connection_string.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "workstation/context.h"
#include "workstation/report_file.h"
#include "workstation/uihost.h"

#include <QRegularExpression>
#include <optional>
#include <utility>

namespace orv {

namespace {

// What the database engine said, told in the program's own words with what to do, where the
// engine's text means nothing to a clerk: the message and its parameters, or none. The error
// report keeps the engine's text.
std::optional<std::pair<MessageId, QVariantList>> toldInOwnWords(Context& ctx, const ErrorInfo& error)
{
    if (diskIsFull(error)) {
        const Connection* main = ctx.mainConnectionIfAny();
        return std::pair{Msg::DiskFullNothingStored, QVariantList{main ? main->databaseLabel() : ctx.DefaultPath()}};
    }
    if (passwordRefused(error.description))
        return std::pair{Msg::ServerPasswordRefused, refusedLoginOf(error.description)};
    if (error.number == ErrorNumber::RowConflict)
        return std::pair{Msg::RecordChangedElsewhere, QVariantList{}};
    return std::nullopt;
}

} // namespace

QVariantList refusedLoginOf(const QString& failure)
{
    // libpq: connection to server at "host" (addr), port N failed: FATAL:  password
    // authentication failed for user "name".
    static const QRegularExpression server(QStringLiteral("server (?:at|on) \"([^\"]+)\"(?: \\([^)]*\\))?(?:, port (\\d+))?"));
    static const QRegularExpression user(QStringLiteral("for user \"([^\"]+)\""));
    const QRegularExpressionMatch s = server.match(failure);
    const QRegularExpressionMatch u = user.match(failure);
    QString where = s.hasMatch() ? s.captured(1) : QString();
    if (s.hasMatch() && !s.captured(2).isEmpty())
        where += QLatin1Char(':') + s.captured(2);
    return {where, u.hasMatch() ? u.captured(1) : QString()};
}

void ReportError(Context& ctx, const QString& procedure, int controlNumber, const std::exception& error)
{
    ErrorInfo info = errorInfoOf(error);
    // The server's disk is told by its code, not only by its words.
    if (diskIsFull(error) && !diskIsFull(info))
        info.description = QStringLiteral("database or disk is full: ") + info.description;
    ReportError(ctx, procedure, controlNumber, info);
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
    } else if (const auto own = toldInOwnWords(ctx, error)) {
        WriteStatusBarText(ctx, MessageText(ctx, own->first, own->second));
        ShowMessage(ctx, own->first, own->second);
    } else {
        WriteStatusBarText(ctx, QString::number(n) + QStringLiteral(" : ") + d);
        if (n != 0)
            ShowMessage(ctx, Msg::FreeText, {}, vbOKOnly, QString::number(n) + QLatin1Char(' ') + d);
    }

    try {
        ctx.ui.setBusy(false);
    } catch (...) {
    }

    if (AppendErrorReport(ctx, procedure, controlNumber, error))
        ctx.ui.terminate(1);
}

} // namespace orv
